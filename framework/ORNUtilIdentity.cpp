// Server identity: the system UUID and the served chassis of an element on no blade from the
// computer-system adapter, and the server system id and generation read from the SMBIOS table.
#include "ORNUtil.h"

#include "CmpiCpp.h"

#include "systemadapter/ComputerSystemMRA.h"
#include "logcore/Logger.h"
#include "hostpath/Settings.h"
#include "smbios/SmBios.h"

#include <cctype>
#include <memory>
#include <mutex>

namespace ORN {

namespace {

// The server system id, filled once found; the mutex serialises the fill and every read.
std::mutex gServerIdMutex;
std::string gServerSystemId;

}  // namespace

std::string ORNUtil::getSystemUUID(Logger& logger) {
    std::string uuid;
    ComputerSystemMRADataObject data(logger);
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(logger));
    if (mra && mra->getFirstData(true, data) == 0) data.getSystemUUID(uuid);
    return uuid;
}

CmpiCpp::CmpiObjectPath ORNUtil::getBladeChassisPath(unsigned int blade) {
    if (blade != 0xFF) return getChassisPath(blade);
    // The base server's chassis Tag is the bay, the top byte of the blade's OEM information.
    static Logger* logger = new Logger("ORNUtil");  // outlives every provider, whatever the unload order
    ComputerSystemChassisMRADataObject first(*logger);
    std::unique_ptr<ComputerSystemMRA> mra(computerSystemMRAFactory(*logger));
    uint32_t oem = 0;
    if (mra && mra->getFirstBladeData(false, first) == 0 && first.getChassisOEMInformation(oem) == 0)
        return getChassisPath((oem >> 24) & 0xFFu);
    return getChassisPath();
}

std::string ORNUtil::getServerSystemId(Logger& logger) {
    std::lock_guard<std::mutex> lock(gServerIdMutex);
    if (gServerSystemId.empty()) {
        logger.info("serverSystemIdString is empty.  Scanning from SmBios....");
        SmBios smbios(logger);
        if (smbios.scan() == 0) {
            if (DmiVTQServerSystemId* record = smbios.getVTQServerSystemId()) gServerSystemId = record->serverSystemIdStr;
        }
    } else {
        logger.info("serverSystemIdstring already set. Skipped SmBios Scan.");
    }
    return gServerSystemId;
}

bool ORNUtil::isVessa9Server(Logger& logger) {
    SmBios smbios(logger);
    if (smbios.scan() != 0) {
        logger.warn("Could not find SMBios, ensure root permission");
        return false;
    }
    DmiSystem* system = smbios.getDmiSystem();
    if (!system) {
        logger.warn("Could not find SMBios DMISystem Element");
        return false;
    }
    std::string product = system->productName;
    for (char& c : product) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string word = Settings::kServerGenerationWord;
    const size_t at = product.find(word);
    return at != std::string::npos && product.find('9', at + word.size()) != std::string::npos;
}

}  // namespace ORN
