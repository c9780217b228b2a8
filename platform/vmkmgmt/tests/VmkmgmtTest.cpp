/*
 * Exercises the management library as a caller would, against a simulated machine with one Emulex
 * and one Mellanox NIC. A typical test builds a signature from a Table, opens a handle with it,
 * sends a request record and decodes the reply bytes by offset. A call has two outcomes: the
 * return value of the management layer, and the driver's status word inside the request. The table
 * sizes must agree with those the library publishes, or no handle opens. The fixture expects every
 * handle to be closed when a test ends.
 */
#include "vmkmgmt/vmkmgmt.h"

#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"
#include "vmkmgmt/VmkmgmtControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

// signature() hands out a pointer into callbacks, so the Table has to outlive the signature and
// the vector must not grow in between. In return, a later edit of an entry shows through the
// signature.
struct Table {
    const char* name;
    const char* vendor;
    std::vector<vmk_MgmtCallbackInfo> callbacks;
    vmk_MgmtApiSignature signature() {
        // Starting from zeros supplies the NUL padding, as the copies below leave out the
        // terminator.
        vmk_MgmtApiSignature s{};
        s.version = VMK_MGMT_SIGNATURE_VERSION;
        std::memcpy(s.name, name, std::strlen(name));
        std::memcpy(s.vendor, vendor, std::strlen(vendor));
        s.numCallbacks = static_cast<uint32_t>(callbacks.size());
        s.callbacks = callbacks.data();
        return s;
    }
};

// The library compares only the id and the first two parameter sizes; the other fields are filled
// as the header describes them.
vmk_MgmtCallbackInfo entry(uint64_t id, uint32_t request, uint32_t reply) {
    vmk_MgmtCallbackInfo c{};
    c.location = 1;
    c.version = 0x201;
    c.parmSizes[0] = request;
    c.parmSizes[1] = reply;
    c.numParms = 2;
    c.parmFlags[0] = 1;
    c.callbackId = id;
    return c;
}

Table emulexTable() {
    // Indexed by id - 16: callback 21 takes replies[5], 167 bytes.
    const uint32_t replies[] = {12288, 1540, 65536, 209, 4, 167, 192, 24, 16, 6, 4, 50404, 9604};
    Table t{"elxnetMgmtToKernel", "emulex", {}};
    for (uint64_t id = 16; id <= 28; ++id) t.callbacks.push_back(entry(id, 28, replies[id - 16]));
    return t;
}

Table mellanoxTable() {
    const uint32_t replies[] = {128, 6, 4, 804, 24, 64, 4, 16388, 2052, 69, 5};
    Table t{"nmlx4_en_mgmtIF", "Mellanox", {}};
    // Callback 25 has a 5-byte request, too short to hold a MellanoxRequest, and a 69-byte reply.
    for (uint64_t id = 16; id <= 26; ++id) t.callbacks.push_back(entry(id, id == 25 ? 5 : 36, replies[id - 16]));
    return t;
}

