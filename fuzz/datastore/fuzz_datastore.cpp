// Feeds arbitrary bytes to the data store as its file, then reads, rewrites and removes keys.
#include "framework/DataStore.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string* g_root = nullptr;  // never freed: the exit handler still needs it

void removeScratchRoot() {
    std::error_code ec;
    std::filesystem::remove_all(*g_root, ec);
}

std::string scratchRoot() {
    if (!g_root) {
        auto dir = std::filesystem::temp_directory_path() / ("orn-fuzz-datastore-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "etc/cim");
        ORN::setHostRoot(dir.string());
        logcore::setQuiet(true);
        g_root = new std::string(dir.string());
        atexit(removeScratchRoot);
    }
    return *g_root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = scratchRoot() + "/etc/cim/fuzz.txt";
    if (FILE* f = fopen(file.c_str(), "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }
    try {
        DataStoreTxt store("fuzz");
        // Keys taken from the input itself reach the lines it holds.
        std::string text(reinterpret_cast<const char*>(data), size);
        std::string firstKey = text.substr(0, text.find_first_of(" \r\n"));
        store.exists(firstKey);
        store.fetchString(firstKey);
        store.fetchUint64(firstKey);
        store.fetchBool("flag");
        store.storeString("with blank", text.substr(0, 64));
        store.storeUint64(firstKey.substr(0, 32), size);
        store.remove(firstKey);
        store.fetchString("with blank");
    } catch (const ORN::DataStoreError&) {
    }
    return 0;
}
