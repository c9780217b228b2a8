#include "ORN_FCHBALocation.h"

#include "framework/CimValues.h"
#include "framework/CimArrays.h"
#include "physloc/ORNPhysloc.h"

#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiStatus.h>

#include <vector>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBALocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("Name", wwnSerialIndexText());
    path.addKey("PhysicalPosition", pciLocationText(_adapter->getPhysloc()));
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBALocation::getInstance() {
    const physloc_t location = _adapter->getPhysloc();
    const std::string position = pciLocationText(location);
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("Name", wwnSerialIndexText());
    instance.addProperty("PhysicalPosition", position);
    instance.addProperty("ElementLocationTag", position);
    instance.addProperty("ElementLocationTagDesc", static_cast<CMPIUint16>(1));
    std::vector<std::string> parts;
    std::vector<unsigned short> codes;
    requireLocationLists(_log,
                         ORNPhysloc::createLocationInfoVectors(location, &parts, &codes, ORNPhysloc::isTorvaZindle()),
                         kLocationListsLogText, kLocationListsLogText);
    instance.addProperty("LocationInformation", stringArray(parts));
    instance.addProperty("LocationInfoDesc", uint16Array(std::vector<uint16_t>(codes.begin(), codes.end())));
    return instance;
}

}  // namespace ORN
