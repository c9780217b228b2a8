/*
 * Folds the statuses posted per class into one overall status and writes the result onto computer
 * system instances on their way to the caller. The status array and the class name array are
 * filled from the same map in the same order, so equal indexes describe the same subsystem and
 * index 0 stands for the whole system. Both are handed to the result sink, which derives the
 * descriptions, health state and status text from the status array at each delivery. Both arrays
 * must therefore come from the same map contents.
 */
#include "AddOpStatusInstanceResult.h"

#include "ServerElement.h"
#include "framework/ORNUtil.h"
#include "framework/OperationalStatus.h"

#include <CmpiCpp/CmpiDateTime.h>

namespace ORN {

namespace {

// Ends in a space because the status word is appended directly.
constexpr const char* kDegradedSentence =
    "One or more of the subsystems that make up this computer system have an Operational status value of ";

uint16_t elementAt(const CmpiCpp::CmpiArray& statuses, unsigned int i) { return statuses.getElementAt(i).getUint16(); }

}  // namespace

// Starts from OK, so an empty map yields the single element OK.
CmpiCpp::CmpiArray buildOpStatusArray(const SubsystemStatusMap& map) {
    operationalStatus overall = OPSTATUS_OK;
    for (const auto& [name, value] : map) overall = updateWorst(overall, opstatusFromUint16(value));
    // The overall value is narrowed here: non-recoverable becomes error and stopped becomes
    // degraded. The posted values copied below keep their original numbers, so element 0 may hold
    // a value that no subsystem posted.
    if (overall == OPSTATUS_NON_RECOVERABLE_ERROR) overall = OPSTATUS_ERROR;
    if (overall == OPSTATUS_STOPPED) overall = OPSTATUS_DEGRADED;

    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(map.size() + 1), CMPI_uint16);
    array.setElementAt(0, static_cast<CMPIUint16>(overall));
    unsigned int i = 1;
    for (const auto& [name, value] : map) array.setElementAt(i++, static_cast<CMPIUint16>(value));
    return array;
}

CmpiCpp::CmpiArray buildOpStatusClassNames(const SubsystemStatusMap& map) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(map.size() + 1), CMPI_string);
    array.setElementAt(0, kComputerSystemClass);
    unsigned int i = 1;
    for (const auto& [name, value] : map) array.setElementAt(i++, name);
    return array;
}

// One text for each status, index by index. For statuses 6, 2, 6 only the first text gets the long
// sentence; the last is just the status word, though its value is the same.
CmpiCpp::CmpiArray buildStatusDescriptions(const CmpiCpp::CmpiArray& statuses) {
    const unsigned int n = statuses.getSize();
    CmpiCpp::CmpiArray array = CmpiCpp::makeCmpiArray(providerBroker(), n, CMPI_string);
    for (unsigned int i = 0; i < n; ++i) {
        const uint16_t value = elementAt(statuses, i);
        std::string text = opstatusToString(opstatusFromUint16(value));
        if (i == 0 && value != OPSTATUS_OK) text = kDegradedSentence + text;
        array.setElementAt(i, text);
    }
    return array;
}

// Fewer than two elements means that no subsystem has posted yet. The health state is then 0,
// while buildStatusText() answers "OK" for the same array.
uint16_t buildHealthState(const CmpiCpp::CmpiArray& statuses) {
    if (statuses.getSize() < 2) return 0;
    return ORNUtil::opstatusToHealthState(static_cast<operationalStatus>(elementAt(statuses, 0)));
}

// Only the overall status counts. buildOpStatusArray() has already turned non-recoverable into
// error, so that case matters just for arrays built elsewhere; anything other than OK or the two
// errors reads "Degraded".
std::string buildStatusText(const CmpiCpp::CmpiArray& statuses) {
    if (statuses.getSize() < 2) return "OK";
    switch (elementAt(statuses, 0)) {
    case OPSTATUS_OK: return "OK";
    case OPSTATUS_ERROR:
    case OPSTATUS_NON_RECOVERABLE_ERROR: return "Error";
    default: return "Degraded";
    }
}

// Keeps a reference to the inner sink, which must outlive this object.
AddOpStatusInstanceResult::AddOpStatusInstanceResult(CmpiCpp::CmpiInstanceResult& inner,
                                                     const CmpiCpp::CmpiArray& statuses,
                                                     const CmpiCpp::CmpiArray& classNames, std::time_t time)
    : _inner(inner), _statuses(statuses), _classNames(classNames), _time(time) {}

void AddOpStatusInstanceResult::deliver(const CmpiCpp::CmpiInstance& instance) {
    if (!(instance.getClassName() == CmpiCpp::CmpiName(kComputerSystemClass))) {
        _inner.deliver(instance);
        return;
    }
    // The roll-up goes onto the request's instance itself (a copy of our own instance is the same
    // object), so it is built once with all its properties and never cloned: some object managers
    // lose the other array values when one is set on a clone that holds arrays already.
    CmpiCpp::CmpiInstance same = instance;
    // The parameter is const, so properties are set through a copy of the wrapper. Differing CMPI
    // pointers mean the copy is another object, and the request fails before any property is
    // added.
    if (same.toCMPI() != instance.toCMPI())
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "the computer system's instance is not the provider's own");
    same.addProperty("OperationalStatus", _statuses);
    same.addProperty("OperationalStatusClassNames", _classNames);
    same.addProperty("StatusDescriptions", buildStatusDescriptions(_statuses));
    same.addProperty("HealthState", static_cast<CMPIUint16>(buildHealthState(_statuses)));
    same.addProperty("Status", buildStatusText(_statuses));
    same.addProperty("TimeOfLastStateChange", CmpiCpp::makeCmpiDateTime(providerBroker(), _time));
    _inner.deliver(same);
}

}  // namespace ORN
