// The simulated SAS drivers through the node seam: which nodes open, what the listing holds, the
// driver's own ioctls, failure injection, and the counters and journal tests read.
#include "csmi/CsmiControl.h"
#include "csmi/CsmiLayouts.h"
#include "csmi/SasNodes.h"

#include "hostpath/HostPath.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <fcntl.h>
#include <scsi/sg.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

class CsmiSimTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        csmisim::resetCounters();
        hwsim::installJson({{"sas",
                             {{"procMpt", {"ioc0", "other"}},
                              {"hbas",
                               {{{"node", 0}, {"ioc", 0}, {"boardId", 7}, {"scsiHost", 9}, {"serial", "A"}},
                                {{"node", 1}, {"ioc", 3}, {"probeFails", true}, {"fail", {{"0xCC770014", 5}, {"hostNumber", 6}}}}}},
                              {"sg", {{{"host", 9}, {"channel", 1}, {"id", 2}, {"lun", 3}, {"type", 1}}}}}}});
    }
    void TearDown() override {
        EXPECT_EQ(csmisim::counters().openDescriptors, 0);
        ScratchRootTest::TearDown();
    }
    static int open(const std::string& fixed) { return sasnode_open(ORN::hostPath(fixed).c_str(), O_RDONLY); }
    template <class B>
    static int request(int fd, uint32_t code, B& buffer, uint32_t ioc) {
        std::memset(&buffer, 0, sizeof buffer);
        buffer.IoctlHeader.IOControllerNumber = ioc;
        buffer.IoctlHeader.Length = sizeof buffer - sizeof(IOCTL_HEADER);
        return sasnode_ioctl(fd, code, &buffer);
    }
};

TEST_F(CsmiSimTest, NodesThatExist) {
    int a = open("/dev/mptctl_sas"), b = open("/dev/mpt2ctl"), sg = open("/dev/sg0");
    EXPECT_GE(a, 0);
    EXPECT_GE(b, 0);
    EXPECT_GE(sg, 0);
    for (const char* missing : {"/dev/sg1", "/dev/sg", "/dev/sg00x", "/dev/mptctl"}) {
        errno = 0;
        EXPECT_EQ(open(missing), -1) << missing;
        EXPECT_EQ(errno, ENOENT) << missing;
    }
    EXPECT_EQ(sasnode_open("/dev/mpt2ctl", O_RDONLY), -1) << "only below the host root";
    EXPECT_EQ(csmisim::counters().openDescriptors, 3);
    for (int fd : {a, b, sg}) EXPECT_EQ(sasnode_close(fd), 0);
    EXPECT_EQ(sasnode_close(a), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(CsmiSimTest, ProcMptListing) {
    sasnode_dir* dir = sasnode_opendir(ORN::hostPath("/proc/mpt").c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> names;
    while (struct dirent* e = sasnode_readdir(dir)) names.push_back(e->d_name);
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "ioc0", "other"}));
    EXPECT_EQ(sasnode_closedir(dir), 0);
    hwsim::erase("/sas/procMpt");
    EXPECT_EQ(sasnode_opendir(ORN::hostPath("/proc/mpt").c_str()), nullptr);
}

TEST_F(CsmiSimTest, ControllerRequestsGoToTheIocInTheHeader) {
    int a = open("/dev/mptctl_sas"), b = open("/dev/mpt2ctl");
    csmisim::startJournal(true);
    CSMI_SAS_CNTLR_CONFIG_BUFFER config;
    EXPECT_EQ(request(a, CSMI_CC_GET_CNTLR_CONFIG, config, 0), 0);
    EXPECT_EQ(config.IoctlHeader.ReturnCode, 0u);
    EXPECT_EQ(config.Configuration.uBoardID, 7u);
    EXPECT_EQ(request(a, CSMI_CC_GET_CNTLR_CONFIG, config, 1), -1) << "no IOC 1 on that node";
    EXPECT_EQ(errno, ENODEV);
    EXPECT_EQ(request(b, CSMI_CC_GET_CNTLR_CONFIG, config, 3), 0);
    EXPECT_EQ(config.IoctlHeader.ReturnCode, 1u) << "the probe-fails switch";
    CSMI_SAS_PHY_INFO_BUFFER phys;
    EXPECT_EQ(request(b, CSMI_CC_GET_PHY_INFO, phys, 3), -1);
    EXPECT_EQ(errno, 5) << "injected errno";
    uint8_t host[CSMI_HOST_NUMBER_ARG_SIZE] = {};
    EXPECT_EQ(sasnode_ioctl(a, CSMI_HOST_NUMBER_IOCTL, host), 0);
    uint16_t number;
    std::memcpy(&number, host + CSMI_HOST_NUMBER_OFFSET, 2);
    EXPECT_EQ(number, 9);
    host[0] = 3;
    EXPECT_EQ(sasnode_ioctl(b, CSMI_HOST_NUMBER_IOCTL, host), -1);
    EXPECT_EQ(errno, 6);
    std::vector<csmisim::Request> j = csmisim::journal();
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[0].node, 0);
    EXPECT_EQ(j[1].ioc, 1u);
    EXPECT_EQ(j[2].node, 1);
    EXPECT_EQ(j[0].size, sizeof config);
    ASSERT_EQ(j[0].buffer.size(), sizeof config);
    EXPECT_EQ(j[0].buffer[8], 0) << "the buffer as sent, before the driver wrote its return code";
    csmisim::stopJournal();
    sasnode_close(a);
    sasnode_close(b);
}

TEST_F(CsmiSimTest, ScsiGenericNodes) {
    int sg = open("/dev/sg0");
    sg_scsi_id id;
    EXPECT_EQ(sasnode_ioctl(sg, SG_GET_SCSI_ID, &id), 0);
    EXPECT_EQ(id.host_no, 9);
    EXPECT_EQ(id.channel, 1);
    EXPECT_EQ(id.scsi_id, 2);
    EXPECT_EQ(id.lun, 3);
    EXPECT_EQ(id.scsi_type, 1);
    EXPECT_EQ(sasnode_ioctl(sg, CSMI_CC_GET_CNTLR_CONFIG, &id), -1);
    EXPECT_EQ(errno, ENOTTY);
    sasnode_close(sg);
}

}  // namespace
