// The adapter front on the default machine and on small machines: discovery, hand-out order,
// the board table, driver identities, the primed snapshots and the location-service references.
#include "RaidTestSupport.h"

#include "adapter/QuorraBoardIDs.h"
#include "hostpath/Settings.h"
#include "physloc/ORNPhysloc.h"
#include "physloc/PhyslocReference.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using raidtest::json;

// The fixture adds nothing of its own to RaidTest. Each test installs a simulated machine first,
// because start() discovers what is installed at that moment, and then walks on with the inherited
// adapter.
class DiscoveryTest : public raidtest::RaidTest {};

TEST_F(DiscoveryTest, DefaultMachineHandsOutBothControllersReadAndPrimed) {
    install(raidtest::defaultMachine());
    QuorraController* first = start();
    ASSERT_NE(first, nullptr);
    // The caller carries the position: the controller handed out last is the argument, and null
    // marks the end of the list.
    QuorraController* second = adapter->getNextData(first);
    ASSERT_NE(second, nullptr);
    // The capture opens only after both controllers are out, so that "no next" has to come from
    // the call past the end and not from discovery.
    logcore::Capture capture;
    EXPECT_EQ(adapter->getNextData(second), nullptr);
    EXPECT_TRUE(capture.contains("no next"));

    // These copies stay fixed while the checks go on, so the primed snapshot can be compared below
    // with exactly what was read here.
    const QuorraControllerData a = first->getQRData(), b = second->getQRData();
    EXPECT_EQ(a.getInstanceID(), 0);
    EXPECT_EQ(b.getInstanceID(), 1);
    std::string model, serial;
    a.getModel(model);
    EXPECT_EQ(model, "Quorra Q408i-e");
    b.getModel(model);
    EXPECT_EQ(model, "Quorra Q408e-p");
    a.getControllerSerialNumber(serial);
    EXPECT_EQ(serial, "QRC2640A71");
    // Located through the location service: the embedded function and the card in slot 6.
    int32_t slot = -2;
    // The slot starts at -2, which neither expectation accepts, so a getter that leaves its
    // argument untouched fails here instead of passing by luck.
    a.getPCISlotNumber(slot);
    EXPECT_EQ(slot, 0);
    b.getPCISlotNumber(slot);
    EXPECT_EQ(slot, 6);
    std::vector<std::string> ports;
    a.getQRPorts(ports);
    EXPECT_EQ(ports, (std::vector<std::string>{"1I", "2I"}));
    b.getQRPorts(ports);
    EXPECT_EQ(ports, (std::vector<std::string>{"1E", "2E"}));

    EXPECT_EQ(first->getAllLogicalDisks().size(), 2u);
    EXPECT_EQ(first->getAllPhysicalDisks().size(), 7u);
    EXPECT_EQ(first->getAllEnclosures().size(), 1u);
    EXPECT_EQ(second->getAllLogicalDisks().size(), 1u);
    EXPECT_EQ(second->getAllPhysicalDisks().size(), 7u);

    // Each first read counts once and is event-driven.
    for (QuorraController* c : {first, second}) {
        // A count of 1 stands for the first read. The consumed marks start at 0xFFFFFFFF, which
        // equals neither 0 nor 1, so the first data can't be mistaken for data already consumed.
        // The ZCU array count stays 0 because the first read does not raise it.
        EXPECT_EQ(c->getControllerDataCount(), 1u);
        EXPECT_EQ(c->getDiskVectorCount(), 1u);
        EXPECT_EQ(c->getPossibleSignificantDiskVectorChangeCount(), 1u);
        EXPECT_EQ(c->getZCUArrayVectorCount(), 0u);
        EXPECT_EQ(c->getConsumedControllerDataCount(), 0xFFFFFFFFu);
        EXPECT_EQ(c->getConsumedDiskVectorCount(), 0xFFFFFFFFu);
        EXPECT_EQ(c->getConsumedPossibleSignificantDiskVectorChangeCount(), 0xFFFFFFFFu);
    }
    // Primed: controller data and logical disks on both, enclosures only on the first.
    QuorraControllerData last;
    // compare() gives 0 when nothing differs, so the last snapshot must equal the data read above,
    // not merely be filled.
    first->getLastQRData(last);
    EXPECT_EQ(last.compare(a), 0u);
    std::vector<QuorraLogicalDisk> volumes;
    first->getLastLogicalDisks(volumes);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[1].getLastAllPhysicalDisks().size(), 5u);  // four data drives and the spare
    EXPECT_EQ(first->getLastAllEnclosures().size(), 1u);
    EXPECT_EQ(second->getLastAllEnclosures().size(), 0u);
    // The seven drives read above are not primed at controller level. They are reachable in the
    // snapshot only through the volumes, as the five drives under volumes[1] show.
    EXPECT_TRUE(first->getLastAllPhysicalDisks().empty());

    std::vector<Driverinfo> drivers;
    EXPECT_EQ(adapter->getDriverInfo(drivers), 0);
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[0].name, "VTQ Quorra Q408i-e");
    EXPECT_EQ(drivers[0].driverName, "smartpqi");
    EXPECT_EQ(drivers[0].driverVersion, "70.4149.0.5000-1OEM");
}

