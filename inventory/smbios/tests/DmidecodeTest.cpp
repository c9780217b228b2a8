// Cross-check with the system's own SMBIOS decoder: the same table, written in its dump layout,
// shows the same structures (type, handle, length, formatted bytes) and the same strings.
#include "TestSupport.h"

#include <filesystem>
#include <sstream>

using namespace smbiostest;

namespace {

const char kDecoder[] = "/usr/sbin/dmidecode";

struct Seen {
    int type = 0;
    unsigned handle = 0;
    unsigned length = 0;
    Bytes formatted;
    std::vector<std::string> strings;
};

Bytes hexLine(const std::string& line) {
    Bytes out;
    std::istringstream in(line);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

// "\t\tAB CD ..." with upper-case hex pairs separated by single blanks.
bool isHexLine(const std::string& line) {
    if (line.size() < 4 || line.compare(0, 2, "\t\t") != 0 || (line.size() - 2) % 3 != 2) return false;
    for (size_t i = 2; i < line.size(); ++i) {
        char c = line[i];
        bool blank = (i - 2) % 3 == 2;
        if (blank ? c != ' ' : !(isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// Parses the decoder's raw dump (-u): a "Handle 0x..., DMI type N, L bytes" line per structure,
// then "Header and Data:" hex lines and, when there are strings, "Strings:" with each string as
// hex lines (ending in its 00) followed by its text.
std::vector<Seen> parseDump(const std::string& text) {
    std::vector<Seen> seen;
    std::istringstream in(text);
    std::string line;
    enum { None, Data, Strings } part = None;
    bool wantText = false;
    while (std::getline(in, line)) {
        Seen s;
        char tail = 0;
        if (sscanf(line.c_str(), "Handle 0x%4X, DMI type %d, %u byte%c", &s.handle, &s.type, &s.length, &tail) == 4) {
            seen.push_back(s);
            part = None;
            continue;
        }
        if (seen.empty()) continue;
        if (line == "\tHeader and Data:") {
            part = Data;
        } else if (line == "\tStrings:") {
            part = Strings;
            wantText = false;
        } else if (part == Data && isHexLine(line)) {
            Bytes b = hexLine(line);
            seen.back().formatted.insert(seen.back().formatted.end(), b.begin(), b.end());
        } else if (part == Strings && !wantText && isHexLine(line)) {
            wantText = hexLine(line).back() == 0;
        } else if (part == Strings && wantText) {
            seen.back().strings.push_back(line.substr(2));
            wantText = false;
        }
    }
    return seen;
}

class DecoderCrossCheck : public ScratchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DecoderCrossCheck, SameStructuresAndStrings) {
    if (!std::filesystem::exists(kDecoder)) GTEST_SKIP() << kDecoder << " is not installed";
    json section = loadJson(sourcePath(GetParam()))["smbios"];
    std::string dump = root + "/table.dump";
    ASSERT_TRUE(hwsim::smbios::writeDump(section, dump));
    writeNode(hwsim::smbios::encodeNode(section));

    Logger log("test");
    Probe reader(log);
    ASSERT_EQ(reader.scan(), 0);

    std::string decoded = runCommand(std::string(kDecoder) + " --from-dump '" + dump + "' 2>&1");
    EXPECT_NE(decoded.find("SMBIOS " + section["version"].get<std::string>() + " present."), std::string::npos) << decoded;
    EXPECT_NE(decoded.find(std::to_string(reader.structureCount) + " structures occupying"), std::string::npos);
    for (const char* complaint : {"Invalid", "Wrong DMI structures", "truncated", "<OUT OF SPEC>", "<BAD INDEX>"})
        EXPECT_EQ(decoded.find(complaint), std::string::npos) << complaint;

    std::vector<Seen> seen = parseDump(runCommand(std::string(kDecoder) + " -u --from-dump '" + dump + "' 2>&1"));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().type, 127);
    seen.pop_back();
    ASSERT_EQ(seen.size(), reader.recordCount());
    for (size_t i = 0; i < seen.size(); ++i) {
        DmiElement* r = reader.record(i);
        SCOPED_TRACE(r->name + " " + std::to_string(r->handle));
        EXPECT_EQ(seen[i].type, r->type);
        EXPECT_EQ(seen[i].handle, r->handle);
        EXPECT_EQ(seen[i].length, r->length);
        EXPECT_EQ(seen[i].formatted, Bytes(r->data.begin(), r->data.begin() + r->length));
        std::vector<std::string> ours;
        for (unsigned n = 1; n <= seen[i].strings.size() + 1; ++n) {
            std::string s = r->_toString(static_cast<unsigned char>(n));
            if (s == "Undefined") break;
            ours.push_back(s);
        }
        EXPECT_EQ(ours, seen[i].strings);
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, DecoderCrossCheck,
                         ::testing::Values("inventory/smbios/tests/small-machine.json", "sim/default.json"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Small" : "Default"); });

}  // namespace
