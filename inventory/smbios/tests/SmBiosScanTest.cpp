// Reading and walking the table: entry point checks, the structure walk and its bounds, getters
// and lifetimes, over tables generated from a small section and then damaged.
#include "TestSupport.h"

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace smbiostest;

namespace {

const json kSection = json::parse(R"({
  "version": "2.7",
  "bios": {"vendor": "Vendor", "version": "V1", "releaseDate": "01/01/2020"},
  "system": {"manufacturer": "Veltron Company", "productName": "ProServ RS260 Gen10", "serialNumber": "SER-1",
             "uuid": "4f52494e-2d56-5443-3236-34304b375100", "sku": "SKU", "family": "ProServ"},
  "chassis": [{"manufacturer": "M", "serialNumber": "CH-1"}, {"manufacturer": "M", "serialNumber": "CH-2"}],
  "systemSlots": [{"designation": "Slot Z", "id": 7}],
  "raw": [{"type": 200, "handle": "0xC8C8", "bytes": "01 02 03", "strings": ["raw"]}]
})");
const std::vector<int> kAllTypes = {0, 1, 3, 3, 9, 200};

// Node offsets of the structures of a well-formed node (entry point first), end-of-table last.
std::vector<size_t> structureOffsets(const Bytes& node) {
    std::vector<size_t> at;
    size_t p = hwsim::smbios::kEntryPointSize;
    while (p + 4 <= node.size()) {
        at.push_back(p);
        if (node[p] == 127) break;
        p += node[p + 1];
        while (node[p] != 0 || node[p + 1] != 0) ++p;
        p += 2;
    }
    return at;
}

class ScanTest : public ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        node = hwsim::smbios::encodeNode(kSection);
        at = structureOffsets(node);
        ASSERT_EQ(at.size(), kAllTypes.size() + 1);
    }
    Bytes node;
    std::vector<size_t> at;
    Logger log{"test"};
};

struct Case {
    const char* name;
    std::function<void(Bytes& node, const std::vector<size_t>& at)> damage;
    int rc;
    std::vector<int> types;
    const char* logLine;  // a line the scan must log, or null
    bool writeNode = true;
};

unsigned tableLengthTo(size_t nodeOffset) { return static_cast<unsigned>(nodeOffset - hwsim::smbios::kEntryPointSize); }

