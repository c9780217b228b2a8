#include "TestSupport.h"

#include "hostpath/HostPath.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace smbiostest {

void ScratchTest::SetUp() {
    logcore::setQuiet(true);
    ORN::ScratchRootTest::SetUp();
    root = root_;
}

void ScratchTest::TearDown() { ORN::ScratchRootTest::TearDown(); }

std::string ScratchTest::nodePath() const { return ORN::hostPath(hwsim::smbios::kNodePath); }

void ScratchTest::writeNode(const Bytes& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(nodePath()).parent_path());
    std::ofstream out(nodePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<int> Probe::recordTypes() const {
    std::vector<int> t;
    for (const auto& r : records) t.push_back(r->type);
    return t;
}

json loadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

std::string sourcePath(const std::string& relative) { return std::string(ORN_SOURCE_ROOT) + "/" + relative; }

void put16(Bytes& b, size_t at, unsigned value) {
    b.at(at) = static_cast<uint8_t>(value);
    b.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void fixChecksums(Bytes& node) {
    auto sum = [&](size_t from, size_t n) {
        uint8_t s = 0;
        for (size_t i = from; i < from + n; ++i) s = static_cast<uint8_t>(s + node.at(i));
        return s;
    };
    node[21] = 0;
    node[21] = static_cast<uint8_t>(-sum(16, 15));
    node[4] = 0;
    node[4] = static_cast<uint8_t>(-sum(0, 31));
}

std::string runCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace smbiostest
