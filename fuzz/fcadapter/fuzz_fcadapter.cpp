// Fuzzes the Fibre Channel data adapter: each input is decoded into the machine's "fchba" section
// (adapters and ports whose text fields take any bytes, terminated or not, WWNs that do and do
// not parse, port counts, type, state and speed codes at the edges of their ranges, statistics
// with the all-ones "not supported", and the HBA API's and telvolib's failure switches). The
// adapters are enumerated, each refilled twice, and every getter of the adapter and its ports read.
#include "fibre/FcHbaMRA.h"
#include "fuzz/ScratchRoot.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "physloc/platformid/PlatformId.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using json = nlohmann::json;

const char* const kStatistics[] = {"secondsSinceLastReset", "txFrames", "txWords", "rxFrames", "rxWords",
                                   "lipCount", "nosCount", "errorFrames", "dumpedFrames", "linkFailures",
                                   "lossOfSync", "lossOfSignal", "primitiveSeqProtocolErrors", "invalidTxWords",
                                   "invalidCRCs"};
const char* const kNames[] = {"Online", "LinkDown", "Error", "N_Port", "PTP", "16G", "not negotiated", "x", ""};

// A text field: printable text, or raw bytes (any value, NUL included) of about its width.
json text(FuzzedDataProvider& in, size_t width) {
    // Printable text goes in as a JSON string, up to eight characters over the width. Raw bytes go
    // in as an array of numbers, since a JSON string must be valid UTF-8 and could not hold them
    // all.
    if (in.ConsumeBool()) {
        std::string s = in.ConsumeRandomLengthString(width + 8);
        for (char& c : s) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
        return s;
    }
    json bytes = json::array();
    // From empty to four bytes over the width: for a width of 256, 0 to 260 bytes. A field may
    // thus be filled exactly with no NUL in it.
    const size_t n = in.ConsumeIntegralInRange<size_t>(0, width + 4);
    for (size_t i = 0; i < n; ++i) bytes.push_back(in.ConsumeIntegral<uint8_t>());
    return bytes;
}

json number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        // Turns into all ones when converted to an unsigned type of any width.
        case 0: return -1;
        case 1: return std::numeric_limits<uint32_t>::max();
        case 2: return std::numeric_limits<int64_t>::max();
        case 3: return 0x8000;
        // A text where a number is expected, so the reader of the section also meets the wrong
        // kind.
        case 4: return in.PickValueInArray(kNames);
        case 5: return in.ConsumeIntegral<int64_t>();
        default: return in.ConsumeIntegralInRange<int>(0, 300);
    }
}

json wwn(FuzzedDataProvider& in) {
    // In order: eight bytes with colons, sixteen bare hex digits, two bytes only, and eight groups
    // of which the first is not hex.
    static const char* const wwns[] = {"20:00:00:10:9b:8e:4c:a0", "200000109b8e4ca1", "20:00", "zz:00:00:00:00:00:00:00"};
    return in.PickValueInArray(wwns);
}

json port(FuzzedDataProvider& in) {
    // The elements of a braced list are evaluated left to right, so the same input decodes to the
    // same port each time. Reordering the fields changes what existing inputs mean.
    json p = {{"portWWN", wwn(in)}, {"type", number(in)}, {"state", number(in)}, {"speed", number(in)},
              {"supportedSpeed", number(in)}, {"maxFrameSize", number(in)}, {"symbolicName", text(in, 256)},
              {"osDeviceName", text(in, 256)}};
    if (in.ConsumeBool()) p["nodeWWN"] = wwn(in);
    json stats = json::object();
    for (const char* s : kStatistics)
        if (in.ConsumeBool()) stats[s] = number(in);
    p["statistics"] = stats;
    // The two failures are drawn independently, so a port may have either, both or neither.
    // Used-up input reads as 0 and switches both on.
    if (in.ConsumeIntegralInRange(0, 7) == 0) p["failAttributes"] = true;
    if (in.ConsumeIntegralInRange(0, 7) == 0) p["failStatistics"] = true;
    return p;
}

json adapter(FuzzedDataProvider& in, int index) {
    json ports = json::array();
    for (int i = 0, n = in.ConsumeIntegralInRange(0, 3); i < n; ++i) ports.push_back(port(in));
    // The index keeps the names distinct within one machine, while the library path is normally
    // shared.
    json a = {{"name", "fc-" + std::to_string(index)},
              {"libraryPath", "/lib/fc.so"},
              {"pci", in.ConsumeBool() ? "0000:86:00.0" : "00ff:86:1f.7"},
              {"manufacturer", text(in, 64)},
              {"serialNumber", text(in, 64)},
              {"model", text(in, 256)},
              {"modelDescription", text(in, 256)},
              {"nodeWWN", wwn(in)},
              {"hardwareVersion", text(in, 256)},
              {"driverVersion", text(in, 256)},
              {"optionROMVersion", text(in, 256)},
              {"firmwareVersion", text(in, 256)},
              {"ports", ports}};
    // The stated count is drawn apart from the ports array, so the two can disagree: 257 is stated
    // for an adapter that has at most three ports. Four of the six picks leave the key out.
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0: a["numberOfPorts"] = number(in); break;
        case 1: a["numberOfPorts"] = 257; break;
        default: break;
    }
    if (in.ConsumeIntegralInRange(0, 7) == 0) a["failOpen"] = true;
    if (in.ConsumeIntegralInRange(0, 7) == 0) a["failName"] = true;
    if (in.ConsumeIntegralInRange(0, 5) == 0) a["failAttributes"] = true;
    if (in.ConsumeIntegralInRange(0, 3) == 0) a["telvo"] = {{"failFirst", in.ConsumeIntegralInRange(0, 2)}};
    // Replaces the path set above, so it must come after the object is built.
    if (in.ConsumeIntegralInRange(0, 7) == 0) a["libraryPath"] = text(in, 256);
    return a;
}