const std::vector<Case> kCases = {
    {"intact table", [](Bytes&, auto&) {}, 0, kAllTypes, "dmi end of table found"},
    {"node missing", [](Bytes&, auto&) {}, 1, {}, "_getSMBiosMemory() failed!", false},
    {"node empty", [](Bytes& n, auto&) { n.clear(); }, 1, {}, "_getSMBiosMemory() failed!"},
    {"no anchor", [](Bytes& n, auto&) { n[0] = 'X'; }, 4, {}, "SmBios anchor string not found!"},
    {"anchor off the four-byte grid", [](Bytes& n, auto&) { n.insert(n.begin(), 2, 0); }, 4, {},
     "SmBios anchor string not found!"},
    {"entry point cut short", [](Bytes& n, auto&) { n.resize(24); }, 4, {}, "SmBios anchor string not found!"},
    {"first checksum wrong", [](Bytes& n, auto&) { n[4]++; }, 5, {}, "Smbios checksum compute fail!"},
    {"intermediate anchor wrong",
     [](Bytes& n, auto&) {
         n[17] = 'X';
         fixChecksums(n);
     },
     5, {}, "Smbios checksum compute fail!"},
    {"intermediate checksum wrong",
     [](Bytes& n, auto&) {
         n[21]++;
         n[4]--;
     },
     5, {}, "Smbios checksum compute fail!"},
    // The announced length reaches past the 31 bytes present; the zero-filled rest of the read
    // buffer would make the sum pass.
    {"entry point length past the bytes read",
     [](Bytes& n, auto&) {
         n.resize(31);
         n[5] = 0x40;
         fixChecksums(n);
     },
     5, {}, "Smbios checksum compute fail!"},
    {"entry point length zero", [](Bytes& n, auto&) { n[5] = 0; }, 5, {}, "Smbios checksum compute fail!"},
    {"structure of length 3", [](Bytes& n, auto& a) { n[a[2] + 1] = 3; }, 3, {0, 1}, "error bad len in dmiElement"},
    {"end of table before the last structures", [](Bytes& n, auto& a) { n[a[3]] = 127; }, 0, {0, 1, 3},
     "dmi end of table found"},
    {"count below the structures",
     [](Bytes& n, auto&) {
         put16(n, 28, 2);
         fixChecksums(n);
     },
     0, {0, 1}, nullptr},
    {"count zero",
     [](Bytes& n, auto&) {
         put16(n, 28, 0);
         fixChecksums(n);
     },
     0, {}, nullptr},
    {"count zero and no table",
     [](Bytes& n, auto&) {
         n.resize(31);
         put16(n, 28, 0);
         fixChecksums(n);
     },
     0, {}, nullptr},
    {"count above the structures",
     [](Bytes& n, auto&) {
         put16(n, 28, 500);
         fixChecksums(n);
     },
     0, kAllTypes, "dmi end of table found"},
    {"table announced but absent", [](Bytes& n, auto&) { n.resize(31); }, 1, {}, "_getSMBiosMemory() failed!"},
    {"table length beyond the node",
     [](Bytes& n, auto&) {
         put16(n, 22, 0xFFFF);
         fixChecksums(n);
     },
     0, kAllTypes, "dmi end of table found"},
    {"table length ends inside a formatted area",
     [](Bytes& n, auto& a) {
         put16(n, 22, tableLengthTo(a[2]) + 6);
         fixChecksums(n);
     },
     0, {0, 1}, "DMI handle 0x0300 runs past the end of the table, skipped"},
    {"table length ends inside a string set",
     [](Bytes& n, auto& a) {
         put16(n, 22, tableLengthTo(a[2]) + n[a[2] + 1] + 1);
         fixChecksums(n);
     },
     0, {0, 1, 3}, "DMI handle 0x0300: string set runs past the end of the table"},
    {"table length ends before a header", [](Bytes& n, auto& a) {
         put16(n, 22, tableLengthTo(a[2]) + 3);
         fixChecksums(n);
     },
     0, {0, 1}, nullptr},
    {"node ends inside a formatted area", [](Bytes& n, auto& a) { n.resize(a[4] + 5); }, 0, {0, 1, 3, 3},
     "DMI handle 0x0900 runs past the end of the table, skipped"},
    {"node ends inside a string set", [](Bytes& n, auto& a) { n.resize(a[4] + n[a[4] + 1] + 3); }, 0,
     {0, 1, 3, 3, 9}, "DMI handle 0x0900: string set runs past the end of the table"},
    {"node larger than the read buffer", [](Bytes& n, auto&) { n.resize(n.size() + 100000, 0xFF); }, 0, kAllTypes,
     "dmi end of table found"},
    {"string set without any zero up to a huge table end",
     [](Bytes& n, auto& a) {
         n.resize(a[5] + n[a[5] + 1]);
         n.resize(70000, 'A');
         put16(n, 22, 0xFFFF);
         fixChecksums(n);
     },
     0, kAllTypes, "DMI handle 0xc8c8: string set runs past the end of the table"},
};

TEST_F(ScanTest, DamagedTablesGiveTheirResultAndKeepOnlyWholeRecords) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = node;
        c.damage(damaged, at);
        std::filesystem::remove(nodePath());
        if (c.writeNode) writeNode(damaged);

        logcore::Capture capture;
        Probe s(log);
        EXPECT_EQ(s.scan(), c.rc);
        EXPECT_EQ(s.recordTypes(), c.types);
        if (c.logLine) {
            EXPECT_TRUE(capture.contains(c.logLine)) << c.logLine;
        }
        // Every getter and the dump stay inside the records, whatever the scan found.
        testing::internal::CaptureStdout();
        s.print();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.getDmiSystem() != nullptr, std::count(c.types.begin(), c.types.end(), 1) > 0);
    }
}

TEST_F(ScanTest, EntryPointFieldsAreTakenAfterTheChecks) {
    writeNode(node);
    logcore::Capture capture;
    Probe s(log);
    EXPECT_FALSE(s.found);
    ASSERT_EQ(s.scan(), 0);
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.major, 2);
    EXPECT_EQ(s.minor, 7);
    EXPECT_EQ(s.structureCount, kAllTypes.size() + 1);
    EXPECT_TRUE(capture.contains("Smbios checksum pass"));
    EXPECT_TRUE(capture.contains("SmBios Anchor string found at offset: 0 _SM_"));
    EXPECT_TRUE(capture.contains("DMI handle 0x0100 is System"));
    EXPECT_TRUE(capture.contains("DMI handle 0xc8c8 is Unknown"));
}