// Joins four bytes lowest first, whatever the host's byte order: 21 01 00 00 gives 0x121. at + 3
// must lie inside the vector.
uint32_t word(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint64_t quad(const std::vector<uint8_t>& b, size_t at) { return word(b, at) | uint64_t(word(b, at + 4)) << 32; }

// Mirrors the offsets invoke() uses: address text at 0, expected reply length at 20, and at 24 the
// status, which the driver writes back.
struct EmulexRequest {
    char name[20];
    uint32_t replyLength;
    uint32_t status;
};
// 20 + 4 + 4 = 28, the request size in emulexTable(); padding would move the status word.
static_assert(sizeof(EmulexRequest) == 28);
struct MellanoxRequest {
    char name[32];
    uint32_t status;
};
static_assert(sizeof(MellanoxRequest) == 36);

class VmkmgmtTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override {
        ScratchRootTest::SetUp();
        // Lets a test assert exact totals and callback ids. Handles that are still open are not
        // affected by it.
        vmkmgmt::resetCounters();
        json stats = json::array();
        stats.push_back({std::string(50, 'q'), 1});  // longer than both name fields
        stats.push_back({"rx_bytes", 100});
        stats.push_back({"txBytes", 7, 0});
        // Interface 0 is the Emulex one and 1 the Mellanox one, the indexes used in the inject
        // paths below. Fields left out, such as the first link, exercise defaults.
        hwsim::installJson(
            {{"pci",
              {{"nameDatabases", false},
               {"functions", json::array({{{"address", "0000:37:00.0"}, {"vendorId", "0x10df"}, {"deviceId", "0x0720"}},
                                          {{"address", "0000:d8:00.0"}, {"vendorId", "0x15b3"}, {"deviceId", "0x1007"}}})}}},
             {"nics",
              {{"interfaces",
                json::array({{{"name", "vmnic6"},
                              {"address", "0000:37:00.0"},
                              {"driver", "elxnet"},
                              {"driverVersion", std::string(40, 'v')},
                              {"firmwareVersion", "12.0.1"},
                              {"speed", 100000},
                              {"duplex", "half"},
                              {"port", 3},
                              {"autoneg", false},
                              {"wolSupported", 0x121},
                              {"wolEnabled", 0x20},
                              {"permanentMac", "00:90:fa:11:22:33"},
                              {"statistics", stats}},
                             {{"name", "vmnic8"},
                              {"address", "0000:d8:00.0"},
                              {"driver", "nmlx4_en"},
                              {"link", "down"},
                              {"duplex", "unknown"},
                              {"sampleInterval", 77},
                              {"statistics", stats}}})}}}});
    }
    void TearDown() override {
        // The set of open handles lives as long as the process, so a handle leaked by one test
        // would also fail those run after it.
        EXPECT_EQ(vmkmgmt::counters().openHandles, 0);
        ScratchRootTest::TearDown();
    }

    vmk_MgmtUserHandle open(Table& t) {
        vmk_MgmtApiSignature sig = t.signature();
        vmk_MgmtUserHandle h = nullptr;
        EXPECT_EQ(vmk_MgmtUserInit(&sig, 401, &h), VMK_MGMT_OK);
        return h;
    }
    // One Emulex call for the function at `address`: the reply, the result and the status.
    std::vector<uint8_t> emulex(uint64_t id, uint32_t size, const char* address, int* rc = nullptr,
                                uint32_t* status = nullptr, uint32_t replyLength = 0) {
        Table t = emulexTable();
        vmk_MgmtUserHandle h = open(t);
        EmulexRequest req{};
        std::strncpy(req.name, address, sizeof req.name - 1);
        // 0 stands for the matching length; passing another one, such as 160 for a 167-byte reply,
        // provokes a mismatch.
        req.replyLength = replyLength ? replyLength : size;
        // The 0xEE fill tells bytes the driver left alone from bytes it set to 0.
        std::vector<uint8_t> reply(size, 0xEE);
        int r = vmk_MgmtUserCallbackInvokeInt(h, 0, id, 2, &req, reply.data());
        if (rc) *rc = r;
        if (status) *status = req.status;
        EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
        return reply;
    }
    std::vector<uint8_t> mellanox(uint64_t id, uint32_t size, const char* name, int* rc = nullptr,
                                  uint32_t* status = nullptr) {
        Table t = mellanoxTable();
        vmk_MgmtUserHandle h = open(t);
        MellanoxRequest req{};
        std::strncpy(req.name, name, sizeof req.name - 1);
        // Zeroed, unlike in emulex(): bytes the driver doesn't write read as 0.
        std::vector<uint8_t> reply(size, 0);
        int r = vmk_MgmtUserCallbackInvokeInt(h, 0, id, 2, &req, reply.data());
        if (rc) *rc = r;
        if (status) *status = req.status;
        EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
        return reply;
    }
};

