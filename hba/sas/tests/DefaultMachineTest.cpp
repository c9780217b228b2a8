// The built-in server's SAS HBA (slot 3): its enclosure, RAID sets, SSDs, tape and carriers as
// one create and two passes give them.
#include "SasTestSupport.h"

using namespace sastest;

namespace {

class DefaultMachineTest : public SasTest {};

TEST_F(DefaultMachineTest, TheBuiltInServersHba) {
    install(defaultMachine());
    SasHba* h = createAndUpdate();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(UpdateSasData(&root), 0);
    ASSERT_EQ(walk(root.hbaList).size(), 1u);
    EXPECT_EQ(h->hbaType, 9);
    EXPECT_EQ(h->pciSlot, 3);
    EXPECT_STREQ(h->location, "Slot 3");
    EXPECT_EQ(h->pciBus, 0x5c);
    EXPECT_STREQ(h->firmwareVersion, "16.0.11.0");
    EXPECT_STREQ(h->driverName, "lsi_msgpt3");
    EXPECT_EQ(h->controllerCondition, 2);

    std::vector<SasLogicalDrive*> lds = walk(h->logDrvList);
    ASSERT_EQ(lds.size(), 2u);
    EXPECT_EQ(lds[0]->raidLevel, 3);
    EXPECT_STREQ(lds[0]->osDevice, "/dev/sg0");
    EXPECT_EQ(lds[1]->raidLevel, 5);
    EXPECT_EQ(+lds[1]->dataDrives.count, 4u);
    EXPECT_EQ(+lds[1]->spareDrives.count, 1u);
    EXPECT_STREQ(lds[1]->osDevice, "/dev/sg1");

    ASSERT_EQ(walk(h->boxList).size(), 1u);
    EXPECT_STREQ(h->boxList->name, "Port 1I Box 1");
    EXPECT_EQ(h->boxList->bayCount, 12);
    EXPECT_EQ(h->boxList->condition, 2);

    std::vector<SasPhysicalDrive*> drives = walk(h->phyDrvList);
    EXPECT_EQ(drives.size(), 11u);
    SasPhysicalDrive* predicting = driveBySerial(h, "WBN08L4K");
    ASSERT_NE(predicting, nullptr);
    EXPECT_EQ(predicting->status, 3);
    EXPECT_STREQ(predicting->location, "Port 1I Box 1 Bay 8");
    EXPECT_STREQ(predicting->osDevice, "/dev/sg2");
    SasPhysicalDrive* worn = driveBySerial(h, "PHYG9120027X960C");
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->ssdState, 3);
    EXPECT_EQ(worn->ssdWear, 4);
    EXPECT_EQ(+worn->remainingHours, 725u);
    SasPhysicalDrive* fresh = driveBySerial(h, "PHYG9120019N960C");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->ssdWear, 2);
    SasPhysicalDrive* direct = driveBySerial(h, "WBN11L4K");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->carrierAuth, 4);
    EXPECT_EQ(direct->carrierValueB, 0x51);
    EXPECT_STREQ(direct->location, "Port 2E Bay 1");
    EXPECT_EQ(direct->speed, 4);
    EXPECT_EQ(driveBySerial(h, "WBN07L4K")->role, 3);
    EXPECT_EQ(driveBySerial(h, "WBN01L4K")->role, 2);

    ASSERT_NE(h->tapeDrvList, nullptr);
    EXPECT_STREQ(h->tapeDrvList->model, "VT LTO-8 HH SAS");
    EXPECT_EQ(walk(h->expanderList).size(), 1u);
    EXPECT_EQ(h->condition, 3) << "the drive predicting failure";
    EXPECT_EQ(root.condition, 3);
}

}  // namespace
