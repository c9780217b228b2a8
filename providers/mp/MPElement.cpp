/*
 * Turns a processor's enabled state and NIC condition into one status rule and writes the
 * properties that its elements share. The two inputs come from the held data copy, the NIC
 * condition by way of the adapter, and the rule built from them supplies the health state written
 * to the instance.
 */
#include "MPElement.h"

#include "framework/CimValues.h"

#include <CmpiCpp/CmpiInstance.h>

namespace ORN {

MPStatusRule mpStatusRule(int enabledState, int nicCondition) {
    // Tested before the NIC, so a disabled processor reports a single OK entry even when its NIC
    // has failed.
    if (enabledState == MP_DISABLED) return {{2}, {"OK"}, 5, 2, "OK"};
    switch (nicCondition) {
    case MP_NIC_OK: return {{2, 2}, {"OK", "OK"}, 5, 2, "OK"};
    // A disabled or shared NIC only adds a second entry; health stays 5 and the overall status OK.
    case MP_NIC_DISABLED: return {{2, 10}, {"OK", "NIC is disabled"}, 5, 2, "OK"};
    case MP_NIC_SHARED: return {{2, 15}, {"OK", "Not in use, MP is utilizing host NIC"}, 5, 2, "OK"};
    case MP_NIC_DISCONNECTED: return {{3, 3}, {"Degraded", "NIC disconnected"}, 10, 3, "Degraded"};
    case MP_NIC_FAILED: return {{6, 6}, {"Error", "NIC failed"}, 20, 6, "Error"};
    default: return {{0, 0}, {"Unknown", "Unknown"}, 0, 0, "Unknown"};
    }
}

MPElement::MPElement(Logger& logger, const std::string& nameSpace, const char* className,
                     const MPMRADataObject& data, const std::string& number, MPMRA* adapter)
    : ClassElement(logger, nameSpace, className), _data(data), _number(number), _mpMRA(adapter) {}

int MPElement::enabledState() const {
    mpEnabledEnum e;
    // A failed read counts as disabled, which makes mpStatusRule ignore the NIC.
    return _data.getMPEnabled(e) == 0 ? static_cast<int>(e) : static_cast<int>(MP_DISABLED);
}

int MPElement::nicCondition() {
    // Without an adapter an enabled processor ends in the rule's default row, Unknown with health
    // 0.
    const int n = _mpMRA ? _mpMRA->getUpdatedNicStatus(&_data) : MP_NIC_UNKNOWN;
    _log.info("nicCond from mpMRA is %d", n);
    return n;
}

void MPElement::addStateProperties(CmpiCpp::CmpiInstance& instance, const std::string& what, int enabled,
                                   const MPStatusRule& rule) {
    std::string product;
    _data.getMPProductName(product);
    const std::string caption = product + (enabled == MP_ENABLED ? " (Active)" : " (Inactive)");
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", what + " - " + product);
    instance.addProperty("ElementName", caption);
    instance.addProperty("HealthState", static_cast<CMPIUint16>(rule.healthState));
    addEnabledStates(instance, static_cast<uint16_t>(enabled), 12, 2);
    instance.addProperty("CreationClassName", _className);
}

}  // namespace ORN