TEST_F(DiscoveryTest, WhitelistHoldsTheBoardTable) {
    install(raidtest::defaultMachine());
    ASSERT_NE(start(), nullptr);
    // The list is filled by the adapter's start and follows the row order of the board table,
    // which lets one index address both below.
    const std::vector<ctlrcmd::WhitelistEntry> w = ctlrcmd::whitelist();
    ASSERT_EQ(w.size(), 58u);
    int empty = 0, sas = 0, sata = 0, first = 0, second = 0;
    std::set<uint32_t> ids;
    for (int row = 0; row < 58; ++row) {
        const QuorraBoardID& b = QuorraBoardIDs[row];
        EXPECT_EQ(w[row].boardId, b.boardId);
        EXPECT_EQ(w[row].length, static_cast<int>(std::string(b.productId).size()));
        // The length given to the library is that of the product id, so a row without one is
        // passed on with length 0. Such rows are legal and counted; the others must have 15 to 21
        // characters.
        const size_t len = std::string(b.productId).size();
        if (len == 0)
            ++empty;
        else
            EXPECT_TRUE(len >= 15 && len <= 21) << b.productId;
        // Each comparison adds 0 or 1. The low 16 bits of a board id hold the PCI vendor:
        // 0x06211D9A & 0xFFFF gives 0x1D9A.
        sas += b.controllerType == 2;
        sata += b.controllerType == 3;
        first += (b.boardId & 0xFFFF) == ORN::Settings::kMakerPciVendorId;
        second += (b.boardId & 0xFFFF) == ORN::Settings::kMakerSecondPciVendorId;
        // rfind with start position 0 can match only at the very beginning, which makes this a
        // prefix test.
        EXPECT_EQ(std::string(b.controllerName).rfind("Quorra ", 0), 0u);
        EXPECT_LE(b.internalPorts, 16u);
        EXPECT_LE(b.externalPorts, 16u);
        // insert() reports false in second for an id already in the set, so a duplicated row is
        // named in the failure text.
        EXPECT_TRUE(ids.insert(b.boardId).second) << "board id twice: " << b.boardId;
    }
    // The totals have to be changed together with the table. 54 + 4 and 51 + 7 both make 58, so
    // every row has controller type 2 or 3 and one of the two vendor ids; a new row must raise one
    // count of each pair.
    EXPECT_EQ(empty, 19);
    EXPECT_EQ(sas, 54);
    EXPECT_EQ(sata, 4);
    EXPECT_EQ(first, 51);
    EXPECT_EQ(second, 7);
    // The entry behind the 58 real rows has id 0. An id that is not in the table still gives a
    // usable name, and type 0, which no real row has.
    EXPECT_EQ(QuorraBoardIDs[58].boardId, 0u);
    EXPECT_STREQ(quorraBoardIDsGetControllerName(quorraBoardIDsLookupBoardID(0x12345678)), "Unknown Quorra");
    EXPECT_EQ(quorraBoardIDsGetControllerType(quorraBoardIDsLookupBoardID(0x12345678)), 0u);
    // The whitelist lives as long as the adapter: destroying the adapter must leave no entry
    // behind.
    adapter.reset();
    EXPECT_TRUE(ctlrcmd::whitelist().empty());
}

TEST_F(DiscoveryTest, NothingToDiscoverStartsNoThread) {
    installRaid(json::object());
    logcore::Capture capture;
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(capture.contains("nothing to discover"));
    // start() gave null, yet the adapter and its monitor exist and can be asked. The threads wait
    // for a first controller address, and here there is none.
    EXPECT_FALSE(adapter->getEventMonitor()->readerRunning());
    EXPECT_FALSE(adapter->getEventMonitor()->brokerRunning());
}

