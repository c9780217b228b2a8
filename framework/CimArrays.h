// Small CIM values every provider builds: the broker of the loaded plug-in and the arrays that
// instance properties carry.
#pragma once

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ORN {

// The broker ORNUtil::setBroker was given.
CmpiCpp::CmpiBroker providerBroker();
CmpiCpp::CmpiArray uint16Array(std::initializer_list<uint16_t> values);
CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values);
CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values);

}  // namespace ORN
