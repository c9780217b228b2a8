/*
 * Builds the processor model in the constructor and then, on each worker run, sends events and
 * posts the group status. Building walks the adapter once, with one record object refilled at each
 * step, and adds every element before the associations that point to it. The worker uses the typed
 * pointers kept from that build: events come from the processors' stored records, while the posted
 * status is read from the adapter again. Heartbeats and events depend on indications being
 * enabled; the status post does not.
 */
#include "ORNCPUProvider.h"

#include "CPUAssociations.h"
#include "CPUIndication.h"
#include "ORN_AssociatedProcessorCacheMemory.h"
#include "ORN_CacheMemory.h"
#include "ORN_Processor.h"
#include "ORN_ProcessorCapabilities.h"
#include "ORN_ProcessorChip.h"
#include "ORN_ProcessorCollection.h"
#include "ORN_ProcessorCore.h"
#include "ORN_ProcessorLocation.h"
#include "ORN_SPSFirmware.h"
#include "framework/ORNUtil.h"
#include "framework/RecordWalk.h"
#include "framework/UniqueKeys.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

namespace ORN {

namespace {

// Getter result for a count that the record does not carry. It leaves out cores or threads without
// a warning, whereas other non-zero results are logged.
constexpr int kNotReported = 1;

// The event of a processor status: 3 predicted failure, 1 failed self-test, 2 disabled; 0 none.
int eventFor(operationalStatus s) {
    // A status without a case here, Unknown included, gives no event.
    switch (static_cast<int>(s)) {
    case OPSTATUS_PREDICTIVE_FAILURE: return 3;
    case OPSTATUS_ERROR: return 1;
    case OPSTATUS_STOPPED: return 2;
    default: return 0;
    }
}

}  // namespace

ORNCPUProvider::ORNCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger),
      _heartbeat(ORNUtil::HeartBeatIndicationsEnabled()),
      _physloc(PhyslocUse::kControllerSide) {
    // Runs after all members are initialised, so the null default of _group cannot overwrite the
    // pointer set while building.
    buildModel();
}

