// The namespace of the suite's classes and the two computer systems that scope them: names the
// registered-profile paths and the framework's utilities (framework/ORNUtil.h) share.
#pragma once

namespace ORN {

inline constexpr const char* kNamespace = "root/vtq";
inline constexpr const char* kComputerSystemClass = "ORN_ComputerSystem";
inline constexpr const char* kFCHBAComputerSystemClass = "ORN_FCHBAComputerSystem";

}  // namespace ORN
