// The hypervisor's own classes in root/cimv2 that the providers read by up-call, answered from the
// simulated machine:
//   VMware_HypervisorSoftwareIdentity  hypervisor.softwareIdentities[]  (ElementName, LastStartTime, ...)
//   VMware_KernelIPProtocolEndpoint    nics.hostEndpoints[]  (Name, ProtocolIFType, IPv4Address,
//                                      SubnetMask, IPv6Address, PrefixLength)
//   CIM_EthernetPort                   nics.ethernetPorts[]  (ElementName, ActiveMaximumTransmissionUnit, ...)
//   VMware_UserAuthorizationService    one instance; "CheckPermissions"(User) answers
//                                      hypervisor.authorization.users[User], else .default (4):
//                                      a number as uint16, a text, null or a boolean as given
// Each entry's members are CIM property names; the class declarations give their types. A request
// on a class named in hypervisor.failRequests fails with CIM_ERR_FAILED and that text.
#include "Impl.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <sys/utsname.h>

namespace cimom::detail {

const char* const kHypervisorNamespace = "root/cimv2";

const char* hypervisorMof() {
    return R"MOF(
class VMware_HypervisorSoftwareIdentity : CIM_SoftwareIdentity {
  datetime LastStartTime;
};
class VMware_KernelIPProtocolEndpoint : CIM_IPProtocolEndpoint {
  uint16 PrefixLength;
};
class VMware_UserAuthorizationService : CIM_Service {
  uint16 CheckPermissions([IN] string User);
};
)MOF";
}

namespace {

const char* const kClasses[] = {"VMware_HypervisorSoftwareIdentity", "VMware_KernelIPProtocolEndpoint",
                                "CIM_EthernetPort", "VMware_UserAuthorizationService", nullptr};

constexpr const char* kSystemClass = "CIM_ComputerSystem";
constexpr const char* kServiceName = "VMware:UserAuthorizationService";
constexpr uint16_t kDefaultPermission = 4;

// Types of the properties the providers read, whatever the registration MOFs declare.
struct KnownType {
    const char* cls;
    const char* prop;
    TypeCode type;
};
const KnownType kKnownTypes[] = {
    {"VMware_HypervisorSoftwareIdentity", "ElementName", type::string},
    {"VMware_HypervisorSoftwareIdentity", "LastStartTime", type::dateTime},
    {"VMware_KernelIPProtocolEndpoint", "Name", type::string},
    {"VMware_KernelIPProtocolEndpoint", "ProtocolIFType", type::uint16},
    {"VMware_KernelIPProtocolEndpoint", "SubnetMask", type::string},
    {"VMware_KernelIPProtocolEndpoint", "IPv4Address", type::string},
    {"VMware_KernelIPProtocolEndpoint", "IPv6Address", type::string},
    {"VMware_KernelIPProtocolEndpoint", "PrefixLength", type::uint16},
    {"CIM_EthernetPort", "ElementName", type::string},
    {"CIM_EthernetPort", "ActiveMaximumTransmissionUnit", type::uint64},
};

using json = nlohmann::json;

Value fromJson(const json& j, TypeCode t) {
    if (j.is_null()) return Value::null(t ? t : type::string);
    if (t & type::array) {
        if (!j.is_array()) throw CimError(rc::typeMismatch, "expected an array");
        std::vector<Value> elems;
        for (const json& e : j) elems.push_back(fromJson(e, TypeCode(t & ~type::array)));
        return Value::array(TypeCode(t & ~type::array), std::move(elems));
    }
    switch (t) {
        case type::null:  // undeclared: take the JSON type
            if (j.is_boolean()) return Value::boolean(j.get<bool>());
            if (j.is_number_unsigned()) return Value::uint64(j.get<uint64_t>());
            if (j.is_number_integer()) return Value::sint64(j.get<int64_t>());
            if (j.is_number_float()) return Value::real64(j.get<double>());
            if (j.is_string()) return Value::string(j.get<std::string>());
            if (j.is_array() && !j.empty()) {
                TypeCode et = fromJson(j.front(), type::null).type();
                return fromJson(j, TypeCode(et | type::array));
            }
            throw CimError(rc::typeMismatch, "cannot tell the CIM type of " + j.dump());
        case type::boolean:
            if (!j.is_boolean()) throw CimError(rc::typeMismatch, "expected true or false");
            return Value::boolean(j.get<bool>());
        case type::string:
            if (!j.is_string()) throw CimError(rc::typeMismatch, "expected a string");
            return Value::string(j.get<std::string>());
        case type::dateTime:
            if (!j.is_string()) throw CimError(rc::typeMismatch, "expected a CIM date-time text");
            return Value::dateTime(DateTime::parse(j.get<std::string>()));
        case type::ref:
            if (!j.is_string()) throw CimError(rc::typeMismatch, "expected an object path text");
            return Value::ref(ObjectPath::parse(j.get<std::string>()));
        case type::real32:
        case type::real64:
            if (!j.is_number()) throw CimError(rc::typeMismatch, "expected a number");
            return t == type::real32 ? Value::real32(j.get<float>()) : Value::real64(j.get<double>());
        default:
            if (j.is_number_unsigned()) return Value::unsignedInteger(t, j.get<uint64_t>());
            if (j.is_number_integer()) return Value::integer(t, j.get<int64_t>());
            throw CimError(rc::typeMismatch, "expected an integer");
    }
}

class HypervisorBackend : public Backend {
public:
    explicit HypervisorBackend(ObjectManager::Impl& om) : om_(om), log_("cimom:hypervisor") {}

