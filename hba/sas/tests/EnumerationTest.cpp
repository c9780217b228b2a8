// Counting and enumerating the HBAs: the "/proc/mpt" HBAs first, then the further ones up to the
// PCI count; the probe goes to the IOC being opened; the handle table follows the handles.
#include "SasTestSupport.h"

#include <map>
#include <set>

using namespace sastest;

namespace {

class EnumerationTest : public SasTest {
protected:
    // An HBA on a node and IOC number, told apart by its serial number.
    static json hbaAt(int node, int ioc, const json& extra = json::object()) {
        return hba({}, merged({{"node", node}, {"ioc", ioc}, {"serial", "N" + std::to_string(node) + "I" + std::to_string(ioc)}},
                              extra));
    }
    static json functions(int n) {
        json f = json::array();
        for (int i = 0; i < n; ++i) {
            char a[32];
            snprintf(a, sizeof a, "0000:%02x:00.0", 0x50 + i);
            f.push_back(pciFunction(a));
        }
        return f;
    }
    // Index -> serial of the listed HBAs, after a pass read their configuration.
    std::map<uint32_t, std::string> listed() {
        UpdateSasData(&root);
        std::map<uint32_t, std::string> out;
        for (SasHba* h : walk(root.hbaList)) out[+h->hbaIndex] = h->serialNumber;
        return out;
    }
    // The (node, IOC) of every configuration request in the journal.
    static std::vector<std::pair<int, uint32_t>> probes() {
        std::vector<std::pair<int, uint32_t>> out;
        for (const csmisim::Request& r : csmisim::journal())
            if (r.kind == csmisim::Request::Ioctl && r.code == CSMI_CC_GET_CNTLR_CONFIG) out.push_back({r.node, r.ioc});
        return out;
    }
};

TEST_F(EnumerationTest, WithoutProcMptTheHbasAreIocsOfTheSecondNode) {
    install(machine({{"hbas", {hbaAt(1, 0), hbaAt(1, 1)}}}, functions(2)));
    csmisim::startJournal();
    EXPECT_EQ(CreateSasLists(&root), 0);
    EXPECT_EQ(probes(), (std::vector<std::pair<int, uint32_t>>{{1, 0}, {1, 1}}));
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N1I0"}, {1, "N1I1"}}));
    EXPECT_EQ(root.settings[0], 9) << "the setting bytes are defaulted";
}

TEST_F(EnumerationTest, ProcMptEntriesComeFirstInNameOrder) {
    install(machine({{"procMpt", {"ioc1", "ioc0", "other"}}, {"hbas", {hbaAt(0, 0), hbaAt(0, 1), hbaAt(1, 0)}}}, functions(3)));
    EXPECT_EQ(CreateSasLists(&root), 0);
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N0I0"}, {1, "N0I1"}, {2, "N1I0"}}));
}

TEST_F(EnumerationTest, AnHbaFailingItsProbeIsSkippedAndItsIndexNotReused) {
    install(machine({{"hbas", {hbaAt(1, 0), hbaAt(1, 1, {{"probeFails", true}}), hbaAt(1, 2)}}}, functions(3)));
    EXPECT_EQ(CreateSasLists(&root), 0);
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N1I0"}, {2, "N1I2"}}));
}

// An IOC that is not there is not found through the number of the request before it, and a
// last position that fails to open makes the create report it.
TEST_F(EnumerationTest, TheProbeCarriesTheIocBeingProbed) {
    install(machine({{"hbas", {hbaAt(1, 0)}}}, functions(2)));
    csmisim::startJournal();
    EXPECT_EQ(CreateSasLists(&root), -1);
    EXPECT_EQ(probes(), (std::vector<std::pair<int, uint32_t>>{{1, 0}, {1, 1}}));
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N1I0"}}));
}

TEST_F(EnumerationTest, TenRescansStillReachTheRightIoc) {
    install(machine({{"hbas", {hbaAt(1, 0), hbaAt(1, 1), hbaAt(1, 2)}}}, functions(3)));
    ASSERT_EQ(CreateSasLists(&root), 0);
    std::map<SasHba*, int> firstHandles;
    for (SasHba* h : walk(root.hbaList)) firstHandles[h] = h->handle->fd;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(CreateSasLists(&root), 0) << "rescan " << i;
    EXPECT_EQ(mapper_array_cnt, 3) << "closed duplicates leave the table";
    EXPECT_EQ(csmisim::counters().openDescriptors, 3);
    csmisim::startJournal();
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N1I0"}, {1, "N1I1"}, {2, "N1I2"}}));
    std::map<int, uint32_t> iocOfFd;
    for (SasHba* h : walk(root.hbaList)) {
        EXPECT_EQ(firstHandles[h], h->handle->fd) << "each record keeps its first handle";
        iocOfFd[h->handle->fd] = +h->hbaIndex;
    }
    size_t requests = 0;
    for (const csmisim::Request& r : csmisim::journal())
        if (r.kind == csmisim::Request::Ioctl && r.node == 1) {
            ++requests;
            EXPECT_EQ(r.ioc, iocOfFd.at(r.fd)) << "request 0x" << std::hex << r.code;
        }
    EXPECT_GT(requests, 9u);
    EXPECT_EQ(iocNum.ioc, 2u) << "iocNum mirrors the last request's number";
}

// A full handle table refuses the open instead of sending with another HBA's number.
TEST_F(EnumerationTest, AFullHandleTableFailsTheOpen) {
    json hbas = json::array();
    for (int i = 0; i < 11; ++i) hbas.push_back(hbaAt(1, i));
    install(machine({{"hbas", hbas}}, functions(11)));
    EXPECT_EQ(CreateSasLists(&root), -1);
    EXPECT_EQ(walk(root.hbaList).size(), 10u);
    EXPECT_EQ(mapper_array_cnt, 10);
    EXPECT_EQ(csmisim::counters().openDescriptors, 10);
}

// The count is taken at the start of each enumeration: an HBA whose driver was not counted at
// first is found by the next create.
TEST_F(EnumerationTest, TheCountIsTakenAtEachEnumeration) {
    install(machine({{"hbas", {hbaAt(1, 0)}}}, json::array()));
    EXPECT_EQ(CreateSasLists(&root), 0);
    EXPECT_EQ(root.hbaList, nullptr);
    set("/pci/functions", functions(1));
    EXPECT_EQ(CreateSasLists(&root), 0);
    EXPECT_EQ(listed(), (std::map<uint32_t, std::string>{{0, "N1I0"}}));
}

TEST_F(EnumerationTest, ScsiAndSasFunctionsAreCountedOthersNot) {
    install(machine({}, json::array({pciFunction("0000:50:00.0", "0x0107"), pciFunction("0000:51:00.0", "0x0100"),
                                     pciFunction("0000:52:00.0", "0x0104"), pciFunction("0000:53:00.0", "0x0106"),
                                     pciFunction("0000:54:00.0", "0x0207")})));
    EXPECT_EQ(GetSasHostCount(), 2);
}

}  // namespace
