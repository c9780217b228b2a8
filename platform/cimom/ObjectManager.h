// cimom: the CIM object manager stand-in. It loads CMPI plug-ins named by registration files,
// routes requests to them by namespace and class, serves their up-calls through the CMPI broker,
// answers the hypervisor's own root/cimv2 classes from the simulated machine, records delivered
// indications and runs the autostart (worker) schedule.
//
//   cimom::ObjectManager om;                       // one per process at a time (see below)
//   om.loadRegistrations(ORN_SOURCE_ROOT "/registration", ORN_BINARY_ROOT "/lib");
//   auto fans = om.enumerateInstances(cimom::ObjectPath("root/vtq", "ORN_Fan"));
//   auto r = om.invokeMethod(fans[0].path(), "Identify", {{"Duration", cimom::Value::uint32(5)}});
//   om.runWork();                                  // "PerformWork" on every AutoStart instance
//   for (auto& ind : om.indications()) ...
//
// Every request throws cimom::CimError (a CMPI return code and a message) when it fails: an
// unknown namespace (3) or class (5), a missing instance (6), a provider that failed or could not
// be loaded (1, with the provider's message), a provider exception (1).
//
// Registration files (a directory holds any number of each):
//   *.mof  class declarations: [qualifiers] class Name : Super { [Key] string Id; uint16 S[];
//          Ref_Class REF Antecedent; uint32 Method([IN] uint16 Arg); };  (qualifier declarations,
//          instance declarations and #pragma lines are skipped)
//   *.reg  one stanza per class:   [ORN_Fan]
//                                  provider: ORNFan
//                                  location: fanprovider          (libfanprovider.so in libDir)
//                                  type: instance association method indication
//                                  namespace: root/vtq            (several: separated by blanks)
//
// Routing: a request on a class reaches the providers registered, in the request's namespace,
// for that class and every class derived from it (each called with its own class name); the
// association requests reach every association provider of the namespace with a class that
// matches assocClass (resultClass for references), once each with the client's class names
// (Options::associationCallsPerClass), results filtered by resultClass and without duplicates.
// Request paths reach the plug-ins without host (Options::localReferences). Up-calls from
// plug-ins go the same way, by default each on a thread other than the caller's (as a
// multi-threaded object manager serves them; the threads are kept for later up-calls), so a
// plug-in may call back into itself. No lock of the object manager is held while a provider runs.
//
// Memory: objects a plug-in makes through the broker during a call belong to that call and are
// freed when it ends; clones belong to the plug-in until it releases them.
//
// Plug-ins keep the broker they were given for the life of the process, so there is one broker per
// process and one ObjectManager may exist at a time; a plug-in loaded by an earlier ObjectManager
// of the same process stays loaded (the project's own plug-ins build new providers once the
// earlier one's cleanup let theirs go). Constructing a second while one exists throws
// std::logic_error.
#pragma once

#include "CimTypes.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cimom {

struct PropertyDecl {
    std::string name;
    TypeCode type = type::string;  // with type::array for arrays
    bool key = false;
    std::string refClass;          // for references
};

struct ParameterDecl {
    std::string name;
    TypeCode type = type::string;
    bool in = true;
    bool out = false;
    std::string refClass;
};

struct MethodDecl {
    std::string name;
    TypeCode returnType = type::uint32;
    std::vector<ParameterDecl> parameters;
};

struct ClassDecl {
    std::string name;
    std::string superclass;  // "" for a root class
    bool association = false;
    bool indication = false;
    std::vector<PropertyDecl> properties;  // declared in this class (not inherited)
    std::vector<MethodDecl> methods;
    std::string origin;  // file the declaration came from
};

enum class ProviderType { Instance, Association, Method, Indication };

struct Registration {
    std::string className;
    std::string providerName;
    std::string location;  // the library without "lib" and ".so"
    std::vector<std::string> nameSpaces;
    std::vector<ProviderType> types;
    std::string origin;    // file:line of the stanza
    bool has(ProviderType t) const;
};

struct ProviderInfo {
    std::string name;
    std::string location;
    std::string library;      // full path of the plug-in
    bool builtin = false;     // answered by the object manager itself (root/cimv2)
    bool loaded = false;      // the library is open
    std::vector<ProviderType> interfaces;  // interfaces obtained from the entry points
    std::string error;        // why loading or an entry point failed ("" when none)
};

struct MethodResult {
    Value returnValue;
    Args out;
    const Value* outArg(const std::string& name) const;
};

