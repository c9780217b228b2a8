// The management-processor data adapter: MPMRA walks the server's management processors into a
// data object the caller gives, refreshes parts of a given copy from the processor, and hands
// the host's name over to it. An MPMRADataObject is a value: it answers every getter from its own
// copy, which only the walk and the adapter's four refresh calls change, so an element class can
// keep one copy per processor for as long as it likes, with no adapter alive.
//
// Every getter returns 0 when it filled its out-parameter and a non-zero value when the value is
// not available (the out-parameter is then left as it was). Adapters and data objects may be used
// from several threads at once; each call is atomic on the object it touches.
//
// On this machine the adapter answers from the "mp" section of the simulated machine (hwsim); see
// README.md in this directory for the keys and test controls.
#pragma once

#include "logcore/Logger.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The enumerations have int as their type: the processor may report a number outside the names,
// which the users then treat as unknown.
enum mpTypeEnum : int {
    MP_TYPE_UNKNOWN = 0,
    MP_TYPE_OTHER = 1,
    MP_TYPE_OVO2 = 2,
    MP_TYPE_OVO3 = 3,
    MP_TYPE_OVO4 = 4,
    MP_TYPE_OVO5 = 5,
};

// CIM enabled states.
enum mpEnabledEnum : int {
    MP_ENABLED = 2,
    MP_DISABLED = 3,
};

enum mpActivLicenseEnum : int {
    MP_LICENSE_NONE = 0,
    MP_LICENSE_STANDARD = 1,
    MP_LICENSE_ADVANCED = 2,
    MP_LICENSE_ENTERPRISE = 3,
};

enum mpIPv6CurrentStatesEnum : int {
    MP_IPV6_STATE_UNKNOWN = 0,
    MP_IPV6_STATE_TENTATIVE = 1,
    MP_IPV6_STATE_PREFERRED = 2,
    MP_IPV6_STATE_DEPRECATED = 3,
    MP_IPV6_STATE_INVALID = 4,
    MP_IPV6_STATE_INACCESSIBLE = 5,
    MP_IPV6_STATE_DUPLICATE = 6,
};

enum mpProtoEnum : int {
    MP_PROTO_UNKNOWN = 0,
    MP_PROTO_HTTP = 1,
    MP_PROTO_HTTPS = 2,
    MP_PROTO_SSH = 3,
    MP_PROTO_TELNET = 4,
    MP_PROTO_IPMI = 5,
    MP_PROTO_SNMP = 6,
    MP_PROTO_REDFISH = 7,
};

// Address sources of getMPIPv6AddressSource and getMPMangdSource.
enum mpAddressSourceEnum : uint16_t {
    MP_ADDRESS_STATIC = 0,
    MP_ADDRESS_SLAAC = 1,
    MP_ADDRESS_DHCPV6 = 2,
};

// What getUpdatedNicStatus returns: the condition of the processor's network interface.
enum mpNicConditionEnum : int {
    MP_NIC_UNKNOWN = 0,
    MP_NIC_OK = 2,
    MP_NIC_DISABLED = 3,
    MP_NIC_SHARED = 4,  // not in use: the processor uses a host NIC
    MP_NIC_DISCONNECTED = 5,
    MP_NIC_FAILED = 6,
};

// One PCI function of a management processor, in the order a PCI device path takes them.
struct MP_PCIData {
    int32_t segment;
    int32_t bus;
    int32_t device;
    int32_t function;
};

struct MPMRAValues;

class MPMRADataObject {
public:
    explicit MPMRADataObject(Logger& logger);
    MPMRADataObject(const MPMRADataObject& other);
    MPMRADataObject& operator=(const MPMRADataObject& other);
    ~MPMRADataObject();

    int getMPProductName(std::string& out) const;
    int getMPFWVer(std::string& out) const;
    int getMPFirmwareFamily(std::string& out) const;
    int getMPHostName(std::string& out) const;
    int getMPURL(std::string& out) const;
    int getMPUID(std::string& out) const;
    int getMPPermanentAddr(std::string& out) const;
    int getMPIPv4Addr(std::string& out) const;
    int getMPIPv4SubnetMask(std::string& out) const;
    int getMPIPv4GatewayAddr(std::string& out) const;
    int getMPIPv6Addr(std::string& out) const;
    int getMPIPv6GatewayAddr(std::string& out) const;
    int getMPLicenseKey(std::string& out) const;

