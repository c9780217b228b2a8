/*
 * Owns the processor adapter and reports one combined status for all processors. Unlike the
 * elements built from stored records, it walks the adapter again for each request and each post.
 * The statuses read are folded into the worst one, which leads two parallel arrays followed by the
 * individual values. Requests and the worker share the adapter, so a mutex covers each walk.
 */
#include "ORN_ProcessorCollection.h"

#include "CPUElement.h"
#include "framework/ORNUtil.h"
#include "framework/RecordWalk.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ProcessorCollection";
constexpr const char* kInstanceId = "VTQ:ORN_ProcessorCollection-1";

// Larger is worse.
int severity(operationalStatus s) {
    // Ranks are compared only with each other. OK has no case and falls to 0 along with the
    // remaining statuses, so none of those can outrank a listed one.
    switch (static_cast<int>(s)) {
    case OPSTATUS_ERROR:
    case OPSTATUS_NON_RECOVERABLE_ERROR:
    case OPSTATUS_LOST_COMMUNICATION:
    case OPSTATUS_ABORTED:
    case OPSTATUS_SUPPORTING_ENTITY_IN_ERROR: return 5;
    case OPSTATUS_PREDICTIVE_FAILURE: return 4;
    case OPSTATUS_DEGRADED:
    case OPSTATUS_STRESSED: return 3;
    case OPSTATUS_STOPPED:
    case OPSTATUS_IN_SERVICE: return 2;
    case OPSTATUS_UNKNOWN:
    case OPSTATUS_NO_CONTACT: return 1;
    default: return 0;
    }
}

}  // namespace

ORN_ProcessorCollection::ORN_ProcessorCollection(Logger& logger, const std::string& nameSpace, CPUMRA*& adapter)
    : _nameSpace(nameSpace), _log(logger) {
    _adapter.reset(cpuMRAFactory(logger));
    // Lends the adapter to the caller, which walks it to build the model; ownership stays here, so
    // the pointer must not outlive this object.
    adapter = _adapter.get();
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
    // Construction goes on without an adapter, and the collection still exists to be asked.
    if (!_adapter) _log.error("cpuMRAFactory gave no processor adapter: no processors can be read");
}

ORN_ProcessorCollection::~ORN_ProcessorCollection() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_ProcessorCollection::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_ProcessorCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(cpuBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", kInstanceId);
    return path;
}

operationalStatus ORN_ProcessorCollection::fold(operationalStatus current, operationalStatus next) {
    // The strict comparison keeps the earlier status on a tie: Error followed by Aborted stays
    // Error.
    return severity(next) > severity(current) ? next : current;
}

operationalStatus ORN_ProcessorCollection::aggregate(const std::vector<operationalStatus>& statuses) {
    // Tested apart because the fold starts from OK, which would report a group with no processor
    // read as healthy.
    if (statuses.empty()) return OPSTATUS_UNKNOWN;
    operationalStatus a = OPSTATUS_OK;
    // OK, Stopped and Degraded have ranks 0, 2 and 3 and give Degraded. OK with Unknown gives
    // Unknown, since 1 outranks 0.
    for (operationalStatus s : statuses) a = fold(a, s);
    return a;
}

std::vector<operationalStatus> ORN_ProcessorCollection::readStatuses() {
    std::vector<operationalStatus> statuses;
    // Held for the whole walk, not per record, because the walk's position must not be moved by
    // another thread using the same adapter.
    std::lock_guard<std::mutex> lock(_walkMutex);
    CPUMRADataObject record(_log);
    for (RecordWalk walk(_log, _adapter.get(), record, "CPUMRA"); walk; walk.next()) {
        operationalStatus s = OPSTATUS_UNKNOWN;
        // A processor whose status cannot be read still gets an entry, as Unknown, so the list has
        // one status for each record walked.
        if (record.getOperationalStatus(s) != 0) s = OPSTATUS_UNKNOWN;
        statuses.push_back(s);
    }
    if (statuses.empty()) _log.error("no processor read: the collection's status is Unknown");
    return statuses;
}

CmpiCpp::CmpiInstance ORN_ProcessorCollection::getInstance() { return instanceOf(readStatuses()); }

CmpiCpp::CmpiInstance ORN_ProcessorCollection::postedInstance() {
    const std::vector<operationalStatus> statuses = readStatuses();
    // The statuses are read once and used both as the argument and in the builder, so the instance
    // describes exactly the list it is posted for.
    return _posted.instance(statuses, [&] { return instanceOf(statuses); });
}

CmpiCpp::CmpiInstance ORN_ProcessorCollection::instanceOf(const std::vector<operationalStatus>& statuses) {
    const operationalStatus a = aggregate(statuses);
    // The aggregate comes first, then one entry per processor in walk order: OK and Degraded give
    // Degraded, OK, Degraded. Values and texts must grow together, since the same index in both
    // means the same processor.
    std::vector<uint16_t> values{static_cast<uint16_t>(a)};
    std::vector<std::string> texts{opstatusToString(a)};
    for (operationalStatus s : statuses) {
        values.push_back(static_cast<uint16_t>(s));
        texts.push_back(opstatusToString(s));
    }
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cpuBroker(), path());
    instance.addProperty("InstanceID", kInstanceId);
    instance.addProperty("Caption", "Processor Package Collection");
    instance.addProperty("ElementName", kClassName);
    instance.addProperty("Description", "A collection of processor packages with group aggregate status");
    instance.addProperty("GroupOperationalStatus", uint16Array(values));
    instance.addProperty("GroupStatusDescriptions", stringArray(texts));
    return instance;
}

}  // namespace ORN
