/*
 * Fills one Fibre Channel adapter's record from the HBA API and answers lookups on it. updateAll
 * opens the adapter by its index, copies the attributes, rebuilds the port list and, before
 * closing the handle, has loadPCISlotInfo find the PCI address, from which the location and part
 * number follow. A failed name lookup or open ends the fill at once; later failures only turn the
 * result to 1 and the fill goes on. refresh lets one updateAll through per round, and snapshots
 * taken by _keys before and after a fill show whether the identifying values changed.
 */
#include "FcHbaAdapter.h"

#include "hbabridge/HBA_GetLibraryPath.h"
#include "hbabridge/HbaBridgeControl.h"
#include "hostpath/Settings.h"
#include "physloc/ORNPhysloc.h"
#include "telvolib/telvolib.h"

#include "hbabridge/HbaApi.h"

#include <strings.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A bounded copy of a text field with a terminator, cleaned as cleanStr does.
template <size_t N>
std::string cleanFieldText(const char (&field)[N]) {
    // The field may use all N bytes without a terminator, so it is copied into N + 1 zeroed bytes
    // before cleanStr measures it with strlen.
    std::vector<char> text(N + 1, '\0');
    std::memcpy(text.data(), field, N);
    cleanStr(text.data());
    return text.data();
}

// The texts of the buffers the bridge and telvolib write, read within the buffer.
std::string bufferText(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

// Space (0x20) counts as outside, which is why trailing blanks are trimmed. The unsigned parameter
// keeps bytes from 0x80 up from comparing as negative numbers.
bool outside(unsigned char c) { return c < 0x21 || c > 0x7D; }

}  // namespace

void cleanStr(char* s) {
    if (!s) return;
    const size_t length = std::strlen(s);
    if (length == 0) return;
    // Starts on the terminator, which is itself outside the range, so the first step lands on the
    // last character. For "AB" and two spaces `i` runs 4, 3, 2, 1 and the text is cut at index 2.
    // The loop stops at 0 without testing that byte, so a text of blanks only ends up as one
    // space.
    size_t i = length;
    while (i > 0 && outside(static_cast<unsigned char>(s[i]))) --i;
    if (i < length - 1) s[i + 1] = '\0';
    const size_t trimmed = std::strlen(s);
    size_t out = 0;
    for (size_t k = 0; k < trimmed; ++k) {
        // Skips a space that follows another one. `out` never passes `k`, so s[k - 1] still holds
        // the character that was read: in "A", two spaces, "B" the second space is skipped and B
        // moves from index 3 to 2.
        if (s[k] == ' ' && k > 0 && s[k - 1] == ' ') continue;
        s[out++] = s[k];
    }
    // Clears what the shift left behind and so terminates the shortened text; if nothing was
    // skipped the count is zero and the old terminator stands.
    std::memset(s + out, 0, trimmed - out);
}

FcHbaAdapter::FcHbaAdapter(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":FcHbaAdapter");
    _locationService.emplace(ORN::PhyslocReference::kBothSides);
    _pci = std::make_unique<PCIMRI>(logger);
}

FcHbaAdapter::~FcHbaAdapter() {
    _logger.info("dxtor()");
    // Reset by hand because members are otherwise destroyed only after the body, which would be
    // after HBA_FreeLibrary.
    _locationService.reset();
    _pci.reset();
    _logger.info("Calling HBA_FreeLibrary()...");
    HBA_FreeLibrary();
}

// Copies the identifying values as they stand. The ports go in as an ordered list of number and
// WWN, so a port that drops out or returns counts as a change just like a new WWN.
FcHbaAdapter::Keys FcHbaAdapter::_keys() {
    Keys keys;
    std::memcpy(keys.nodeWWN.data(), _nodeWWN, keys.nodeWWN.size());
    keys.serialNumber = _serialNumber;
    keys.manufacturer = _manufacturer;
    keys.firmwareVersion = _firmwareVersion;
    std::memcpy(keys.physloc.data(), _physloc.byte, keys.physloc.size());
    keys.ports.reserve(ports.size());
    for (FcHbaPort& p : ports) {
        std::array<uint8_t, 8> wwn;
        std::memcpy(wwn.data(), p.getPortWWN(), wwn.size());
        keys.ports.emplace_back(p.getPortNumber(), wwn);
    }
    return keys;
}

