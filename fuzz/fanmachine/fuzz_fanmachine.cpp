// Fuzzes the fan area of the machine description: each input is decoded into the "fans" section
// (fan records and redundancy groups whose fields take numbers at the edges of their ranges,
// names, texts, locations and values of the wrong kind) and the platform the provider sees. The
// machine is installed, the fan provider built on it, every fan class enumerated (and its first
// and last instance fetched), and the worker run twice.
#include "CmpiCpp.h"
#include <CmpiCpp/CmpiStatus.h>
#include "cimwrap/tests/FakeBroker.h"
#include "fan/ORNFanProvider.h"
#include "framework/ORNUtil.h"
#include "fuzz/ScratchRoot.h"
#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRATLIF.h"
#include "physloc/platformid/PlatformId.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

using json = nlohmann::json;

const char* const kClasses[] = {
    "ORN_Fan", "ORN_FanModule", "ORN_FanSpeedSensor", "ORN_FanLocation", "ORN_FanSlot", "ORN_FanRedundancySet",
    "ORN_FanCollection", "ORN_RealizesFan", "ORN_SystemPhysicalFan", "ORN_SystemFan", "ORN_HostedFanRedundancySet",
    "ORN_MemberOfFanRedundancy", "ORN_HostedFanCollection", "ORN_MemberOfFanCollection", "ORN_FanElementLocation",
    "ORN_FanInSlot", "ORN_SystemFanSlot", "ORN_AssociatedFanSensor", "ORN_SystemFanSensor",
};
const char* const kGetters[] = {
    "getFanStatus", "getFanID", "getFanName", "getFanType", "getFanSpeed", "getFanPercentSpeed",
    "getFanRedundancyGroupId", "fanHotPluggable", "fanSupportsVariableSpeed", "getPhysLoc",
    "getFanRedundancyState", "getFanMaxSupportedForRedundancy", "getFanMinRequiredForRedundancyToRun",
};
const char* const kNames[] = {"OK", "Degraded", "Failed", "Absent", "Processor", "Chassis", "PowerSupplyBays",
                              "MemoryBoard", "SoftwareDefined", "FullyRedundant", "Reduced", "NonRedundant",
                              "FF-FF-FF-FF-FF-03-FF-63", "00-01-02-03-04-05-06-07", ""};
const char* const kProducts[] = {"ProServ RS260 Gen10", "ProServ TZ8", "ProServ TZ16 Gen11", ""};

// A text a machine file can hold (JSON text is UTF-8): the input's bytes as printable ASCII.
std::string text(FuzzedDataProvider& in, size_t most) {
    std::string s = in.ConsumeRandomLengthString(most);
    // The remainder is 0 to 94, so the result stays within 0x20 to 0x7E: byte 0xFF is 255, 255 %
    // 95 is 65, and 0x20 + 65 gives 'a'. The unsigned cast matters because a negative char would
    // give a negative remainder and a control character.
    for (char& c : s) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
    return s;
}

json number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return std::numeric_limits<int>::max();
        case 1: return std::numeric_limits<int>::min();
        // Widened before the addition, since adding 1 to the largest int would overflow; the
        // result is the first value an int cannot hold.
        case 2: return static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
        case 3: return std::numeric_limits<uint64_t>::max();
        case 4: return std::numeric_limits<int64_t>::min();
        case 5: return in.ConsumeFloatingPoint<double>();
        case 6: return in.ConsumeIntegral<int64_t>();
        // Three of the ten picks land here, so small values, a few negatives and some that do not
        // fit in a byte are the most common numbers.
        default: return in.ConsumeIntegralInRange<int>(-2, 300);
    }
}

// Any JSON value, whatever the field expects. Once the input is used up the pick is 0, so the
// value is null and the recursion ends there too.
json value(FuzzedDataProvider& in, int depth = 0) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
        case 0: return nullptr;
        case 1: return in.ConsumeBool();
        case 2:
        case 3: return number(in);
        case 4: return in.PickValueInArray(kNames);
        case 5: return text(in, 24);
        case 6: {
            json bytes = json::array();
            // Between 6 and 9 elements, around the eight parts of the location texts in kNames.
            // The elements come from number(), so they need not fit in a byte.
            for (int i = 0, n = in.ConsumeIntegralInRange(6, 9); i < n; ++i) bytes.push_back(number(in));
            return bytes;
        }
        case 7: {
            json names = json::array();
            for (int i = 0, n = in.ConsumeIntegralInRange(0, 3); i < n; ++i) names.push_back(in.PickValueInArray(kGetters));
            return names;
        }
        default: {
            // Bounds the nesting: an object at depth 0 holds values at depth 1, whose objects hold
            // values at depth 2, and an object picked there is empty.
            if (depth > 1) return json::object();
            json o = json::object();
            for (int i = 0, n = in.ConsumeIntegralInRange(0, 2); i < n; ++i)
                o[text(in, 8)] = value(in, depth + 1);
            return o;
        }
    }
}

