// Test plug-in "ORNTest": three fans, a quiet fan (a subclass), a module with an association to
// every fan, an AutoStart instance with "PerformWork", and methods that exercise the broker.
// Its state is plain C++ (no CMPI object is kept across calls, as CMPI's memory rule asks).
#include "TestEntry.h"

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace CmpiCpp;

namespace {

constexpr const char* kNs = "root/vtq";
constexpr const char* kSystem = "testhost";

// The DeviceID is not stored here, as it is the key of the fans_ map. cls is the exact class name
// and goes into both the object path and CreationClassName.
struct Fan {
    std::string cls;
    std::string name;
    unsigned speed;
};

// Public methods take model_ and then call the private helpers build(), links() and ends(), which
// read fans_ without locking. The mutex is not recursive, so a helper must not lock it again.
// Clones in kept_ have their own mutex, and the work counter and thread id are atomic.
class TestProvider : public CmpiInstanceProvider,
                     public CmpiMethodProvider,
                     public CmpiAssociationProvider,
                     public CmpiIndicationProvider {
public:
    explicit TestProvider(const CMPIBroker* b) : broker_(b), log_("ORNTest") {
        // The map key becomes the DeviceID. Three entries share a class and "Q1" has another, so
        // build() returns three instances for ORN_TestFan and one for ORN_TestQuietFan.
        fans_["1"] = {"ORN_TestFan", "Fan 1", 1200};
        fans_["2"] = {"ORN_TestFan", "Fan 2", 1300};
        fans_["3"] = {"ORN_TestFan", "Fan 3", 1400};
        fans_["Q1"] = {"ORN_TestQuietFan", "Quiet fan", 600};
    }
    const CMPIBroker* getBroker() override { return broker_.toCMPI(); }
    int unloadOK(const CmpiContext&) override { return 2; }

    // ---- instances

    void enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path, CmpiObjectPathResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        for (const CmpiInstance& i : build(path.getClassName(), path.getNameSpace())) result.deliver(i.getPath());
        (void)ctx;
    }

    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override {
        // Recorded before the lock is taken, so it is set even if this call then has to wait.
        // "EnumSelf" reads it to see which thread served its up-call.
        lastEnumThread_ = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(model_);
        for (const CmpiInstance& i : build(path.getClassName(), path.getNameSpace())) result.deliver(i);
    }

