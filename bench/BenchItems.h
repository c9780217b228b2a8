// The small instances the enumeration benchmark measures, built through the binding the same way
// by the benchmark plug-in and by the direct-build baseline.
#pragma once

#include <CmpiCpp.h>

#include <string>

namespace bench {

inline constexpr unsigned kItems = 10000;
inline constexpr const char* kNameSpace = "root/bench";
inline constexpr const char* kClass = "ORN_BenchItem";

template <class Deliver>
void buildItems(const CmpiCpp::CmpiBroker& broker, unsigned count, Deliver&& deliver) {
    for (unsigned n = 0; n < count; ++n) {
        std::string id = "item-" + std::to_string(n);
        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, kNameSpace, kClass);
        path.addKey("InstanceID", id);
        CmpiCpp::CmpiInstance inst = CmpiCpp::makeCmpiInstance(broker, path);
        inst.addProperty("InstanceID", id);
        inst.addProperty("ElementName", "Bench item");
        inst.addProperty("Value", static_cast<CMPIUint32>(n));
        inst.addProperty("Status", static_cast<CMPIUint16>(2));
        inst.addProperty("Enabled", true);
        deliver(inst);
    }
}

}  // namespace bench
