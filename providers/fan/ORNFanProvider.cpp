#include "ORNFanProvider.h"

#include "framework/AutoMutex.h"
#include "FanIndication.h"
#include "physloc/ORNPhysloc.h"
#include "framework/ORNUtil.h"
#include "FanAssociations.h"
#include "ORN_Fan.h"
#include "ORN_FanCollection.h"
#include "ORN_FanLocation.h"
#include "ORN_FanModule.h"
#include "ORN_FanRedundancySet.h"
#include "ORN_FanSlot.h"
#include "ORN_FanSpeedSensor.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiStatus.h>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace ORN {

namespace {

// A fan of the model under construction, for the membership associations.
struct BuiltFan {
    int groupId;
    bool visible;
    ORN_Fan* fan;
};

// The adapter's first record: 0, 2 when it has none (also when there is no adapter), else an
// error. Having no records is normal; only an error is logged as one.
template <class Adapter, class Record>
int firstRecord(Logger& logger, Adapter* adapter, Record& record, const char* name) {
    if (!adapter) {
        logger.error("%s: no adapter from its factory; no records", name);
        return 2;
    }
    const int r = adapter->getFirstData(false, record);
    if (r == 2)
        logger.info("failed to %s::getFirstData()", name);
    else if (r != 0)
        logger.error("failed to %s::getFirstData()", name);
    return r;
}

// The next key number when an id cannot be used: one past the largest number given, or, when
// that is the top of the range, the smallest free one from 1. Never one of `used`.
int nextFreeKey(const std::set<int>& used) {
    const int largest = used.empty() ? 0 : std::max(0, *used.rbegin());
    if (largest < std::numeric_limits<int>::max()) return largest + 1;
    int n = 1;
    while (used.count(n)) ++n;
    return n;
}

}  // namespace

ORNFanProvider::ORNFanProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : _logger(logger), _collection(logger) {
    ORNUtil::setBroker(broker);
    _heartbeat = ORNUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _fanMRA.reset(fanMRAFactory(_logger));
    _fanRedundancyMRA.reset(fanRedundancyMRAFactory(_logger));
    _cmpiManagedInstanceFactory();
}

ORNFanProvider::~ORNFanProvider() {
    _logger.info("dxtor() unloading provider");
    _fanMRA.reset();
    _fanRedundancyMRA.reset();
    pthread_mutex_destroy(&_workerMutex);
}

