// Damaged, truncated, over-long and missing device lists: records are skipped or cut, never
// overrun, and the rest of the list still reads.
#include "pci/PCIMRI.h"
#include "hwsim/writers/PciLists.h"
#include "PciTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace pcitest;

namespace {

const char* kPciList = "/opt/vte/vte-orn/pcilist.txt";

// The generated listing of one function, as lines.
std::vector<std::string> entryLines(const json& function) {
    json pci = {{"functions", {function}}};
    std::istringstream in(hwsim::pcilists::pciListText(pci));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    // Every line gets its newline back, the last one included; the row that needs an unfinished
    // last line removes that character again.
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Replaces the line that starts with the label ("   Bus: ") by the given text.
std::vector<std::string> replaced(std::vector<std::string> lines, const std::string& label, const std::string& line) {
    // Only the start of a line is compared, and a line is exchanged rather than added or removed,
    // so the number of lines in the entry stays the same. A label that matches nothing leaves the
    // list as it was, without a failure, so labels have to follow the generated text exactly.
    for (std::string& l : lines)
        if (l.rfind(label, 0) == 0) l = line;
    return lines;
}

// The entry that the tests damage. kNext differs from it in bus, vendor, device, name and module,
// so a value carried over from one record to the other is noticed.
const json kNic = fn("0000:02:00.0", 0x14e4, 0x1657, 0x0200, {{"vmkName", "vmnic0"}, {"module", "ntg3"}});
const json kNext = fn("0000:03:00.0", 0x8086, 0xa182, 0x0106, {{"vmkName", "vmhba1"}, {"module", "vmw_ahci"}});

}  // namespace

class PciListInputTest : public ::testing::Test {
protected:
    void SetUp() override { root.install(machine(json::array())); }
    // The list has to be in place before the PCIMRI is made, because the tests inspect its records
    // straight after construction.
    std::unique_ptr<PCIMRI> readList(const std::string& text) {
        root.write(kPciList, text);
        return std::make_unique<PCIMRI>(log);
    }
    ScratchRoot root;
    Logger log{"test"};
};

TEST_F(PciListInputTest, MissingOrEmptyListGivesAnInventoryWithoutRecords) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        if (missing)
            root.remove(kPciList);
        else
            root.write(kPciList, "");
        PCIMRI inv(log);
        EXPECT_TRUE(inv.pciDevices.empty());
        PCIDevice d;
        d.devName = "untouched";
        std::string vendor = "v", product = "p", revision = "r";
        // Marker values: each query must return -1 and leave its outputs alone. The sum checked at
        // the end is 3 * 42 = 126, and the three strings must still join to "vpr".
        int slot = 42, rev = 42, e = 42;
        EXPECT_EQ(inv.getPCIDevice(2, 0, 0, d), -1);
        EXPECT_EQ(inv.getPCIDeviceName(2, 0, 0, vendor, product), -1);
        EXPECT_EQ(inv.getPCIDeviceName(0x14e4, 0x1657, vendor, product), -1);
        EXPECT_EQ(inv.getPCIDeviceName(0x14e4, 0x1657, 0x1d9a, 1, vendor, product), -1);
        EXPECT_EQ(inv.getPCIDeviceRevision(2, 0, 0, revision), -1);
        EXPECT_EQ(inv.getPCIDeviceRevision(2, 0, 0, rev), -1);
        EXPECT_EQ(inv.getPCIDeviceSlotNum(2, 0, 0, slot), -1);
        EXPECT_EQ(inv.getPCIDeviceSlotInfoforTZ(2, 0, 0, e, e, e, e, slot), -1);
        EXPECT_EQ(d.devName, "untouched");
        EXPECT_EQ(vendor + product + revision, "vpr");
        EXPECT_EQ(slot + rev + e, 126);
    }
}

