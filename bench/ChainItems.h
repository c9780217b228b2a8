// The instances the chain benchmark enumerates, built through the binding the same way by its
// plug-in's managed instances and by the direct-build baseline.
#pragma once

#include <CmpiCpp.h>

#include <string>

namespace chainbench {

inline constexpr const char* kNameSpace = "root/vtq";
inline constexpr const char* kClass = "ORN_ChainItem";
inline constexpr const char* kProviderName = "ORNChainBench";
inline constexpr const char* kSetCountMethod = "SetItemCount";  // [IN] uint32 Count

inline CmpiCpp::CmpiObjectPath itemPath(const CmpiCpp::CmpiBroker& broker, const std::string& host, unsigned n) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker, kNameSpace, kClass);
    path.setHost(host);
    path.addKey("InstanceID", "chain-" + std::to_string(n));
    return path;
}

inline CmpiCpp::CmpiInstance item(const CmpiCpp::CmpiBroker& broker, const CmpiCpp::CmpiObjectPath& path, unsigned n) {
    CmpiCpp::CmpiInstance inst = CmpiCpp::makeCmpiInstance(broker, path);
    inst.addProperty("InstanceID", "chain-" + std::to_string(n));
    inst.addProperty("ElementName", "Chain item");
    inst.addProperty("Value", static_cast<CMPIUint32>(n));
    inst.addProperty("Status", static_cast<CMPIUint16>(2));
    inst.addProperty("Enabled", true);
    return inst;
}

}  // namespace chainbench
