/*
 * Builds the CIM path and instance of the hosting server from the element's own copy of the system
 * record. getPath() names the server by class and host name, and getInstance() repeats both as
 * properties before adding what the record gives. The solution fields are refreshed through the
 * adapter into that copy and then read from it. The LED walk in addLocationIndicator() comes last
 * and can fail without losing the rest of the instance.
 */
#include "ORN_ComputerSystem.h"

#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiDateTime.h>

#include <memory>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_ComputerSystem";
using CS = ComputerSystemMRADataObject;
}  // namespace

// The adapter is kept as a plain pointer, so it must outlive this element. The record member is
// not const because getInstance() hands it to the adapter to be refreshed.
ORN_ComputerSystem::ORN_ComputerSystem(Logger& logger, const std::string& nameSpace,
                                       const ComputerSystemMRADataObject& data, ComputerSystemMRA* adapter)
    : ServerElement(logger, nameSpace, kClassName), _data(data), _adapter(adapter) {}

CmpiCpp::CmpiObjectPath ORN_ComputerSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("CreationClassName", kClassName);
    path.addKey("Name", ORNUtil::getHostName());
    return path;
}

CmpiCpp::CmpiInstance ORN_ComputerSystem::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(providerBroker(), path());
    instance.addProperty("CreationClassName", kClassName);
    instance.addProperty("Name", ORNUtil::getHostName());
    instance.addProperty("ElementName", ORNUtil::getHostName());
    instance.addProperty("NameFormat", "DNSName");
    addIfRead(instance, "PrimaryOwnerName", readValue(_data, &CS::getPrimaryOwnerName));
    addIfRead(instance, "PrimaryOwnerContact", readValue(_data, &CS::getPrimaryOwnerContact));
    addIfRead(instance, "PrimaryOwnerPager", readValue(_data, &CS::getPrimaryOwnerPager));
    addIfRead(instance, "SecondaryOwnerName", readValue(_data, &CS::getSecondaryOwnerName));
    addIfRead(instance, "SecondaryOwnerContact", readValue(_data, &CS::getSecondaryOwnerContact));
    addIfRead(instance, "SecondaryOwnerPager", readValue(_data, &CS::getSecondaryOwnerPager));
    instance.addProperty("Roles", stringArray({"not set"}));
    instance.addProperty("EnabledState", static_cast<CMPIUint16>(5));
    instance.addProperty("RequestedState", static_cast<CMPIUint16>(12));
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", ORNUtil::getHostName());
    instance.addProperty("Caption", ORNUtil::getHostName());
    instance.addProperty("TimeOfLastStateChange",
                         CmpiCpp::makeCmpiDateTime(providerBroker(), static_cast<CMPIUint64>(0), true));
    // A reset flag of true gives 4 and false gives 3; when the flag can't be read, the property is
    // left out.
    if (auto reset = readValue(_data, &CS::canSystemBeReset))
        instance.addProperty("ResetCapability", static_cast<CMPIUint16>(*reset ? 4 : 3));

    // The getter's result is not checked, so the flag starts as false: a failed read that leaves
    // it untouched counts as a standard server.
    bool partitioned = false;
    _data.get_isTorvaZindle(partitioned);
    if (partitioned) {
        // The partition number is present even when it can't be read, then as the text "None".
        instance.addProperty("PartitionNumber", readValue(_data, &CS::getPartitionNumber).value_or("None"));
        instance.addProperty("Dedicated", uint16Array({2, 32569, 32572}));
    } else {
        instance.addProperty("Dedicated", uint16Array({0}));
    }

    const auto product = readValue(_data, &CS::getSystemProductName);
    const auto serial = readValue(_data, &CS::getSystemSerialNumber);
    const auto uuid = readValue(_data, &CS::getSystemUUID);
    instance.addProperty("IdentifyingDescriptions",
                         stringArray({"CIM:GUID", "CIM:MAC", "CIM:Model:SerialNumber", "CIM:Tag", "CIM:CorrelatableID",
                                      "VTQ:ProductID", "VTQ:ORNTarget"}));
    // Pairs by position with IdentifyingDescriptions, seven entries in both, so an entry added to
    // one list needs its partner in the other. An unread value becomes an empty string through
    // readText() to hold its place. Product "A" with serial "B" gives "A:B", and if neither can be
    // read the entry is ":".
    instance.addProperty("OtherIdentifyingInfo",
                         stringArray({readText(uuid), readText(readValue(_data, &CS::getSystemMACAddress)),
                                      readText(product) + ":" + readText(serial), "1",
                                      readText(readValue(_data, &CS::getSystemCorrelatableId)),
                                      readText(readValue(_data, &CS::getSystemProductID)), "x86-vmwarehost"}));
    addIfRead(instance, "Model", product);
    addIfRead(instance, "SerialNumber", serial);
    addIfRead(instance, "IdentifyingNumber", uuid);

    if (_adapter) {
        // Must run before the two reads below, which take their values from the refreshed copy.
        _adapter->refreshSolutionInfo(_data);
        if (auto included = readValue(_data, &CS::getIncludedInSolution))
            instance.addProperty("IncludedInSolution", *included);
        // An empty solution name counts as none and adds no property.
        if (auto solution = readValue(_data, &CS::getSolutionName); solution && !solution->empty())
            instance.addProperty("SolutionName", *solution);
    }
    addLocationIndicator(instance);
    return instance;
}

void ORN_ComputerSystem::addLocationIndicator(CmpiCpp::CmpiInstance& instance) {
    // The LED record and adapter are made anew for this call; the unique_ptr frees the adapter on
    // every way out.
    ComputerSystemMRALedDataObject led(_log);
    std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(_log));
    if (!leds) {
        _log.error("failed to get computerSystemLedMRA from factory");
        return;
    }
    // Stays empty until a UID or location LED gives both its type and its state; if none does, the
    // instance gets no LocationIndicator.
    std::optional<CMPIUint16> indicator;
    for (int r = leds->getFirstData(false, led); r == 0; r = leds->getNextData(false, led)) {
        computerSystemLedTypeEnum type;
        computerSystemLedStateEnum state;
        const bool typeRead = led.getComputerSystemLedType(type) == 0;
        // The type and state variables start uninitialised, so they are looked at only after their
        // getters return 0.
        if (typeRead && led.getComputerSystemLedState(state) == 0 &&
            (type == CS_LED_TYPE_UID || type == CS_LED_TYPE_LOCATION)) {
            switch (state) {
            case CS_LED_STATE_ON: indicator = 2; break;
            case CS_LED_STATE_OFF: indicator = 3; break;
            case CS_LED_STATE_BLINKING: indicator = 5; break;
            default: indicator = 0; break;
            }
        }
        // The UID LED has the last word. A location LED that is on sets 2, but a later UID LED
        // that is off replaces it with 3 and ends the walk. If the UID state can't be read, the
        // walk still ends and the earlier value stays.
        if (typeRead && type == CS_LED_TYPE_UID) break;
    }
    if (indicator) instance.addProperty("LocationIndicator", *indicator);
}

}  // namespace ORN
