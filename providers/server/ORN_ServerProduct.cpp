/*
 * Turns one blade record into the identity that ServerProductElement builds its path and instance
 * from.
 */
#include "ORN_ServerProduct.h"

namespace ORN {

namespace {
using Blade = ComputerSystemChassisMRADataObject;
}

// The values are positional: vendor, name, SKU, identifying number, version. An unread one stays
// an empty optional. The system record is accepted but not used.
ORN_ServerProduct::ORN_ServerProduct(Logger& logger, const std::string& nameSpace, const ComputerSystemMRADataObject&,
                                     const ComputerSystemChassisMRADataObject& blade)
    : ServerProductElement(
          logger, nameSpace, "ORN_ServerProduct",
          {readValue(blade, &Blade::getManufacturer), readValue(blade, &Blade::getChassisVersion),
           readValue(blade, &Blade::getChassisSKUNumber), readValue(blade, &Blade::getChassisSerialNumber),
           readValue(blade, &Blade::getChassisVersion)}) {}

}  // namespace ORN
