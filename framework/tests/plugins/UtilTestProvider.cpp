// Test plug-in for the framework utilities: raises alerts and posts statuses from inside real
// provider calls, and stands in for the two services those reach by up-call (PostStatus on
// ORN_ComputerSystem, and the IP endpoints). Its behaviour comes from the machine's "test" key.
#include "CmpiCpp.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"
#include "framework/ORNUtil.h"
#include "framework/VTAlertIndication.h"

#include <filesystem>
#include <fstream>
#include <mutex>

using namespace CmpiCpp;
using json = nlohmann::json;

namespace {

// One object serves both the instance and the method interface, so an up-call made from one of its
// methods can come back into the same object, possibly before the first call has returned.
class UtilTestProvider : public CmpiInstanceProvider, public CmpiMethodProvider {
public:
    // The framework utilities take their broker from ORNUtil, so it is set here, before any
    // request can reach them.
    explicit UtilTestProvider(const CMPIBroker* broker) : _broker(broker), _log("ORNUtilTest") {
        ORN::ORNUtil::setBroker(CmpiBroker(broker));
    }

    const CMPIBroker* getBroker() override { return _broker; }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path, CmpiObjectPathResult& result) override {
        for (const CmpiInstance& i : endpoints(path)) result.deliver(i.getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**, CmpiInstanceResult& result) override {
        for (const CmpiInstance& i : endpoints(path)) result.deliver(i);
    }

    // Dispatches on the method name only, whatever the path's class or keys. Failures leave as a
    // thrown CmpiStatus, so a result is delivered only when the work succeeded.
    void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override {
        if (method == "PostStatus") {
            postStatusServed(path, in, result);
        } else if (method == "Post") {
            // The argument is JSON such as {"class": "ORN_X", "group": [2, 5]}. Without "group"
            // the collection has no GroupOperationalStatus property at all, which is a different
            // case from an empty array. No lock is held over postStatus, because its up-call may
            // end in postStatusServed, which takes _mutex.
            json desc = json::parse(in.getArg("Collection").getString());
            CmpiInstance collection = makeCmpiInstance(
                CmpiBroker(_broker), makeCmpiObjectPath(CmpiBroker(_broker), "root/vtq", desc.value("class", "ORN_X")));
            if (desc.contains("group")) collection.addProperty("GroupOperationalStatus", toData(desc["group"]));
            ORN::ORNUtil::postStatus(_log, ctx, collection);
            result.deliver(static_cast<CMPIUint32>(0));
        } else if (method == "RaiseAlert") {
            // The answer travels as JSON text in the return value, which the test fixture parses
            // again.
            result.deliver(raiseAlert(ctx, json::parse(in.getArg("Alert").getString())).dump());
        } else {
            throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
        }
    }

private:
    // The endpoints the machine's "/test/endpoints" lists ({type, address}); an entry without
    // an address has no address property.
    std::vector<CmpiInstance> endpoints(const CmpiObjectPath& path) {
        std::vector<CmpiInstance> out;
        // Any other class enumerates as empty rather than as an error.
        if (!(path.getClassName() == "ORN_IPProtocolEndpoint")) return out;
        json list = hwsim::get("/test/endpoints", json::array());
        for (size_t i = 0; i < list.size(); ++i) {
            CmpiObjectPath p = makeCmpiObjectPath(CmpiBroker(_broker), "root/vtq", "ORN_IPProtocolEndpoint");
            // Keys follow the position in the list: the first entry is "ep0", the second "ep1".
            p.addKey("Name", "ep" + std::to_string(i));
            CmpiInstance inst = makeCmpiInstance(CmpiBroker(_broker), p);
            // Type 4097 puts the address in IPv6Address; each other value, including the 0 used
            // when the type is left out, puts it in IPv4Address.
            const uint16_t type = list[i].value("type", 0);
            inst.addProperty("ProtocolIFType", static_cast<CMPIUint16>(type));
            if (list[i].contains("address"))
                inst.addProperty(type == 4097 ? "IPv6Address" : "IPv4Address", list[i]["address"].get<std::string>());
            out.push_back(inst);
        }
        return out;
    }

    // The base server's side of status posting: each call is journalled.
    void postStatusServed(const CmpiObjectPath& path, const CmpiArgs& in, CmpiMethodResult& result) {
        // The simulated failure comes before anything is written, so a refused call leaves no line
        // in the journal.
        if (hwsim::get("/test/postStatusFails", false).get<bool>())
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "base server busy");
        json entry;
        entry["path"] = path.str();
        entry["className"] = in.getArg("ClassName").getString();
        entry["status"] = in.getArg("Status").getUint16();
        // Keeps the CMPI type beside the number, so a test can tell how the caller passed Status
        // and not just its value.
        entry["statusType"] = CmpiData::typeToString(in.getArg("Status").getType());
        {
            // Held over the whole append so that lines of concurrent calls cannot mix. The
            // temporary stream closes at the end of its statement, which puts the line in the file
            // before the caller gets its answer.
            std::lock_guard<std::mutex> lock(_mutex);
            std::filesystem::create_directories(ORN::hostPath("/var/log/orn"));
            std::ofstream(ORN::hostPath("/var/log/orn/poststatus.jsonl"), std::ios::app) << entry.dump() << "\n";
        }
        result.deliver(static_cast<CMPIUint32>(0));
    }