// A record: each field absent, of its usual kind at the edges of its range, or anything.
json record(FuzzedDataProvider& in, std::initializer_list<const char*> fields) {
    json r = json::object();
    for (const char* field : fields) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
            // The key is left out altogether, which is a different case from a key holding null.
            case 0: break;
            case 1: r[field] = number(in); break;
            case 2: r[field] = in.PickValueInArray(kNames); break;
            default: r[field] = value(in); break;
        }
    }
    // One record in eight gets this key, and its value is often not a list of getter names.
    // Used-up input reads as 0, which passes this test and the next: such a record gets a null
    // "failGetters" and the largest int as "enumError".
    if (in.ConsumeIntegralInRange(0, 7) == 0) r["failGetters"] = value(in);
    if (in.ConsumeIntegralInRange(0, 15) == 0) r["enumError"] = number(in);
    return r;
}

json machine(FuzzedDataProvider& in) {
    json items = json::array(), groups = json::array();
    // The count is drawn once, in the loop's initialiser. About one item in 32 is a bare value
    // instead of a record, so the list may hold nulls, numbers or texts.
    for (int i = 0, n = in.ConsumeIntegralInRange(0, 12); i < n; ++i)
        items.push_back(in.ConsumeIntegralInRange(0, 31) == 0
                            ? value(in)
                            : record(in, {"id", "name", "type", "status", "rpm", "percent", "redundancyGroup",
                                          "hotPluggable", "variableSpeed", "physloc"}));
    for (int i = 0, n = in.ConsumeIntegralInRange(0, 4); i < n; ++i)
        groups.push_back(record(in, {"id", "min", "max", "state"}));
    json fans = {{"items", items}, {"redundancyGroups", groups}};
    if (in.ConsumeIntegralInRange(0, 15) == 0) fans["adapter"] = {{"fanMissing", in.ConsumeBool()}, {"redundancyMissing", in.ConsumeBool()}};
    return {{"bmc", {{"present", in.ConsumeBool()}}},
            {"system", {{"productName", in.PickValueInArray(kProducts)}, {"serialNumber", "VTC2640K7Q"}}},
            {"enclosure", {{"blade", in.ConsumeBool()}}},
            {"mp", {{"trapPassThrough", {{"refuse", in.ConsumeBool()}}}}},
            {"fans", fans}};
}

// Keeps the delivered paths, because the fuzz target later passes some of them back to
// getInstance.
class PathSink : public CmpiCpp::CmpiObjectPathResult {
public:
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { paths.push_back(path); }
    std::vector<CmpiCpp::CmpiObjectPath> paths;
};

class InstanceSink : public CmpiCpp::CmpiInstanceResult {
public:
    void deliver(const CmpiCpp::CmpiInstance&) override { ++count; }
    size_t count = 0;
};

// State shared by all inputs of a run. Members are initialised in declaration order, so the
// scratch root is set up before the broker and the logger exist.
struct World {
    std::string root = fuzzing::scratchRoot("fanmachine");
    fake::Broker broker;
    Logger log{"ORNFan"};
    World() { ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(broker.cmpi())); }
    static World& world() {
        // Never deleted, so no destructor runs at exit while other static objects may still refer
        // to the broker. The static pointer keeps it reachable.
        static World* w = new World;
        return *w;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = World::world();
    FuzzedDataProvider in(data, size);
    hwsim::installJson(machine(in));
    // Comes after the new machine is installed and before the provider is built on it.
    ORN::platformid::resetScan();
    std::error_code ec;
    // The journal would otherwise carry over from one input to the next, and a failing input might
    // not fail when run alone. With the error code overload a failed removal does not throw.
    std::filesystem::remove(mpTrapJournalPath(), ec);

    // Declared before the context, so the scope is still open when the context is released at the
    // end.
    fake::Broker::CallScope call;
    CMPIContext* rawContext = w.broker.newContext();
    {
        // The inner block destroys the provider and the context wrapper before the raw context is
        // released below.
        CmpiCpp::CmpiContext ctx(rawContext);
        const CmpiCpp::CmpiBroker broker(w.broker.cmpi());
        ORN::ORNFanProvider provider(broker, w.log);
        // The second round uses the same provider on the same machine, so it meets whatever state
        // the first round and its worker run left behind.
        for (int round = 0; round < 2; ++round) {
            for (const char* cls : kClasses) {
                const CmpiCpp::CmpiObjectPath classPath = CmpiCpp::makeCmpiObjectPath(broker, "root/vtq", cls);
                // A request may fail with a CIM status (a location that cannot be read), no other way.
                PathSink names;
                InstanceSink instances;
                // If listing the names throws a status, the instances are not enumerated, but
                // paths delivered before the throw stay in the sink and are still used below.
                try {
                    provider.enumInstanceNames(ctx, classPath, names);
                    provider.enumInstances(ctx, classPath, nullptr, instances);
                } catch (const CmpiCpp::CmpiStatus&) {
                }
                // A fetch walks the whole model; the first and the last of a class stand for the rest.
                for (size_t i : {size_t(0), names.paths.size() - 1}) {
                    if (i >= names.paths.size()) continue;
                    InstanceSink one;
                    try {
                        provider.getInstance(ctx, names.paths[i], nullptr, one);
                    } catch (const CmpiCpp::CmpiStatus&) {
                    }
                }
            }
            // Outside the try blocks: a status thrown by the worker is not accepted and ends the
            // run as a crash.
            provider._backgroundWorker(ctx);
        }
        // The broker outlives the input, so indications kept here would pile up over the run.
        w.broker.indications.clear();
    }
    rawContext->ft->release(rawContext);
    return 0;
}