void ORNCPUProvider::buildModel() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string ns = kNamespace;
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();
    CPUMRADataObject record(_logger);

    // Filled in by the collection's constructor, which keeps ownership. The collection must
    // therefore be built before the walk, and the pointer is null when no adapter could be made.
    CPUMRA* adapter = nullptr;
    _group = add(std::make_unique<ORN_ProcessorCollection>(_logger, ns, adapter));
    const CmpiCpp::CmpiObjectPath collectionPath = _group->getPath();
    add(std::make_unique<ORN_HostedProcessorCollection>(_logger, ns, ORNUtil::getComputerSystemPath(), collectionPath));

    RecordWalk walk(_logger, adapter, record, "CPUMRA");

    std::string version;
    // Read between the start of the walk and its first step, so the version comes from the first
    // record only and the firmware is modelled once, not per processor.
    if (record.getSPSFirmwareVersion(version) == 0) {
        auto* firmware = add(std::make_unique<ORN_SPSFirmware>(_logger, ns, version));
        add(std::make_unique<ORN_SPSElementFirmwareIdentity>(_logger, ns, firmware, systemPath));
        add(std::make_unique<ORN_SPSInstalledFirmwareIdentity>(_logger, ns, systemPath, firmware));
    }

    UniqueKeys numbers;
    for (; walk; walk.next()) {
        unsigned int number = 0;
        // An unreadable number counts as 0 and goes through the same duplicate check as a real
        // one. Two processors that both read 0 still end up with different numbers.
        if (record.getProcNumber(number) != 0) number = 0;
        // The clamp keeps the conversion to int in range: a number above the largest int is taken
        // as that largest int, then differs from the record's and is passed on by renumber.
        const int n = numbers.take(static_cast<int>(std::min<unsigned int>(number, std::numeric_limits<int>::max())),
                                   _logger, "processor number");
        // Each element of a processor whose number another one has carries the one given in its place.
        auto element = [&]<class T, class... Args>(std::type_identity<T>, Args&&... args) {
            auto made = std::make_unique<T>(_logger, ns, std::forward<Args>(args)...);
            // Must happen before the element is added, since its path is derived from the number.
            // An element left out of this step would name another processor than its siblings do.
            if (static_cast<unsigned int>(n) != number) made->renumber(static_cast<unsigned int>(n));
            return made;
        };

        auto* processor = add(element(std::type_identity<ORN_Processor>{}, record));
        // Kept in walk order for the worker. The pointer stays usable because the collection owns
        // the processor for as long as the model stands.
        _processors.push_back(processor);
        add(std::make_unique<ORN_SystemProcessor>(_logger, ns, processor, systemPath));
        add(std::make_unique<ORN_MemberOfProcessorCollection>(_logger, ns, collectionPath, processor->getPath()));
        auto* capabilities = add(element(std::type_identity<ORN_ProcessorCapabilities>{}, record));
        add(std::make_unique<ORN_ProcessorElementCapabilities>(_logger, ns, processor, capabilities));
        auto* chip = add(element(std::type_identity<ORN_ProcessorChip>{}, record));
        add(std::make_unique<ORN_RealizesProcessor>(_logger, ns, chip, processor));
        // Takes the settled number as an argument, so it does not go through the element helper.
        auto* location = add(std::make_unique<ORN_ProcessorLocation>(_logger, n, ns, record));
        add(std::make_unique<ORN_ProcessorElementLocation>(_logger, ns, location, chip));
        // On this platform the chassis is that of a blade, picked by byte 4 of the processor's
        // location; otherwise there is a single chassis path.
        const CmpiCpp::CmpiObjectPath chassisPath = ORNPhysloc::isTorvaZindle()
                                                        ? ORNUtil::getBladeChassisPath(processor->location().byte[4])
                                                        : ORNUtil::getChassisPath();
        add(std::make_unique<ORN_SystemPhysicalProcessor>(_logger, ns, chip, chassisPath));

        for (const CPUMRACacheObject& cache : record.getCaches()) {
            auto* memory = add(element(std::type_identity<ORN_CacheMemory>{}, record, cache));
            add(std::make_unique<ORN_AssociatedProcessorCacheMemory>(_logger, ns, memory, processor, cache));
        }

        unsigned int cores = 0;
        int coreResult = record.getCoreCount(cores);
        // Too large a count becomes a failure: 1025 cores build no core at all and log the warning
        // below, while 1024 are still built.
        if (coreResult == 0 && cores > kMaxCores) coreResult = -1;
        if (coreResult == 0) {
            // Cores and threads are numbered from 1. A count of 0 builds none and logs nothing.
            for (unsigned int c = 1; c <= cores; ++c) {
                const int coreNumber = static_cast<int>(c);
                auto* core = add(element(std::type_identity<ORN_ProcessorCore>{}, record, coreNumber));
                add(std::make_unique<ORN_ProcessorCoreComponent>(_logger, ns, processor, core));
                unsigned int threads = 0;
                const int threadResult = record.getThreadCount(threads);
                // Goes on to the next core; the core just added stays in the model without
                // threads.
                if (threadResult == kNotReported) continue;
                if (threadResult != 0) {
                    // The checks run from here in order, and a count that fails one costs only the
                    // threads, not the core. With 8 cores, 4 threads are too few, 12 leave a
                    // remainder of 4, and 16 give 2 threads for each core. The divisor cannot be
                    // 0, because this loop runs only with at least one core.
                    _logger.warn("failed to access threads on processor: %d", n);
                } else if (threads < cores) {
                    _logger.warn("threads per processor is less than max cores! threads: %u maxcores: %u proc: %d",
                                 threads, cores, n);
                } else if (threads % cores != 0) {
                    _logger.warn("threads %% cores != 0, threads: %u cores: %u proc: %d", threads, cores, n);
                } else if (threads / cores > kMaxThreadsPerCore) {
                    _logger.warn("failed to access threads on processor: %d", n);
                } else {
                    for (unsigned int t = 1; t <= threads / cores; ++t) {
                        // Thread numbers start again at 1 for each core, so a thread is told apart
                        // by its core number and thread number together.
                        auto* thread = add(element(std::type_identity<ORN_HardwareThread>{}, record, coreNumber,
                                                   static_cast<int>(t)));
                        add(std::make_unique<ORN_HWThreadComponent>(_logger, ns, core, thread));
                    }
                }
            }
        } else if (coreResult != kNotReported) {
            _logger.warn("failed to access cores on processor: %d", n);
        }
    }
}

// Runs one at a time (the base's worker mutex), so no event is found unsent twice.
int ORNCPUProvider::work(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // The sender builds the whole event catalogue: only for a run that sends.
    std::optional<CPUIndication> made;
    // Returns the one sender of this run, made at the first call and reused for later events and
    // the heartbeat. It is destroyed when the run ends.
    auto sender = [&]() -> CPUIndication& {
        if (!made) {
            _logger.info("Creating CPUIndication object");
            made.emplace(_logger, kNamespace);
            _logger.info("Done creating CPUIndication object");
        }
        return *made;
    };
    if (indicationsEnabled()) {
        for (ORN_Processor* processor : _processors) {
            const int n = static_cast<int>(processor->procNumber());
            operationalStatus s = OPSTATUS_UNKNOWN;
            // Sets the status back to Unknown after a failed read, so that whatever the getter
            // left there cannot raise an event.
            if (processor->record().getOperationalStatus(s) != 0) s = OPSTATUS_UNKNOWN;
            const int event = eventFor(s);
            // The order matters, because claimEvent marks the event as sent. It is asked only when
            // there is an event and indications are enabled, so an event met while they are
            // disabled can still go out on a later run. The claim precedes the sending, so a
            // delivery that fails is not repeated.
            if (event != 0 && processor->claimEvent()) {
                sender().sendIndication(event, n, processor->getPath().str(), ctx, event == 3 ? processor : nullptr);
            }
            _logger.info("checking CPU status id: %d status : %d", n, static_cast<int>(s));
        }
        // Unlike the status events this has no claim, so it goes out on every run with indications
        // enabled.
        if (_heartbeat) sender().sendIndication(100, 0, "", ctx, nullptr);
    }

    ORNUtil::postStatus(_logger, ctx, _group->postedInstance());
    return 0;
}

void ORNCPUProvider::otherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                 const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

}  // namespace ORN
