// Services every part of the framework and every provider shares: the process-wide broker, the
// host name, the standard object paths, the root-owned flag files, version-text parsing, method
// argument and key access, status conversions, the server identity and status posting.
#pragma once

#include "OperationalStatus.h"
#include "catalogue/SystemNames.h"

#include <string>

class Logger;
struct _CMPIBroker;

namespace CmpiCpp {
class CmpiBroker;
class CmpiContext;
class CmpiObjectPath;
class CmpiInstance;
class CmpiArgs;
class CmpiName;
class CmpiData;
class CmpiArray;
class CmpiProvider;
class CmpiInstanceProvider;
class CmpiAssociationProvider;
class CmpiMethodProvider;
class CmpiIndicationProvider;
}  // namespace CmpiCpp

namespace ORN {

// Constant texts of the library; kNamespace and the computer system classes come with
// catalogue/SystemNames.h, the registered-profile texts with catalogue/ProfileDB.h.
inline constexpr const char* kPCIDeviceClass = "ORN_PCIDevice";
inline constexpr const char* kComputerSystemChassisClass = "ORN_ComputerSystemChassis";
inline constexpr const char* kPerformWorkMethod = "PerformWork";
inline constexpr const char* kDataStoreDirectory = "/etc/cim/";

// The maker's log alert levels (argument of vtLogToCIMSeverity); any int value may arrive.
enum vtlogAlertLevel : int {
    VTLOG_ALERT_LEVEL_0 = 0,
    VTLOG_ALERT_LEVEL_1 = 1,
    VTLOG_ALERT_LEVEL_2 = 2,
    VTLOG_ALERT_LEVEL_3 = 3,
    VTLOG_ALERT_LEVEL_4 = 4,
    VTLOG_ALERT_LEVEL_5 = 5,
    VTLOG_ALERT_LEVEL_6 = 6,
    VTLOG_ALERT_LEVEL_7 = 7,
};

// Provider interface casts for the decorator chain; throw CmpiStatus 100 when the object does
// not implement the interface (or is null).
CmpiCpp::CmpiInstanceProvider* asInstanceProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiAssociationProvider* asAssociationProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiMethodProvider* asMethodProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiIndicationProvider* asIndicationProvider(CmpiCpp::CmpiProvider* provider);

// While one is open on a thread, getHostName() there reads the name once and gives that text
// until the outermost scope closes. Each request opens one, so every path it builds names the
// same host and the name is read once per request, not once per path.
class HostNameScope {
public:
    HostNameScope();
    ~HostNameScope();
    HostNameScope(const HostNameScope&) = delete;
    HostNameScope& operator=(const HostNameScope&) = delete;
};

class ORNUtil {
public:
    ORNUtil() = delete;

    // Broker: every provider and decorator constructor stores the object manager's broker; the
    // last call wins. Null until the first call.
    static void setBroker(const CmpiCpp::CmpiBroker& broker);
    static const _CMPIBroker* getBroker();

    // The host name; "Host Name Not Defined!" when it cannot be read. Asked afresh on every call,
    // except while a HostNameScope is open on the calling thread.
    static std::string getHostName();

    // A path of our own with the request's keys, namespace and class and getHostName() as host;
    // the request's path and its copies stay as they are. The collection's look-ups need no such
    // copy: they leave every host out (CmpiObjectPath::sameInstance).
    static CmpiCpp::CmpiObjectPath localPath(const CmpiCpp::CmpiObjectPath& path);
    // Standard paths in "root/vtq" with the host set to getHostName().
    static CmpiCpp::CmpiObjectPath getComputerSystemPath();
    static CmpiCpp::CmpiObjectPath getChassisPath();
    static CmpiCpp::CmpiObjectPath getChassisPath(unsigned int number);
    // The chassis of a blade on the partitioned platform, by a location's blade byte. For 0xFF (no
    // blade, or a location that cannot be read) the chassis of the first blade the computer-system
    // adapter lists, which the base server serves; the plain chassis when it lists none.
    static CmpiCpp::CmpiObjectPath getBladeChassisPath(unsigned int blade);
    static CmpiCpp::CmpiObjectPath getPCIDevicePath(int segment, int bus, int device, int function);
    static std::string getScopedConformingProfileName();

    // Flag files. A flag counts only when it is a regular file (not followed through a symlink),
    // owned by root and writable by nobody else.
    static bool FileExistsAsRootPerms(const char* path);
    static bool HeartBeatIndicationsEnabled();   // "/tmp/ORN.heartbeats"
    static bool TestIndicationsEnabled();        // "/tmp/ORN.test", removed once it has counted
    static bool PerfmonEnabled();                // "/tmp/ORNPerfmon"

    // One uint8 element per byte of the text.
    static CmpiCpp::CmpiArray stringToUint8Array(const std::string& text);

    // Dotted version texts ("2.10.5", "T.4.1"): validateVersion accepts digits, '.', 'T', 'F',
    // 'b' and 'v' only; the part readers set out to 65535 and return false for a missing part.
    static bool validateVersion(const std::string& version);
    static bool stringVersionGetPart(const std::string& version, unsigned short& out, int part);
    static bool stringVersionToMajor(const std::string& version, unsigned short& out);
    static bool stringVersionToMinor(const std::string& version, unsigned short& out);
    static bool stringVersionToRevision(const std::string& version, unsigned short& out);
    static bool stringVersionToBuild(const std::string& version, unsigned short& out);

    // A method argument of the expected CMPI type; CmpiStatus 4 when missing or of another type.
    static CmpiCpp::CmpiData getArg(const CmpiCpp::CmpiArgs& args, const CmpiCpp::CmpiName& name,
                                    unsigned short type);
    // True when the path's single key is a string "InstanceID"; out gets its value.
    static bool getInstanceID(const CmpiCpp::CmpiObjectPath& path, std::string& out);

    // The system UUID from the computer-system data adapter, or "".
    static std::string getSystemUUID(Logger& logger);

    // Text of a method argument or result value fit for a log line: values of arguments whose
    // names suggest a secret ("password", "passwd", "secret", "token", "key") are masked, and
    // the user information of a URI ("user:pass@") is masked in every other value.
    static std::string logSafeArgValue(const std::string& argName, const std::string& value);

    // Status conversions.
    static unsigned short opstatusToHealthState(operationalStatus status);
    static unsigned short vtLogToCIMSeverity(vtlogAlertLevel level);

    // Server identity from the SMBIOS table; the system id is cached once found.
    static std::string getServerSystemId(Logger& logger);
    static bool isVessa9Server(Logger& logger);

    // Posts the collection's first GroupOperationalStatus to the base server provider by invoking
    // "PostStatus" on ORN_ComputerSystem; a failed up-call is logged and ignored.
    static void postStatus(Logger& logger, const CmpiCpp::CmpiContext& context,
                           const CmpiCpp::CmpiInstance& collection);
};

}  // namespace ORN
