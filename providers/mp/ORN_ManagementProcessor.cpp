/*
 * Publishes a management processor as a CIM instance and turns changes in its condition into
 * events. Both jobs work on the element's own data copy: building the instance refreshes the NIC
 * condition and IP addresses and then reads the properties from the copy, while the event check
 * compares the copy before and after a status refresh. Flags kept between runs separate the first
 * check from later ones and stop a lasting interface error from being reported again. Because of
 * this shared copy and these flags, calls on one object must not overlap.
 */
#include "ORN_ManagementProcessor.h"

#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"

#include <CmpiCpp/CmpiInstance.h>

#include <cstdlib>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_ManagementProcessor";

template <class T>
CmpiCpp::CmpiArray uint16ArrayOf(const std::vector<T>& values) {
    // The array gets its full size at creation and is then filled by index. The cast lets enum
    // vectors such as protocols and IPv6 states share this code with plain numbers; an empty
    // vector skips the loop.
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(values.size()), CMPI_uint16);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint16>(values[i]));
    return array;
}

}  // namespace

const char* mpAddressSourceText(uint16_t source) {
    switch (source) {
    case MP_ADDRESS_STATIC: return "Static";
    case MP_ADDRESS_SLAAC: return "SLAAC";
    case MP_ADDRESS_DHCPV6: return "DHCPv6";
    default: return "Unknown";
    }
}

std::string maskedSecret(const std::string& secret) {
    constexpr size_t kShown = 5;
    if (secret.size() <= kShown) return secret;
    // A 29-character secret gives 24 asterisks and its last 5 characters, so the length stays
    // visible. The check above keeps the unsigned subtraction from wrapping.
    return std::string(secret.size() - kShown, '*') + secret.substr(secret.size() - kShown);
}

ORN_ManagementProcessor::ORN_ManagementProcessor(Logger& logger, const std::string& nameSpace,
                                                 const MPMRADataObject& data, const std::string& number,
                                                 MPMRA* adapter)
    : MPElement(logger, nameSpace, kClassName, data, number, adapter) {
    // Read once from the data given at construction; the login events carry this value even after
    // later status refreshes.
    _data.getMPHackerAttemptThreshold(_hackerAttemptThreshold);
}

CmpiCpp::CmpiObjectPath ORN_ManagementProcessor::getPath() {
    _log.info("getPath()");
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(providerBroker(), _nameSpace, kClassName);
    path.setHost(ORNUtil::getHostName());
    path.addKey("CreationClassName", kClassName);
    path.addKey("Name", std::string("VTQ:") + kClassName + ":" + _number);
    return path;
}

void ORN_ManagementProcessor::getOpStatus(int& status, std::string& text) {
    const int e = enabledState();
    const MPStatusRule rule = mpStatusRule(e, nicCondition());
    status = rule.status;
    text = rule.text;
}

// Processor "1" owns bit 0 and "2" bit 1. Text that is not a number would give -1, so the number
// must be a decimal of at least 1.
int ORN_ManagementProcessor::getFilterIndex() const { return std::atoi(_number.c_str()) - 1; }