void readAll(FcHbaAdapter& a) {
    // Joining the texts reads each of them to its end, so a sanitizer can notice one that points
    // at bad or freed memory.
    std::string sink = a.getName() + a.getManufacturer() + a.getSerialNumber() + a.getModel() +
                       a.getModelDescription() + a.getNodeSymbolicName() + a.getHardwareVersion() +
                       a.getDriverVersion() + a.getOptionROMVersion() + a.getFWVersion() + a.getPartNumber() +
                       a.nodeWWNtoString() + a.getPhyslocStr() + a.getPCISlot();
    pcidev_t pci;
    (void)a.getPCIInfo(pci);
    (void)a.getNumberOfPorts();
    (void)a.getPhysloc();
    (void)a.getNodeWWN();
    for (FcHbaPort& p : a.ports) {
        sink += p.portWWNtoString() + p.fabricNametoString() + p.getPortTypeStr() + p.getPortStateStr() +
                p.getSymbolicName() + p.getOSDeviceName() + FcHbaPort::FcHbaPortSpeedToStr(p.getPortSpeed()) +
                FcHbaPort::FcHbaPortSpeedToStr(p.getPortSupportedSpeed());
        (void)a.findPort(p.getPortNumber());
        // The sum has no meaning; it only makes use of every number the port returns.
        uint64_t total = p.getPortFcID() + p.getPortType() + p.getPortState() + p.getPortMaxFrameSize() +
                         p.getSecondsSinceLastReset() + p.getTxFrames() + p.getTxWords() + p.getRxFrames() +
                         p.getRxWords() + p.getLIPCount() + p.getNOSCount() + p.getErrorFrames() +
                         p.getDumpedFrames() + p.getLinkFailureCount() + p.getLossOfSyncCount() +
                         p.getLossOfSignalCount() + p.getPrimitiveSeqProtocolErrCount() + p.getInvalidTxWordCount() +
                         p.getInvalidCRCCount();
        sink += std::to_string(total);
    }
    // No string reaches this size, so the abort is not taken; the test makes the result of all the
    // reads count for something.
    if (sink.size() == std::numeric_limits<size_t>::max()) std::abort();
}

struct World {
    // Set up on the first input and kept for the whole run; the fuzz target calls world() before
    // it installs a machine.
    std::string root = fuzzing::scratchRoot("fcadapter");
    static World& world() {
        static World* w = new World;
        return *w;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World::world();
    FuzzedDataProvider in(data, size);
    json adapters = json::array();
    // No adapters at all is a valid case: the section then holds an empty array and the
    // enumeration has nothing to return.
    for (int i = 0, n = in.ConsumeIntegralInRange(0, 3); i < n; ++i) adapters.push_back(adapter(in, i));
    json fchba = {{"adapters", adapters}};
    if (in.ConsumeIntegralInRange(0, 15) == 0) fchba["library"] = {{"loadResult", 1}};
    hwsim::installJson({{"fchba", fchba}});
    // Follows the installation, so that a scan made for the previous input's machine is not used
    // for this one.
    ORN::platformid::resetScan();

    Logger log("ORNFCHBA");
    // Declared outside the block below so that the adapters outlive the FcHbaMRA that returned
    // them; the refills then run with that object already destroyed.
    std::vector<std::unique_ptr<FcHbaAdapter>> kept;
    {
        FcHbaMRA mra(log);
        FcHbaAdapterStatusEnum status;
        // A null pointer ends the loop; the status is not looked at. Each adapter returned is
        // owned by the vector from here on, and it stays alive while it is passed to getNextData
        // to find the one after it.
        for (FcHbaAdapter* a = mra.getFirstData(status); a; a = mra.getNextData(a, status)) kept.emplace_back(a);
    }
    for (auto& a : kept) {
        readAll(*a);
        bool changed = false;
        // Refilled once with a change flag and once with null, so both ways of calling are run.
        // The flag's value is not checked, since either answer is allowed.
        a->updateAll(&changed);
        a->updateAll(nullptr);
        // Reading everything again after the refills shows whether they left a text or a port in a
        // bad state.
        readAll(*a);
    }
    return 0;
}