// A wrong name or vendor fails the lookup and gives NO_INTERFACE, and case counts there. Once the
// interface is found, a differing version, count, id or size gives SIGNATURE, as does a null
// table.
TEST_F(VmkmgmtTest, SignatureChecks) {
    struct Case {
        const char* what;
        // Takes both objects because some cases edit the table behind the signature and others the
        // signature itself. callbacks[11] is id 27 with a 50404-byte reply, callbacks[4] is id 20
        // with a 28-byte request.
        void (*spoil)(Table&, vmk_MgmtApiSignature&);
        int expected;
    } cases[] = {
        {"as published", [](Table&, vmk_MgmtApiSignature&) {}, VMK_MGMT_OK},
        {"other name", [](Table&, vmk_MgmtApiSignature& s) { std::strcpy(s.name, "elxnetMgmt"); },
         VMK_MGMT_ERR_NO_INTERFACE},
        {"other vendor", [](Table&, vmk_MgmtApiSignature& s) { std::strcpy(s.vendor, "Emulex"); },
         VMK_MGMT_ERR_NO_INTERFACE},
        {"name without terminator", [](Table&, vmk_MgmtApiSignature& s) { std::memset(s.name, 'e', sizeof s.name); },
         VMK_MGMT_ERR_NO_INTERFACE},
        {"one callback fewer", [](Table&, vmk_MgmtApiSignature& s) { s.numCallbacks--; }, VMK_MGMT_ERR_SIGNATURE},
        {"reply size differs", [](Table& t, vmk_MgmtApiSignature&) { t.callbacks[11].parmSizes[1] = 50400; },
         VMK_MGMT_ERR_SIGNATURE},
        {"request size differs", [](Table& t, vmk_MgmtApiSignature&) { t.callbacks[4].parmSizes[0] = 32; },
         VMK_MGMT_ERR_SIGNATURE},
        {"unknown id", [](Table& t, vmk_MgmtApiSignature&) { t.callbacks[0].callbackId = 99; }, VMK_MGMT_ERR_SIGNATURE},
        {"version", [](Table&, vmk_MgmtApiSignature& s) { s.version = 2; }, VMK_MGMT_ERR_SIGNATURE},
        {"no table", [](Table&, vmk_MgmtApiSignature& s) { s.callbacks = nullptr; }, VMK_MGMT_ERR_SIGNATURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t = emulexTable();
        vmk_MgmtApiSignature sig = t.signature();
        c.spoil(t, sig);
        // A non-null start value proves that a failed init itself sets the handle to null.
        vmk_MgmtUserHandle h = reinterpret_cast<vmk_MgmtUserHandle>(&sig);
        EXPECT_EQ(vmk_MgmtUserInit(&sig, 401, &h), c.expected);
        if (c.expected == VMK_MGMT_OK) {
            EXPECT_EQ(vmkmgmt::counters().openHandles, 1);
            EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
        } else {
            EXPECT_EQ(h, nullptr);
        }
    }
    Table m = mellanoxTable();
    vmk_MgmtApiSignature sig = m.signature();
    vmk_MgmtUserHandle h = nullptr;
    ASSERT_EQ(vmk_MgmtUserInit(&sig, 444, &h), VMK_MGMT_OK);
    EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
    EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_ERR_BAD_HANDLE);
    EXPECT_EQ(vmk_MgmtUserInit(nullptr, 0, &h), VMK_MGMT_ERR_INVALID);
}

TEST_F(VmkmgmtTest, InitResultInjectedPerFamily) {
    hwsim::set("/nics/vmkmgmt/initResult/mellanox", 195887105);
    Table m = mellanoxTable(), e = emulexTable();
    vmk_MgmtApiSignature ms = m.signature(), es = e.signature();
    vmk_MgmtUserHandle h = nullptr;
    EXPECT_EQ(vmk_MgmtUserInit(&ms, 444, &h), 195887105);
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(vmk_MgmtUserInit(&es, 401, &h), VMK_MGMT_OK);
    EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
    // SetUp() zeroed the counter, so the 1 is the injected failure, counted like a rejected
    // signature.
    EXPECT_EQ(vmkmgmt::counters().failedInits, 1);
}

TEST_F(VmkmgmtTest, EmulexReplies) {
    // 99 and -1 are not the expected results, so the checks prove that both were written.
    uint32_t status = 99;
    int rc = -1;
    auto link = emulex(20, 4, "0000:37:00.0", &rc, &status);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(word(link, 0), 1u);

    auto settings = emulex(21, 167, "0000:37:00.0");
    EXPECT_EQ(word(settings, 0), 100000u);  // the whole 32-bit speed
    EXPECT_EQ(word(settings, 4), 1u);       // half duplex is 1, full 2
    EXPECT_EQ(settings[140], 3);
    EXPECT_EQ(settings[142], 0);

    auto info = emulex(22, 192, "0000:37:00.0");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&info[0])), "elxnet");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&info[32]), 32), std::string(32, 'v'));  // no terminator
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&info[64])), "12.0.1");

    auto wol = emulex(23, 24, "0000:37:00.0");
    EXPECT_EQ(word(wol, 0), 0x121u);
    EXPECT_EQ(word(wol, 4), 0x20u);

    auto mac = emulex(25, 6, "0000:37:00.0");
    EXPECT_EQ(std::vector<uint8_t>(mac.begin(), mac.end()), (std::vector<uint8_t>{0x00, 0x90, 0xfa, 0x11, 0x22, 0x33}));

    EXPECT_EQ(word(emulex(26, 4, "0000:37:00.0"), 0), 3u);
    auto names = emulex(27, 50404, "0000:37:00.0");
    EXPECT_EQ(word(names, 0), 3u);
    // After the 4-byte count come 42-byte slots: the 50-letter name is cut to 42, and the second
    // name starts at 4 + 42 = 46.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&names[4]), 42), std::string(42, 'q'));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&names[4 + 42])), "rx_bytes");
    auto values = emulex(28, 9604, "0000:37:00.0");
    EXPECT_EQ(word(values, 0), 3u);
    // Values take 8 bytes each after the count: the second is at 12, the third at 20.
    EXPECT_EQ(quad(values, 4 + 8), 100u);
    EXPECT_EQ(quad(values, 4 + 16), 7u);
}

