// Feeds arbitrary bytes to the lease parser, as text and as a lease file in a lease directory.
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "nicadapter/DhcpLeases.h"

#include <arpa/inet.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// The directory is created and logging silenced on the first call alone; later calls return the
// same path. The process id in the name keeps parallel runs from overwriting each other's lease
// file.
std::string leaseDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("orn-fuzz-dhcplease-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        logcore::setQuiet(true);
        return d.string();
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Logger log("fuzz");
    std::set<nicadapter::IpAddress> fromText;
    nicadapter::parseLeaseText(text, fromText, &log);
    for (const nicadapter::IpAddress& a : fromText) {
        // Every address taken is one the address parser accepts again.
        char buf[INET6_ADDRSTRLEN];
        // INET6_ADDRSTRLEN is long enough for both families. inet_ntop returns null for a family
        // it does not know, so an address with a bad family aborts here too.
        if (!inet_ntop(a.family, a.bytes.data(), buf, sizeof buf)) abort();
        if (!nicadapter::parseIpAddress(buf, a.family)) abort();
    }

    const std::string file = leaseDir() + "/fuzz.leases";
    if (FILE* f = fopen(file.c_str(), "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }
    std::set<nicadapter::IpAddress> fromDir;
    if (!nicadapter::readLeaseDirectory(leaseDir(), fromDir, log)) abort();
    // Both sets come from the same bytes, so they must match; order and repeats do not matter in a
    // set. From kMaxLeaseFile bytes up, only the success of the directory read is required.
    if (size < nicadapter::kMaxLeaseFile && fromDir != fromText) abort();
    return 0;
}
