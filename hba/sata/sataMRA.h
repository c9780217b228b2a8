// sataadapter: the SATA and IDE storage controllers of the server, from the PCI inventory, for a
// consumer outside the suite. Construct a sataMRA, call Create_sata_list once, then read the
// count and each controller's values; the list does not change afterwards.
#pragma once

#include "logcore/Logger.h"

#include <string>
#include <vector>

// One controller.
struct SATA_CNTRL {
    int pciBus = 0;
    int pciDevice = 0;
    int pciFunction = 0;
    int deviceID = 0;
    int vendorID = 0;
    int revisionID = 0;
    int subsystemID = 0;
    int subsystemVendorID = 0;
    std::string vendorName;
    std::string productName;  // the controller model
    std::string revisionString;
    int slot = 0;             // -1 none, 0 embedded
    int slotType = 0;
    int embeddedID = 0;
    int reserved = 0;
    int controllerType = 0;   // 1 SATA, 2 IDE
};

class sataMRA {
public:
    explicit sataMRA(Logger& log);
    ~sataMRA();

    // 0 when at least one controller was found, 3 when none. The list is appended to: fill it once.
    int Create_sata_list();
    // 0; out = the controller count.
    int getSATAControllerIndex(int& out);
    // 0 with the controller's value; -1 for an index outside 0 to count - 1, out untouched.
    int getSATADeviceID(int index, int& out);
    int getSATAControllerModel(int index, std::string& out);
    int getSATAControllerType(int index, int& out);

private:
    Logger _log;
    std::vector<SATA_CNTRL> _controllers;
    int _count = 0;

    bool _valid(int index) const { return index >= 0 && index < _count && index < static_cast<int>(_controllers.size()); }
};

// Appends the SATA (PCI class 1, subclass 6) and IDE (subclass 1) controllers in PCI order;
// returns how many were appended.
int GetPCICntrlInfo(std::vector<SATA_CNTRL>& controllers);

// The library's logger (source "ORNSATAMRA"), built at load; handed to the PCI inventory.
extern Logger gSataMRALog;
