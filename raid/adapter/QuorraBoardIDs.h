// The board table: every Quorra board the adapter knows, by board id (PCI subsystem device id in
// the high 16 bits, subsystem vendor id in the low 16), with its model name, whitelist product
// id, controller type and ports. The last row (board id 0, "Unknown Quorra") ends the table and
// stands for every board id not in it.
#pragma once

#include <cstdint>

struct QuorraBoardID {
    uint32_t boardId;
    const char* controllerName;  // "Quorra " and the model designation
    const char* productId;       // blank-padded whitelist product id; "" for the older models
    uint32_t controllerType;     // controllerTypeEnum: 2 SAS, 3 SATA (0 in the last row)
    uint32_t internalPorts;
    uint32_t externalPorts;
    uint32_t totalPorts;
    char internalPortLetter;
    char externalPortLetter;
};

// 58 model rows and the terminating row.
inline constexpr int kQuorraBoardRows = 59;
extern const QuorraBoardID QuorraBoardIDs[kQuorraBoardRows];

// Index of the first row with the board id, or of the terminating row.
int quorraBoardIDsLookupBoardID(uint32_t boardId);
const char* quorraBoardIDsGetControllerName(int row);
uint32_t quorraBoardIDsGetControllerType(int row);
