// The processor provider end to end: the real plug-in in cimom, on the built-in server and on
// small machines.
#include "CPUCimomSupport.h"
#include "hostpath/Settings.h"

namespace cpue2e {
namespace {

// The indication's OIDs are compared as this prefix plus a suffix, so the tests follow the setting
// when it changes.
const std::string E = ORN::Settings::kEnterpriseOidPrefix;

// Counts instances by their names alone. A class without instances still gets an entry of 0, so a
// comparison with a full table also catches a class that has vanished.
json counts(Session& s) {
    json out = json::object();
    for (const std::string& cls : kCPUClasses) out[cls] = s.names(cls).size();
    return out;
}

// Keeps the order in which the path holds its keys, since the expected table checks that order as
// well as the names.
std::vector<std::string> keyNames(const cimom::ObjectPath& p) {
    std::vector<std::string> out;
    for (const auto& k : p.keys()) out.push_back(k.name);
    return out;
}

// Reads the keys from the paths, not the properties. A path without the key yields a marker
// instead of being skipped, so positions in the result still match positions in the enumeration.
std::vector<std::string> keyTexts(Session& s, const std::string& cls, const char* key) {
    std::vector<std::string> out;
    for (const auto& p : s.names(cls)) out.push_back(p.key(key) ? p.key(key)->text() : "<none>");
    return out;
}

using e2e::eventIds;

TEST_F(CPUE2ETest, DefaultMachineServesEveryClassConsistentlyInBuildOrder) {
    // The lambda only gathers values into JSON, and the assertions run afterwards on what
    // isolated() hands back. A failure inside arrives as an "error" entry, which is why that is
    // checked before anything else.
    json r = isolated(defaultMachine(), [&] {
        Session s(regDir_);
        json out;
        std::set<std::string> foreign;
        out["problems"] = consistencyProblems(s.om(), kCPUClasses, foreign);
        out["foreign"] = foreign;
        out["counts"] = counts(s);
        out["processors"] = keyTexts(s, "ORN_Processor", "DeviceID");
        out["caches"] = keyTexts(s, "ORN_CacheMemory", "DeviceID");
        out["cores"] = keyTexts(s, "ORN_ProcessorCore", "InstanceID");
        out["threads"] = keyTexts(s, "ORN_HardwareThread", "InstanceID");
        out["chips"] = keyTexts(s, "ORN_ProcessorChip", "Tag");
        out["locations"] = keyTexts(s, "ORN_ProcessorLocation", "Name");
        out["positions"] = keyTexts(s, "ORN_ProcessorLocation", "PhysicalPosition");
        out["capabilities"] = keyTexts(s, "ORN_ProcessorCapabilities", "InstanceID");
        out["firmware"] = keyTexts(s, "ORN_SPSFirmware", "InstanceID");
        out["collection"] = keyTexts(s, "ORN_ProcessorCollection", "InstanceID");
        json keys = json::object();
        for (const std::string& cls : kCPUClasses) {
            auto names = s.names(cls);
            // Picks out the associations: two keys, the first of them a reference. The type check
            // is needed because ORN_ProcessorLocation also has two keys, but both are texts. A
            // class without instances has no path to inspect and is passed over.
            if (!names.empty() && names[0].keys().size() == 2 && names[0].keys()[0].value.type() == cimom::type::ref)
                keys[cls] = keyNames(names[0]);
        }
        out["associationKeys"] = keys;
        out["processor1"] = Session::asJson(s.instances("ORN_Processor").at(0))["properties"];
        out["chip1"] = Session::asJson(s.instances("ORN_ProcessorChip").at(0))["properties"];
        out["location1"] = Session::asJson(s.instances("ORN_ProcessorLocation").at(0))["properties"];
        // The second core and the second thread are taken on purpose: they are core 2 of processor
        // 1, and thread 2 of its core 1, so a mix-up of the two numbers would show.
        out["core2"] = Session::asJson(s.instances("ORN_ProcessorCore").at(1))["properties"];
        out["thread2"] = Session::asJson(s.instances("ORN_HardwareThread").at(1))["properties"];
        out["cache1"] = Session::asJson(s.instances("ORN_CacheMemory").at(0))["properties"];
        out["cacheLink1"] = Session::asJson(s.instances("ORN_AssociatedProcessorCacheMemory").at(0))["properties"];
        out["capabilities1"] = Session::asJson(s.instances("ORN_ProcessorCapabilities").at(0))["properties"];
        out["sps"] = Session::asJson(s.instances("ORN_SPSFirmware").at(0))["properties"];
        out["spsLink"] = Session::asJson(s.instances("ORN_SPSElementFirmwareIdentity").at(0))["properties"];
        out["group"] = Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"];
        out["autostart"] = Session::asJson(s.instances("ORN_AutoStartCPU").at(0))["properties"];
        // The cores of processor 1, through their association.
        out["coresOfProcessor1"] =
            s.om().associatorNames(s.names("ORN_Processor").at(0), "ORN_ProcessorCoreComponent").size();
        out["work"] = s.work();
        // A method name the provider does not serve must fail. If the call succeeds, the stored
        // text cannot equal the expected return code, so the check below still fails.
        try {
            s.om().invokeMethod(s.names("ORN_AutoStartCPU").at(0), "Other");
            out["other"] = "no error";
        } catch (const cimom::CimError& e) {
            out["other"] = e.rc();
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // The names come from a set, so they are in alphabetical order whatever order the check met
    // them in.
    EXPECT_EQ(r["foreign"], json::array({"ORN_ComputerSystem", "ORN_ComputerSystemChassis"}));
    // The numbers follow from two processors with 20 cores each, two threads per core and three
    // caches each: 2 x 20 = 40 cores, 40 x 2 = 80 threads and 2 x 3 = 6 caches. Each of the
    // associations with cores, threads and caches has one instance for each such part.
    const json expected = {{"ORN_AutoStartCPU", 1},
                           {"ORN_Processor", 2},
                           {"ORN_ProcessorCollection", 1},
                           {"ORN_ProcessorCapabilities", 2},
                           {"ORN_CacheMemory", 6},
                           {"ORN_ProcessorCore", 40},
                           {"ORN_HardwareThread", 80},
                           {"ORN_ProcessorChip", 2},
                           {"ORN_ProcessorLocation", 2},
                           {"ORN_SPSFirmware", 1},
                           {"ORN_SystemProcessor", 2},
                           {"ORN_MemberOfProcessorCollection", 2},
                           {"ORN_HostedProcessorCollection", 1},
                           {"ORN_ProcessorElementCapabilities", 2},
                           {"ORN_RealizesProcessor", 2},
                           {"ORN_ProcessorElementLocation", 2},
                           {"ORN_SystemPhysicalProcessor", 2},
                           {"ORN_AssociatedProcessorCacheMemory", 6},
                           {"ORN_ProcessorCoreComponent", 40},
                           {"ORN_HWThreadComponent", 80},
                           {"ORN_SPSElementFirmwareIdentity", 1},
                           {"ORN_SPSInstalledFirmwareIdentity", 1}};
    EXPECT_EQ(r["counts"], expected);

    EXPECT_EQ(r["processors"], json::array({"Proc 1", "Proc 2"}));
    // Caches are listed processor by processor, and by level within each; the numbered key keeps
    // the same cache of two processors apart.
    EXPECT_EQ(r["caches"], json::array({"Proc 1 L1-Cache", "Proc 1 L2-Cache", "Proc 1 L3-Cache", "Proc 2 L1-Cache",
                                        "Proc 2 L2-Cache", "Proc 2 L3-Cache"}));
    ASSERT_EQ(r["cores"].size(), 40u);
    EXPECT_EQ(r["cores"][0], "VTQ:ORN_ProcessorCore Proc:1 Core:1");
    // The position of a core is (processor - 1) x 20 + (core - 1), so 19 is the last core of
    // processor 1 and 20 the first of processor 2.
    EXPECT_EQ(r["cores"][19], "VTQ:ORN_ProcessorCore Proc:1 Core:20");
    EXPECT_EQ(r["cores"][20], "VTQ:ORN_ProcessorCore Proc:2 Core:1");
    ASSERT_EQ(r["threads"].size(), 80u);
    EXPECT_EQ(r["threads"][0], "VTQ:ORN_HardwareThread Proc:1 Core:1 Thread:1");
    EXPECT_EQ(r["threads"][1], "VTQ:ORN_HardwareThread Proc:1 Core:1 Thread:2");
    EXPECT_EQ(r["threads"][2], "VTQ:ORN_HardwareThread Proc:1 Core:2 Thread:1");
    // Threads run fastest, then cores, then processors: (2 - 1) x 40 + (20 - 1) x 2 + (2 - 1) =
    // 79.
    EXPECT_EQ(r["threads"][79], "VTQ:ORN_HardwareThread Proc:2 Core:20 Thread:2");
    const std::string socket1 = "CPUSocket=1 on System Mainboard";
    EXPECT_EQ(r["chips"], json::array({"Intel(R) Corporation Intel(R) Xeon(R) Processor (" + socket1 + ")",
                                       "Intel(R) Corporation Intel(R) Xeon(R) Processor (CPUSocket=2 on System Mainboard)"}));
    EXPECT_EQ(r["locations"], json::array({"VTQ:ORN_ProcessorLocation:1", "VTQ:ORN_ProcessorLocation:2"}));
    EXPECT_EQ(r["positions"], json::array({"1", "2"}));
    EXPECT_EQ(r["capabilities"],
              json::array({"VTQ:ORN_ProcessorCapabilities:1", "VTQ:ORN_ProcessorCapabilities:2"}));
    EXPECT_EQ(r["firmware"], json::array({"VTQ:ORN_SPSFirmware:0"}));
    EXPECT_EQ(r["collection"], json::array({"VTQ:ORN_ProcessorCollection-1"}));

    // Key order is part of the expectation and differs between classes: ORN_SystemProcessor puts
    // the part first, ORN_ProcessorCoreComponent the group. Each inner pair of names is read as an
    // array of two strings, and each outer pair as a name with its value.
    const json keys = {{"ORN_SystemProcessor", {"PartComponent", "GroupComponent"}},
                       {"ORN_MemberOfProcessorCollection", {"Collection", "Member"}},
                       {"ORN_HostedProcessorCollection", {"Antecedent", "Dependent"}},
                       {"ORN_ProcessorElementCapabilities", {"ManagedElement", "Capabilities"}},
                       {"ORN_RealizesProcessor", {"Antecedent", "Dependent"}},
                       {"ORN_ProcessorElementLocation", {"PhysicalLocation", "Element"}},
                       {"ORN_SystemPhysicalProcessor", {"PartComponent", "GroupComponent"}},
                       {"ORN_AssociatedProcessorCacheMemory", {"Antecedent", "Dependent"}},
                       {"ORN_ProcessorCoreComponent", {"GroupComponent", "PartComponent"}},
                       {"ORN_HWThreadComponent", {"GroupComponent", "PartComponent"}},
                       {"ORN_SPSElementFirmwareIdentity", {"Antecedent", "Dependent"}},
                       {"ORN_SPSInstalledFirmwareIdentity", {"System", "InstalledSoftware"}}};
    EXPECT_EQ(r["associationKeys"], keys);

    const json& p = r["processor1"];
    EXPECT_EQ(p["Caption"], "Processor in " + socket1);
    EXPECT_EQ(p["DeviceID"], "Proc 1");
    EXPECT_EQ(p["UniqueID"], "Proc 1");
    EXPECT_EQ(p["Description"], "Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz");
    EXPECT_EQ(p["OperationalStatus"], json::array({2}));
    EXPECT_EQ(p["HealthState"], 5);
    EXPECT_EQ(p["StatusDescriptions"], json::array({"OK"}));
    EXPECT_EQ(p["Characteristics"], json::array({3, 2}));
    EXPECT_EQ(p["NumberOfEnabledCores"], 20);
    EXPECT_EQ(p["MaxClockSpeed"], 4000);
    EXPECT_EQ(p["Stepping"], "4");
    const json& chip = r["chip1"];
    EXPECT_EQ(chip["Model"], "Model 85");
    EXPECT_EQ(chip["Version"], "Model 85 Stepping 4");
    EXPECT_EQ(chip["ProcessorChipRevision"], "Stepping 4");
    EXPECT_EQ(chip["PoweredOn"], true);
    EXPECT_EQ(chip["FirmwareRevision"], "0x02006906");
    const json& loc = r["location1"];
    EXPECT_EQ(loc["ElementLocationTag"], socket1);
    EXPECT_EQ(loc["ElementLocationTagDesc"], 14);
    // This location has a single number, so the position above is "1" with no separator.
    EXPECT_EQ(loc["LocationInformation"], json::array({"1"}));
    EXPECT_EQ(r["core2"]["Caption"], "Processor:1 Core:2");
    EXPECT_EQ(r["core2"]["Description"], "Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz (Processor:1 Core:2)");
    EXPECT_EQ(r["core2"]["CoreEnabledState"], 2);
    // Core 2 reports true as well, because the flag is read from the processor's record and not
    // for the single core.
    EXPECT_EQ(r["core2"]["Bootstrap"], true);
    EXPECT_EQ(r["thread2"]["Caption"], "Processor:1 Core:1 Thread:2");
    // Only a core adds this property; a thread reports its core's state through EnabledState
    // alone.
    EXPECT_FALSE(r["thread2"].contains("CoreEnabledState"));
    EXPECT_EQ(r["cache1"]["BlockSize"], 64);
    EXPECT_EQ(r["cache1"]["NumberOfBlocks"], 20480);
    EXPECT_EQ(r["cache1"]["EnabledState"], 5);
    // The first cache is L1 yet its level value is 3, the same shift by two that the small
    // machines use when they write level + 2.
    EXPECT_EQ(r["cacheLink1"]["Level"], 3);
    EXPECT_EQ(r["cacheLink1"]["Associativity"], 6);
    EXPECT_FALSE(r["cacheLink1"].contains("LineSize"));
    EXPECT_EQ(r["capabilities1"]["NumberOfProcessorCores"], 20);
    EXPECT_EQ(r["capabilities1"]["NumberOfHardwareThreads"], 40);
    EXPECT_EQ(r["capabilities1"]["VirtualizationTechnologyStatus"], true);
    EXPECT_EQ(r["sps"]["VersionString"], "04.01.04.381.0");
    EXPECT_EQ(r["sps"]["Name"], "SPS firmware");
    EXPECT_EQ(r["sps"]["IdentityInfoValue"], json::array({"VTQ:", "SPS"}));
    EXPECT_EQ(r["spsLink"]["ElementSoftwareStatus"], json::array({2, 6}));
    // The first entry is the aggregate and the rest are the processors in order, so two processors
    // give three entries. The descriptions below run in parallel.
    EXPECT_EQ(r["group"]["GroupOperationalStatus"], json::array({2, 2, 2}));
    EXPECT_EQ(r["group"]["GroupStatusDescriptions"], json::array({"OK", "OK", "OK"}));
    EXPECT_EQ(r["autostart"]["ProviderName"], "ORNCPU");
    EXPECT_EQ(r["autostart"]["WorkerPollInterval"], 30);
    EXPECT_EQ(r["autostart"]["WorkerPollIntervalStagger"], 2);
    EXPECT_EQ(r["coresOfProcessor1"], 20);
    EXPECT_EQ(r["work"], 0);
    EXPECT_EQ(r["other"], 17);
}

// Covers two different sources of status. Events and processor instances use the records read at
// start, while the collection walks the machine again each time it is asked. Changing the
// simulated hardware between runs makes the difference visible.
TEST_F(CPUE2ETest, StatusesAtStartRaiseOneEventEachOnceWhileTheCollectionFollowsTheMachine) {
    json m = machine({processor(1, "PredictiveFailure"), processor(2, "Error"), processor(3, "Stopped")});
    json r = isolated(m, [&] {
        Session s(regDir_);
        s.load();
        json out;
        out["paths"] = json::array();
        // The paths are kept so that each alert can be matched with the processor it names.
        for (const auto& p : s.names("ORN_Processor")) out["paths"].push_back(p.str());
        out["work"] = s.work();
        out["first"] = s.takeAlerts();
        // Nothing has changed since the first run, so this one shows that an event already raised
        // is not raised again.
        s.work();
        out["second"] = s.takeAlerts();
        out["groupBefore"] = Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"];
        // The index in the simulator's path counts from 0, so this is processor 2, the one that
        // started with an error.
        hwsim::set("/cpu/processors/1/status", "OK");
        out["groupAfter"] = Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"];
        out["processor2"] = Session::asJson(s.instances("ORN_Processor").at(1))["properties"];
        s.work();
        // Processor 1 gets worse after the start. The collection follows, but the processor's own
        // record is still the old one, so the third batch of alerts stays empty.
        hwsim::set("/cpu/processors/0/status", "Error");
        s.work();
        out["third"] = s.takeAlerts();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["work"], 0);
    // One event per processor, in processor order: the predicted failure gives 3, the error 1 and
    // the stopped processor 2.
    ASSERT_EQ(eventIds(r["first"]), (std::vector<std::string>{"3", "1", "2"})) << r["first"].dump(2);
    EXPECT_EQ(r["second"], json::array());
    EXPECT_EQ(r["third"], json::array());

    const json& predicted = r["first"][0]["properties"];
    EXPECT_EQ(r["first"][0]["class"], "ORN_CPUIndication");
    EXPECT_EQ(predicted["Description"], "CPU Predictive Failure Notification1");
    EXPECT_EQ(predicted["Summary"], "CPU Predictive failure detected");
    EXPECT_EQ(predicted["ProviderName"], "VT Processor");
    EXPECT_EQ(predicted["PerceivedSeverity"], 4);
    // The alert refers to the processor by the same path that enumeration gives, so a client can
    // follow it.
    EXPECT_EQ(predicted["AlertingManagedElement"], r["paths"][0]);
    EXPECT_EQ(predicted["AlertingElementFormat"], 2);
    EXPECT_EQ(predicted["SystemCreationClassName"], "ORN_ComputerSystem");
    EXPECT_EQ(predicted["TrapID"], 1001);
    EXPECT_EQ(predicted["nrvHoTrapFlags"], 12);
    EXPECT_TRUE(predicted.contains("sysName"));
    EXPECT_EQ(predicted["nrvSeCpuSlot"], 1);
    EXPECT_EQ(predicted["nrvSeCpuSocketNumber"], 0);
    EXPECT_EQ(predicted["IndicationOIDs"],
              json::array({E + ".0.1001", "", "", E + ".1.2.2.1.1.2.1", E + ".1.2.2.1.1.9.1"}));
    EXPECT_FALSE(predicted.contains("HWPhysicalLocation"));

    const json& failed = r["first"][1]["properties"];
    EXPECT_EQ(failed["Description"], "CPU Failed Power on Self Test (POST)2");
    EXPECT_EQ(failed["AlertingManagedElement"], r["paths"][1]);
    EXPECT_FALSE(failed.contains("TrapID"));
    // An event without a trap still fills the list's five places: -1 in the first and null in the
    // others.
    EXPECT_EQ(failed["IndicationOIDs"], json::array({"-1", nullptr, nullptr, nullptr, nullptr}));
    EXPECT_EQ(r["first"][2]["properties"]["Description"], "CPU has been disabled by BIOS or EFI3");
    // The trap journal stays empty even though the first alert carries a TrapID, so that property
    // alone does not show that a trap was sent.
    EXPECT_TRUE(traps().empty());

    // The collection reads the machine afresh; the processor answers from what it read at start.
    EXPECT_EQ(r["groupBefore"]["GroupOperationalStatus"], json::array({6, 5, 6, 10}));
    // Processor statuses 5, 6 and 10 fold from the starting 2 to 5, then to 6, which 10 does not
    // outrank. The aggregate therefore reads "Error" ahead of the three processors' own texts.
    EXPECT_EQ(r["groupBefore"]["GroupStatusDescriptions"],
              json::array({"Error", "Predicted failure", "Error", "Stopped"}));
    // With processor 2 back to 2 the fold meets 5, 2 and 10 and stays at 5.
    EXPECT_EQ(r["groupAfter"]["GroupOperationalStatus"], json::array({5, 5, 2, 10}));
    // Read after the change, yet still 6: the instance answers from the record taken at start.
    EXPECT_EQ(r["processor2"]["OperationalStatus"], json::array({6}));
    std::vector<int> statuses;
    for (const json& p : posted()) {
        EXPECT_EQ(p["className"], "ORN_ProcessorCollection");
        statuses.push_back(p["status"].get<int>());
    }
    // One posting for each of the four runs, including the second, where nothing changed. The
    // aggregates are those of 5, 6, 10 twice, then of 5, 2, 10, and last of 6, 2, 10.
    EXPECT_EQ(statuses, (std::vector<int>{6, 6, 5, 6}));
}

TEST_F(CPUE2ETest, TheComputerSystemTakesTheCollectionsStatusAtEachRun) {
    withBaseServer();
    json m = defaultMachine();
    m["cpu"]["processors"][0]["status"] = "PredictiveFailure";
    json r = isolated(m, [&] {
        Session s(regDir_);
        s.load();
        // Fetches the instance anew at each call, so the two snapshots show the system before and
        // after the second posting.
        auto system = [&] { return Session::asJson(s.instances("ORN_ComputerSystem").at(0))["properties"]; };
        json out;
        s.work();
        out["first"] = system();
        hwsim::set("/cpu/processors/1/status", "Error");
        s.work();
        out["second"] = system();
        out["processor2"] = Session::asJson(s.instances("ORN_Processor").at(1))["properties"];
        out["alerts"] = eventIds(s.takeAlerts());
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    // The collection's own status beside the system's overall one.
    EXPECT_EQ(r["first"]["OperationalStatusClassNames"], json::array({"ORN_ComputerSystem", "ORN_ProcessorCollection"}));
    // The class names and the statuses are parallel arrays, so index 1 is the collection's entry.
    // One predicted failure beside one good processor gives 5.
    EXPECT_EQ(r["first"]["OperationalStatus"][1], 5);
    // The second processor's error outranks the predicted failure, so the collection's entry moves
    // from 5 to 6.
    EXPECT_EQ(r["second"]["OperationalStatus"][1], 6);
    EXPECT_EQ(r["processor2"]["OperationalStatus"], json::array({2}));
    // Only the failure present at start raised an event. The later error reaches the system
    // through the collection, while processor 2 itself still reports 2.
    EXPECT_EQ(r["alerts"], json::array({"3"}));
}

TEST_F(CPUE2ETest, HeartbeatOncePerRunOnlyWhileIndicationsAreOn) {
    // Set before both sessions, so the silence of the first one is due to the missing subscription
    // and not to heartbeats being off.
    flag("/tmp/ORN.heartbeats");
    json m = machine({processor(1, "Error")});
    json r = isolated(m, [&] {
        json out;
        {
            // This session never subscribes to alerts. The inner scope destroys it before the
            // collected result is returned.
            Session quiet(regDir_, false);
            quiet.work();
            out["quiet"] = quiet.takeAlerts();
        }
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["quiet"], json::array());
    const std::string log = slurp(logFile());
    // Without a subscription the status check itself is skipped, not just its alerts, although the
    // processor has an error that would raise one.
    EXPECT_EQ(countLines(log, "checking CPU status id:"), 0u);
    // The aggregate is still posted, so the computer system's status does not depend on anyone
    // listening for alerts.
    EXPECT_EQ(posted().size(), 1u);

    r = isolated(m, [&] {
        Session s(regDir_);
        s.load();
        json out = json::array();
        for (int run = 0; run < 3; ++run) {
            s.work();
            out.push_back(eventIds(s.takeAlerts()));
        }
        return out;
    });
    // This lambda returns an array, so an object here can only be a reported error.
    ASSERT_FALSE(r.is_object()) << r.dump(2);
    // The first run brings the processor's event and the heartbeat, the later runs the heartbeat
    // alone. The lists of one entry also keep the literal an array: if each inner list were a pair
    // starting with a string, the JSON library would build an object from it.
    EXPECT_EQ(r, json({{"1", "100"}, {"100"}, {"100"}}));
}

// The builder's rules for cores and hardware threads, one small machine each.
struct TopologyCase {
    const char* name;
    // JSON values and not ints, so that null can stand for a count the processor does not report.
    json cores, threads;
    std::vector<std::string> failing;  // getters that fail
    size_t coreCount, threadCount;
    std::string warning;  // expected warning text ("" none)
    size_t warnings;      // how often
};

// The fixture is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would bring in a second test base.
class CPUTopology : public CPUE2ETest, public ::testing::WithParamInterface<TopologyCase> {};

TEST_P(CPUTopology, BuildsWhatTheCountsAllowWithThePartsWarnings) {
    const TopologyCase& c = GetParam();
    json p = processor(1, "OK", c.cores, c.threads);
    // Added only when the case names getters, which leaves the other machines without the entry.
    if (!c.failing.empty()) p["failGetters"] = c.failing;
    json r = isolated(machine({p}), [&] {
        Session s(regDir_);
        std::set<std::string> foreign;
        return json{{"problems", consistencyProblems(s.om(), kCPUClasses, foreign)}, {"counts", counts(s)}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["counts"]["ORN_ProcessorCore"], c.coreCount);
    // Each core and each thread needs exactly one association with its parent, so these counts
    // must move together even when threads are dropped.
    EXPECT_EQ(r["counts"]["ORN_ProcessorCoreComponent"], c.coreCount);
    EXPECT_EQ(r["counts"]["ORN_HardwareThread"], c.threadCount);
    EXPECT_EQ(r["counts"]["ORN_HWThreadComponent"], c.threadCount);
    // Unusable core or thread counts must not cost the processor itself: its other associations
    // are there in each case.
    for (const char* always : {"ORN_SystemProcessor", "ORN_MemberOfProcessorCollection",
                               "ORN_ProcessorElementCapabilities", "ORN_RealizesProcessor",
                               "ORN_ProcessorElementLocation", "ORN_SystemPhysicalProcessor"})
        EXPECT_EQ(r["counts"][always], 1) << always;
    const std::string log = slurp(logFile());
    for (const char* w : {"threads per processor is less than max cores!", "threads % cores != 0",
                          "failed to access threads", "failed to access cores"}) {
        // True when the expected text starts with this phrase. The other phrases must then be
        // missing from the log, which catches a warning of the wrong kind as well as an unexpected
        // one.
        const bool expected = c.warning.rfind(w, 0) == 0;
        EXPECT_EQ(countLines(log, w), expected ? c.warnings : 0u) << w;
    }
    if (!c.warning.empty()) {
        // The loop matched only the opening phrase; this also checks the numbers in the full text.
        EXPECT_EQ(countLines(log, c.warning), c.warnings) << log;
    }
}

// Thread problems are logged once per core, hence 4 for four cores, while a core failure is logged
// once since no core follows. With 4 cores, 2 threads are too few and 6 leave a remainder of 2;
// both keep the cores and drop the threads. A count that is not reported is silent, unlike a
// getter that fails. Two cores accept 128 threads, 64 each, but not 200, which would be 100 each.
INSTANTIATE_TEST_SUITE_P(
    Machines, CPUTopology,
    ::testing::Values(
        TopologyCase{"TwoThreadsPerCore", 4, 8, {}, 4, 8, "", 0},
        TopologyCase{"FewerThreadsThanCores", 4, 2, {}, 4, 0,
                     "threads per processor is less than max cores! threads: 2 maxcores: 4 proc: 1", 4},
        TopologyCase{"NotDivisible", 4, 6, {}, 4, 0, "threads % cores != 0, threads: 6 cores: 4 proc: 1", 4},
        TopologyCase{"CoresNotReported", nullptr, 8, {}, 0, 0, "", 0},
        TopologyCase{"ThreadsNotReported", 4, nullptr, {}, 4, 0, "", 0},
        TopologyCase{"CoresFailing", 4, 8, {"getCoreCount"}, 0, 0, "failed to access cores on processor: 1", 1},
        TopologyCase{"ThreadsFailing", 4, 8, {"getThreadCount"}, 4, 0, "failed to access threads on processor: 1", 4},
        TopologyCase{"ZeroCores", 0, 8, {}, 0, 0, "", 0},
        TopologyCase{"AbsurdCoreCount", 100000, 200000, {}, 0, 0, "failed to access cores on processor: 1", 1},
        TopologyCase{"AbsurdThreadsPerCore", 2, 200, {}, 2, 0, "failed to access threads on processor: 1", 2},
        TopologyCase{"MostThreadsPerCore", 2, 128, {}, 2, 128, "", 0}),
    [](const ::testing::TestParamInfo<TopologyCase>& info) { return info.param.name; });

TEST_F(CPUE2ETest, AnAdapterWithoutProcessorsGivesAnUnknownCollection) {
    struct Case {
        const char* name;
        json machine;
        const char* logged;
    } cases[] = {
        {"no adapter", [] {
             json m = machine({processor(1)});
             // The processor stays in the machine description, so its absence from the results
             // comes from the missing adapter alone.
             m["cpu"]["adapter"] = {{"missing", true}};
             return m;
         }(), "cpuMRAFactory gave no processor adapter"},
        {"no processor", machine(json::array()), "no processor read: the collection's status is Unknown"},
    };
    for (const Case& c : cases) {
        json r = isolated(c.machine, [&] {
            Session s(regDir_);
            s.load();
            std::set<std::string> foreign;
            json out{{"problems", consistencyProblems(s.om(), kCPUClasses, foreign)}, {"counts", counts(s)}};
            out["group"] = Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"];
            out["work"] = s.work();
            return out;
        });
        ASSERT_FALSE(r.contains("error")) << c.name << r.dump(2);
        EXPECT_EQ(r["problems"], json::array()) << c.name;
        for (const auto& [cls, n] : r["counts"].items()) {
            // These classes do not depend on a processor being read. The firmware ones stay even
            // without the processor adapter, so their version must reach the provider another way.
            const bool kept = cls == "ORN_ProcessorCollection" || cls == "ORN_HostedProcessorCollection" ||
                              cls == "ORN_AutoStartCPU" || cls.find("SPS") != std::string::npos;
            EXPECT_EQ(n, kept ? 1 : 0) << c.name << " " << cls;
        }
        // With no processor the list holds only the aggregate, and an empty list folds to 0 and
        // not to the 2 that a fold starts from.
        EXPECT_EQ(r["group"]["GroupOperationalStatus"], json::array({0})) << c.name;
        EXPECT_EQ(r["group"]["GroupStatusDescriptions"], json::array({"Unknown"})) << c.name;
        EXPECT_EQ(r["work"], 0);
        EXPECT_GT(countLines(slurp(logFile()), c.logged), 0u) << c.name;
        ASSERT_FALSE(posted().empty());
        // The unknown status is posted like any other, so the receiver learns that nothing could
        // be read.
        EXPECT_EQ(posted().back()["status"], 0) << c.name;
        // Both cases write to the same log and journal. Clearing them keeps the second case from
        // passing on lines the first one left behind.
        fs::remove(logFile());
        fs::remove(journal("poststatus.jsonl"));
    }
}

// Processors that repeat a number, or give none: the later one takes the next free number, and
// its cores, threads, caches and capabilities with it, so no two instances share a path.
TEST_F(CPUE2ETest, RepeatedProcessorNumbersGiveProcessorsOfTheirOwn) {
    json processors = json::array({processor(1), processor(2), processor(3), processor(4)});
    // The third processor now repeats the first one's number.
    processors[2]["number"] = 1;
    processors[3]["failGetters"] = {"getProcNumber"};
    processors.push_back(processor(5));
    // The fourth and fifth processors cannot give their numbers, so the values 4 and 5 they were
    // made with never reach the provider.
    processors[4]["failGetters"] = {"getProcNumber"};
    json r = isolated(machine(processors), [&] {
        Session s(regDir_);
        std::set<std::string> foreign;
        // The last argument relaxes the model check: the processor without a number leaves
        // DeviceID out of its properties while its path keeps the key.
        json out{{"problems", consistencyProblems(s.om(), kCPUClasses, foreign, false)}, {"counts", counts(s)}};
        out["processors"] = keyTexts(s, "ORN_Processor", "DeviceID");
        out["capabilities"] = keyTexts(s, "ORN_ProcessorCapabilities", "InstanceID");
        out["caches"] = keyTexts(s, "ORN_CacheMemory", "DeviceID");
        out["cores"] = keyTexts(s, "ORN_ProcessorCore", "InstanceID");
        out["threads"] = keyTexts(s, "ORN_HardwareThread", "InstanceID");
        out["numbered"] = json::array();
        for (const auto& p : s.instances("ORN_Processor")) out["numbered"].push_back(p.get("DeviceID") != nullptr);
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    // The third finds 1 taken and moves to 3, because 2 is in use as well. The fourth has no
    // number and takes 0, which is still free. The fifth would be 0 too and moves on to 4.
    EXPECT_EQ(r["processors"], json::array({"Proc 1", "Proc 2", "Proc 3", "Proc 0", "Proc 4"}));
    // The first without a number keeps the path it always had, without a DeviceID.
    EXPECT_EQ(r["numbered"], json::array({true, true, true, false, true}));
    EXPECT_EQ(r["capabilities"][2], "VTQ:ORN_ProcessorCapabilities:3");
    EXPECT_EQ(r["caches"].size(), 15u);
    // Three caches per processor put the third processor's first cache at index 6. Its name shows
    // that the parts follow the new number and not the repeated one.
    EXPECT_EQ(r["caches"][6], "Proc 3 L1-Cache");
    EXPECT_EQ(r["cores"][4], "VTQ:ORN_ProcessorCore Proc:3 Core:1");
    // Each processor has 2 cores and 4 threads, so the third one's parts start at index 4 among
    // the cores and at index 8 among the threads.
    EXPECT_EQ(r["threads"][8], "VTQ:ORN_HardwareThread Proc:3 Core:1 Thread:1");
    for (const char* cls : {"ORN_Processor", "ORN_ProcessorCapabilities", "ORN_ProcessorChip"})
        EXPECT_EQ(r["counts"][cls], 5) << cls;
    EXPECT_EQ(r["counts"]["ORN_HardwareThread"], 20);
    const std::string log = slurp(logFile());
    EXPECT_EQ(countLines(log, "processor number 1 is given twice; it takes 3"), 1u) << log;
    // An unreadable number counts as 0 in this message, so only the second such processor is
    // reported as a repeat.
    EXPECT_EQ(countLines(log, "processor number 0 is given twice; it takes 4"), 1u) << log;
}

TEST_F(CPUE2ETest, BrokenAdapterDataIsLoggedAndServedWithoutACrash) {
    json halfway = machine({processor(1), processor(2), processor(3)});
    // The walk over the processors fails at the second one, after the first has been read.
    halfway["cpu"]["processors"][1]["enumError"] = 5;
    // The null firmware version leaves the firmware out, so one machine covers both gaps.
    json failing = machine({processor(1)}, nullptr);
    failing["cpu"]["processors"][0]["failGetters"] = {"getProcNumber", "getOperationalStatus", "getPhysLoc",
                                                      "getManufacturer", "getCpuDescription", "get64BitCapable"};
    failing["cpu"]["processors"][0]["caches"][0]["failGetters"] = {"getCacheDescription", "getWritePolicy"};

    json r = isolated(halfway, [&] {
        Session s(regDir_);
        return json{{"processors", s.names("ORN_Processor").size()},
                    {"group", Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"]}};
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["processors"], 1);
    // A walk that breaks off keeps what it has read: the aggregate and the one processor before
    // the failure. The third processor is not reached.
    EXPECT_EQ(r["group"]["GroupOperationalStatus"], json::array({2, 2}));
    EXPECT_GT(countLines(slurp(logFile()), "failed to CPUMRA::getNextData()"), 0u);

    r = isolated(failing, [&] {
        Session s(regDir_);
        s.load();
        std::set<std::string> foreign;
        json out{{"problems", consistencyProblems(s.om(), kCPUClasses, foreign, false)}, {"counts", counts(s)}};
        out["processor"] = Session::asJson(s.instances("ORN_Processor").at(0));
        out["core"] = Session::asJson(s.instances("ORN_ProcessorCore").at(0));
        out["cache"] = Session::asJson(s.instances("ORN_CacheMemory").at(0));
        out["cacheLink"] = Session::asJson(s.instances("ORN_AssociatedProcessorCacheMemory").at(0))["properties"];
        out["chip"] = Session::asJson(s.instances("ORN_ProcessorChip").at(0));
        out["location"] = Session::asJson(s.instances("ORN_ProcessorLocation").at(0))["properties"];
        out["group"] = Session::asJson(s.instances("ORN_ProcessorCollection").at(0))["properties"];
        out["work"] = s.work();
        out["alerts"] = s.takeAlerts();
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["problems"], json::array()) << r["problems"].dump(2);
    EXPECT_EQ(r["counts"]["ORN_SPSFirmware"], 0);
    EXPECT_EQ(r["counts"]["ORN_SPSElementFirmwareIdentity"], 0);
    const json& p = r["processor"]["properties"];
    // A key in a path needs a value, so the unreadable number appears as 0 there, while the
    // instance leaves the property out instead of showing a made-up number.
    EXPECT_NE(r["processor"]["path"].get<std::string>().find("DeviceID=\"Proc 0\""), std::string::npos);
    EXPECT_FALSE(p.contains("DeviceID"));
    EXPECT_FALSE(p.contains("UniqueID"));
    EXPECT_FALSE(p.contains("OperationalStatus"));
    EXPECT_FALSE(p.contains("HealthState"));
    EXPECT_FALSE(p.contains("Characteristics"));
    // The description is present even though OperationalStatus is not, so a client still sees that
    // the state is unknown.
    EXPECT_EQ(p["StatusDescriptions"], json::array({"Unknown"}));
    EXPECT_EQ(p["Description"], "");
    EXPECT_EQ(p["Caption"], "Processor in Unknown Physical Location");
    EXPECT_EQ(r["core"]["properties"]["Description"], "");
    EXPECT_NE(r["core"]["path"].get<std::string>().find("Proc:0 Core:1"), std::string::npos);
    // The key joins the processor's number and the cache's description with a space. The space
    // remains when the description cannot be read.
    EXPECT_NE(r["cache"]["path"].get<std::string>().find("DeviceID=\"Proc 0 \""), std::string::npos);
    EXPECT_FALSE(r["cache"]["properties"].contains("Caption"));
    EXPECT_FALSE(r["cacheLink"].contains("WritePolicy"));
    // One failing getter costs only its own property; the level from the same cache is still
    // served.
    EXPECT_EQ(r["cacheLink"]["Level"], 3);
    EXPECT_EQ(r["chip"]["properties"].contains("Tag"), false);
    EXPECT_NE(r["chip"]["path"].get<std::string>().find("Tag=\"\""), std::string::npos);
    // With no location in the record, the position falls back to the number handed to the
    // constructor, which is 0 for a processor that gives none.
    EXPECT_EQ(r["location"]["PhysicalPosition"], "0");
    EXPECT_EQ(r["location"]["Name"], "VTQ:ORN_ProcessorLocation:0");
    // Unlike the processor's instance, the collection does not leave the status out: it counts as
    // 0, and folding it into the starting 2 gives 0 as the aggregate too.
    EXPECT_EQ(r["group"]["GroupOperationalStatus"], json::array({0, 0}));
    EXPECT_EQ(r["work"], 0);
    // A status that cannot be read raises no event, so a failing getter is not reported as a
    // failed processor.
    EXPECT_EQ(r["alerts"], json::array());
}

TEST_F(CPUE2ETest, WithTheManagementProcessorDownLocationsFailWithTheirMessage) {
    json m = machine({processor(1)});
    m["bmc"]["present"] = false;
    json r = isolated(m, [&] {
        Session s(regDir_);
        json out;
        // Building the path does not check the location lists, so the name can be listed even
        // though the instance cannot be served.
        out["names"] = s.names("ORN_ProcessorLocation").size();
        try {
            // The instance does check the lists before it is filled, and the mismatch ends the
            // request with an error.
            s.om().getInstance(s.names("ORN_ProcessorLocation").at(0));
            out["gi"] = "no error";
        } catch (const cimom::CimError& e) {
            out["gi"] = {e.rc(), e.message()};
        }
        out["processor"] = Session::asJson(s.instances("ORN_Processor").at(0))["properties"];
        return out;
    });
    ASSERT_FALSE(r.contains("error")) << r.dump(2);
    EXPECT_EQ(r["names"], 1);
    // The client's message says "index arrays" and the log line below says "indexed arrays". They
    // are two separate texts, and each is matched as it stands.
    EXPECT_EQ(r["gi"], json({100, "lengths do not match for index arrays LocationInfo and LocationInfoDesc."}));
    // The processor needs the location only for its caption, so it falls back to a general text
    // and is still served.
    EXPECT_EQ(r["processor"]["Caption"], "Processor in Unknown Physical Location");
    EXPECT_GT(countLines(slurp(logFile()), "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc."),
              0u);
}

}  // namespace
}  // namespace cpue2e
