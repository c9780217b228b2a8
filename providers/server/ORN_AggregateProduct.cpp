/*
 * Presents the system record as a product by passing five of its values to the shared product base
 * class.
 */
#include "ORN_AggregateProduct.h"

namespace ORN {

namespace {
using CS = ComputerSystemMRADataObject;
}

// The braces are filled by position: manufacturer, product name, SKU, serial number, hardware
// version. Swapping two would go unnoticed.
ORN_AggregateProduct::ORN_AggregateProduct(Logger& logger, const std::string& nameSpace,
                                           const ComputerSystemMRADataObject& system)
    : ServerProductElement(logger, nameSpace, "ORN_AggregateProduct",
                           {readValue(system, &CS::getManufacturer), readValue(system, &CS::getSystemProductName),
                            readValue(system, &CS::getSystemSKUNumber), readValue(system, &CS::getSystemSerialNumber),
                            readValue(system, &CS::getSystemHWVersion)}) {}

}  // namespace ORN
