// The list operations and helpers on records of the test's own.
#include "sas/SasAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes the memory from the library's own allocator because the list functions under test free
// these records themselves; memory from new would not match that release. A function that returns
// a value cannot use ASSERT, so a failed allocation is reported and the caller goes on with
// whatever pointer was left.
template <class T>
T* record() {
    void* m = nullptr;
    EXPECT_EQ(SasGetMemory(sizeof(T), &m), 0);
    return static_cast<T*>(m);
}

// Only the last of the eight address bytes is set, enough to tell the test's drives apart.
// Interface 2 stands for SAS and 3 for SATA in these tests.
SasPhysicalDrive* drive(uint32_t number, const char* serial, uint8_t lastAddressByte, uint8_t interface = 2) {
    auto* d = record<SasPhysicalDrive>();
    d->deviceNumber = number;
    std::strcpy(d->serialNumber, serial);
    d->sasAddress[7] = lastAddressByte;
    d->interfaceType = interface;
    return d;
}

TEST(SasLists, OrderedInsertionPutsTheNewerOfEqualKeysFirst) {
    SasPhysicalDrive* a = drive(5, "A", 1);
    SasPhysicalDrive* b = drive(5, "B", 2);
    SasPhysicalDrive* c = drive(2, "C", 3);
    // Keys 5, 5 and 2 give the order c, b, a. The insertion returns the head, which has to be
    // taken over each time because the new record may have become the first.
    SasPhysicalDrive* head = InsertPhyDrv(InsertPhyDrv(InsertPhyDrv(nullptr, a), b), c);
    EXPECT_EQ(head, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, a);
    // Removal unlinks the record and hands it back without freeing it. From here the caller owns
    // b, which is why it gets its own SasFreeMemory at the end.
    EXPECT_EQ(RemovePhyDrv(&head, b), b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(RemovePhyDrv(&head, b), nullptr);
    EXPECT_EQ(c->next, a);
    FreePhysDrvList(head);
    SasFreeMemory(b);
}

TEST(SasLists, DrivesByName) {
    const uint8_t address[8] = {0, 0, 0, 0, 0, 0, 0, 9};
    SasPhysicalDrive* sata = drive(1, "SERIAL0001", 9, 3);
    SasPhysicalDrive* sas = drive(2, "OTHER", 9);
    SasPhysicalDrive* head = InsertPhyDrv(InsertPhyDrv(nullptr, sata), sas);
    EXPECT_EQ(FindPhyDrvByName(head, address, " serial 0001 ", 13), sata) << "a SATA drive by its serial, blanks squeezed";
    // Both drives carry this address and the SATA one comes first in the list, yet the SAS one is
    // returned: the address counts for SAS drives alone.
    EXPECT_EQ(FindPhyDrvByName(head, address, "nothing", 7), sas) << "a SAS drive by its address";
    const uint8_t none[8] = {};
    EXPECT_EQ(FindPhyDrvByName(head, none, "other", 5), sas);
    EXPECT_EQ(FindPhyDrvByName(head, none, "nobody", 6), nullptr);
    const SasPosition zero{0, 0}, five{1, 5};
    sas->position = five;
    EXPECT_EQ(FindPhyDrvByPosition(head, &zero), nullptr) << "a null position finds nothing";
    EXPECT_EQ(FindPhyDrvByPosition(head, &five), sas);
    FreePhysDrvList(head);
}

TEST(SasLists, NumberListsAndTexts) {
    SasDriveNumberList list{};
    for (uint32_t v : {7u, 3u, 9u, 3u}) EXPECT_EQ(InsertItemInList(&list, 16, v), 0);
    EXPECT_EQ(list.count, 4u);
    EXPECT_EQ(std::vector<uint32_t>(list.numbers, list.numbers + 4), (std::vector<uint32_t>{3, 3, 7, 9}));
    for (uint32_t v = 100; list.count < 16; ++v) InsertItemInList(&list, 16, v);
    SasDriveNumberList before = list;
    // The value 1 would sort to the front, so an insertion that shifted the numbers before
    // checking for room would show in the byte comparison below.
    EXPECT_EQ(InsertItemInList(&list, 16, 1), -1);
    EXPECT_EQ(std::memcmp(&list, &before, sizeof list), 0) << "a 17th number leaves the list as it was";

    char out[8];
    // Blanks inside the text go too, not just the leading ones.
    EXPECT_STREQ(RemoveLeadingBlanks(out, sizeof out, " AB C ", 6), "ABC");
    // Eight bytes hold seven characters and the terminator, so the rest is cut off.
    EXPECT_STREQ(RemoveLeadingBlanks(out, sizeof out, "ABCDEFGHIJ", 10), "ABCDEFG");
    char trailing[] = "XY  ";
    EXPECT_STREQ(RemoveTrailingBlanks(trailing), "XY");
    const uint8_t bytes[3] = {0x0A, 0xBC, 0x01};
    char hex[7];
    EXPECT_STREQ(HexArrayToString(hex, bytes, 3), "0ABC01");
    EXPECT_EQ(ReorderDword(0x11223344u), 0x44332211u);
    // Each half is byte-swapped and the first argument becomes the high half: 0x04030201 turns
    // into 0x01020304, 0x08070605 into 0x05060708.
    EXPECT_EQ(ReorderUlongLong(0x04030201u, 0x08070605u), 0x0102030405060708ull);
}

TEST(SasLists, ExpandersBoxesAndPortNames) {
    SasExpander* head = nullptr;
    SasExpander* a = record<SasExpander>();
    SasExpander* b = record<SasExpander>();
    a->sasAddress[0] = b->sasAddress[0] = 0x50;
    InsertExpander(&head, a);
    // The return value is the record that stays on the list. After a duplicate, b must not be
    // touched again.
    EXPECT_EQ(InsertExpander(&head, b), a) << "the same address: the new record is freed";
    EXPECT_EQ(a->next, nullptr);
    FreeExpanderList(head);

    SasBox* boxes = nullptr;
    for (int i = 0; i < 2; ++i) {
        SasBox* box = record<SasBox>();
        std::memcpy(box->portId, "1I", 2);
        box->boxNumber = static_cast<uint8_t>(i + 1);
        box->boxOnPort = static_cast<uint8_t>(i + 1);
        boxes = InsertBox(boxes, box);
    }
    EXPECT_EQ(FindNextBoxNumber(boxes, "1i"), 3) << "port names compare ignoring case";
    EXPECT_EQ(FindNextBoxNumber(boxes, "2E"), 1);
    // 0x102 masked to its low 8 bits is 2, the second box.
    EXPECT_EQ(FindBoxByIndex(boxes, 0x102), boxes->next) << "the low 8 bits";
    FreeBoxList(boxes);

    char port[4];
    struct Case {
        uint8_t type, phy;
        const char* name;
    } cases[] = {{3, 0, "2I"}, {3, 5, "1I"}, {4, 4, "??"}, {5, 7, "1E"}, {7, 1, "1E"}, {8, 4, "1E"}, {2, 0, "??"}, {9, 0, "??"}};
    for (const Case& c : cases) EXPECT_STREQ(GetPortId(c.type, c.phy, port), c.name) << int(c.type) << "/" << int(c.phy);
    EXPECT_EQ(CheckTBMSupported("VTSA-2060 G2 SAS"), 1);
    EXPECT_EQ(CheckTBMSupported("VTSA-2060 G3"), 1) << "the first three compare over 9 characters";
    // Differs at the eighth character, inside the nine that are compared.
    EXPECT_EQ(CheckTBMSupported("VTSA-2080"), 0);
    // The pairs probe both sides of a limit that depends on the type: phy 3 against 4 for type 5,
    // and 4 against 8 for type 13.
    EXPECT_EQ(IsInternalPort(5, 3), 1);
    EXPECT_EQ(IsInternalPort(5, 4), 0);
    EXPECT_EQ(IsInternalPort(13, 4), 1);
    EXPECT_EQ(IsInternalPort(13, 8), 0);
    EXPECT_EQ(IsInternalPort(10, 0), 0);
}

}  // namespace