// Three controllers: licences and two volumes; an external enclosure; one whose node cannot be
// opened, handed out with its id and address only.
TEST_F(DiscoveryTest, ThreeControllersInOrderTheUnopenableOneWithIdAndAddressOnly) {
    // Drives 0 and 1 form the RAID 1 volume and drive 2 the RAID 0 volume, which gives the two
    // logical disks expected below.
    json licensed = raidtest::controller("q0", json::array({raidtest::drive(0, "A0", 1), raidtest::drive(1, "A1", 2),
                                                            raidtest::drive(2, "A2", 3)}),
                                         json::array({{{"number", 0}, {"raid", "1"}, {"drives", {0, 1}}},
                                                      {{"number", 1}, {"raid", "0"}, {"drives", {2}}}}));
    licensed["features"] = {{"licences", true}};
    licensed["licences"] = json::array({{{"name", "Advanced Array Pack"}, {"type", 1}, {"installed", "2024-03-12"}}});
    json external = raidtest::controller("q1", json::array({raidtest::drive(0, "B0", 1, 1000000, "1E")}),
                                         json::array(), 0x06211D9A);
    external["enclosures"] = json::array({{{"box", 0}, {"model", "QE12"}, {"port", "1E"}, {"bays", 12}}});
    json missing = raidtest::controller("q2", json::array({raidtest::drive(0, "C0", 1)}), json::array());
    missing["controls"] = {{"nodeMissing", true}};
    installRaid({{"controllers", json::array({licensed, external, missing})}});

    QuorraController* c0 = start();
    ASSERT_NE(c0, nullptr);
    QuorraController* c1 = adapter->getNextData(c0);
    ASSERT_NE(c1, nullptr);
    QuorraController* c2 = adapter->getNextData(c1);
    ASSERT_NE(c2, nullptr);
    // The controller that cannot be opened keeps its place in the order and does not cut the list
    // short; only the call after it gives null.
    EXPECT_EQ(adapter->getNextData(c2), nullptr);

    EXPECT_EQ(c0->getAllLogicalDisks().size(), 2u);
    ASSERT_EQ(c0->getAllLicenseKey().size(), 1u);
    EXPECT_EQ(c0->getAllLicenseKey()[0].getName(), "Advanced Array Pack");
    EXPECT_EQ(c0->getLastLicenseKey().size(), 1u) << "the licences of the first read itself";
    ASSERT_EQ(c1->getAllEnclosures().size(), 1u);
    EXPECT_EQ(c1->getAllEnclosures()[0].getDriveBays(), 12u);
    // at(0) throws on an empty list, so a missing drive fails the test instead of reading out of
    // bounds. The drive on port 1E gets placement 2.
    EXPECT_EQ(c1->getAllPhysicalDisks().at(0).getPlacement(), 2);

    // The instance id and the address come from discovery, not from the node, so they are set
    // although nothing could be read. The address holds the path as ORN::hostPath maps it.
    const QuorraControllerData d2 = c2->getQRData();
    EXPECT_EQ(d2.getInstanceID(), 2);
    EXPECT_EQ(std::string(d2.get_controller_address().get_device_node()),
              ORN::hostPath("/vmfs/devices/char/vmkdriver/q2"));
    std::string model;
    d2.getModel(model);
    EXPECT_EQ(model, "not set");
    // Both counts stay 0, where a successful first read gives 1. This is how a user tells a
    // controller that was never read from one that was read and is empty.
    EXPECT_EQ(c2->getControllerDataCount(), 0u);
    EXPECT_EQ(c2->getDiskVectorCount(), 0u);
    EXPECT_TRUE(c2->getAllPhysicalDisks().empty());
    std::vector<QuorraLogicalDisk> none;
    c2->getLastLogicalDisks(none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(c2->identifyAllPhysicalDisks(10), -1);
}

// A node path from discovery is opened only below the device tree and without "..".
TEST_F(DiscoveryTest, NodePathsOutsideTheDeviceTreeAreRefused) {
    json up = raidtest::controller("q0", json::array({raidtest::drive(0, "A", 1)}), json::array());
    // This path begins with the device tree and leaves it again through "..", so a plain prefix
    // check would let it pass. The other path lies outside from the start.
    up["node"] = "/vmfs/devices/../etc/quorra0";
    json outside = raidtest::controller("q1", json::array({raidtest::drive(0, "B", 1)}), json::array());
    outside["node"] = "/etc/quorra1";
    installRaid({{"controllers", json::array({up, outside})}});
    logcore::Capture capture;
    QuorraController* a = start();
    ASSERT_NE(a, nullptr);
    QuorraController* b = adapter->getNextData(a);
    ASSERT_NE(b, nullptr);
    for (QuorraController* c : {a, b}) {
        EXPECT_EQ(c->getControllerDataCount(), 0u);
        EXPECT_EQ(c->identifyAllPhysicalDisks(10), -1);
        const std::string node = c->getQRData().get_controller_address().get_device_node();
        // Over discovery and the identify call together each node must be refused at least twice;
        // a single check at discovery would not be enough.
        EXPECT_GE(capture.count("refused device node " + node + ": not a path below the device tree"), 2u) << node;
    }
    // No recorded library call may name a controller, which shows that the refusal comes before
    // the library is given the path.
    for (const ctlrcmd::Call& call : ctlrcmd::calls()) EXPECT_TRUE(call.controller.empty()) << call.command;
}

TEST_F(DiscoveryTest, DriverIdentityNamesTheManufacturersFirstWord) {
    // Each pair holds a manufacturer text and the name expected from it. "AB CD" is cut to "AB";
    // in " XY Z" the leading blank is kept and the cut falls at the next one.
    const std::pair<const char*, const char*> vendors[] = {
        {"VTQ", "VTQ Quorra Q408i-e"}, {"AB CD", "AB Quorra Q408i-e"}, {" XY Z", " XY Quorra Q408i-e"}};
    json list = json::array();
    for (const auto& [vendor, name] : vendors) {
        // The list grows at the end of each round, so its size numbers the controllers: nodes q0
        // to q2 and driver keys 7 to 9.
        json c = raidtest::controller("q" + std::to_string(list.size()), json::array(), json::array());
        c["vendor"] = vendor;
        c["driver"] = {{"key", 7 + list.size()}, {"name", "qrdrv"}, {"version", std::string(70, 'v')}};
        list.push_back(c);
    }
    installRaid({{"controllers", list}});
    // The empty body is intended: the loop only makes sure that every controller has been handed
    // out before the drivers are asked for.
    for (QuorraController* c = start(); c; c = adapter->getNextData(c)) {
    }
    // The stale entry shows that the call replaces the vector's content. Appending would give four
    // entries instead of three.
    std::vector<Driverinfo> drivers = {Driverinfo{"old", "", ""}};
    adapter->getDriverInfo(drivers);
    ASSERT_EQ(drivers.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(drivers[i].name, vendors[i].second);
        EXPECT_EQ(drivers[i].driverName, "qrdrv");
        // The 70 characters installed above come back as 63.
        EXPECT_EQ(drivers[i].driverVersion, std::string(63, 'v')) << "bounded to the library's field";
    }
}

// A second discovery replaces the address list: the hand-out starts again at the first.
TEST_F(DiscoveryTest, SecondDiscoveryReplacesTheList) {
    install(raidtest::defaultMachine());
    QuorraController* first = start();
    ASSERT_NE(first, nullptr);
    // Discovery runs again on the same adapter. From here on the test uses only the newly returned
    // pointers.
    QuorraController* again = adapter->getFirstData();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getQRData().getInstanceID(), 0);
    QuorraController* next = adapter->getNextData(again);
    ASSERT_NE(next, nullptr);
    // Two controllers and then the end: had the second discovery appended its addresses, the
    // hand-out would go on here.
    EXPECT_EQ(adapter->getNextData(next), nullptr);
    EXPECT_EQ(ctlrcmd::whitelist().size(), 58u) << "the whitelist is made anew, not doubled";
}