int FcHbaAdapter::updateAll(bool* keysChanged) {
    std::lock_guard<std::mutex> lock(_fillLock);
    _logger.info("updateAll()");
    // Taken before anything is overwritten, and only when the caller asks. On the first fill it
    // holds the initial "Undefined" texts, so attributes that were read count as a change.
    const Keys keysBefore = keysChanged ? _keys() : Keys();
    int result = 0;
    char name[hbabridge::kAdapterNameSize] = {};
    if (HBA_GetAdapterName(static_cast<HBA_UINT32>(_index), name) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterName() Failed()");
        if (keysChanged) *keysChanged = false;
        return 1;
    }
    _name = bufferText(name, sizeof name);
    // The bridge's name argument is not const; it gets a terminated copy.
    std::vector<char> openName(_name.begin(), _name.end());
    openName.push_back('\0');
    const HBA_HANDLE handle = HBA_OpenAdapter(openName.data());
    if (handle == HBA_HANDLE_INVALID) {
        _logger.error("HBA_OpenAdapter() %s Failed()", _name.c_str());
        if (keysChanged) *keysChanged = false;
        return 1;
    }
    _logger.info("updateAll adapterName is %s, hba_handle is 0x%x...", _name.c_str(), handle);

    HBA_ADAPTERATTRIBUTES attributes;
    std::memset(&attributes, 0, sizeof attributes);
    if (HBA_GetAdapterAttributes(handle, &attributes) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterAttributes() %s Failed()", _name.c_str());
        // The texts and ports of the previous fill stay in place; the PCI lookup and the close
        // below still run.
        result = 1;
    } else {
        // Dropped only now that new attributes are at hand. Pointers handed out by findPort point
        // into this vector and end here.
        ports.clear();
        _manufacturer = cleanFieldText(attributes.Manufacturer);
        _serialNumber = cleanFieldText(attributes.SerialNumber);
        _model = fcFieldText(attributes.Model);
        _modelDescription = cleanFieldText(attributes.ModelDescription);
        std::memcpy(_nodeWWN, attributes.NodeWWN.wwn, sizeof _nodeWWN);
        _nodeSymbolicName = fcFieldText(attributes.NodeSymbolicName);
        _hardwareVersion = cleanFieldText(attributes.HardwareVersion);
        _driverVersion = fcFieldText(attributes.DriverVersion);
        _optionROMVersion = cleanFieldText(attributes.OptionROMVersion);
        _firmwareVersion = cleanFieldText(attributes.FirmwareVersion);
        _numberOfPorts = attributes.NumberOfPorts;
        if (_numberOfPorts > kMostPorts) {
            // A garbled count must not turn into billions of calls.
            _logger.warn("NumberOfPorts %u of %s is above %u; reading %u", _numberOfPorts, _name.c_str(), kMostPorts,
                         kMostPorts);
            _numberOfPorts = kMostPorts;
        }
        // Reserved after the cap, so the adapter's count cannot ask for more than kMostPorts
        // entries.
        ports.reserve(_numberOfPorts);
        for (uint32_t i = 0; i < _numberOfPorts; ++i) {
            HBA_PORTATTRIBUTES portAttributes;
            std::memset(&portAttributes, 0, sizeof portAttributes);
            if (HBA_GetAdapterPortAttributes(handle, i, &portAttributes) != HBA_STATUS_OK) {
                _logger.error("HBA_GetAdapterPortAttributes() %s Failed()", _name.c_str());
                result = 1;
                // The port gets no entry, so positions and port numbers can drift apart: if port 1
                // of 0, 1, 2 fails, port 2 sits at position 1. findPort allows for this.
                continue;
            }
            // Built in its place in the list: no copy to make and destroy.
            FcHbaPort& port = ports.emplace_back(_logger);
            port.loadAttributes(portAttributes, static_cast<int>(i));
            HBA_PORTSTATISTICS statistics;
            std::memset(&statistics, 0, sizeof statistics);
            if (HBA_GetPortStatistics(handle, i, &statistics) != HBA_STATUS_OK) {
                _logger.error("HBA_GetPortStatistics() %s Failed()", _name.c_str());
                // Unlike a port without attributes, one without statistics stays in the list.
                result = 1;
            } else {
                port.loadStatistics(statistics);
            }
        }
    }
    // Passes the low 16 bits, so a handle of 0x00010003 goes in as 3. It comes before the
    // comparison below, so a location found for the first time counts as a changed key.
    loadPCISlotInfo(handle & 0xFFFF);
    HBA_CloseAdapter(handle);
    if (keysChanged) *keysChanged = !(_keys() == keysBefore);
    return result;
}

int FcHbaAdapter::refresh(bool* keysChanged) {
    // exchange sets the flag and returns its old value in one atomic step, so a single call per
    // round gets through to the fill. A failed fill uses up the round too: its result is repeated
    // until startRound.
    if (_filledThisRound.exchange(true)) {
        if (keysChanged) *keysChanged = false;
        return _roundResult;
    }
    _roundResult = updateAll(keysChanged);
    return _roundResult;
}