TEST_F(ScanTest, AStringSetCutByTheTableEndReadsUpToTheEnd) {
    // Node ends three bytes into the slot's designation "Slot Z".
    node.resize(at[4] + node[at[4] + 1] + 3);
    writeNode(node);
    Probe s(log);
    ASSERT_EQ(s.scan(), 0);
    std::vector<DmiSystemSlot*> slots;
    s.getSystemSlots(slots);
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->designation, "Slo");
    EXPECT_EQ(slots[0]->id, 7);
}

TEST_F(ScanTest, SingleGettersGiveTheLastRecordAndListGettersAllInOrder) {
    writeNode(node);
    Probe s(log);
    ASSERT_EQ(s.scan(), 0);
    ASSERT_NE(s.getDmiChassis(), nullptr);
    EXPECT_EQ(s.getDmiChassis()->serialNumber, "CH-2");
    std::vector<DmiChassis*> chassis(3, nullptr);  // a list getter clears what it is given
    s.getChassisArray(chassis);
    ASSERT_EQ(chassis.size(), 2u);
    EXPECT_EQ(chassis[0]->serialNumber, "CH-1");
    EXPECT_EQ(chassis[1], s.getDmiChassis());
}

TEST_F(ScanTest, AbsentTypesGiveNullAndEmptyLists) {
    writeNode(node);
    Probe s(log);
    ASSERT_EQ(s.scan(), 0);
    EXPECT_EQ(s.getDmiBaseBoard(), nullptr);
    EXPECT_EQ(s.getDmiOemStrings(), nullptr);
    EXPECT_EQ(s.getVTQServerSystemId(), nullptr);
    EXPECT_EQ(s.getVTVirtualID(), nullptr);
    std::vector<DmiVTQDIMMLocation*> dimms(1, nullptr);
    s.getVTQDIMMLocations(dimms);
    EXPECT_TRUE(dimms.empty());
}

TEST_F(ScanTest, EachScanReplacesTheRecordsAndAFailedOneLeavesNone) {
    writeNode(node);
    Probe s(log);
    ASSERT_EQ(s.scan(), 0);
    json changed = kSection;
    changed["system"]["serialNumber"] = "SER-2";
    writeNode(hwsim::smbios::encodeNode(changed));
    ASSERT_EQ(s.scan(), 0);
    EXPECT_EQ(s.recordCount(), kAllTypes.size());
    EXPECT_EQ(s.getDmiSystem()->serialNumber, "SER-2");

    Bytes bad = node;
    bad[4]++;
    writeNode(bad);
    EXPECT_EQ(s.scan(), 5);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.recordCount(), 0u);
    EXPECT_EQ(s.getDmiSystem(), nullptr);
}

TEST_F(ScanTest, PrintShowsTheHeaderAndEveryRecord) {
    Probe s(log);
    testing::internal::CaptureStdout();
    s.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "SMBIOS not found!\n");

    writeNode(node);
    ASSERT_EQ(s.scan(), 0);
    testing::internal::CaptureStdout();
    s.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("SMBIOS 2.7 present\n7 structures found\n====================\n\n", 0), 0u) << out;
    EXPECT_NE(out.find("Unknown (type: 200)\n"
                       "   Handle                     : 0xC8C8\n"
                       "   Length                     : 7\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("System (type: 1)\n"), std::string::npos);
}

TEST_F(ScanTest, LogsUnderItsOwnSource) {
    writeNode(node);
    logcore::Capture capture;
    {
        Logger parent("Caller");
        SmBios s(parent);
        s.scan();
    }
    auto mine = capture.messagesFrom("Caller:SmBiosMRI");
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.front(), "cxtor()");
    EXPECT_EQ(mine.back(), "dxtor()");
}

TEST_F(ScanTest, ChecksumIsTheByteSum) {
    Probe s(log);
    const unsigned char bytes[] = {0x10, 0xF0, 0x01, 0xFF};
    EXPECT_EQ(s._checksum(bytes, 2), 0);
    EXPECT_EQ(s._checksum(bytes, 4), 0);
    EXPECT_EQ(s._checksum(bytes, 3), 1);
    EXPECT_EQ(s._checksum(bytes, 0), 0);
}

}  // namespace