    // An array becomes a uint16 array, so [2, 5] gives two elements. Anything else is passed as
    // its JSON text, so the number 5 arrives as the string "5" and a string keeps its quotes.
    CmpiData toData(const json& v) {
        if (!v.is_array()) return CmpiData(v.dump());
        CmpiArray a = makeCmpiArray(CmpiBroker(_broker), static_cast<unsigned int>(v.size()), CMPI_uint16);
        for (size_t i = 0; i < v.size(); ++i) a.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint16>(v[i].get<int>()));
        return CmpiData(a);
    }

    // Each setter runs only if its key is present, so a test that leaves a key out sees what the
    // alert does by itself. Class name and severity are constructor arguments and get defaults
    // here instead.
    json raiseAlert(const CmpiContext& ctx, const json& desc) {
        ORN::VTAlertIndication alert(_log, desc.value("className", "ORN_UtilTestIndication"), "root/vtq",
                                     desc.value("severity", 2));
        if (desc.contains("description")) alert.setDescription(desc["description"]);
        if (desc.contains("eventId")) alert.setEventID(desc["eventId"]);
        if (desc.contains("alertType")) alert.setAlertType(desc["alertType"]);
        if (desc.contains("provider")) alert.setProviderName(desc["provider"]);
        if (desc.contains("summary")) alert.setSummary(desc["summary"]);
        if (desc.contains("subCategory")) alert.setEventSubCategory(desc["subCategory"]);
        if (desc.contains("serial")) alert.setHWSerialNumber(desc["serial"]);
        if (desc.contains("firmware")) alert.setHWFirmwareVersion(desc["firmware"]);
        if (desc.contains("logical")) alert.setHWLogicalLocation(desc["logical"]);
        if (desc.contains("location")) alert.setHWPhysicalLocation(desc["location"]);
        if (desc.contains("partNumber")) alert.setHWPartNumber(desc["partNumber"]);
        // The element and its format are set together; a description without "element" touches
        // neither.
        if (desc.contains("element")) {
            alert.setAlertingManagedElement(desc["element"]);
            alert.setAlertingElementFormat(2);
        }
        // Expects an array of at least two numbers, passed on in the order given.
        if (desc.contains("temperature"))
            alert.setTemperatureVariables(desc["temperature"][0].get<float>(), desc["temperature"][1].get<float>());
        // Takes the call's context because finding the address may need an up-call, which this
        // provider answers from endpoints().
        if (desc.value("network", false)) alert.setNetworkIPAddress(ctx);

        json answer;
        answer["id"] = alert.getId();
        CmpiMBService mb(CmpiBroker(_broker), _log);
        // Asks the same alert for a new instance on each round, so a test can compare repeated
        // instances of one alert; 0 delivers nothing. With "forward", mp_event_gen runs once,
        // after the first getInstance and before that instance is delivered, and its result is
        // added to the answer.
        for (int i = 0; i < desc.value("instances", 1); ++i) {
            CmpiInstance instance = alert.getInstance();
            if (i == 0 && desc.value("forward", false)) answer["mpEventGen"] = alert.mp_event_gen();
            mb.deliverIndication(ctx, "root/vtq", instance);
        }
        return answer;
    }

    const CMPIBroker* _broker;
    Logger _log;
    // Guards the status journal only; alerts and endpoint requests run without it.
    std::mutex _mutex;
};

// Gives both factories the same object, made under the lock on the first request with a matching
// name. Each successful call adds a reference for the interface it hands out, and the broker of
// later calls is not used.
UtilTestProvider* provider(const CMPIBroker* broker, const char* name, CMPIStatus* rc) {
    static std::mutex m;
    static UtilTestProvider* p = nullptr;
    if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
    if (!name || std::string(name) != "ORNUtilTest") return nullptr;
    std::lock_guard<std::mutex> lock(m);
    if (!p) p = new UtilTestProvider(broker);
    p->incRefcount();
    return p;
}

}  // namespace

extern "C" {

// The broker finds these factories by symbol name, hence the C linkage and the default visibility.
__attribute__((visibility("default"))) CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* b, const CMPIContext*,
                                                                                   const char* name, CMPIStatus* rc) {
    UtilTestProvider* p = provider(b, name, rc);
    return p ? p->getInstanceMI() : nullptr;
}

__attribute__((visibility("default"))) CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* b, const CMPIContext*,
                                                                               const char* name, CMPIStatus* rc) {
    UtilTestProvider* p = provider(b, name, rc);
    return p ? p->getMethodMI() : nullptr;
}

// The provider implements no association interface, so there is none to hand out; the same holds
// for indications below, which it sends through CmpiMBService instead.
__attribute__((visibility("default"))) CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker*, const CMPIContext*,
                                                                                         const char*, CMPIStatus*) {
    return nullptr;
}

__attribute__((visibility("default"))) CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker*, const CMPIContext*,
                                                                                       const char*, CMPIStatus*) {
    return nullptr;
}

}  // extern "C"
