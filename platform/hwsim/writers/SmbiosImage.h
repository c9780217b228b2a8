// The SMBIOS table of the simulated machine, built from its "smbios" section: the structure table
// the firmware would publish and the hypervisor node that carries it (the 31-byte 2.1 entry point
// followed at once by the table). The same table can be written in the dump layout of the usual
// command-line decoders (entry point at 0, table at 32) for cross-checks.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace hwsim::smbios {

using json = nlohmann::json;

inline constexpr const char* kNodePath = "/vmfs/devices/char/mem/smbios";
inline constexpr size_t kEntryPointSize = 31;
inline constexpr size_t kDumpTableOffset = 32;

struct Table {
    std::vector<uint8_t> bytes;     // every structure, the end-of-table structure last
    uint16_t structureCount = 0;    // including the end-of-table structure
    uint16_t maxStructureSize = 0;
};

// A number of the section: a JSON number, a boolean, or a decimal or "0x" text.
uint64_t jsonNumber(const json& value);

// Builds the structure table. Throws std::runtime_error (or a json exception) on a section it
// cannot encode (a table over 65535 bytes, a malformed UUID or hex text).
Table encodeTable(const json& section);
// The 2.1 entry point for the table, both checksums set.
std::vector<uint8_t> entryPoint(const json& section, const Table& table, uint32_t tableAddress);
// The node's content: entry point, then the table.
std::vector<uint8_t> encodeNode(const json& section);
// The dump layout: entry point (table address 32) at 0, a zero byte, the table at 32.
std::vector<uint8_t> encodeDump(const json& section);

// Writes the node below ORN::hostPath() from machine["smbios"]; removes it when the section is
// absent, empty or has "present": false. A section it cannot encode is logged and leaves no node;
// a node it cannot write throws hwsim::WriteError and the old node stays.
void writeNode(const json& machine);
// Writes encodeDump(section) to `file`; false when it cannot.
bool writeDump(const json& section, const std::string& file);

}  // namespace hwsim::smbios