    // Builds all instances of the class and picks the first whose keys match, so a lookup yields
    // the same properties as an enumeration.
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        for (const CmpiInstance& i : build(path.getClassName(), path.getNameSpace())) {
            if (sameKeys(i.getPath(), path)) {
                result.deliver(i);
                return;
            }
        }
        throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such instance: " + path.str());
    }

    void modifyInstance(const CmpiContext&, const CmpiObjectPath& path, const CmpiInstance& inst,
                        const char** properties) override {
        std::lock_guard<std::mutex> lock(model_);
        // The fan is found by DeviceID alone; the class and the other keys of the path are not
        // compared.
        auto it = fans_.find(path.hasKey("DeviceID") ? path.getKey("DeviceID").getString() : "");
        if (it == fans_.end()) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such fan: " + path.str());
        // A null list means that every property is wanted; otherwise the list ends with a null
        // pointer.
        auto wanted = [&](const char* name) {
            if (!properties) return true;
            for (const char** p = properties; *p; ++p)
                if (CmpiName(*p) == name) return true;
            return false;
        };
        // A property changes only if it is both wanted and present in the instance. With the list
        // {"Speed"} and an instance holding Speed 900 and a new ElementName, only the speed
        // changes. Other properties are ignored.
        if (wanted("Speed") && inst.hasProperty("Speed")) it->second.speed = inst.getProperty("Speed").getUint32();
        if (wanted("ElementName") && inst.hasProperty("ElementName"))
            it->second.name = inst.getProperty("ElementName").getString();
    }

    // ---- associations: ORN_TestModuleFan links the module (Antecedent) to every fan (Dependent)

    void associators(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& assocClass, const CmpiName&,
                     const CmpiName& role, const CmpiName& resultRole, const char**, CmpiInstanceResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        // ends() gives paths only, so the instances of the far class are built and the one with
        // the same keys is delivered. From the module this gives the four fans, and from a fan it
        // gives the module.
        for (const auto& [self, other] : ends(path, assocClass, role, resultRole))
            for (const CmpiInstance& i : build(other.getClassName(), kNs))
                if (sameKeys(i.getPath(), other)) result.deliver(i);
    }

    void associatorNames(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& assocClass, const CmpiName&,
                         const CmpiName& role, const CmpiName& resultRole, CmpiObjectPathResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        // The far path is already complete, so no instance has to be built.
        for (const auto& [self, other] : ends(path, assocClass, role, resultRole)) result.deliver(other);
    }

    void references(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& resultClass, const CmpiName& role,
                    const char**, CmpiInstanceResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        // A reference request has no result role, so only the class and the role of the source
        // narrow the links.
        for (const CmpiInstance& link : links(path, resultClass, role, "")) result.deliver(link);
    }

    void referenceNames(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& resultClass, const CmpiName& role,
                        CmpiObjectPathResult& result) override {
        std::lock_guard<std::mutex> lock(model_);
        for (const CmpiInstance& link : links(path, resultClass, role, "")) result.deliver(link.getPath());
    }

    // ---- methods

    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override {
        if (method == "PerformWork") {
            // An atomic counter, so the worker never waits for model_. "GetWorkCount" returns it.
            ++work_;
            result.deliver(0u);
        } else if (method == "GetWorkCount") {
            result.deliver(static_cast<unsigned>(work_.load()));
        } else if (method == "SetSpeed") {
            std::lock_guard<std::mutex> lock(model_);
            auto it = fans_.find(path.hasKey("DeviceID") ? path.getKey("DeviceID").getString() : "");
            if (it == fans_.end()) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such fan: " + path.str());
            it->second.speed = in.getArg("Speed").getUint32();
            result.deliver(0u);
        } else if (method == "RequestPath") {
            // Hands back the path just as this provider received it, so a caller can see what
            // arrives.
            result.deliver("Path", CmpiData(path));
            result.deliver(0u);
        } else if (method == "Echo") {
            // Each input argument returns as an output argument of the same name, and the return
            // value is their number.
            for (unsigned i = 0; i < in.getArgCount(); ++i) {
                auto [name, value] = in.getArgAt(i);
                result.deliver(name, value);
            }
            result.deliver(in.getArgCount());
        } else if (method == "Throw") {
            // Leaves the method as a standard exception, not a CmpiStatus, and so takes another
            // route out than "Fail" below, which carries a CMPI return code.
            throw std::runtime_error("provider failure on purpose");
        } else if (method == "Fail") {
            throw CmpiStatus(CMPI_RC_ERR_ACCESS_DENIED, "refused on purpose");
        } else if (method == "Principal") {
            std::string who;
            try {
                who = ctx.getPrincipal();
            } catch (const CmpiStatus&) {
                who = "<none>";
            }
            result.deliver(who);
        } else if (method == "MakeObjects") {
            // Keep is optional and counts as false when absent, hence the test before it is read.
            // Count is read without such a test.
            result.deliver(makeObjects(in.getArg("Count").getUint32(), in.hasArg("Keep") && in.getArg("Keep").getBoolean()));
        } else if (method == "ReleaseKept") {
            std::lock_guard<std::mutex> lock(keptMutex_);
            unsigned n = static_cast<unsigned>(kept_.size());
            // Each clone is released through its own function table. Clearing the list afterwards
            // keeps a second call from releasing the same pointers again; that call returns 0.
            for (CMPIInstance* k : kept_) k->ft->release(k);
            kept_.clear();
            result.deliver(n);
        } else if (method == "EnumSelf") {
            CmpiMBService svc(broker_, log_);
            // A default id matches no running thread. Without this reset, an id left by an earlier
            // enumeration on this thread could make SameThread true by accident.
            lastEnumThread_ = std::thread::id();
            // model_ must not be held here, because the up-call comes back to enumInstances, which
            // locks it.
            CmpiEnumeration e = svc.enumInstances(ctx, makeCmpiObjectPath(broker_, kNs, "ORN_TestFan"));
            unsigned n = 0;
            while (e.hasNext()) {
                e.getNext();
                ++n;
            }
            result.deliver("SameThread", lastEnumThread_.load() == std::this_thread::get_id());
            result.deliver(n);
        } else if (method == "EnumSelfLocked") {
            // Holds the model lock across an up-call that needs it: a provider waiting on itself.
            std::lock_guard<std::mutex> lock(model_);
            CmpiMBService svc(broker_, log_);
            // A CmpiStatus from the up-call is turned into the output argument Error, with its
            // code as the return value. The caller thus sees how the inner call ended, and 0 means
            // that it returned without a status being thrown.
            try {
                svc.enumInstances(ctx, makeCmpiObjectPath(broker_, kNs, "ORN_TestFan"));
                result.deliver(0u);
            } catch (const CmpiStatus& s) {
                result.deliver("Error", s.str());
                result.deliver(static_cast<unsigned>(s.rc()));
            }
        } else {
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, "no method " + method.str());
        }
    }