CmpiCpp::CmpiInstance ORN_ManagementProcessor::getInstance() {
    _log.info("getInstance()");
    CmpiCpp::CmpiInstance instance = newInstance();
    mpTypeEnum type = MP_TYPE_UNKNOWN;
    // A failed read is put back to unknown, so ControllerType is present in any case.
    if (_data.getMPType(type) != 0) type = MP_TYPE_UNKNOWN;
    const int e = enabledState();
    const int n = nicCondition();
    // The address refresh runs as an argument of this log call, so removing the line would also
    // remove the refresh. It has to come before the address getters below; without an adapter, -1
    // is logged and the copy is used as it is.
    _log.info("Updating IP Address return Status %d", _mpMRA ? _mpMRA->getUpdatedMPIPAddresses(&_data) : -1);
    const MPStatusRule rule = mpStatusRule(e, n);

    addStateProperties(instance, "VTE Management Processor", e, rule);
    instance.addProperty("Name", std::string("VTQ:") + kClassName + ":" + _number);
    instance.addProperty("ResetCapability", static_cast<CMPIUint16>(4));
    instance.addProperty("ControllerType", static_cast<CMPIUint16>(type));
    instance.addProperty("OperationalStatus", uint16ArrayOf(rule.operationalStatus));
    // The rule must hold at least one text. A second one exists when the NIC counts, so a
    // processor with enabled state 3 gets one description and one with state 2 gets two.
    std::vector<std::string> descriptions = {"Management Processor Status: " + rule.texts[0]};
    if (rule.texts.size() > 1) descriptions.push_back("Management Processor NIC Status: " + rule.texts[1]);
    instance.addProperty("StatusDescriptions", stringArray(descriptions));
    instance.addProperty("Dedicated", uint16Array({14}));

    uint32_t u32;
    uint16_t u16;
    // These variables are reused by many getters. A value is published only after its getter
    // returned 0, so a failed read leaves its property out and does not repeat the previous value.
    std::string text;
    if (_data.getMPHWVer(u32) == 0) instance.addProperty("HardwareVersion", static_cast<CMPIUint32>(u32));
    if (_data.getMPUID(text) == 0) instance.addProperty("UniqueIdentifier", text);
    if (_data.getMPHostName(text) == 0) instance.addProperty("HostName", text);
    if (_data.getMPIPv6Addr(text) == 0) instance.addProperty("IPv6Address", text);
    if (_data.getMPIPv6SubnetPrefixLength(u16) == 0)
        instance.addProperty("IPv6SubnetPrefixLength", static_cast<CMPIUint16>(u16));
    if (_data.getMPIPv6AddressSource(u16) == 0) instance.addProperty("IPv6AddressSource", mpAddressSourceText(u16));
    mpIPv6CurrentStatesEnum ipv6State;
    if (_data.getMPIPv6CurrentState(ipv6State) == 0)
        instance.addProperty("IPv6CurrentState", static_cast<CMPIUint16>(ipv6State));
    if (_data.getMPIPv4Addr(text) == 0) {
        instance.addProperty("IPAddress", text);
        instance.addProperty("IPv4Address", text);
    }
    if (_data.getMPIPv4SubnetMask(text) == 0) instance.addProperty("IPv4SubnetMask", text);
    if (_data.getMPPermanentAddr(text) == 0) instance.addProperty("PermanentAddress", text);
    std::vector<std::string> gateways;
    // IPv4 goes first, and a failed read adds no entry: with IPv6 alone, the list has one element.
    if (_data.getMPIPv4GatewayAddr(text) == 0) gateways.push_back(text);
    if (_data.getMPIPv6GatewayAddr(text) == 0) gateways.push_back(text);
    if (!gateways.empty()) instance.addProperty("GatewayIPAddresses", stringArray(gateways));
    if (_data.getMPURL(text) == 0) instance.addProperty("URL", text);
    std::vector<mpProtoEnum> protocols;
    if (_data.getMPProtocols(protocols) == 0) instance.addProperty("SupportedProtocols", uint16ArrayOf(protocols));
    instance.addProperty("NICCondition", uint16Array({static_cast<uint16_t>(n)}));
    mpActivLicenseEnum license;
    if (_data.getMPLicense(license) == 0) instance.addProperty("ActiveLicense", static_cast<CMPIUint16>(license));
    // The key is a secret: clients see only its tail.
    if (_data.getMPLicenseKey(text) == 0) instance.addProperty("LicenseKey", maskedSecret(text));
    std::vector<std::string> addresses;
    if (_data.getMPMangdAddr(addresses) == 0) instance.addProperty("ManagementIPAddresses", stringArray(addresses));
    std::vector<uint16_t> numbers;
    if (_data.getMPMangdPrefixLength(numbers) == 0)
        instance.addProperty("IPv6AddressPrefixLengths", uint16ArrayOf(numbers));
    if (_data.getMPMangdSource(numbers) == 0) {
        std::vector<std::string> sources;
        for (uint16_t s : numbers) sources.push_back(mpAddressSourceText(s));
        instance.addProperty("IPv6AddressSources", stringArray(sources));
    }
    std::vector<mpIPv6CurrentStatesEnum> states;
    if (_data.getMPMangdState(states) == 0) instance.addProperty("IPv6CurrentStates", uint16ArrayOf(states));
    return instance;
}

std::vector<MPEvent> ORN_ManagementProcessor::manageDynamic(bool indicationsEnabled) {
    std::vector<MPEvent> events;
    if (!indicationsEnabled) return events;
    bool x0 = false, i0 = false;
    uint32_t t0 = 0;
    // These are the values before the refresh. They must be read first, since getUpdatedMPStatus
    // works on the same data copy and the comparison below needs both sides.
    _data.getMPHackerAttemptThresholdExceeded(x0);
    _data.getMPSelfTestError(t0);
    _data.getMPInterfaceError(i0);
    if (!_firstCheckDone) {
        // Conditions present from the start are reported once, for every processor.
        _firstCheckDone = true;
        if (x0) events.push_back({MPIndication::kLoginThresholdExceeded, "", "", _hackerAttemptThreshold});
        if (t0 != 0) events.push_back({MPIndication::kSelfTestError, "", "", static_cast<int>(t0)});
        return events;
    }
    // A failed refresh ends the run without events and leaves the interface flag alone, so the
    // next run compares against the copy as it then stands.
    if (!_mpMRA || _mpMRA->getUpdatedMPStatus(&_data) != 0) return events;
    bool x1 = false, i1 = false;
    uint32_t t1 = 0;
    _data.getMPHackerAttemptThresholdExceeded(x1);
    _data.getMPSelfTestError(t1);
    _data.getMPInterfaceError(i1);
    if (x1 && x1 != x0) events.push_back({MPIndication::kLoginThresholdExceeded, "", "", _hackerAttemptThreshold});
    if (t0 == 0 && t1 != 0) events.push_back({MPIndication::kSelfTestError, "", "", static_cast<int>(t1)});
    // An interface error must be seen before and after a refresh. For readings false, true, true,
    // true, the event comes at the third and the flag silences the fourth.
    if (i0 && i1 && !_interfaceErrorReported) {
        _interfaceErrorReported = true;
        events.push_back({MPIndication::kInterfaceError, "", "", 0});
    }
    // A change in either direction rearms the event, so an error that clears and returns can be
    // reported again.
    if (i0 != i1) _interfaceErrorReported = false;
    return events;
}

}  // namespace ORN