struct Indication {
    std::string nameSpace;
    Instance instance;
};

// One AutoStart instance's schedule: its worker method runs at start + stagger + k * interval.
struct Schedule {
    ObjectPath path;           // the AutoStart instance's path
    std::string method;        // "PerformWork" unless the instance names another (WorkerMethodName)
    std::string nameSpace;     // WorkerMethodNameSpace
    unsigned interval = 0;     // WorkerPollInterval, seconds
    unsigned stagger = 0;      // WorkerPollIntervalStagger, seconds
    time_t next = 0;           // when it runs next
    unsigned runs = 0;
};

struct WorkResult {
    ObjectPath path;
    std::string method;
    int rc = rc::ok;           // CMPI status of the invocation
    std::string error;         // its message when rc != 0
    MethodResult result;
};

struct Options {
    // The "CMPIPrincipal" context entry of every request; "" means the user the process runs as.
    std::string principal;
    // Where lib<location>.so is looked for when loadRegistrations gets no libDir.
    std::string libDir;
    // Serve up-calls on threads of a pool (an idle one, else a new one); off, they run on the
    // calling thread.
    bool upcallThreads = true;
    // An up-call still running after this many seconds fails with CIM_ERR_FAILED ("up-call timed
    // out"): a plug-in waiting on itself would otherwise hang. 0 waits for ever.
    unsigned upcallTimeoutSeconds = 120;
    // Answer the hypervisor's root/cimv2 classes from the simulated machine (hwsim).
    bool hypervisorClasses = true;
    // Append each delivered indication to ORN::hostPath("/var/log/orn/indications.jsonl").
    bool indicationLog = true;
    // Treat every registered indication class as subscribed: before a provider's first method
    // call (a worker run is one) its filters are activated and indications enabled; they are
    // disabled when the object manager goes.
    bool activateIndications = true;
    // References as other object managers keep them: every reference value a plug-in hands over
    // (a property, key, argument or array element) is kept as a local instance path, without
    // host, and request paths, method arguments and up-call results reach the plug-ins as local
    // instance paths, in the references among their keys and properties too. Off, a reference
    // keeps the host it was given and a request path the client's.
    bool localReferences = true;
    // Association requests reach each association provider of the namespace once (one whose
    // registered association classes pass the filter), with the client's class names, none when
    // the client gave none; each provider's answer must be a set: one that names an object twice
    // fails the request (CIM_ERR_FAILED, "... more than once: an answer is a set"). On, they go
    // to the provider once per registered association class that passes the filter, with that
    // class as the association class (references: result class), and the answers are merged.
    bool associationCallsPerClass = false;
    // When the object manager goes it calls the cleanup of every interface it got, terminating; one
    // that answers "do not unload" (a thread of the plug-in still runs) is asked again every
    // 0.1 s for up to this many seconds in all, then left as it is, with an error in the log.
    unsigned stopWaitSeconds = 60;
};

struct Stats {
    uint64_t requests = 0;        // calls into providers
    uint64_t upcalls = 0;         // broker requests made by plug-ins
    uint64_t attachedThreads = 0; // attachThread calls
    uint64_t detachedThreads = 0;
    int64_t liveObjects = 0;      // CMPI objects alive in this process (broker-made, not yet freed)
};

class ObjectManager {
public:
    explicit ObjectManager(Options options = {});
    ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Reads every *.mof of dir (classes), then every *.reg (registrations); plug-ins are
    // lib<location>.so in libDir (empty: Options::libDir). Throws CimError(failed) naming file
    // and line of a malformed file. May be called for several directories.
    void loadRegistrations(const std::string& dir, const std::string& libDir = "");
    void loadMofFile(const std::string& file);
    void addMof(const std::string& text, const std::string& origin = "<text>");
    void loadRegistrationFile(const std::string& file, const std::string& libDir = "");
    void addRegistrations(const std::string& text, const std::string& libDir, const std::string& origin = "<text>");

    // Plug-ins load on first use; this loads every registered one now (all four entry points
    // that its registrations need) and reports each.
    std::vector<ProviderInfo> loadProviders();
    // Activates indications of every provider now rather than before its first method call.
    void activateIndications();
    std::vector<ProviderInfo> providers() const;
    std::vector<Registration> registrations() const;
    std::vector<ClassDecl> classes() const;
    std::optional<ClassDecl> findClass(const std::string& name) const;
    // Properties of the class and its superclasses (superclass first), empty when undeclared.
    std::vector<PropertyDecl> allProperties(const std::string& className) const;
    std::optional<MethodDecl> findMethod(const std::string& className, const std::string& method) const;
    // className is superName or derives from it (declared classes; an undeclared class is only
    // itself).
    bool classIsA(const std::string& className, const std::string& superName) const;
    std::vector<std::string> nameSpaces() const;

