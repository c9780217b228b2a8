#include "CimArrays.h"

#include "ORNUtil.h"

namespace ORN {

CmpiCpp::CmpiBroker providerBroker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }

CmpiCpp::CmpiArray uint16Array(std::initializer_list<uint16_t> values) {
    return uint16Array(std::vector<uint16_t>(values));
}

CmpiCpp::CmpiArray uint16Array(const std::vector<uint16_t>& values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(values.size()), CMPI_uint16);
    for (size_t i = 0; i < values.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), static_cast<CMPIUint16>(values[i]));
    return array;
}

CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(values.size()), CMPI_string);
    for (size_t i = 0; i < values.size(); ++i) array.setElementAt(static_cast<unsigned int>(i), values[i]);
    return array;
}

}  // namespace ORN
