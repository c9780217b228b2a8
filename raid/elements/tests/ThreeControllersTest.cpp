// Every class of a controller and its volume, drive and port, for the three kinds of controller:
// the keys in order, all scoped to the one array-system name, and each path a distinct one.
#include "RaidElementsTestSupport.h"

#include "elements/ORN_QRArrayController.h"
#include "elements/ORN_QRArrayControllerLocation.h"
#include "elements/ORN_QRArrayControllerPhysicalPackage.h"
#include "elements/ORN_QRArraySystem.h"
#include "elements/ORN_QRArraySystemLocation.h"
#include "elements/ORN_QRDAPort.h"
#include "elements/ORN_QRFirmware.h"
#include "elements/ORN_QRISASPort.h"
#include "elements/ORN_QRISASSCSIProtocolEndpoint.h"
#include "elements/ORN_QRPhysicalPackage.h"
#include "elements/ORN_QRPortController.h"
#include "elements/ORN_QRPrimordialPool.h"
#include "elements/ORN_QRProduct.h"
#include "elements/ORN_QRSCSIProtocolController.h"
#include "elements/ORN_QRSCSIProtocolEndpoint.h"
#include "elements/ORN_QRStorageCapabilities.h"
#include "elements/ORN_QRStorageExtent.h"
#include "elements/ORN_QRStoragePool.h"
#include "elements/ORN_QRStorageRedundancySet.h"
#include "elements/ORN_QRStorageSetting.h"
#include "elements/ORN_QRStorageVolume.h"
#include "elements/ORN_QRTavelDriveCarrierAppFirmware.h"
#include "elements/ORN_QRTavelDriveCarrierBootldrFirmware.h"

#include "adapter/QuorraZCUArray.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace raidelementstest;

// Builds the elements of three controllers and checks the order of their keys, the name they are
// scoped to and that no two share a path. The controllers are one with a serial, one known by its
// PCI slot and one with neither, so the three forms of the array-system name are covered. Volume
// and drive snapshots are stored first, since volume and drive elements are made from them. Paths
// are then compared twice: within the broker call that made them, and after nextCall() has freed
// what that call made.
class ThreeControllersTest : public RaidElementsTest {};

