#include "CimArrays.h"

#include "ORNUtil.h"

namespace ORN {

CmpiCpp::CmpiBroker providerBroker() { return CmpiCpp::CmpiBroker(ORNUtil::getBroker()); }

CmpiCpp::CmpiArray uint16Array(std::initializer_list<uint16_t> values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(values.size()), CMPI_uint16);
    unsigned int i = 0;
    for (uint16_t v : values) array.setElementAt(i++, static_cast<CMPIUint16>(v));
    return array;
}

CmpiCpp::CmpiArray stringArray(const std::vector<std::string>& values) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(providerBroker(), static_cast<unsigned int>(values.size()), CMPI_string);
    for (size_t i = 0; i < values.size(); ++i) array.setElementAt(static_cast<unsigned int>(i), values[i]);
    return array;
}

}  // namespace ORN