    ProviderInfo info() const override {
        ProviderInfo i;
        i.name = "hypervisor";
        i.builtin = true;
        i.loaded = true;
        i.interfaces = {ProviderType::Instance, ProviderType::Method};
        return i;
    }

    void enumInstanceNames(const Args&, const ObjectPath& cls, std::vector<ObjectPath>& out) override {
        for (const Instance& i : instances(cls)) out.push_back(i.path());
    }

    void enumInstances(const Args&, const ObjectPath& cls, const PropList*, std::vector<Instance>& out) override {
        for (Instance& i : instances(cls)) out.push_back(std::move(i));
    }

    void getInstance(const Args&, const ObjectPath& path, const PropList*, std::vector<Instance>& out) override {
        for (Instance& i : instances(path)) {
            if (matches(i.path(), path)) {
                out.push_back(std::move(i));
                return;
            }
        }
        throw CimError(rc::notFound, "no instance " + path.str());
    }

    MethodResult invokeMethod(const Args&, const ObjectPath& path, const std::string& method, const Args& in) override {
        failIfAsked(path.className());
        if (!sameName(path.className(), "VMware_UserAuthorizationService") || !sameName(method, "CheckPermissions"))
            throw CimError(rc::methodNotFound, "no method " + method + " in " + path.className());
        if (!path.isClassPath()) {
            bool found = false;
            for (const Instance& i : instances(path)) found = found || matches(i.path(), path);
            if (!found) throw CimError(rc::notFound, "no instance " + path.str());
        }
        const Value* user = nullptr;
        for (const Property& a : in)
            if (sameName(a.name, "User")) user = &a.value;
        if (!user || user->isNull() || user->type() != type::string)
            throw CimError(rc::invalidParameter, "CheckPermissions needs the string argument User");
        json auth = hwsim::get("/hypervisor/authorization", json::object());
        // A number answers as uint16; any other JSON value (a text, null, true) answers as such,
        // for callers that must tell a permission from something that is not one.
        json answer = kDefaultPermission;
        if (auth.is_object()) {
            if (auth.contains("default")) answer = auth["default"];
            if (auth.contains("users") && auth["users"].is_object() && auth["users"].contains(user->asString()))
                answer = auth["users"][user->asString()];
        }
        MethodResult r;
        try {
            r.returnValue = answer.is_number() ? Value::uint16(answer.get<uint16_t>())
                                               : fromJson(answer, answer.is_null() ? type::uint16 : type::null);
        } catch (const std::exception& e) {
            throw CimError(rc::failed, std::string("hypervisor.authorization is malformed: ") + e.what());
        }
        return r;
    }

private:
    static bool matches(const ObjectPath& have, const ObjectPath& want) {
        for (const Property& k : want.keys()) {
            const Value* v = have.key(k.name);
            if (!v || !(*v == k.value)) return false;
        }
        return true;
    }

    void failIfAsked(const std::string& cls) const {
        json fail = hwsim::get("/hypervisor/failRequests", json::object());
        if (!fail.is_object()) return;
        for (auto it = fail.begin(); it != fail.end(); ++it) {
            if (sameName(it.key(), cls)) {
                std::string msg = it->is_string() ? it->get<std::string>() : "simulated failure of " + cls;
                throw CimError(rc::failed, msg);
            }
        }
    }