void FcHbaAdapter::loadPCISlotInfo(unsigned int vendorHandle) {
    _logger.info("loadPCISlotInfo for adapterNumber %d, adaptername %s", _index, _name.c_str());
    // The flag is set only after telvolib succeeds, so a failed lookup is tried again on the next
    // fill.
    if (_pciValid) return;
    char libraryPath[HBA_LIBRARY_PATH_SIZE] = {};
    HBA_GetLibraryPath(static_cast<HBA_UINT32>(_index), libraryPath);
    const std::string path = bufferText(libraryPath, sizeof libraryPath);
    _logger.info("Calling getTelvoPCIInfo...");
    uint32_t reserved = 0;
    uint8_t bus = 0, devfn = 0, segment = 0;
    char message[TELVO_MESSAGE_SIZE] = {};
    const int rc = getTelvoPCIInfo(path.c_str(), vendorHandle, &reserved, &bus, &devfn, &segment, message);
    const std::string said = bufferText(message, sizeof message);
    if (rc != 0) {
        _logger.error("telvo access failed: %s", said.c_str());
        return;
    }
    _logger.info("telvo access success: %s", said.c_str());
    _pciValid = true;
    _pciBus = bus;
    _pciDevFn = devfn;
    // A segment of 255 is stored as segment 0.
    _pciSegment = segment == 255 ? 0 : segment;
    pcidev_t pci;
    pci.segment = _pciSegment;
    pci.bus = _pciBus;
    // The byte packs the device in its upper five bits and the function in its lower three: 0x2B
    // gives device 5, function 3.
    pci.device = _pciDevFn >> 3;
    pci.function = _pciDevFn & 7;
    _physloc = ORN::ORNPhysloc::getPhyslocFromPCITuple(pci);
    // On other platforms the work ends with the location, and the part number stays empty.
    if (!ORN::ORNPhysloc::isTorvaZindle()) return;

    PCIDevice device;
    if (_pci->getPCIDevice(pci.bus, pci.device, pci.function, device) != 0) return;
    _logger.info("vendorID is 0x%04X, deviceID is 0x%04X, Sub vendorID is 0x%04X, Sub deviceID is 0x%04X ",
                 device.vendorID, device.deviceID, device.subsystemVendorID, device.subsystemID);
    char key[17];
    // The masks hold each ID to four digits, so the key is 16 characters and fits the 17 bytes
    // with its terminator; an ID of 0xAB appears as 00ab.
    std::snprintf(key, sizeof key, "%04x%04x%04x%04x", device.vendorID & 0xFFFF, device.deviceID & 0xFFFF,
                  device.subsystemVendorID & 0xFFFF, device.subsystemID & 0xFFFF);
    std::string partNumber;
    for (const auto& row : ORN::Settings::kFcPartNumbers) {
        // Ignores case, so the table's keys match whichever case their hexadecimal letters use.
        if (strcasecmp(key, row.key) == 0) {
            partNumber = row.partNumber;
            _logger.info(" Found partnumber..partnumberkeystr is %s and partNumber is %s,", key, partNumber.c_str());
            break;
        }
        _logger.info(" PartNumber Not found...key doesnot exist..partnumberkeystr is %s and partNumber is %s ", key,
                     partNumber.c_str());
    }
    // Without a matching row this stores an empty text.
    _partNumber = partNumber;
}

std::string FcHbaAdapter::nodeWWNtoString() {
    char text[17];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X%02X%02X", _nodeWWN[0], _nodeWWN[1], _nodeWWN[2],
                  _nodeWWN[3], _nodeWWN[4], _nodeWWN[5], _nodeWWN[6], _nodeWWN[7]);
    return text;
}

std::string FcHbaAdapter::getPhyslocStr() const {
    char text[BMC_PHYSLOC_STR_SIZE] = {};
    BMC_physloc_to_str(&_physloc, text);
    return text;
}

std::string FcHbaAdapter::getPCISlot() const {
    if (_physloc == BMC_physloc_NULL) return "-1";
    return std::to_string(static_cast<int>(_physloc.byte[2]));
}

int FcHbaAdapter::getPCIInfo(pcidev_t& out) const {
    // Until telvolib has answered, the address fields hold only zeros, which would read as a real
    // address; the return value keeps the two apart.
    if (!_pciValid) return 1;
    out.segment = _pciSegment;
    out.bus = _pciBus;
    out.device = _pciDevFn >> 3;
    out.function = _pciDevFn & 7;
    return 0;
}

const FcHbaPort* FcHbaAdapter::findPort(int portNumber) const {
    // The sign test precedes the cast, which would turn a negative number into a huge index. The
    // number at that position is compared too, because a skipped port shifts all later entries
    // down by one.
    if (portNumber >= 0 && static_cast<size_t>(portNumber) < ports.size() &&
        ports[static_cast<size_t>(portNumber)].getPortNumber() == portNumber)
        return &ports[static_cast<size_t>(portNumber)];
    // Reached when the position does not match, as for port 2 at position 1 after port 1 was left
    // out.
    for (const FcHbaPort& p : ports)
        if (p.getPortNumber() == portNumber) return &p;
    return nullptr;
}
