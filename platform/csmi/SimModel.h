// The simulator's view of the machine's "sas" section (CsmiControl.h), rebuilt when the machine
// changes, and the answers of the simulated devices.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace csmisim {

using json = nlohmann::json;

struct Device {
    uint64_t address = 0;
    std::string type;  // disk, tape, enclosure, expander
    bool sata = false;
    const json* j = nullptr;
    // The command fails (its name or "discover<N>" listed in "fail").
    bool fails(const std::string& command) const;
    // Raw reply bytes for the command, when given.
    bool raw(const std::string& command, std::vector<uint8_t>& out) const;
};

struct Hba {
    const json* j = nullptr;
    int node = 1;
    uint32_t ioc = 0;
    uint64_t address = 0;
    std::set<uint64_t> reach;  // every device reachable through its phys, expanders and bays
};

struct SgNode {
    int host = 0, channel = 0, id = 0, lun = 0, type = 0;
};

struct Model {
    std::shared_ptr<const json> machine;
    bool procMptExists = false;
    std::vector<std::string> procMpt;
    std::vector<Hba> hbas;
    std::map<uint64_t, Device> devices;
    std::vector<SgNode> sg;

    const Hba* hba(int node, uint32_t ioc) const;
    const Device* device(uint64_t address) const;
    // The device with the given SCSI address, or null.
    const Device* deviceAt(int host, int path, int target, int lun) const;
};

// The model of the current machine.
std::shared_ptr<const Model> model();

uint64_t parseAddress(const json& text);
void putAddress(uint8_t* out, uint64_t address);  // 8 bytes, most significant first
uint64_t getAddress(const uint8_t* in);
std::string addressText(uint64_t address);
int number(const json& object, const char* key, int fallback);
std::string text(const json& object, const char* key, const std::string& fallback = "");
bool hexBytes(const json& text, std::vector<uint8_t>& out);

// SCSI, ATA and SMP answers. Each fills `out` with the reply data and returns true, or returns
// false when the command fails.
bool scsiCommand(const Model& m, const Device& d, const uint8_t* cdb, int cdbLength, std::vector<uint8_t>& out);
bool ataCommand(const Device& d, const uint8_t* fis, std::vector<uint8_t>& out);
// SMP: the response frame; false when the function fails (the result byte is then set).
bool smpFunction(const Model& m, const Device& expander, const uint8_t* request, size_t length,
                 std::vector<uint8_t>& response);

}  // namespace csmisim