    static std::string hostName() {
        json h = hwsim::get("/system/hostname");
        if (h.is_string() && !h.get<std::string>().empty()) return h.get<std::string>();
        struct utsname u;
        if (ORN::hostUname(&u) == 0) return u.nodename;
        return "localhost";
    }

    TypeCode typeOf(const std::string& cls, const std::string& prop) const {
        for (const KnownType& k : kKnownTypes)
            if (sameName(k.cls, cls) && sameName(k.prop, prop)) return k.type;
        std::shared_lock<std::shared_mutex> lock(om_.mutex);
        if (const PropertyDecl* p = om_.classes.findProperty(cls, prop)) return p->type;
        return type::null;
    }

    // Instances of the request's class, built from the machine description as it is now.
    std::vector<Instance> instances(const ObjectPath& request) {
        const std::string& cls = request.className();
        failIfAsked(cls);
        std::string ns = request.nameSpace().empty() ? kHypervisorNamespace : request.nameSpace();
        std::string host = hostName();
        std::vector<Instance> out;
        auto base = [&](const std::string& className) { return ObjectPath(ns, className); };
        auto fill = [&](Instance& inst, const json& entry) {
            if (!entry.is_object()) return;
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                try {
                    inst.set(it.key(), fromJson(*it, typeOf(inst.className(), it.key())));
                } catch (const CimError& e) {
                    log_.warn("%s.%s in the machine description: %s", inst.className().c_str(), it.key().c_str(),
                              e.message().c_str());
                }
            }
        };
        auto keyText = [](const json& entry, const char* name, const std::string& fallback) {
            if (entry.is_object() && entry.contains(name) && entry[name].is_string()) return entry[name].get<std::string>();
            return fallback;
        };
        auto systemKeys = [&](ObjectPath& p, const std::string& className) {
            p.addKey("CreationClassName", Value::string(className));
            p.addKey("SystemCreationClassName", Value::string(kSystemClass));
            p.addKey("SystemName", Value::string(host));
        };
        auto finish = [&](ObjectPath p, const json& entry) {
            Instance inst(p);
            for (const Property& k : p.keys()) inst.set(k.name, k.value);
            fill(inst, entry);
            out.push_back(std::move(inst));
        };

        if (sameName(cls, "VMware_HypervisorSoftwareIdentity")) {
            json list = hwsim::get("/hypervisor/softwareIdentities", json::array());
            size_t n = 0;
            for (const json& e : list) {
                ++n;
                ObjectPath p = base("VMware_HypervisorSoftwareIdentity");
                p.addKey("InstanceID", Value::string(keyText(e, "InstanceID", "VMware:HypervisorSoftwareIdentity:" +
                                                                                   std::to_string(n))));
                finish(p, e);
            }
        } else if (sameName(cls, "VMware_KernelIPProtocolEndpoint")) {
            json list = hwsim::get("/nics/hostEndpoints", json::array());
            size_t n = 0;
            for (const json& e : list) {
                ObjectPath p = base("VMware_KernelIPProtocolEndpoint");
                systemKeys(p, "VMware_KernelIPProtocolEndpoint");
                p.addKey("Name", Value::string(keyText(e, "Name", "vmk" + std::to_string(n++))));
                finish(p, e);
            }
        } else if (sameName(cls, "CIM_EthernetPort")) {
            json list = hwsim::get("/nics/ethernetPorts", json::array());
            size_t n = 0;
            for (const json& e : list) {
                ObjectPath p = base("CIM_EthernetPort");
                systemKeys(p, "CIM_EthernetPort");
                std::string fallback = keyText(e, "ElementName", "vmnic" + std::to_string(n));
                ++n;
                p.addKey("DeviceID", Value::string(keyText(e, "DeviceID", fallback)));
                finish(p, e);
            }
        } else if (sameName(cls, "VMware_UserAuthorizationService")) {
            ObjectPath p = base("VMware_UserAuthorizationService");
            systemKeys(p, "VMware_UserAuthorizationService");
            p.addKey("Name", Value::string(kServiceName));
            finish(p, json{{"ElementName", "User authorization service"}});
        }
        return out;
    }

    ObjectManager::Impl& om_;
    Logger log_;
};

}  // namespace

const char* const* hypervisorClasses() { return kClasses; }

std::shared_ptr<Backend> makeHypervisorBackend(ObjectManager::Impl& om) {
    return std::make_shared<HypervisorBackend>(om);
}

}  // namespace cimom::detail