// Mostly a damaged kNic entry followed by an intact kNext. Two records mean the damage stayed
// within a field; one record named vmhba1 means the damaged entry was dropped. The class line
// decides: an entry ending after 14 lines gives no record, while one ending after 17 gives a
// record whose module name is empty. The address row shows the arithmetic of a cut: "0000:02:00.0"
// has 12 characters, so three of the x still fit into 15. In the row with raw bytes, 19 is the 16
// characters of the label plus three bytes.
TEST_F(PciListInputTest, DamagedEntries) {
    std::vector<std::string> nic = entryLines(kNic);
    std::string next = join(entryLines(kNext));
    // Far beyond the limit of 1023 characters per line that the log message in the last test
    // names, so such a line is cut as a line before its field is cut to 127 or 15.
    std::string huge(100000, 'x');
    // clang-format off
    struct Case {
        const char* name;
        std::string list;
        size_t records;                   // records read, the next entry's included
        std::string devName;              // of the first record
        std::string address;              // of the first record
        std::string moduleName = "ntg3";  // of the first record
    } cases[] = {
        {"over-long device name is cut to 127 characters", join(replaced(nic, "   VMkernel Name: ", "   VMkernel Name: " + huge)) + next, 2, std::string(127, 'x'), "0000:02:00.0"},
        {"over-long address text is cut to 15 characters", join(replaced(nic, "   Address: ", "   Address: 0000:02:00.0" + huge)) + next, 2, "vmnic0", "0000:02:00.0xxx"},
        {"over-long module name is cut to 127 characters", join(replaced(nic, "   Module Name: ", "   Module Name: " + huge)) + next, 2, "vmnic0", "0000:02:00.0", std::string(127, 'x')},
        {"an over-long skipped line keeps the positions in step", join(replaced(nic, "   Device Name: ", "   Device Name: " + huge + huge)) + next, 2, "vmnic0", "0000:02:00.0"},
        {"an unreadable class drops the entry only", join(replaced(nic, "   Device Class: ", "   Device Class: zz")) + next, 1, "vmhba1", "0000:03:00.0", "vmw_ahci"},
        {"a class too large for any integer drops the entry only", join(replaced(nic, "   Device Class: ", "   Device Class: 0x1ffffffffffffffffffff")) + next, 1, "vmhba1", "0000:03:00.0", "vmw_ahci"},
        {"an empty device name line reads UNKNOWN", join(replaced(nic, "   VMkernel Name: ", "   VMkernel Name:")) + next, 2, "UNKNOWN", "0000:02:00.0"},
        {"bytes that are no text are read as text", join(replaced(nic, "   Vendor Name: ", std::string("   Vendor Name: \x01\xff\x7f", 19))) + next, 2, "vmnic0", "0000:02:00.0"},
        {"a list cut short inside an entry ends the list", next + join(std::vector<std::string>(nic.begin(), nic.begin() + 14)), 1, "vmhba1", "0000:03:00.0", "vmw_ahci"},
        {"a list cut short after the class keeps the record with what it has", join(std::vector<std::string>(nic.begin(), nic.begin() + 17)), 1, "vmnic0", "0000:02:00.0", ""},
        {"lines without an entry are passed over", "garbage\n\n" + huge + "\n" + next, 1, "vmhba1", "0000:03:00.0", "vmw_ahci"},
        {"a last line without an end of line", next.substr(0, next.size() - 1), 1, "vmhba1", "0000:03:00.0", "vmw_ahci"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto inv = readList(c.list);
        // Has to end the test on a mismatch, since the first record is accessed right after it.
        ASSERT_EQ(inv->pciDevices.size(), c.records);
        const PCIDevice& first = inv->pciDevices[0];
        EXPECT_EQ(first.devName, c.devName);
        EXPECT_EQ(first.busdevfuncStr, c.address);
        EXPECT_EQ(first.moduleName, c.moduleName);
        // The second record comes from the undamaged entry. Its name, bus and vendor are right
        // only if reading resumed at the proper line after the damage.
        if (c.records == 2) {
            EXPECT_EQ(inv->pciDevices[1].devName, "vmhba1");
            EXPECT_EQ(inv->pciDevices[1].busNum, 3);
            EXPECT_EQ(inv->pciDevices[1].vendorID, 0x8086);
        }
    }
}

// The class line stays intact, so the record is kept and each damaged field shows 0. The bus and
// slot numbers do not fit into 64 bits, the revision has a prefix without digits, and the slot
// description has no number. The device id is left undamaged to show that a failed neighbour does
// not disturb it.
TEST_F(PciListInputTest, FieldsThatDoNotMatchTheirPatternKeepNoValue) {
    std::vector<std::string> nic = entryLines(kNic);
    nic = replaced(nic, "   Bus: ", "   Bus: 0xffffffffffffffffffffff");
    nic = replaced(nic, "   Vendor ID: ", "   Vendor ID: 14e4");  // no "0x"
    nic = replaced(nic, "   Revision ID: ", "   Revision ID: 0x");
    nic = replaced(nic, "   Physical Slot: ", "   Physical Slot: -99999999999999999999999");
    nic = replaced(nic, "   Slot Description: ", "   Slot Description: PCIe Slot");
    auto inv = readList(join(nic));
    ASSERT_EQ(inv->pciDevices.size(), 1u);
    const PCIDevice& d = inv->pciDevices[0];
    EXPECT_EQ(d.busNum, 0);
    EXPECT_EQ(d.vendorID, 0);
    EXPECT_EQ(d.deviceID, 0x1657);
    EXPECT_EQ(d.revisionID, 0);
    // The text form follows the number: a revision of 0 reads as two digits.
    EXPECT_EQ(d.revisionString, "00");
    EXPECT_EQ(d.slot, 0);
    EXPECT_EQ(d.slotDescription, 0);
}

TEST_F(PciListInputTest, LongLinesAreLoggedCut) {
    std::vector<std::string> nic = entryLines(kNic);
    // Must exist before readList, because the list is read, and the cut logged, while the PCIMRI
    // is being constructed.
    logcore::Capture capture;
    // This line has 7 + 5000 characters and belongs to no entry, so it triggers the message while
    // the record count stays at 1.
    auto inv = readList("header " + std::string(5000, 'y') + "\n" + join(nic));
    ASSERT_EQ(inv->pciDevices.size(), 1u);
    bool logged = false;
    // Other messages may be captured as well, so one match is enough. Only the beginning is
    // compared, which leaves open how much of the cut line is logged.
    for (const std::string& m : capture.messages())
        logged = logged || m.rfind(" Line longer than 1023 characters cut: header yyy", 0) == 0;
    EXPECT_TRUE(logged);
}