// An adapter (and its monitor) made while the management controller cannot be opened holds the
// PCI sides alone; when it goes, with its threads, another user's controller reference stays.
TEST_F(DiscoveryTest, AnAdapterWhoseControllerFailedLeavesAnotherUsersHandle) {
    json machine = raidtest::defaultMachine();
    machine["bmc"]["present"] = false;
    install(machine);
    // The message is looked for on standard output, so start() has to run between these two calls.
    // It still returns a controller: discovery does not depend on the management controller.
    testing::internal::CaptureStdout();
    EXPECT_NE(start(), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("BMC_open() init failed"), std::string::npos);
    EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 2) << "the adapter's and its monitor's";
    EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 0);

    // The management controller becomes available only after the adapter was built, so the
    // reference taken next is one the adapter never shared.
    hwsim::set("/bmc/present", true);
    {
        const ORN::PhyslocReference other(ORN::PhyslocReference::kControllerSide);
        // An adapter that released a controller side it never got would drop the count from 1 to 0
        // and close the handle under the other user.
        adapter.reset();
        EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 1) << "the other user's reference stays";
        EXPECT_TRUE(ORN::ORNPhysloc::isBMCInit());
        // The other user took the controller side alone, so with the adapter gone no PCI reference
        // is left.
        EXPECT_EQ(ORN::physloc_testing::refcounts().pci, 0);
    }
    EXPECT_EQ(ORN::physloc_testing::refcounts().bmc, 0);
}

}  // namespace