TEST_F(ThreeControllersTest, EveryClassKeysInOrderUnderOneName) {
    std::vector<QuorraController*> read = readSmallMachine();
    ASSERT_EQ(read.size(), 2u);
    QuorraControllerData slotted;
    read[1]->getLastQRData(slotted);
    // The copy keeps the location the adapter read, PCI slot 6, and loses just its serial, so the
    // name has to fall back to PCISLOT-6.
    slotted.setControllerSerialNumber("");
    // The order matters: the index plus one is the controller number used below. The third
    // controller has no serial and no location, so its name is formed from that number, giving
    // EXTERNAL-3.
    std::vector<QuorraController*> controllers = {read[0], bareController(slotted), bareController(controllerData(""))};
    // The consumer stores the drives; the adapter primes no drive snapshot.
    read[0]->setLastAllPhysicalDisks(read[0]->getAllPhysicalDisks());
    // The second and third get a volume and a drive without a serial of their own.
    for (int n = 1; n < 3; ++n) {
        // The serials vol1 and vol2 must differ. A storage setting's InstanceID holds the volume's
        // serial but no controller part, so equal serials would give two settings one path and
        // fail the uniqueness check below.
        controllers[n]->setLastLogicalDisks({volume("vol" + std::to_string(n))});
        // Both controllers get the same blank-serial drive at 2:5. Its elements stay distinct
        // through the controller number in the firmware's InstanceID and the SystemName of the
        // extent.
        controllers[n]->setLastAllPhysicalDisks({disk("   ", 2, 5)});
    }
    const char* names[] = {"QRC2640A71", "PCISLOT-6", "EXTERNAL-3"};
    using Keys = std::vector<std::string>;
    // Declared outside the loop so that paths are compared across the three controllers, not just
    // within one.
    std::set<std::string> paths;
    for (int n = 0; n < 3; ++n) {
        const int number = n + 1;
        QuorraController* c = controllers[n];
        std::vector<QuorraLogicalDisk> volumes;
        c->getLastLogicalDisks(volumes);
        // Stops the test before volumes[0] is read below; for the first controller the volumes
        // come from the adapter and not from this test.
        ASSERT_FALSE(volumes.empty());
        QuorraPhysicalDisk drive = c->getLastAllPhysicalDisks().at(0);
        // The two ids give two capabilities elements of one class: id 1 names those of an array's
        // pool, the empty id those of the primordial pool.
        QuorraZCUArray one, none;
        one.setArrayID("1");
        none.setArrayID("");
        // Owns the elements of one round and frees them at its end, while the controllers they
        // point to live on for the checks after the loop.
        std::vector<std::unique_ptr<ORN::RaidControllerElement>> elements;
        auto add = [&](ORN::RaidControllerElement* e) { elements.emplace_back(e); };
        add(new ORN::ORN_QRArraySystem(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRArrayController(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRPhysicalPackage(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRArrayControllerPhysicalPackage(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRProduct(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRArraySystemLocation(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRArrayControllerLocation(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRPortController(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRDAPort(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRSCSIProtocolEndpoint(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRSCSIProtocolController(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRFirmware(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRStorageVolume(logger, "root/vtq", number, volumes[0], c));
        add(new ORN::ORN_QRStorageSetting(logger, "root/vtq", number, volumes[0], c));
        add(new ORN::ORN_QRStorageRedundancySet(logger, "root/vtq", number, volumes[0], c));
        add(new ORN::ORN_QRStoragePool(logger, "root/vtq", number, one, c));
        add(new ORN::ORN_QRPrimordialPool(logger, "root/vtq", number, c));
        add(new ORN::ORN_QRStorageCapabilities(logger, "root/vtq", number, one, c));
        add(new ORN::ORN_QRStorageCapabilities(logger, "root/vtq", number, none, c));
        add(new ORN::ORN_QRISASPort(logger, "root/vtq", number, c, "1I"));
        add(new ORN::ORN_QRISASSCSIProtocolEndpoint(logger, "root/vtq", number, c, "1I"));
        add(new ORN::ORN_QRTavelDriveCarrierAppFirmware(logger, "root/vtq", number, drive, c));
        add(new ORN::ORN_QRTavelDriveCarrierBootldrFirmware(logger, "root/vtq", number, drive, c));
        add(new ORN::ORN_QRStorageExtent(logger, "root/vtq", number, drive, c));

        // Key order is part of the expectation, and it is not uniform: the volume and the extent
        // put SystemCreationClassName before CreationClassName, the other device classes put it
        // after.
        const std::map<std::string, Keys> order = {
            {"ORN_QRArraySystem", {"CreationClassName", "Name"}},
            {"ORN_QRArrayController", {"CreationClassName", "Name"}},
            {"ORN_QRPhysicalPackage", {"CreationClassName", "Tag"}},
            {"ORN_QRArrayControllerPhysicalPackage", {"CreationClassName", "Tag"}},
            {"ORN_QRProduct", {"IdentifyingNumber", "Name", "Vendor", "Version"}},
            {"ORN_QRArraySystemLocation", {"Name", "PhysicalPosition"}},
            {"ORN_QRArrayControllerLocation", {"Name", "PhysicalPosition"}},
            {"ORN_QRPortController", {"CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"}},
            {"ORN_QRDAPort", {"CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"}},
            {"ORN_QRSCSIProtocolEndpoint", {"CreationClassName", "SystemCreationClassName", "SystemName", "Name"}},
            {"ORN_QRSCSIProtocolController", {"CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"}},
            {"ORN_QRFirmware", {"InstanceID"}},
            {"ORN_QRStorageVolume", {"SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID"}},
            {"ORN_QRStorageSetting", {"InstanceID"}},
            {"ORN_QRStorageRedundancySet", {"InstanceID"}},
            {"ORN_QRStoragePool", {"InstanceID"}},
            {"ORN_QRPrimordialPool", {"InstanceID"}},
            {"ORN_QRStorageCapabilities", {"InstanceID"}},
            {"ORN_QRISASPort", {"CreationClassName", "SystemCreationClassName", "SystemName", "DeviceID"}},
            {"ORN_QRISASSCSIProtocolEndpoint", {"CreationClassName", "SystemCreationClassName", "SystemName", "Name"}},
            {"ORN_QRTavelDriveCarrierAppFirmware", {"InstanceID"}},
            {"ORN_QRTavelDriveCarrierBootldrFirmware", {"InstanceID"}},
            {"ORN_QRStorageExtent", {"SystemCreationClassName", "CreationClassName", "SystemName", "DeviceID"}},
        };
        for (auto& e : elements) {
            const std::string cls = e->getClassName().str();
            const CmpiCpp::CmpiObjectPath p = e->getPath();
            EXPECT_EQ(p.getClassName().str(), cls);
            Keys got;
            for (const auto& [k, v] : keys(p)) got.push_back(k);
            // at() throws for a class without a row, so an element added above without its
            // expected keys fails the test instead of being skipped.
            EXPECT_EQ(got, order.at(cls)) << cls;
            // An element has one of these keys or neither. Classes keyed by InstanceID, for
            // example, are passed over here, and their scoping rests on the uniqueness check.
            for (const char* scoping : {"SystemName", "Tag"}) {
                if (std::find(got.begin(), got.end(), scoping) != got.end()) {
                    EXPECT_EQ(p.getKey(scoping).getString(), names[n]) << cls;
                }
            }
            // Name is compared for these two classes alone, because elsewhere it can hold more: an
            // initiator endpoint's Name is the array-system name, a colon and the port.
            if (cls == "ORN_QRArraySystem" || cls == "ORN_QRArrayController") {
                EXPECT_EQ(p.getKey("Name").getString(), names[n]);
            }
            // insert() reports false for a path that is already in the set, so a collision is
            // caught at the second element and printed with the shared path.
            EXPECT_TRUE(paths.insert(p.str()).second) << "two elements share " << p.str();
            // The result is dropped. The call is made here so that the kept path exists before
            // nextCall() ends the current broker call.
            e->path();
            EXPECT_EQ(e->getControllerNumber(), number);
        }
        // The kept paths outlive the call that built them: the next call's instances use them.
        nextCall();
        // A second loop is needed because the call must end after the last element's path was made
        // and before the first instance is built. No path or instance from the first loop is still
        // held here.
        for (auto& e : elements) {
            CmpiCpp::CmpiInstance i = e->getInstance();
            EXPECT_TRUE(i.getObjectPath() == e->getPath()) << e->getClassName().str();
            EXPECT_EQ(e->pathText(), e->getPath().str());
        }
    }
    // A drive with a blank serial: the serial-less forms.
    QuorraPhysicalDisk blank = controllers[1]->getLastAllPhysicalDisks().at(0);
    // The extent's DeviceID is box:bay without a controller number, which is enough because
    // SystemName is a key beside it. The firmware below has InstanceID as its single key and so
    // carries the number too.
    EXPECT_EQ(ORN::ORN_QRStorageExtent(logger, "root/vtq", 2, blank, controllers[1]).getPath().getKey("DeviceID").getString(),
              "2:5");
    EXPECT_EQ(ORN::ORN_QRTavelDriveCarrierAppFirmware(logger, "root/vtq", 2, blank, controllers[1])
                  .getPath()
                  .getKey("InstanceID")
                  .getString(),
              "VTQ:ORN_QRTavelDriveCarrierAppFirmware-2-2:5");
    QuorraControllerData d;
    controllers[1]->getLastQRData(d);
    // The drive path puts the controller number in front of box and bay: controller 2, box 2, bay
    // 5 gives 2-2:5.
    EXPECT_EQ(ORN::makeDiskDrivePath(d, 2, blank).getKey("DeviceID").getString(), "2-2:5");
}

}  // namespace