    int getMPType(mpTypeEnum& out) const;
    int getMPEnabled(mpEnabledEnum& out) const;
    int getMPLicense(mpActivLicenseEnum& out) const;
    int getMPIPv6CurrentState(mpIPv6CurrentStatesEnum& out) const;

    int getMPIPv6SubnetPrefixLength(uint16_t& out) const;
    int getMPIPv6AddressSource(uint16_t& out) const;  // mpAddressSourceEnum values
    int getMPHackerAttemptThreshold(uint16_t& out) const;

    int getMPHWVer(uint32_t& out) const;
    int getMPSelfTestError(uint32_t& out) const;  // 0: no error

    int getMPInterfaceError(bool& out) const;
    int getMPHackerAttemptThresholdExceeded(bool& out) const;

    int getMPDate(long& out) const;  // firmware date, seconds since the epoch

    int getMPMangdAddr(std::vector<std::string>& out) const;
    int getMPMangdPrefixLength(std::vector<uint16_t>& out) const;
    int getMPMangdSource(std::vector<uint16_t>& out) const;  // mpAddressSourceEnum values
    int getMPMangdState(std::vector<mpIPv6CurrentStatesEnum>& out) const;
    int getMPProtocols(std::vector<mpProtoEnum>& out) const;
    int getPCIInfo(std::vector<MP_PCIData>& out) const;

private:
    friend class MPMRA;
    std::shared_ptr<const MPMRAValues> values() const;
    void setValues(std::shared_ptr<const MPMRAValues> values);

    Logger _log;
    mutable std::mutex _mutex;
    std::shared_ptr<const MPMRAValues> _values;  // never null; replaced whole, never changed
};

class MPMRA {
public:
    explicit MPMRA(Logger& logger);
    virtual ~MPMRA();
    MPMRA(const MPMRA&) = delete;
    MPMRA& operator=(const MPMRA&) = delete;

    // 0 when *out now holds the first (next) processor, 2 when there is none, any other value on
    // an error (a null pointer is one); on a non-zero result *out is left as it was.
    virtual int getFirstData(MPMRADataObject* out);
    virtual int getNextData(MPMRADataObject* out);

    // Refresh one part of a copy the walk filled, in place, from the processor it names: 0 when
    // refreshed; non-zero (the copy unchanged) when the processor cannot be read.
    //   status:       getMPEnabled, getMPHackerAttemptThresholdExceeded, getMPSelfTestError,
    //                 getMPInterfaceError
    //   IP addresses: getMPHostName, getMPURL, the IPv4 and IPv6 getters, the four getMPMangd* lists
    //   firmware:     getMPFWVer, getMPDate
    virtual int getUpdatedMPStatus(MPMRADataObject* data);
    virtual int getUpdatedMPIPAddresses(MPMRADataObject* data);
    virtual int getUpdatedMPFW(MPMRADataObject* data);
    // The processor's NIC condition (mpNicConditionEnum), also kept in the copy; MP_NIC_UNKNOWN
    // when the processor cannot be read (the copy unchanged).
    virtual int getUpdatedNicStatus(MPMRADataObject* data);

    // Hands the host's name to the management processor: 0 when it took it. The processor then
    // reports that name (getMPHostName after a walk or an IP-address refresh).
    virtual int setMPHostName(const std::string& hostName);

private:
    int handOut(MPMRADataObject* out, bool first);
    int refresh(MPMRADataObject* data, int part, const char* control, int* nicCondition);

    Logger _log;
    std::mutex _mutex;
    size_t _next = 0;  // the processor the next getNextData hands out
};

// A new adapter the caller owns and deletes through its virtual destructor, or null when none
// can be made.
MPMRA* mpMRAFactory(Logger& logger);

// Simulation: the file that keeps the host name handed over with setMPHostName.
std::string mpHostNamePath();