private:
    // Objects made through the raw broker and never released: the object manager frees them at
    // the end of the call. With keep, one clone per call survives until ReleaseKept.
    unsigned makeObjects(unsigned count, bool keep) {
        // Uses the C function tables directly, because the objects are to stay unreleased. Count
        // 100 with Keep true makes 100 sets of objects, adds one clone to kept_ and returns 100;
        // Count 0 makes and keeps nothing.
        const CMPIBroker* mb = broker_.toCMPI();
        for (unsigned i = 0; i < count; ++i) {
            CMPIObjectPath* op = mb->eft->newObjectPath(mb, kNs, "ORN_TestFan", nullptr);
            CMPIValue v;
            // The same string value serves as the DeviceID key and, below, as the ElementName
            // property.
            v.string = mb->eft->newString(mb, "made", nullptr);
            op->ft->addKey(op, "DeviceID", &v, CMPI_string);
            CMPIInstance* inst = mb->eft->newInstance(mb, op, nullptr);
            inst->ft->setProperty(inst, "ElementName", &v, CMPI_string);
            mb->eft->newDateTime(mb, nullptr);
            CMPIArray* a = mb->eft->newArray(mb, 2, CMPI_uint16, nullptr);
            CMPIValue e;
            e.uint16 = 2;
            a->ft->setElementAt(a, 0, &e, CMPI_uint16);
            mb->mft->cmpiMalloc(mb, 64);
            if (keep && i == 0) {
                std::lock_guard<std::mutex> lock(keptMutex_);
                // The clone is what outlives the call, since inst itself is freed with the other
                // objects. In CMPI a clone belongs to whoever made it and needs an explicit
                // release.
                kept_.push_back(inst->ft->clone(inst, nullptr));
            }
        }
        return count;
    }

    // The comparison is one-sided: each key of want must be in have with the same text, while
    // extra keys in have do not matter. A want with only DeviceID "2" matches the four-key path of
    // that fan. Class names must be equal, so a superclass path does not match, and the namespace
    // is not compared.
    static bool sameKeys(const CmpiObjectPath& have, const CmpiObjectPath& want) {
        if (!(have.getClassName() == want.getClassName())) return false;
        for (unsigned i = 0; i < want.getKeyCount(); ++i) {
            auto [name, value] = want.getKeyAt(i);
            if (!have.hasKey(name) || have.getKey(name).str() != value.str()) return false;
        }
        // A path without keys passes the loop untouched; this test keeps it from matching every
        // instance of its class.
        return want.getKeyCount() > 0;
    }

    // Every device path is made here, for instances and for both ends of a link alike. This keeps
    // the four keys the same, which sameKeys relies on when it compares an end with a requested
    // path.
    CmpiObjectPath devicePath(const std::string& cls, const std::string& id) const {
        CmpiObjectPath p = makeCmpiObjectPath(broker_, kNs, cls);
        p.addKey("SystemCreationClassName", "ORN_TestSystem");
        p.addKey("SystemName", kSystem);
        p.addKey("CreationClassName", cls);
        p.addKey("DeviceID", id);
        return p;
    }

    // The four keys are repeated as properties, so a change to the keys in devicePath has to be
    // made here too.
    CmpiInstance fanInstance(const std::string& id, const Fan& f) const {
        CmpiObjectPath p = devicePath(f.cls, id);
        CmpiInstance i = makeCmpiInstance(broker_, p);
        i.addProperty("SystemCreationClassName", "ORN_TestSystem");
        i.addProperty("SystemName", kSystem);
        i.addProperty("CreationClassName", f.cls);
        i.addProperty("DeviceID", id);
        i.addProperty("ElementName", f.name);
        i.addProperty("Speed", static_cast<CMPIUint32>(f.speed));
        i.addProperty("VariableSpeed", true);
        CmpiArray status = makeCmpiArray(broker_, 2, CMPI_uint16);
        // Only the first of the two elements is set; the second is left as the array was created.
        status.setElementAt(0, static_cast<CMPIUint16>(2));
        i.addProperty("OperationalStatus", status);
        i.addProperty("InstallDate", makeCmpiDateTime(broker_, static_cast<std::time_t>(1700000000)));
        return i;
    }

    CmpiInstance moduleInstance() const {
        // "M1" is also written in link(). The two have to agree, or associators would find no
        // module instance for the Antecedent end.
        CmpiInstance i = makeCmpiInstance(broker_, devicePath("ORN_TestModule", "M1"));
        i.addProperty("DeviceID", "M1");
        i.addProperty("ElementName", "Fan module");
        return i;
    }

    // The two references are the keys of the association and are set again as properties, because
    // links() and ends() read the ends from the properties.
    CmpiInstance link(const std::string& fanId, const Fan& f) const {
        CmpiObjectPath p = makeCmpiObjectPath(broker_, kNs, "ORN_TestModuleFan");
        p.addKey("Antecedent", devicePath("ORN_TestModule", "M1"));
        p.addKey("Dependent", devicePath(f.cls, fanId));
        CmpiInstance i = makeCmpiInstance(broker_, p);
        i.addProperty("Antecedent", devicePath("ORN_TestModule", "M1"));
        i.addProperty("Dependent", devicePath(f.cls, fanId));
        return i;
    }

    // The instances of exactly this class (a request for a superclass reaches each class itself).
    std::vector<CmpiInstance> build(const CmpiName& cls, const CmpiName& ns) const {
        std::vector<CmpiInstance> out;
        // A request for another namespace gets an empty result, not an error.
        if (!(ns == kNs)) return out;
        for (const auto& [id, f] : fans_) {
            if (cls == f.cls.c_str()) out.push_back(fanInstance(id, f));
            // One link per fan, whatever the class of the fan, so four in all. The map is sorted
            // by id, giving the order "1", "2", "3", "Q1".
            if (cls == "ORN_TestModuleFan") out.push_back(link(id, f));
        }
        if (cls == "ORN_TestModule") out.push_back(moduleInstance());
        if (cls == "ORN_AutoStartTest")
            out.push_back(cimomtest::autoStartInstance(broker_, kNs, "ORN_AutoStartTest", "ORNTest", 30, 4));
        return out;
    }

    // The links with the source object at `role` (either end when empty).
    std::vector<CmpiInstance> links(const CmpiObjectPath& source, const CmpiName& assocClass, const CmpiName& role,
                                    const CmpiName& resultRole) const {
        std::vector<CmpiInstance> out;
        // The object manager may name the class or a superclass of it.
        if (!assocClass.empty() &&
            !makeCmpiObjectPath(broker_, kNs, "ORN_TestModuleFan").classPathIsA(broker_, assocClass))
            return out;
        for (const auto& [id, f] : fans_) {
            CmpiInstance l = link(id, f);
            // The source may be either end. The module is the Antecedent of all four links, while
            // a fan is the Dependent of just one.
            bool asAntecedent = sameKeys(l.getProperty("Antecedent").getObjectPath(), source);
            bool asDependent = sameKeys(l.getProperty("Dependent").getObjectPath(), source);
            bool roleOk = role.empty() || (role == "Antecedent" && asAntecedent) || (role == "Dependent" && asDependent);
            // The result role names the far end, so it is tested against the opposite side. Source
            // fan "2" with role "Dependent" and result role "Antecedent" gives its one link; the
            // module with role "Dependent" gives none.
            bool resultOk = resultRole.empty() || (resultRole == "Dependent" && asAntecedent) ||
                            (resultRole == "Antecedent" && asDependent);
            if ((asAntecedent || asDependent) && roleOk && resultOk) out.push_back(l);
        }
        return out;
    }

    std::vector<std::pair<CmpiObjectPath, CmpiObjectPath>> ends(const CmpiObjectPath& source, const CmpiName& assocClass,
                                                                const CmpiName& role, const CmpiName& resultRole) const {
        std::vector<std::pair<CmpiObjectPath, CmpiObjectPath>> out;
        for (const CmpiInstance& l : links(source, assocClass, role, resultRole)) {
            CmpiObjectPath a = l.getProperty("Antecedent").getObjectPath();
            CmpiObjectPath d = l.getProperty("Dependent").getObjectPath();
            // Puts the source first and the far end second, whichever role the source has. For fan
            // "2" the pair is the fan and then the module, and callers deliver the second.
            out.push_back(sameKeys(a, source) ? std::make_pair(a, d) : std::make_pair(d, a));
        }
        return out;
    }

    CmpiBroker broker_;
    Logger log_;
    mutable std::mutex model_;
    std::map<std::string, Fan> fans_;
    std::atomic<unsigned> work_{0};
    // Written by the thread that runs enumInstances and read by the one that runs "EnumSelf",
    // which may differ, hence atomic.
    std::atomic<std::thread::id> lastEnumThread_{};
    std::mutex keptMutex_;
    // Holds clones this provider owns; "ReleaseKept" is where they are released.
    std::vector<CMPIInstance*> kept_;
};

}  // namespace

CIMOM_TEST_ENTRY_POINTS(TestProvider, "ORNTest")
