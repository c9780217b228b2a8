// One CreateSasLists and two UpdateSasData passes against SAS drivers whose every answer comes
// from the input: which nodes open, the "/proc/mpt" entries, and for each ioctl whether it fails,
// reports a CSMI error or succeeds, and the bytes it writes into the caller's buffer.
#include "csmi/CsmiLayouts.h"
#include "csmi/SasNodes.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "sas/SasAdapter.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <scsi/sg.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// One open directory of the simulated drivers. `next` is the index of the name the next read
// returns, and `entry` is the single record that every read refills, so a pointer from
// sasnode_readdir holds its content only until the next read or the close.
struct sasnode_dir {
    std::vector<std::string> names;
    size_t next = 0;
    struct dirent entry;
};

namespace {

FuzzedDataProvider* g_in = nullptr;
// Opens minus closes within one input. A value above zero after FreeSasList means a descriptor was
// left open, and one below zero means a close too many.
int g_open = 0;

int fail(int e) {
    errno = e;
    return -1;
}

// Writes input bytes over the part of the buffer after `from`, up to `size`.
void fill(uint8_t* buffer, size_t from, size_t size) {
    // Guards the unsigned subtraction below, which would wrap to a huge range; a header with
    // Length 0 gives size equal to `from` and ends here.
    if (size <= from) return;
    const size_t n = g_in->ConsumeIntegralInRange<size_t>(0, size - from);
    // The offset is drawn from what `n` leaves over, so the write ends within `size`: with from 4,
    // size 12 and n 5, `at` lies in 4 to 7 and the last byte written is at most index 11.
    const size_t at = from + g_in->ConsumeIntegralInRange<size_t>(0, size - from - n);
    std::vector<uint8_t> bytes = g_in->ConsumeBytes<uint8_t>(n);
    // ConsumeBytes returns fewer than `n` bytes once the input runs dry, so the copy goes by the
    // vector's own size.
    if (!bytes.empty()) std::memcpy(buffer + at, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int sasnode_open(const char* path, int flags) {
    (void)flags;
    if (!path || g_in->remaining_bytes() == 0 || !g_in->ConsumeBool()) return fail(ENOENT);
    ++g_open;
    // The two numbers only mark the kind of node, so that sasnode_ioctl can tell an sg node (200)
    // from a driver node (100).
    return std::strstr(path, "/dev/sg") ? 200 : 100;
}

extern "C" int sasnode_ioctl(int fd, unsigned long request, void* arg) {
    if (!arg || g_in->remaining_bytes() == 0) return fail(EIO);
    const uint8_t how = g_in->ConsumeIntegral<uint8_t>();
    // The remainder picks the outcome: 16 gives 0 and fails the call, 17 gives 1 and takes a CSMI
    // return code from the input, 18 gives 2 and succeeds with code 0.
    if (how % 8 == 0) return fail(EIO);
    auto* bytes = static_cast<uint8_t*>(arg);
    if (fd == 200) {
        if (request != SG_GET_SCSI_ID) return fail(ENOTTY);
        fill(bytes, 0, sizeof(sg_scsi_id));
        return 0;
    }
    if (request == CSMI_HOST_NUMBER_IOCTL) {
        fill(bytes, 4, CSMI_HOST_NUMBER_ARG_SIZE);
        return 0;
    }
    auto* header = static_cast<IOCTL_HEADER*>(arg);
    // Length counts the bytes after the header, so the header's size is added to get the end of
    // the caller's buffer. The fill starts behind the header and leaves the caller's fields there
    // alone, apart from ReturnCode.
    const size_t size = static_cast<size_t>(header->Length) + sizeof(IOCTL_HEADER);
    fill(bytes, sizeof(IOCTL_HEADER), size);
    header->ReturnCode = how % 8 == 1 ? g_in->ConsumeIntegral<uint32_t>() : 0;
    return 0;
}

extern "C" int sasnode_close(int fd) {
    (void)fd;
    --g_open;
    return 0;
}

extern "C" sasnode_dir* sasnode_opendir(const char* path) {
    if (!path || g_in->remaining_bytes() == 0 || !g_in->ConsumeBool()) return nullptr;
    auto* dir = new sasnode_dir;
    const int n = g_in->ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < n; ++i) dir->names.push_back(g_in->ConsumeRandomLengthString(8));
    return dir;
}

extern "C" struct dirent* sasnode_readdir(sasnode_dir* dir) {
    if (!dir || dir->next >= dir->names.size()) return nullptr;
    std::memset(&dir->entry, 0, sizeof dir->entry);
    const std::string& name = dir->names[dir->next++];
    // At most one byte less than d_name is copied into the zeroed entry, which keeps the name
    // terminated.
    std::memcpy(dir->entry.d_name, name.data(), std::min(name.size(), sizeof dir->entry.d_name - 1));
    return &dir->entry;
}

extern "C" int sasnode_closedir(sasnode_dir* dir) {
    delete dir;
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string root = ORN::hostRoot();
    if (root.empty()) {
        char pattern[] = "/tmp/fuzz-sascsmi-XXXXXX";
        root = mkdtemp(pattern) ? pattern : "/tmp";
        ORN::setHostRoot(root);
    }
    logcore::setQuiet(true);
    nlohmann::json sas = {{"address", "0000:5c:00.0"}, {"vendorId", "0x1000"}, {"deviceId", "0x0097"},
                          {"class", "0x0107"}, {"revision", "0x02"}};
    nlohmann::json second = sas;
    second["address"] = "0000:5d:00.0";
    hwsim::installJson({{"pci", {{"nameDatabases", false}, {"functions", {sas, second}}}},
                        {"smbios", {{"system", {{"manufacturer", "Veltron Company"}, {"productName", "ProServ"}}}}}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // The sasnode functions take no context argument, so they reach this input's provider through
    // the global; it points to a local and is valid only during this call.
    g_in = &in;
    SasHbaList root;
    std::memset(&root, 0, sizeof root);
    root.options = in.ConsumeIntegralInRange<uint32_t>(0, 7);
    root.pollInterval = in.ConsumeBool() ? 0 : 30;
    CreateSasLists(&root);
    UpdateSasData(&root);
    // The second pass runs on the state the first one left, with whatever input bytes remain; once
    // they are used up, opens and ioctls fail.
    UpdateSasData(&root);
    FreeSasList(&root);
    if (g_open != 0 || mapper_array_cnt != 0) abort();  // every descriptor is closed with its record
    g_in = nullptr;
    return 0;
}