// Driver faults land in the status while the call returns 0. An injected invoke result is
// different: it becomes the return value.
TEST_F(VmkmgmtTest, EmulexRequestFaults) {
    uint32_t status = 0;
    int rc = -1;
    emulex(20, 4, "0000:99:00.0", &rc, &status);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(status, 2u) << "no function at that address";
    emulex(21, 167, "0000:37:00.0", &rc, &status, 160);
    EXPECT_EQ(status, 3u) << "reply length differs from the callback's";

    hwsim::set("/nics/interfaces/0/inject", {{"invoke", {{"27", 11}}}, {"status", {{"26", 5}}}});
    auto names = emulex(27, 50404, "0000:37:00.0", &rc, &status);
    EXPECT_EQ(rc, 11);
    EXPECT_EQ(names[0], 0xEE) << "an injected result leaves the reply alone";
    emulex(26, 4, "0000:37:00.0", &rc, &status);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(status, 5u);
}

// Injection changes the count words only: three statistics exist, yet the replies claim 5, 2 and
// 9.
TEST_F(VmkmgmtTest, CountsOfTheThreeRepliesCanDiffer) {
    hwsim::set("/nics/interfaces/1/inject", {{"counts", {{"count", 5}, {"names", 2}, {"values", 9}}}});
    EXPECT_EQ(word(mellanox(22, 4, "vmnic8"), 0), 5u);
    auto names = mellanox(23, 16388, "vmnic8");
    EXPECT_EQ(word(names, 0), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&names[4]), 64), std::string(50, 'q') + std::string(14, '\0'));
    EXPECT_EQ(word(mellanox(24, 2052, "vmnic8"), 0), 9u);
}

TEST_F(VmkmgmtTest, MellanoxReplies) {
    auto link = mellanox(19, 804, "vmnic8");
    EXPECT_EQ(word(link, 0), 0u);
    EXPECT_EQ(word(link, 4), 0xFFFFFFFFu) << "a link that is down has no speed";
    EXPECT_EQ(word(link, 8), 0u);
    EXPECT_EQ(word(link, 532), 0u);
    EXPECT_EQ(word(link, 540), 1u);
    EXPECT_EQ(word(mellanox(21, 64, "vmnic8"), 60), 77u);
    // The temporary vector lives until the end of the full expression, long enough for the string
    // to copy its text.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&mellanox(16, 128, "vmnic8")[0])), "nmlx4_en");
    uint32_t status = 0;
    mellanox(18, 4, "vmnic6", nullptr, &status);
    EXPECT_EQ(status, 2u) << "vmnic6 belongs to the other family";
}

TEST_F(VmkmgmtTest, InvokeNeedsAnOpenHandleAndAKnownCallback) {
    Table t = emulexTable();
    vmk_MgmtUserHandle h = open(t);
    EmulexRequest req{};
    uint8_t reply[16];
    EXPECT_EQ(vmk_MgmtUserCallbackInvokeInt(h, 0, 40, 2, &req, reply), VMK_MGMT_ERR_NO_CALLBACK);
    EXPECT_EQ(vmk_MgmtUserCallbackInvokeInt(h, 0, 20, 1, &req), VMK_MGMT_ERR_INVALID);
    EXPECT_EQ(vmk_MgmtUserDestroy(h), VMK_MGMT_OK);
    EXPECT_EQ(vmk_MgmtUserCallbackInvokeInt(h, 0, 20, 2, &req, reply), VMK_MGMT_ERR_BAD_HANDLE);
    // An id is recorded once the handle is accepted but before the callback is looked up, so the
    // unknown 40 is listed and the call on the closed handle is not.
    EXPECT_EQ(vmkmgmt::invokedCallbacks(), (std::vector<uint64_t>{40, 20}));
}

}  // namespace
