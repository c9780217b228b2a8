// The board table and its lookups.
#include "adapter/QuorraBoardIDs.h"

#include "hostpath/Settings.h"

namespace {

constexpr uint32_t kV1 = ORN::Settings::kMakerPciVendorId;
constexpr uint32_t kV2 = ORN::Settings::kMakerSecondPciVendorId;
constexpr uint32_t board(uint32_t subsystemDevice, uint32_t subsystemVendor) {
    return (subsystemDevice << 16) | subsystemVendor;
}

}  // namespace

// The older boards (the first 19 rows) have no whitelist product id.
const QuorraBoardID QuorraBoardIDs[kQuorraBoardRows] = {
    {board(0x3210, kV2), "Quorra Q110i", "", 2, 2, 0, 2, 'I', 'E'},
    {board(0x3211, kV2), "Quorra Q112i", "", 2, 2, 0, 2, 'I', 'E'},
    {board(0x3212, kV2), "Quorra Q114e", "", 2, 0, 2, 2, 'I', 'E'},
    {board(0x3213, kV2), "Quorra Q116i RAID", "", 2, 4, 0, 4, 'I', 'E'},
    {board(0x3214, kV2), "Quorra Q118e RAID", "", 2, 0, 4, 4, 'I', 'E'},
    {board(0x3215, kV2), "Quorra Q120s", "", 3, 1, 0, 1, 'I', 'E'},
    {board(0x3216, kV2), "Quorra Q122s", "", 3, 2, 0, 2, 'I', 'E'},
    {board(0x3230, kV1), "Quorra Q130i", "", 2, 2, 0, 2, 'I', 'E'},
    {board(0x3231, kV1), "Quorra Q132i", "", 2, 2, 1, 3, 'I', 'E'},
    {board(0x3232, kV1), "Quorra Q134e", "", 2, 0, 2, 2, 'I', 'E'},
    {board(0x3233, kV1), "Quorra Q136i RAID", "", 2, 4, 0, 4, 'I', 'E'},
    {board(0x3234, kV1), "Quorra Q138i RAID", "", 2, 4, 2, 6, 'I', 'E'},
    {board(0x3235, kV1), "Quorra Q140s", "", 3, 2, 0, 2, 'I', 'E'},
    {board(0x3236, kV1), "Quorra Q142s RAID", "", 3, 4, 0, 4, 'I', 'E'},
    {board(0x3237, kV1), "Quorra Q150i", "", 2, 2, 0, 2, 'I', 'E'},
    {board(0x3238, kV1), "Quorra Q152e", "", 2, 0, 4, 4, 'I', 'E'},
    {board(0x3239, kV1), "Quorra Q154i", "", 2, 6, 0, 6, 'I', 'E'},
    {board(0x323A, kV1), "Quorra Q156i RAID", "", 2, 8, 0, 8, 'I', 'E'},
    {board(0x323B, kV1), "Quorra Q158e RAID", "", 2, 0, 8, 8, 'I', 'E'},
    {board(0x0600, kV1), "Quorra Q204i-e", "QR Q204i-e     ", 2, 1, 0, 1, 'I', 'E'},
    {board(0x0601, kV1), "Quorra Q204i-c", "QR Q204i-c      ", 2, 1, 0, 1, 'I', 'E'},
    {board(0x0602, kV1), "Quorra Q408i-e", "QR Q408i-e       ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x0603, kV1), "Quorra Q408i-c", "QR Q408i-c        ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x0604, kV1), "Quorra Q408e-c", "QR Q408e-c         ", 2, 0, 2, 2, 'I', 'E'},
    {board(0x0605, kV1), "Quorra Q416i-e", "QR Q416i-e          ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x0606, kV1), "Quorra Q416i-c", "QR Q416i-c           ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x0607, kV1), "Quorra Q416e-c", "QR Q416e-c     ", 2, 0, 4, 4, 'I', 'E'},
    {board(0x0608, kV1), "Quorra Q424i-c", "QR Q424i-c      ", 2, 6, 0, 6, 'I', 'E'},
    {board(0x0609, kV1), "Quorra Q432i-c", "QR Q432i-c       ", 2, 8, 0, 8, 'I', 'E'},
    {board(0x060A, kV1), "Quorra Q408i-m", "QR Q408i-m        ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x060B, kV1), "Quorra Q416i-m", "QR Q416i-m         ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x060C, kV1), "Quorra Q408e-m", "QR Q408e-m          ", 2, 0, 2, 2, 'I', 'E'},
    {board(0x060D, kV1), "Quorra Q816i-c RAID", "QR Q816i-c RAID      ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x060E, kV1), "Quorra Q816e-c RAID", "QR Q816e-c RAID", 2, 0, 4, 4, 'I', 'E'},
    {board(0x060F, kV1), "Quorra Q832i-c RAID", "QR Q832i-c RAID ", 2, 8, 0, 8, 'I', 'E'},
    {board(0x0610, kV1), "Quorra Q864i-c RAID", "QR Q864i-c RAID  ", 2, 16, 0, 16, 'I', 'E'},
    {board(0x0611, kV1), "Quorra Q864e-c RAID", "QR Q864e-c RAID   ", 2, 0, 16, 16, 'I', 'E'},
    {board(0x0612, kV1), "Quorra Q808i-e", "QR Q808i-e         ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x0613, kV1), "Quorra Q808i-c", "QR Q808i-c          ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x0614, kV1), "Quorra Q816i-e", "QR Q816i-e           ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x0615, kV1), "Quorra Q824i-c", "QR Q824i-c     ", 2, 6, 0, 6, 'I', 'E'},
    {board(0x0616, kV1), "Quorra Q812ie-c", "QR Q812ie-c     ", 2, 2, 1, 3, 'I', 'E'},
    {board(0x0617, kV1), "Quorra Q824ie-c", "QR Q824ie-c      ", 2, 4, 2, 6, 'I', 'E'},
    {board(0x0618, kV1), "Quorra Q848ie-c RAID", "QR Q848ie-c RAID  ", 2, 8, 4, 12, 'I', 'E'},
    {board(0x0619, kV1), "Quorra Q208i-b", "QR Q208i-b         ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x061A, kV1), "Quorra Q408i-b", "QR Q408i-b          ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x061B, kV1), "Quorra Q408e-b", "QR Q408e-b           ", 2, 0, 2, 2, 'I', 'E'},
    {board(0x061C, kV1), "Quorra Q416i-b RAID", "QR Q416i-b RAID", 2, 4, 0, 4, 'I', 'E'},
    {board(0x061D, kV1), "Quorra Q204i-a", "QR Q204i-a      ", 2, 1, 0, 1, 'I', 'E'},
    {board(0x061E, kV1), "Quorra Q408i-a", "QR Q408i-a       ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x061F, kV1), "Quorra Q416i-a", "QR Q416i-a        ", 2, 4, 0, 4, 'I', 'E'},
    {board(0x0620, kV1), "Quorra Q408i-p", "QR Q408i-p         ", 2, 2, 0, 2, 'I', 'E'},
    {board(0x0621, kV1), "Quorra Q408e-p", "QR Q408e-p          ", 2, 0, 2, 2, 'I', 'E'},
    {board(0x0622, kV1), "Quorra Q416e-p", "QR Q416e-p           ", 2, 0, 4, 4, 'I', 'E'},
    {board(0x0623, kV1), "Quorra Q816i-p RAID", "QR Q816i-p RAID", 2, 4, 0, 4, 'I', 'E'},
    {board(0x0624, kV1), "Quorra Q832i-p RAID", "QR Q832i-p RAID ", 2, 8, 0, 8, 'I', 'E'},
    {board(0x0625, kV1), "Quorra Q864i-p RAID", "QR Q864i-p RAID  ", 2, 16, 0, 16, 'I', 'E'},
    {board(0x0626, kV1), "Quorra Q4128i-p RAID", "QR Q4128i-p RAID  ", 2, 16, 16, 32, 'I', 'E'},
    {0, "Unknown Quorra", "", 0, 0, 0, 0, 'I', 'E'},
};

int quorraBoardIDsLookupBoardID(uint32_t boardId) {
    int row = 0;
    while (QuorraBoardIDs[row].boardId != 0 && QuorraBoardIDs[row].boardId != boardId) ++row;
    return row;
}

const char* quorraBoardIDsGetControllerName(int row) {
    if (row < 0 || row >= kQuorraBoardRows) row = kQuorraBoardRows - 1;
    return QuorraBoardIDs[row].controllerName;
}

uint32_t quorraBoardIDsGetControllerType(int row) {
    if (row < 0 || row >= kQuorraBoardRows) row = kQuorraBoardRows - 1;
    return QuorraBoardIDs[row].controllerType;
}