void ORNFanProvider::_cmpiManagedInstanceFactory() {
    FanMRADataObject fanRecord(_logger);
    FanMRARedundancyDataObject groupRecord(_logger);
    _logger.info("_cmpiManagedInstanceFactory");

    // Adds an object to the collection as soon as it exists, so nothing is lost if a later one throws.
    auto add = [this](auto object, bool visible = true) {
        auto* raw = object.release();
        raw->setVisible(visible);
        _collection.createInstance(raw);
        return raw;
    };
    // An association is shown while its ends of this provider are.
    auto link = [&add](auto association) {
        const bool visible = association->endsVisible();
        return add(std::move(association), visible);
    };

    const std::string ns = kNamespace;
    int setNumber = 1;
    bool anythingRead = false;
    std::vector<BuiltFan> fans;
    CmpiCpp::CmpiObjectPath chassisPath = ORNUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath systemPath = ORNUtil::getComputerSystemPath();

    int r = firstRecord(_logger, _fanMRA.get(), fanRecord, "_fanMRA");

    if (ORNPhysloc::isTorvaZindle()) {
        // The blade of the first fan names the chassis; without a fan or a blade byte the chassis stays plain.
        physloc_t first = BMC_physloc_NULL;
        if (r == 0 && fanRecord.getPhysLoc(first) != 0) first = BMC_physloc_NULL;
        const unsigned int blade = first.byte[4];
        _logger.info("The server is Zindle. Blade number is %d ", static_cast<int>(blade));
        if (blade != 0xFF) chassisPath = ORNUtil::getChassisPath(blade);
    }

    // Fan indexes: the adapter's fan ids while they can be read and are unique, else the next
    // free index, so no two fans ever share a key.
    bool idFailed = false;
    std::set<int> usedIndexes;
    while (r == 0) {
        anythingRead = true;
        fanStatusEnum status;
        const bool v = !(fanRecord.getFanStatus(status) == 0 && status == FAN_STATUS_ABSENT);

        int index = nextFreeKey(usedIndexes);
        if (!idFailed) {
            int id;
            if (fanRecord.getFanID(id) != 0) {
                idFailed = true;
            } else if (usedIndexes.count(id)) {
                _logger.warn("fan id %d is given twice; the fan takes index %d", id, index);
            } else {
                index = id;
            }
        }
        usedIndexes.insert(index);

        const bool s = v && ORN_FanSpeedSensor::shownFor(fanRecord);
        auto* module = add(std::make_unique<ORN_FanModule>(_logger, ns, index, fanRecord), v);
        auto* location = add(std::make_unique<ORN_FanLocation>(_logger, ns, index, fanRecord), v);
        auto* slot = add(std::make_unique<ORN_FanSlot>(_logger, ns, index, fanRecord));
        int groupId = -1;
        auto* fan = add(std::make_unique<ORN_Fan>(_logger, ns, index, fanRecord, groupId), v);
        fans.push_back({groupId, v, fan});
        auto* sensor = add(std::make_unique<ORN_FanSpeedSensor>(_logger, ns, index, fanRecord), s);
        link(std::make_unique<ORN_AssociatedFanSensor>(_logger, ns, sensor, fan));
        link(std::make_unique<ORN_SystemFanSensor>(_logger, ns, systemPath, sensor));
        link(std::make_unique<ORN_RealizesFan>(_logger, ns, fan, module));
        link(std::make_unique<ORN_FanInSlot>(_logger, ns, module, slot));
        link(std::make_unique<ORN_FanElementLocation>(_logger, ns, location, module));
        link(std::make_unique<ORN_SystemFan>(_logger, ns, systemPath, fan));
        link(std::make_unique<ORN_SystemPhysicalFan>(_logger, ns, chassisPath, module));
        link(std::make_unique<ORN_SystemFanSlot>(_logger, ns, chassisPath, slot));

        r = _fanMRA->getNextData(false, fanRecord);
        if (r != 0 && r != 2) _logger.error("failed to _fanMRA::getNextData()");
    }

    // Set keys: the group id (the set number when it cannot be read) while unique, else the next
    // free number, as for fans.
    std::set<int> usedSetKeys;
    r = firstRecord(_logger, _fanRedundancyMRA.get(), groupRecord, "_fanRedundancyMRA");
    while (r == 0) {
        anythingRead = true;
        auto* set = add(std::make_unique<ORN_FanRedundancySet>(_logger, ns, setNumber, groupRecord));
        int groupId;
        int key = groupRecord.getFanRedundancyGroupId(groupId) == 0 ? groupId : setNumber;
        if (usedSetKeys.count(key)) {
            const int given = key;
            key = nextFreeKey(usedSetKeys);
            _logger.warn("fan redundancy set key %d is given twice; the set takes %d", given, key);
            set->setKeyNumber(key);
        }
        usedSetKeys.insert(key);
        link(std::make_unique<ORN_HostedFanRedundancySet>(_logger, ns, systemPath, set));
        if (groupRecord.getFanRedundancyGroupId(groupId) == 0) {
            for (const BuiltFan& f : fans)
                if (f.groupId == groupId) link(std::make_unique<ORN_MemberOfFanRedundancy>(_logger, ns, f.fan, set));
        }
        r = _fanRedundancyMRA->getNextData(false, groupRecord);
        if (r != 0 && r != 2) _logger.error("failed to _fanRedundancyMRA::getNextData()");
        ++setNumber;
    }

    if (anythingRead) {
        auto* collection = add(std::make_unique<ORN_FanCollection>(_logger, ns));
        link(std::make_unique<ORN_HostedFanCollection>(_logger, ns, systemPath, collection));
        for (const BuiltFan& f : fans)
            link(std::make_unique<ORN_MemberOfFanCollection>(_logger, ns, f.fan, collection));
    }
}

int ORNFanProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    // Overlapping runs would check the same fans twice and send their events twice.
    AutoMutex lock(&_workerMutex);
    _logger.info("::_backgroundWorker");
    const bool enabled = _indicationsEnabled.load();
    const unsigned int count = _collection.size();
    ORN_FanCollection* rollUp = nullptr;

    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = _collection.getManagedInstance(i);
        bool visible = instance->visible();
        if (auto* fan = dynamic_cast<ORN_Fan*>(instance)) {
            fan->manageDynamic(visible, enabled, ctx);
        } else if (auto* module = dynamic_cast<ORN_FanModule*>(instance)) {
            module->manageDynamic(visible);
        } else if (auto* location = dynamic_cast<ORN_FanLocation*>(instance)) {
            location->manageDynamic(visible);
        } else if (auto* sensor = dynamic_cast<ORN_FanSpeedSensor*>(instance)) {
            sensor->manageDynamic(visible);
        } else if (auto* set = dynamic_cast<ORN_FanRedundancySet*>(instance)) {
            set->manageDynamic(enabled, ctx);
        } else if (auto* collection = dynamic_cast<ORN_FanCollection*>(instance)) {
            if (!rollUp) {
                rollUp = collection;
                rollUp->resetStatus();
            }
        }
        if (visible != instance->visible()) instance->setVisible(visible);
    }

    // Associations follow their ends: shown exactly while every end of this provider is shown.
    for (unsigned int i = 0; i < count; ++i) {
        if (auto* association = dynamic_cast<FollowsEnds*>(_collection.getManagedInstance(i)))
            association->followEnds();
    }

    if (rollUp) {
        for (unsigned int i = 0; i < count; ++i) rollUp->manageDynamic(_collection.getManagedInstance(i));
        rollUp->publishStatus();
    }

    if (enabled && _heartbeat) {
        _logger.info("Creating FanIndication object");
        FanIndication sender(_logger, kNamespace);
        _logger.info("Done creating FanIndication object");
        sender.sendIndication(100, 0, 0, true, "", ctx);
    }

    for (unsigned int i = 0; i < count; ++i) {
        if (auto* collection = dynamic_cast<ORN_FanCollection*>(_collection.getManagedInstance(i)))
            ORNUtil::postStatus(_logger, ctx, collection->getInstance());
    }
    return 0;
}

// ---- CMPI requests ------------------------------------------------------------------------------

void ORNFanProvider::enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                       CmpiCpp::CmpiObjectPathResult& result) {
    _collection.enumInstanceNames(result, ctx, path);
}

void ORNFanProvider::enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                   const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.enumInstances(result, ctx, path, properties);
}

void ORNFanProvider::getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    if (!_collection.getInstance(result, ctx, path, properties)) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
}

void ORNFanProvider::cleanup(const CmpiCpp::CmpiContext&, bool) {}

const CMPIBroker* ORNFanProvider::getBroker() { return ORNUtil::getBroker(); }

void ORNFanProvider::associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                 const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                 const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                 const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.associators(result, ctx, path, assocClass, resultClass, role, resultRole, properties);
}

void ORNFanProvider::associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                                     CmpiCpp::CmpiObjectPathResult& result) {
    _collection.associatorNames(result, ctx, path, assocClass, resultClass, role, resultRole);
}

void ORNFanProvider::references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                const char** properties, CmpiCpp::CmpiInstanceResult& result) {
    _collection.references(result, ctx, path, resultClass, role, properties);
}

void ORNFanProvider::referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                                    CmpiCpp::CmpiObjectPathResult& result) {
    _collection.referenceNames(result, ctx, path, resultClass, role);
}

void ORNFanProvider::authorizeFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                     const CmpiCpp::CmpiObjectPath&, const std::string&) {}

void ORNFanProvider::mustPoll(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                              const CmpiCpp::CmpiObjectPath&) {}

void ORNFanProvider::activateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                    const CmpiCpp::CmpiObjectPath&, bool) {
    _indicationsEnabled.store(true);
}

// Alerts stay on: only disableIndications stops them.
void ORNFanProvider::deactivateFilter(const CmpiCpp::CmpiContext&, const _CMPISelectExp*, const std::string&,
                                      const CmpiCpp::CmpiObjectPath&, bool) {}

void ORNFanProvider::enableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(true); }

void ORNFanProvider::disableIndications(const CmpiCpp::CmpiContext&) { _indicationsEnabled.store(false); }

void ORNFanProvider::invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath&,
                                  const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                  CmpiCpp::CmpiMethodResult& result) {
    if (method == kPerformWorkMethod) {
        result.deliver(static_cast<CMPIUint32>(_backgroundWorker(ctx)));
        return;
    }
    result.deliver(static_cast<CMPIUint32>(1));
}

int ORNFanProvider::unloadOK(const CmpiCpp::CmpiContext&) { return 2; }

}  // namespace ORN
