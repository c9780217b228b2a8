/*
 * Builds the JSON machine descriptions and class lists that the RAID end-to-end tests run on. The
 * machine builders start from a fresh copy of the default machine and change only part of it, so
 * tests can combine them without sharing state. The class lists come from the plug-in's
 * registration file, and the counting helper takes such a list and queries the object manager.
 */
#include "RaidE2ESupport.h"

namespace raide2e {

json controller(int i, json more) {
    json c = e2e::defaultMachine()["raid"]["controllers"].at(i);
    // The merge is one level deep: a nested object in `more` replaces the whole old one.
    for (auto& [key, value] : more.items()) c[key] = value;
    return c;
}

json bareController(int i) {
    // A board the table does not know has no SAS port.
    json c = controller(i);
    // Changed in a copy and passed back whole, since a "features" object holding only this key
    // would drop the other features.
    c["features"]["licences"] = false;
    return controller(i, {{"identifyBoardId", 0x12345678},
                          {"features", c["features"]},
                          {"drives", json::array()},
                          {"volumes", json::array()},
                          {"enclosures", json::array()},
                          {"licences", json::array()},
                          {"sasPorts", {{"internal", 0}, {"external", 0}}},
                          {"cache", {{"present", false}}}});
}

json drive(int number, const std::string& serial, int bay, const std::string& port) {
    // Fields not set below keep the values of the third built-in drive.
    json d = e2e::defaultMachine()["raid"]["controllers"][0]["drives"][2];
    d["number"] = number;
    d["serial"] = serial;
    d["bay"] = bay;
    d["port"] = port;
    return d;
}

json machineWith(json controllers) {
    json m = e2e::defaultMachine();
    m["raid"]["controllers"] = std::move(controllers);
    return m;
}

namespace {
std::vector<std::string> registeredIn(const std::string& nameSpace) {
    const std::string reg = e2e::slurp(e2e::sourceFile("registration/raidprovider.reg"));
    std::vector<std::string> out;
    for (const std::string& cls : e2e::registeredClasses(e2e::sourceFile("registration/raidprovider.reg"))) {
        // Both searches start at the class's header, so the order of the two entries does not
        // matter.
        const size_t at = reg.find("[" + cls + "]");
        const size_t type = reg.find("type: ", at);
        const size_t ns = reg.find("namespace: ", at);
        const size_t end = reg.find('\n', ns);
        // The alert classes have no instances to serve.
        if (reg.compare(type, 16, "type: indication") == 0) continue;
        // "namespace: " is 11 characters: with ns 100 and end 119, the 8 characters from 111 are
        // "root/vtq".
        if (reg.substr(ns + 11, end - ns - 11) == nameSpace) out.push_back(cls);
    }
    return out;
}
}  // namespace

std::vector<std::string> raidClasses() { return registeredIn("root/vtq"); }
std::vector<std::string> viewClasses() { return registeredIn("root/cimv2"); }

json counts(cimom::ObjectManager& om, const std::string& nameSpace, const std::vector<std::string>& classes) {
    json out = json::object();
    for (const std::string& cls : classes) {
        try {
            out[cls] = om.enumerateInstanceNames({nameSpace, cls}).size();
        } catch (const std::exception&) {
            // A zero keeps the class in the table, so tables of the same classes have the same
            // keys.
            out[cls] = 0;
        }
    }
    return out;
}

e2e::Stress stressAfterFirstRun(e2e::Cli& cli) {
    // Subscribing comes first, so the alerts' subscriptions exist when PerformWork runs.
    e2e::loadAndSubscribe(cli);
    cimom::ObjectManager& om = cli.om();
    const cimom::ObjectPath autostart = om.enumerateInstanceNames({"root/vtq", "ORN_AutoStartQuorra"}).at(0);
    om.invokeMethod(autostart, "PerformWork");
    return e2e::Stress(om, autostart);
}

}  // namespace raide2e
