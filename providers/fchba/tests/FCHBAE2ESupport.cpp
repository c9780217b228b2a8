#include "FCHBAE2ESupport.h"

#include "hwsim/Machine.h"

#include <filesystem>

namespace fce2e {

json port(const std::string& wwn, json more) {
    json p = {{"portWWN", wwn},
              {"type", "N_Port"},
              {"state", "Online"},
              {"supportedSpeed", json::array({"4G", "8G", "16G"})},
              {"speed", "16G"},
              {"maxFrameSize", 2048},
              {"statistics", {{"txWords", 1000}, {"rxWords", 2000}, {"txFrames", 10}}}};
    p.merge_patch(more);
    return p;
}

json adapter(int i, const std::string& serial, const std::string& nodeWWN, json ports, json more) {
    json a = e2e::defaultMachine()["fchba"]["adapters"][0];
    a["name"] = "fc-" + std::to_string(i);
    a["pci"] = "0000:86:00." + std::to_string(i);
    a["serialNumber"] = serial;
    a["nodeWWN"] = nodeWWN;
    a["ports"] = std::move(ports);
    a.merge_patch(more);
    return a;
}

json machineWith(json adapters) {
    json m = e2e::defaultMachine();
    m["fchba"]["adapters"] = std::move(adapters);
    return m;
}

std::vector<std::string> fcClasses() {
    return e2e::registeredClasses(e2e::sourceFile("registration/fchbaprovider.reg"));
}

json expectedCounts(int a, int k, int g, int p) {
    const bool any = a > 0;
    json c = {{"ORN_AutoStartFCHBA", 1}, {"ORN_FCHBAComputerSystem", 1}, {"ORN_FCHBAFCPortIndication", 0}};
    for (const char* cls : {"ORN_FCHBAGroupSystemSpecificCollection", "ORN_FCHBAGroupHostedCollection",
                            "ORN_FCHBAConcreteIdentity"})
        c[cls] = any ? 1 : 0;
    for (const char* cls :
         {"ORN_FCHBAPortController", "ORN_FCHBAComputerSystemPortController", "ORN_FCHBAPhysicalPackage",
          "ORN_FCHBAPhysicalPackagePortController", "ORN_FCHBASystemPackaging", "ORN_FCHBAProduct",
          "ORN_FCHBAProductPhysicalComponent", "ORN_FCHBALocation", "ORN_FCHBAPhysicalElementLocation",
          "ORN_FCHBASoftwareIdentityDrv", "ORN_FCHBASoftwareIdentityDrvPortController",
          "ORN_FCHBAComputerSystemSoftwareIdentityDrv", "ORN_FCHBAFirmwareIdentityFW",
          "ORN_FCHBAPortControllerFirmwareIdentityFW", "ORN_FCHBAFirmwareIdentityBIOS",
          "ORN_FCHBAPortControllerFirmwareIdentityBIOS"})
        c[cls] = a;
    c["ORN_FCHBAPortControllerPCIDevice"] = k;
    c["ORN_FCHBALogicalPortGroup"] = g;
    c["ORN_FCHBAComputerSystemLogicalPortGroup"] = g;
    for (const char* cls :
         {"ORN_FCHBAFCPort", "ORN_FCHBAPortControllerFCPort", "ORN_FCHBAComputerSystemFCPort",
          "ORN_FCHBAFCPortStatistics", "ORN_FCHBAFCPortFCPortStatistics", "ORN_FCHBAFCPortLogicalPortGroup",
          "ORN_FCHBAFCPortGroupSystemSpecific", "ORN_FCHBASCSIProtocolController",
          "ORN_FCHBAComputerSystemSCSIProtocolController", "ORN_FCHBASCSIProtocolEndpoint",
          "ORN_FCHBASCSIProtocolControllerFCPort", "ORN_FCHBAFCPortSCSIProtocolEndpoint",
          "ORN_FCHBASystemServiceAccessPoint"})
        c[cls] = p;
    return c;
}

json fcAlerts(cimom::ObjectManager& om) {
    return e2e::deliveredAlerts(om, "ORN_FCHBAFCPortIndication",
                                {"EventID", "Description", "Summary", "AlertingManagedElement", "OtherEventCategory",
                                 "HWLogicalLocation", "HWSerialNumber", "TrapID", "nrvFcaHostCntlrIndex",
                                 "nrvFcaHostCntlrStatus", "nrvFcaHostCntlrWorldWidePortName"});
}

json eventIds(cimom::ObjectManager& om) {
    json out = json::array();
    for (const json& a : fcAlerts(om)) out.push_back(a["EventID"]);
    return out;
}

void FCHBAE2ETest::SetUp() {
    PluginTest::SetUp();
    std::filesystem::create_directories(root_ + "/etc/cim");
}

std::vector<json> FCHBAE2ETest::fcSets() const {
    std::vector<json> out;
    for (const json& s : evsieveJournal())
        if (s["area"] == "fc") out.push_back(s);
    return out;
}

std::vector<json> FCHBAE2ETest::fcTraps() const {
    std::vector<json> out;
    for (const json& t : trapJournal())
        if (t["trap"] == 16028) out.push_back(t);
    return out;
}

cimom::ObjectPath memberPath(cimom::ObjectManager& om, const std::string& portWWN) {
    for (const auto& p : om.enumerateInstanceNames({"root/vtq", "ORN_FCHBAFCPortGroupSystemSpecific"})) {
        const std::string id = p.key("Member")->asRef().key("DeviceID")->asString();
        if (id.size() >= portWWN.size() && id.compare(id.size() - portWWN.size(), portWWN.size(), portWWN) == 0)
            return p;
    }
    throw std::runtime_error("no member for " + portWWN);
}

int setIncluded(cimom::ObjectManager& om, const cimom::ObjectPath& member, cimom::Value value,
                const std::vector<std::string>* propertyList) {
    cimom::Instance instance = om.getInstance(member);
    instance.set("Included", std::move(value));
    try {
        om.modifyInstance(member, instance, propertyList);
        return 0;
    } catch (const cimom::CimError& e) {
        return e.rc();
    }
}

}  // namespace fce2e
