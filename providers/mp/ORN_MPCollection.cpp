/*
 * Holds one aggregate status and text for the management processors and renders them as a CIM
 * instance. rollUp() starts from a baseline and passes the members to manageDynamic(), which can
 * raise the status but never lower it. updateStatusFilter() loads the inclusion flags that decide
 * which processors count, so it has to run before a roll-up whose result should follow the store.
 * getInstance(), getStatus() and postedInstance() give the status as the last roll-up left it.
 */
#include "ORN_MPCollection.h"

#include "ORN_ManagementProcessor.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_MPCollection";
constexpr const char* kName = "Management Processor Collection";
}  // namespace

ORN_MPCollection::ORN_MPCollection(Logger& logger, const std::string& nameSpace, int status, const std::string& text)
    : _nameSpace(nameSpace), _log(logger), _status(status), _text(text) {
    _log.appendLogSource(":");
    _log.appendLogSource(kClassName);
    _log.info("cxtor()");
}

ORN_MPCollection::~ORN_MPCollection() { _log.info("dxtor()"); }

CmpiCpp::CmpiName ORN_MPCollection::getClassName() { return CmpiCpp::CmpiName(kClassName); }

CmpiCpp::CmpiObjectPath ORN_MPCollection::getPath() {
    _log.info("getPath()");
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    // The fixed :1 makes this the key of a single collection; getInstance() repeats the same text
    // as a property, so change both together.
    path.addKey("InstanceID", std::string("VTQ:") + kClassName + ":1");
    return path;
}

CmpiCpp::CmpiInstance ORN_MPCollection::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("Description", std::string("VTE ") + kName);
    instance.addProperty("ElementName", kName);
    instance.addProperty("InstanceID", std::string("VTQ:") + kClassName + ":1");
    instance.addProperty("Caption", kName);
    instance.addProperty("GroupOperationalStatus", uint16Array({static_cast<uint16_t>(_status)}));
    instance.addProperty("GroupStatusDescriptions",
                         stringArray({"Aggregate Management Processor Collection Status: " + _text}));
    return instance;
}

void ORN_MPCollection::manageDynamic(ORN_ManagementProcessor* mp, bool changed) {
    _log.info("manageDynamic()...");
    // Set before the null test, so an instance of another class records the change as well.
    if (changed) _changed = true;
    if (!mp) return;
    int candidate = _status;
    std::string text = _text;
    _log.info(" >>> initial collection status is %d,  this mp->_included is %d", _status, mp->_included ? 1 : 0);
    if (mp->_included) {
        int s;
        std::string t;
        mp->getOpStatus(s, t);
        _log.info("mp->getOpStatus returns tmpStat %d", s);
        // From 2, included members with 3, 6 and 6 end at 6 with the text of the first 6; an
        // excluded one is not even asked for its status.
        if (s > candidate) {
            candidate = s;
            text = t;
        }
    }
    if (candidate != _status) {
        _status = candidate;
        _text = text;
    }
    _log.info(" >>> final collection status is %d", candidate);
}

void ORN_MPCollection::updateStatusFilter(CmpiManagedInstanceCollection& instances, IncludedFilter& included) {
    _log.info("updateStatusFilter Start");
    _log.info("firstState is True");
    const unsigned int count = instances.size();
    for (unsigned int i = 0; i < count; ++i) {
        auto* mp = dynamic_cast<ORN_ManagementProcessor*>(instances.getManagedInstance(i));
        if (!mp) continue;
        _log.info("updateStatusFilter: ManagementProcessor found in collection...");
        if (!mp->visible()) {
            _log.info("updateStatusFilter: ManagementProcessor IS NOT visible...");
            continue;
        }
        _log.info("updateStatusFilter: ManagementProcessor IS visible...");
        // A processor with no stored value keeps the flag it has.
        if (std::optional<bool> stored = included.stored(_log, mp->getPath().str())) mp->_included = *stored;
    }
}

void ORN_MPCollection::resetStatus() {
    // The baseline is also the floor: with no processor included, or with the included ones at 0,
    // the collection reports 2 "OK".
    _status = 2;
    _text = "OK";
}

void ORN_MPCollection::getStatus(int& status, std::string& text) const {
    status = _status;
    text = _text;
}

void ORN_MPCollection::rollUp(bool changed) {
    resetStatus();
    for (ORN_ManagementProcessor* member : _members) manageDynamic(member, changed);
}

CmpiCpp::CmpiInstance ORN_MPCollection::postedInstance() {
    return _posted.instance({_status, _text}, [this] { return getInstance(); });
}

}  // namespace ORN