    // Parses path text and gives each key the type its class declares (references included);
    // undeclared keys keep the parsed type. Throws CimError(invalidParameter).
    ObjectPath parsePath(const std::string& text) const;

    // The "CMPIPrincipal" entry of the requests made from now on.
    void setPrincipal(const std::string& user);
    std::string principal() const;

    // Client requests.
    std::vector<ObjectPath> enumerateInstanceNames(const ObjectPath& classPath);
    std::vector<Instance> enumerateInstances(const ObjectPath& classPath,
                                             const std::vector<std::string>* propertyList = nullptr);
    Instance getInstance(const ObjectPath& path, const std::vector<std::string>* propertyList = nullptr);
    ObjectPath createInstance(const ObjectPath& path, const Instance& instance);
    void modifyInstance(const ObjectPath& path, const Instance& instance,
                        const std::vector<std::string>* propertyList = nullptr);
    void deleteInstance(const ObjectPath& path);
    std::vector<Instance> associators(const ObjectPath& path, const std::string& assocClass = "",
                                      const std::string& resultClass = "", const std::string& role = "",
                                      const std::string& resultRole = "",
                                      const std::vector<std::string>* propertyList = nullptr);
    std::vector<ObjectPath> associatorNames(const ObjectPath& path, const std::string& assocClass = "",
                                            const std::string& resultClass = "", const std::string& role = "",
                                            const std::string& resultRole = "");
    std::vector<Instance> references(const ObjectPath& path, const std::string& resultClass = "",
                                     const std::string& role = "",
                                     const std::vector<std::string>* propertyList = nullptr);
    std::vector<ObjectPath> referenceNames(const ObjectPath& path, const std::string& resultClass = "",
                                           const std::string& role = "");
    MethodResult invokeMethod(const ObjectPath& path, const std::string& method, const Args& in = {});

    // Indications delivered so far, in order of delivery.
    std::vector<Indication> indications() const;
    void clearIndications();
    // Called on the delivering thread for each indication, after it is recorded. One listener;
    // an empty function removes it.
    void onIndication(std::function<void(const Indication&)> listener);
    static std::string indicationLogFile();  // ORN::hostPath("/var/log/orn/indications.jsonl")

    // Autostart service. The schedules are the instances of the registered classes whose names
    // begin with "ORN_AutoStart"; startAutostart enumerates them and sets their first runs to
    // now + stagger. runAutostartOnce invokes every schedule that is due at `now` (each on its own
    // thread, all joined before it returns) and moves it to its next slot; it starts the service
    // with `now` when that has not happened.
    std::vector<Schedule> startAutostart(time_t now);
    std::vector<Schedule> schedules() const;
    std::vector<WorkResult> runAutostartOnce(time_t now);
    // The earliest next run of any schedule (0 when there is none).
    time_t nextAutostart() const;
    // `orncim work`: enumerates the AutoStart instances and invokes each one's worker method,
    // one after the other, `rounds` times. Failures are reported in the results, not thrown; an
    // AutoStart class that cannot be enumerated gives one failed result with its class path.
    std::vector<WorkResult> runWork(unsigned rounds = 1);

    Stats stats() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

// Objects made through the broker while no request is running (a test building CMPI objects by
// hand) are the maker's to release; inside a CallScope they are freed when the scope ends, as they
// are at the end of a request. Scopes nest.
class CallScope {
public:
    CallScope();
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    void* arena_;
};

// Misuses of the broker's objects that the strictest object managers do not survive: an object a
// plug-in got during a call (a getter's value, an up-call result, the request's own objects) used
// after that call ended, and a property set on a clone of an instance that holds array values.
// Each is logged; a process that saw one and did not take them ends with exit code 3 and the
// first few on stderr, so the test that ran it fails.
uint64_t misuseCount();
// The count and the first few misuses, one per line ("" when none).
std::string misuseReport();
// The count so far, set back to none (for a test that expects them).
uint64_t takeMisuses();
// True when freed objects are really freed (ASan builds): a use then is ASan's
// heap-use-after-free; otherwise a freed object's handle answers CMPI_RC_ERR_INVALID_HANDLE.
bool freesForReal();

}  // namespace cimom
