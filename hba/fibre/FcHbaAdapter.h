// FcHbaAdapter: everything shown of one Fibre Channel adapter: the HBA API's adapter attributes,
// one FcHbaPort per port that could be read, the PCI address (from telvolib), the physical
// location and, on the partitioned platform, the maker's part number. FcHbaMRA makes and first
// fills it; the owner refreshes it with updateAll whenever it needs fresh port data, or with
// refresh, which fills once per round (a request or a worker run) however many of the adapter's
// ports ask.
//
// updateAll runs under the adapter's fill lock; the getters and `ports` take none (the owner keeps
// readers away from a running fill). Texts not yet read are "Undefined".
#pragma once

#include "FcHbaPort.h"
#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "pci/PCIMRI.h"
#include "pci/pcidev.h"
#include "physloc/PhyslocReference.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Cleans an HBA API text in place: trailing bytes outside 0x21-0x7D go (the first byte always
// stays), and every run of spaces becomes one space. An empty text stays as it is.
void cleanStr(char* s);

class FcHbaAdapter {
public:
    // The most ports one fill reads: a larger NumberOfPorts is logged and read as this many.
    static constexpr uint32_t kMostPorts = 256;

    // Appends ":FcHbaAdapter" to a copy of the logger; starts the location service (all sides)
    // and builds the adapter's PCI inventory.
    explicit FcHbaAdapter(Logger& logger);
    // Releases the location service and the inventory, then frees the HBA API library once.
    virtual ~FcHbaAdapter();
    FcHbaAdapter(const FcHbaAdapter&) = delete;
    FcHbaAdapter& operator=(const FcHbaAdapter&) = delete;

    // Refills the adapter: 0 when every HBA API call succeeded, 1 otherwise (the fill goes on as
    // far as it can; what it could not read keeps its earlier value). When `keysChanged` is given it
    // tells whether a text that names the adapter or a port (node WWN, serial number, manufacturer,
    // firmware version, location, a port's WWN) differs from before the fill.
    int updateAll(bool* keysChanged = nullptr);
    // Starts a round: the next refresh fills again. Safe from any thread.
    void startRound() { _filledThisRound.store(false); }
    // updateAll once per round: the first call after startRound fills and gives its result; the
    // round's later calls give that result again without a fill, `keysChanged` false (whoever
    // saw the change has already acted on it).
    int refresh(bool* keysChanged = nullptr);
    // The PCI address, location and part number, read once: by the first call that reaches telvolib
    // with success. `vendorHandle` is the low 16 bits of the open handle.
    void loadPCISlotInfo(unsigned int vendorHandle);

    int getAdapterIndex() const { return _index; }
    void setAdapterIndex(int index) { _index = index; }

    std::string getName() const { return _name; }
    std::string getManufacturer() const { return _manufacturer; }
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getModel() const { return _model; }
    std::string getModelDescription() const { return _modelDescription; }
    std::string getNodeSymbolicName() const { return _nodeSymbolicName; }
    std::string getHardwareVersion() const { return _hardwareVersion; }
    std::string getDriverVersion() const { return _driverVersion; }
    std::string getOptionROMVersion() const { return _optionROMVersion; }
    std::string getFWVersion() const { return _firmwareVersion; }
    // The attributes' port count (not the size of `ports`, which leaves out unreadable ports).
    int getNumberOfPorts() const { return static_cast<int>(_numberOfPorts); }
    std::string getPartNumber() const { return _partNumber; }
    const uint8_t* getNodeWWN() { return _nodeWWN; }
    // The eight bytes as 16 upper-case hexadecimal digits.
    std::string nodeWWNtoString();
    physloc_t getPhysloc() const { return _physloc; }
    std::string getPhyslocStr() const;
    // "-1" without a location, else its slot byte in decimal.
    std::string getPCISlot() const;
    // 0 with the PCI address once it is known; 1 (out untouched) before.
    int getPCIInfo(pcidev_t& out) const;

    // The entry of the port with this HBA API port number, or null when the last fill left it out.
    // The entry at that position when it holds the number (every port read), else a search.
    const FcHbaPort* findPort(int portNumber) const;

    // The ports of the last fill that read the attributes, in port-number order; a port whose
    // attributes could not be read is left out.
    std::vector<FcHbaPort> ports;

private:
    // What names the adapter and its ports (node WWN, serial number, manufacturer, firmware
    // version, location, each port's number and WWN), for updateAll's comparison.
    struct Keys {
        std::array<uint8_t, 8> nodeWWN{};
        std::string serialNumber, manufacturer, firmwareVersion;
        std::array<uint8_t, 8> physloc{};
        std::vector<std::pair<int, std::array<uint8_t, 8>>> ports;
        bool operator==(const Keys&) const = default;
    };
    Keys _keys();

    int _index = 0;
    // Taken before the inventory is built and given back before it goes; a constructor that
    // throws in between gives it back too.
    std::optional<ORN::PhyslocReference> _locationService;
    std::unique_ptr<PCIMRI> _pci;
    Logger _logger;
    std::string _name = "Undefined";
    std::string _manufacturer = "Undefined";
    std::string _serialNumber = "Undefined";
    std::string _partNumber;
    std::string _model = "Undefined";
    std::string _modelDescription = "Undefined";
    uint8_t _nodeWWN[8] = {};
    std::string _nodeSymbolicName = "Undefined";
    std::string _hardwareVersion = "Undefined";
    std::string _driverVersion = "Undefined";
    std::string _optionROMVersion = "Undefined";
    std::string _firmwareVersion = "Undefined";
    uint32_t _numberOfPorts = 0;
    physloc_t _physloc = BMC_physloc_NULL;
    bool _pciValid = false;
    uint8_t _pciBus = 0;
    uint8_t _pciDevFn = 0;
    uint8_t _pciSegment = 0;
    std::atomic<bool> _filledThisRound{false};
    int _roundResult = 0;
    std::mutex _fillLock;
};
