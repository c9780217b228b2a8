/*
 * Renders the collection's aggregate beside the status and inclusion of its processors, and turns
 * changes of the aggregate into events. The constructor keeps plain pointers to instances it does
 * not own, so they must outlive the view. getInstance() and manageDynamic() both take the
 * aggregate through getStatus() and do not roll up themselves, so the value is as current as the
 * collection's last roll-up. manageDynamic() returns its events for the caller to send.
 */
#include "ORN_MPConsolidatedStatusView.h"

#include "ORN_MPCollection.h"
#include "ORN_ManagementProcessor.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MPConsolidatedStatusView";
}  // namespace

ORN_MPConsolidatedStatusView::ORN_MPConsolidatedStatusView(Logger& logger, const std::string& nameSpace,
                                                           CmpiManagedInstanceCollection& instances)
    : _log(logger), _nameSpace(nameSpace), _instanceId(std::string("VTQ:") + kClassName + ":1") {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
    const unsigned int count = instances.size();
    for (unsigned int i = 0; i < count; ++i) {
        CmpiManagedInstance* instance = instances.getManagedInstance(i);
        if (auto* mp = dynamic_cast<ORN_ManagementProcessor*>(instance)) _members.push_back(mp);
        if (auto* c = dynamic_cast<ORN_MPCollection*>(instance)) _collection = c;
    }
}

ORN_MPConsolidatedStatusView::~ORN_MPConsolidatedStatusView() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_MPConsolidatedStatusView::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_MPConsolidatedStatusView::getPath() {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("InstanceID", _instanceId);
    return path;
}

CmpiCpp::CmpiInstance ORN_MPConsolidatedStatusView::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    const std::string group = _collection ? _collection->getClassName().str() : "ORN_MPCollection";
    int status = 0;
    std::string text;
    // The aggregate is that of the last roll-up, while the members below are asked now. An
    // excluded processor is listed too: with 6 and included false it stands beside an aggregate of
    // 2 if the others are at 2.
    if (_collection) _collection->getStatus(status, text);
    const unsigned int n = static_cast<unsigned int>(_members.size());
    // The four arrays run in parallel: index i is the same processor in each, so they must have
    // the same length and be filled together.
    CmpiCpp::CmpiArray classes = CmpiCpp::makeCmpiArray(providerBroker(), n, CMPI_string);
    CmpiCpp::CmpiArray paths = CmpiCpp::makeCmpiArray(providerBroker(), n, CMPI_string);
    CmpiCpp::CmpiArray statuses = CmpiCpp::makeCmpiArray(providerBroker(), n, CMPI_uint16);
    CmpiCpp::CmpiArray included = CmpiCpp::makeCmpiArray(providerBroker(), n, CMPI_boolean);
    for (unsigned int i = 0; i < n; ++i) {
        ORN_ManagementProcessor* mp = _members[i];
        int s;
        std::string t;
        mp->getOpStatus(s, t);
        classes.setElementAt(i, mp->getClassName().str());
        paths.setElementAt(i, mp->pathText());
        statuses.setElementAt(i, static_cast<CMPIUint16>(s));
        included.setElementAt(i, mp->_included);
    }
    instance.addProperty("InstanceID", _instanceId);
    instance.addProperty("ElementName", "Consolidated Status View for " + group);
    instance.addProperty("Caption", "Consolidated Status View for " + group);
    instance.addProperty("GroupCreationOperationalStatus", static_cast<CMPIUint16>(status));
    instance.addProperty("GroupCreationClassName", group);
    instance.addProperty("MemberCreationClassNames", classes);
    instance.addProperty("MemberObjectPaths", paths);
    instance.addProperty("MemberOperationalStatus", statuses);
    instance.addProperty("MemberStatusIncluded", included);
    return instance;
}

std::vector<MPEvent> ORN_MPConsolidatedStatusView::manageDynamic(bool indicationsEnabled) {
    _log.info("ORN_MPConsolidatedStatusView manageDynamic()");
    _log.info("indicationsEnabled: %d", indicationsEnabled ? 1 : 0);
    std::vector<MPEvent> events;
    if (!_collection) return events;
    int status;
    std::string text;
    _collection->getStatus(status, text);
    if (status == _lastStatus) return events;
    // Traced from the start: status 2 differs from the initial 0 and is just stored; a later 6
    // gives kStatusError with "Collection status changed from 2 to 6"; a further 6 returns above.
    if (!_firstRun && indicationsEnabled) {
        const std::string detail =
            "Collection status changed from " + std::to_string(_lastStatus) + " to " + std::to_string(status);
        int event = 0;
        switch (status) {
        case 2: event = MPIndication::kStatusOK; break;
        case 3: event = MPIndication::kStatusDegraded; break;
        case 6: event = MPIndication::kStatusError; break;
        // Another value, such as 5, makes no event but is still stored as the last one seen.
        default: break;
        }
        if (event != 0) events.push_back({event, getPath().str(), detail, 0});
        _log.info("Done MPIndication sending:%s", detail.c_str());
    }
    // Stored with indications off as well, so a change seen then is not reported once they are on
    // again.
    _lastStatus = status;
    _firstRun = false;
    return events;
}

}  // namespace ORN
