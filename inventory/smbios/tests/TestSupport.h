// Shared pieces of the SMBIOS reader tests: a scratch host root per test, node writing, and a
// reader that shows its scan state.
#pragma once

#include "smbios/SmBios.h"
#include "hostpath/ScratchRoot.h"
#include "hwsim/writers/SmbiosImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace smbiostest {

using json = nlohmann::json;
using Bytes = std::vector<uint8_t>;

// A test whose host root is a fresh scratch directory, removed afterwards.
class ScratchTest : public ORN::ScratchRootTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string root;
    std::string nodePath() const;
    void writeNode(const Bytes& bytes) const;
};

// The reader with its scan state visible.
class Probe : public SmBios {
public:
    explicit Probe(Logger& l) : SmBios(l) {}
    using SmBios::found;
    using SmBios::major;
    using SmBios::minor;
    using SmBios::structureCount;
    using SmBios::_checksum;
    size_t recordCount() const { return records.size(); }
    std::vector<int> recordTypes() const;
    DmiElement* record(size_t i) const { return records.at(i).get(); }
};

json loadJson(const std::string& path);
std::string sourcePath(const std::string& relative);
// Entry point field access on a node image; fixChecksums recomputes both checksums.
void fixChecksums(Bytes& node);
void put16(Bytes& b, size_t at, unsigned value);
// Runs a command and returns its standard output.
std::string runCommand(const std::string& command);

}  // namespace smbiostest
