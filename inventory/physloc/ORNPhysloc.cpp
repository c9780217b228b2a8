// The physical-location service: shared PCI inventory and controller handle, counted by
// references under _PLmutex, and the conversions of locations into texts, arrays and ids.
#include "ORNPhysloc.h"
#include "PhyslocReference.h"
#include "PhyslocTesting.h"

#include "logcore/Logger.h"
#include "pci/PCIMRI.h"
#include "hostpath/Settings.h"

#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Guards both reference counts, the creation and deletion of the inventory and the opening and
// closing of the handle.
pthread_mutex_t _PLmutex = PTHREAD_MUTEX_INITIALIZER;

// Locks for the length of a scope, so early returns and exceptions also unlock. The mutex is a
// default one and does not nest: code that holds a PLLock may call the ...Locked helpers, but not
// the _common_ functions, which take the lock themselves.
class PLLock {
public:
    PLLock() { pthread_mutex_lock(&_PLmutex); }
    ~PLLock() { pthread_mutex_unlock(&_PLmutex); }
    PLLock(const PLLock&) = delete;
    PLLock& operator=(const PLLock&) = delete;
};

// Both counts change only under the lock and never drop below zero.
int _pci_refcount = 0;
int _bmc_refcount = 0;
// Atomic because isPCIInit() reads it without the lock; null means that no inventory exists.
std::atomic<PCIMRI*> _pPCIMRI{nullptr};
// True only while _pPCIMRI points to an object made by ensureInventoryLocked(), which is the
// condition for deleting it.
bool _pciCreatedHere = false;
// The handle's storage is static and is reused by each open. _pBMC points to it while it is open
// and is null otherwise.
BMC_handle_t _bmcHandle;
std::atomic<BMC_handle_t*> _pBMC{nullptr};

// The PCI-tuple conversion keeps both sides for the life of the process. Its holds are kept
// apart from the counts, so a close without a matching init can never free what it reads.
bool _pciKeptForProcess = false;
bool _bmcKeptForProcess = false;

// Platform flags and device facts, refreshed at every open of the handle. Conversions read
// them without the lock while they hold a controller reference.
std::atomic<bool> _cellPlatform{false};
std::atomic<bool> _bladePlatform{false};
std::atomic<bool> _rootPortPlatform{false};
std::atomic<uint32_t> _manufacturerId{0};
std::atomic<uint32_t> _productId{0};
std::atomic<uint32_t> _modelCode{0};

// Never destroyed: providers may close their references from static destructors.
Logger& _log() {
    static Logger* log = new Logger("ORNPhysloc");
    return *log;
}

// 0xFF in a location byte means "not given". Zero is a real number: a bay byte of 0 counts as set
// and is printed.
constexpr uint8_t kNA = 0xFF;
inline bool set(uint8_t b) { return b != kNA; }

std::string dec(unsigned value) { return std::to_string(value); }
// The mask keeps the value to one byte, so the text has two digits: 10 gives "0A".
std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}
// Memory socket: bytes 2 and 1 as "%X%X" when byte 1 is set, else byte 2 as "%02X".
std::string memorySocket(const physloc_t& loc) {
    // With byte 2 = 0x0A, a byte 1 of 0x03 gives "A3", and an unset byte 1 gives "0A".
    if (!set(loc.byte[1])) return hex2(loc.byte[2]);
    char text[8];
    std::snprintf(text, sizeof text, "%X%X", loc.byte[2], loc.byte[1]);
    return text;
}

// Creates the inventory when none exists. Called with the lock held.
bool ensureInventoryLocked() {
    if (_pPCIMRI.load()) return true;
    try {
        // If the constructor throws, the pointer stays null and the flag stays false, so a later
        // call tries again. Catching here also matters to PhyslocReference, whose noexcept
        // constructor reaches this code.
        _pPCIMRI.store(new PCIMRI(_log()));
        _pciCreatedHere = true;
        return true;
    } catch (...) {
        _log().error("unable to build the PCI inventory");
        return false;
    }
}

void releaseInventoryLocked() {
    // Does nothing unless the last reference is gone, the object was made here and no process hold
    // is set, so callers may run it after any decrement.
    if (_pci_refcount <= 0 && _pciCreatedHere && !_pciKeptForProcess) {
        // The exchange clears the pointer before the destructor runs, so isPCIInit() already
        // answers false during the teardown.
        delete _pPCIMRI.exchange(nullptr);
        _pciCreatedHere = false;
    }
}

// Opens the handle when it is not open and sets the platform flags. 0, or 1 on failure.
int ensureHandleLocked() {
    // An open handle is shared as it is; the platform facts are not read again until it has been
    // closed and reopened.
    if (_pBMC.load()) return 0;
    int rc = BMC_open(&_bmcHandle, 0, 97);
    if (rc != 0) {
        std::printf("BMC_open() init failed: %s\n", BMC_strerror(rc));
        std::fflush(stdout);
        return 1;
    }
    // Product numbers are compared only together with the manufacturer id, so another maker's
    // equal number does not switch on the cell or root-port rules.
    const bool maker = _bmcHandle.manufacturerId == ORN::Settings::kMakerIpmiManufacturerId;
    const uint16_t product = _bmcHandle.productId;
    _manufacturerId.store(_bmcHandle.manufacturerId);
    _productId.store(product);
    _modelCode.store(_bmcHandle.modelCode);
    _cellPlatform.store(maker && (product == 0x1000 || product == 0x1001));
    _bladePlatform.store(_bmcHandle.bladeIndicator != 0);
    _rootPortPlatform.store(maker && (product == 0x8202 || product == 0x8203));
    // Published last: a thread that sees the non-null pointer also sees the flags stored above.
    _pBMC.store(&_bmcHandle);
    return 0;
}

void releaseHandleLocked() {
    // The pointer test keeps a handle that never opened, or is already closed, from being closed
    // again. The platform flags keep their values until the next open overwrites them.
    if (_bmc_refcount <= 0 && !_bmcKeptForProcess && _pBMC.load()) {
        BMC_close(&_bmcHandle);
        _pBMC.store(nullptr);
    }
}

// What the conversions branch on, read once per conversion.
struct Platform {
    bool partitioned;
    bool vessa6;
    bool cell;
    bool blade;
    bool rootPort;
    bool maker8203;
    uint32_t modelCode;
};

// Call this only while holding a controller reference: the device facts are filled in by opening
// the handle and are false or zero before the first open.
Platform platform() {
    ORN::ORNPhysloc::chk_ifSmBiosScanned();
    Platform p;
    p.partitioned = ORN::ORNPhysloc::isTorvaZindle();
    p.vessa6 = ORN::ORNPhysloc::use_vessa6ProcessorNumbers();
    p.cell = _cellPlatform.load();
    p.blade = _bladePlatform.load();
    p.rootPort = _rootPortPlatform.load();
    // Narrower than rootPort: product 0x8202 sets rootPort only, while 0x8203 sets both.
    p.maker8203 = _productId.load() == 0x8203 && _manufacturerId.load() == ORN::Settings::kMakerIpmiManufacturerId;
    p.modelCode = _modelCode.load();
    return p;
}

// Holds one controller reference for the length of a conversion.
struct BmcReference {
    ORN::PhyslocReference reference{ORN::PhyslocReference::kControllerSide};
    // Both tests must pass before platform() is used: this object got its own reference, and the
    // handle is open.
    bool ok() const { return reference.failed() == 0 && ORN::ORNPhysloc::isBMCInit(); }
};

std::string mainText(const physloc_t& loc, const Platform& p) {
    const uint8_t* b = loc.byte;
    // The high half of byte 0 selects the class and the low half the detail within it: 0x74 is
    // class 7, detail 4.
    const unsigned cls = b[0] >> 4, detail = b[0] & 0xF;
    std::string s;
    switch (cls) {
    case 1:
    case 2:
        // Example off the partitioned platform: kind 0x12 with byte 2 = 1 and byte 3 unset gives
        // "Fan for CPUSocket=1 on System Mainboard".
        if (!p.partitioned && detail == 2) s += "Fan for ";
        if (set(b[2])) s += "CPUSocket=" + dec(b[2]) + " on ";
        s += set(b[3]) ? "ProcessorBoard=" + dec(b[3]) : "System Mainboard";
        return s;
    case 4:
        return "PowerSupplySlot=" + dec(b[2]);
    case 6:
        // Cabinet fans are printed in hex and card cage fans in decimal: byte 2 = 10 gives
        // "CabinetFan=0A" but "CardCageFan=10". createLocationInfoVectors() uses hex for both.
        if (detail == 3) return "CabinetFan=" + hex2(b[2]);
        if (detail == 4) return "CardCageFan=" + dec(b[2]);
        if (detail == 9) return "Platform backplane";
        return "Unknown Platform location";
    case 7: {
        // Details 4 and 9 name a socket; the others name only the board. With socket "A3" and byte
        // 3 = 2, the plain case reads "Socket=A3 on MemoryBoard=2", and the partitioned one
        // "Socket=A3 memory for Processor Board=2".
        const bool socket = detail == 4 || detail == 9;
        if (socket) s = "Socket=" + memorySocket(loc);
        if (!set(b[3])) s += socket ? " on System Mainboard" : "System Mainboard";
        else if (p.partitioned) s += " memory for Processor Board=" + dec(b[3]);
        else if (p.vessa6) s += (socket ? " on ProcessorBoard=" : "ProcessorBoard=") + dec(b[3]);
        else s += (socket ? " on MemoryBoard=" : "MemoryBoard=") + dec(b[3]);
        return s;
    }
    case 8:
        // These are the slot kinds that getPhyslocStrFromPCITuple() produces. On the partitioned
        // platform the label follows the root port in byte 3, not the detail.
        if (detail == 5 || detail == 3 || detail == 4) {
            if (p.partitioned)
                s = b[3] == 3 ? "BLOM Slot=" : (b[3] == 5 || b[3] == 7) ? "Mezzanine Slot=" : "Slot=";
            else
                s = p.blade ? "Mezzanine=" : "Slot=";
            return s + (set(b[2]) ? dec(b[2]) : "Unknown");
        }
        if (p.rootPort) {
            if (set(b[4])) s += "Embedded Controller at RootComplex=" + dec(b[4]);
            if (set(b[3])) s += " RootPort=" + dec(b[3]);
            if (set(b[1])) s += "Embedded Controller=" + dec(b[1]);
            return s;
        }
        if (p.cell) return "Embedded Controller in Slot=" + dec(b[2]);
        // Embedded devices are numbered by byte 1, where the tuple conversion puts the embedded
        // id.
        return "Embedded Controller=" + dec(b[1]);
    case 9:
        if (detail == 5) return "CellFan=" + dec(b[2]);
        if (detail == 4) return p.blade ? "System Mainboard" : "Cell Mainboard";
        return "Unknown Cell location";
    default:
        return "Unknown Physical Location";
    }
}

std::string suffixes(const physloc_t& loc, const Platform& p) {
    const uint8_t* b = loc.byte;
    const unsigned cls = b[0] >> 4, detail = b[0] & 0xF;
    std::string s;
    // Example: kind 0x40 with byte 2 = 1, byte 6 = 0 and byte 7 = 2 ends up as "PowerSupplySlot=1
    // in Bay=0 Cabinet=2". On the partitioned platform the same bytes give "PowerSupplySlot=1
    // Enclosure=2", with neither " in" nor the bay.
    if (!p.partitioned && (set(b[7]) || set(b[6]) || set(b[5]) || (set(b[4]) && cls != 8))) s += " in";
    if (set(b[6]) && !p.partitioned) s += " Bay=" + dec(b[6]);
    if (set(b[5])) {
        // The meaning of byte 5 depends on the platform, and the cell test comes first, so on a
        // cell platform the blade and partitioned labels are not considered.
        if (p.cell) {
            if (cls == 8)
                s += " Chassis=" + dec(b[5]);
            else if (cls == 6 && detail == 3 && (p.modelCode == 3 || p.modelCode == 4))
                s += b[5] == 1 ? " (rear)" : " (front)";
            else
                s += " Backplane=" + dec(b[5]);
        } else if (cls == 8 && (p.blade || p.partitioned)) {
            s += " Blade=" + dec(b[5]);
        } else if (p.partitioned) {
            s += " Backplane=" + dec(b[5]);
        } else {
            s += " Invalid Chassis=" + dec(b[5]);
        }
    }
    if (set(b[4])) {
        // Under this rule a partitioned class 8 location prints nothing for byte 4, because the
        // tuple conversion stores the root complex number there.
        const bool bladeRule = (p.blade && cls == 8) || p.maker8203;
        if (!bladeRule) s += (p.cell ? " Cell=" : " Blade=") + dec(b[4]);
        else if (!(p.partitioned && cls == 8)) s += " Blade=" + dec(b[4]);
    }
    if (set(b[7])) s += (p.partitioned ? " Enclosure=" : " Cabinet=") + dec(b[7]);
    return s;
}

}  // namespace

namespace ORN {

// ---- References ---------------------------------------------------------------------------

int ORNPhysloc::_pci_common_initialize() {
    PLLock lock;
    ++_pci_refcount;
    if (!ensureInventoryLocked()) {
        // A failed call leaves the count as it was, so the caller owes no matching close.
        --_pci_refcount;
        return 1;
    }
    return 0;
}

int ORNPhysloc::_pci_common_destructor() {
    PLLock lock;
    // The floor absorbs a close without an init. Were the count to reach -1, the next init would
    // only bring it back to 0, and a later release check could delete the inventory under that
    // holder.
    if (_pci_refcount > 0) --_pci_refcount;
    releaseInventoryLocked();
    return 0;
}

int ORNPhysloc::_bmc_common_initialize() {
    PLLock lock;
    ++_bmc_refcount;
    // As on the PCI side, a failed open takes back the increment; the handle stays closed and the
    // next init tries again.
    if (ensureHandleLocked() != 0) {
        --_bmc_refcount;
        return 1;
    }
    return 0;
}

int ORNPhysloc::_bmc_common_destructor() {
    PLLock lock;
    if (_bmc_refcount > 0) --_bmc_refcount;
    releaseHandleLocked();
    return 0;
}

namespace {

// Takes the sides that `flags` names and answers the flags less those that failed to open.
int takeSides(int flags) {
    // Bits that name no side are carried along unchanged: 0xff with a failed controller gives
    // 0xFD. The sides are tried independently, so losing one does not stop the other.
    int got = flags;
    if ((flags & PhyslocReference::kPciSide) && ORNPhysloc::_pci_common_initialize() != 0)
        got &= ~PhyslocReference::kPciSide;
    if ((flags & PhyslocReference::kControllerSide) && ORNPhysloc::_bmc_common_initialize() != 0)
        got &= ~PhyslocReference::kControllerSide;
    return got;
}

int failedSides(int asked, int got) {
    // Example: asked 0xff and got 0xFD leaves bit 2 lost, so the answer is 1.
    const int lost = asked & ~got;
    return ((lost & PhyslocReference::kPciSide) != 0) + ((lost & PhyslocReference::kControllerSide) != 0);
}

}  // namespace

// The answer is a count and does not tell which side was lost; PhyslocReference keeps the
// remaining bits for that reason.
int ORNPhysloc::init(int const& flags) { return failedSides(flags, takeSides(flags)); }

int ORNPhysloc::close(int const& flags) {
    // The bits 1 and 2 match kPciSide and kControllerSide. Other bits are ignored, so 255 and 3 do
    // the same.
    if (flags & 1) _pci_common_destructor();
    if (flags & 2) _bmc_common_destructor();
    return 0;
}

// _failed is computed from _held, which works because _held is declared first in the class and so
// is initialized first. Keep that order of the members.
PhyslocReference::PhyslocReference(int flags) noexcept : _held(takeSides(flags)), _failed(failedSides(flags, _held)) {}

// Ownership moves without touching the counts; the emptied source then gives nothing back in its
// destructor.
PhyslocReference::PhyslocReference(PhyslocReference&& other) noexcept
    : _held(std::exchange(other._held, 0)), _failed(std::exchange(other._failed, 0)) {}

PhyslocReference& PhyslocReference::operator=(PhyslocReference&& other) noexcept {
    // Without this test a self-move would release the reference and leave the object empty.
    // Otherwise the sides held so far are given back before the new ones are taken over.
    if (this != &other) {
        release();
        _held = std::exchange(other._held, 0);
        _failed = std::exchange(other._failed, 0);
    }
    return *this;
}

int PhyslocReference::release() noexcept {
    const int held = _held;
    // Cleared before the close, so a second release(), such as the one in the destructor, gives
    // nothing back twice.
    _held = 0;
    // When both sides of kBothSides failed, 0xFC remains: not zero, but it names no side.
    if ((held & (kPciSide | kControllerSide)) == 0) return 0;
    return ORNPhysloc::close(held);
}

// Read without the lock, so the answer can be outdated at once unless the caller holds a reference
// on that side.
bool ORNPhysloc::isPCIInit() { return _pPCIMRI.load() != nullptr; }
bool ORNPhysloc::isBMCInit() { return _pBMC.load() != nullptr; }

// ---- PCI functions ------------------------------------------------------------------------

std::string ORNPhysloc::getPhyslocStrFromPCITuple(pcidev_t const& pci) {
    PCIMRI* inventory = nullptr;
    {
        PLLock lock;
        // The hold is set only on success, so a failed open is tried again at the next call. Once
        // set, it keeps the inventory alive after the lock is dropped, which lets the lookup below
        // run unlocked.
        if (!_pciKeptForProcess && ensureInventoryLocked()) _pciKeptForProcess = true;
        if (!_bmcKeptForProcess && ensureHandleLocked() == 0) _bmcKeptForProcess = true;
        inventory = _pPCIMRI.load();
    }

    physloc_t loc = BMC_physloc_NULL;
    unsigned detail = 0xF;
    PCIDevice device;
    // When the lookup fails, the location keeps its unset bytes and detail 0xF, which gives kind
    // 0x8F.
    if (inventory && inventory->getPCIDevice(pci.bus, pci.device, pci.function, device) == 0) {
        // Slot 0 means an embedded device. Embedded id 2 with class code 2 gives kind 0x88, byte 1
        // = 2 and, from the slot below, byte 2 = 0.
        if (device.slot == 0) {
            loc.byte[1] = static_cast<uint8_t>(device.embeddedID);
            detail = (device.classCode == 1 || device.classCode == 2) ? 8 : 0;
        } else if (isTorvaZindle()) {
            loc.byte[7] = static_cast<uint8_t>(device.enclosureNum);
            loc.byte[6] = 0;
            loc.byte[5] = static_cast<uint8_t>(device.bladeNum);
            loc.byte[4] = static_cast<uint8_t>(device.rootComplexNum);
            loc.byte[3] = static_cast<uint8_t>(device.rootPortNum);
            // Root port 3 gives kind 0x83, and ports 5 and 7 give 0x84.
            if (device.rootPortNum == 3) detail = 3;
            else if (device.rootPortNum == 5 || device.rootPortNum == 7) detail = 4;
        } else {
            detail = 5;
        }
        loc.byte[2] = static_cast<uint8_t>(device.slot);
    }
    loc.byte[0] = static_cast<uint8_t>(0x80 | detail);

    std::string text = mgmtport::physlocText(loc);
    _log().info("Location is %s \n", text.c_str());
    return text;
}

physloc_t ORNPhysloc::getPhyslocFromPCITuple(pcidev_t const& pci) {
    physloc_t loc = BMC_physloc_NULL;
    // Goes through the string form, so this call also takes the process holds and writes the log
    // line.
    BMC_str_to_physloc(getPhyslocStrFromPCITuple(pci), loc);
    return loc;
}

// ---- Texts ----------------------------------------------------------------------------------

std::string ORNPhysloc::physlocToHWLocation(physloc_t const& location) {
    // Lives until the return, so the handle stays open for the whole conversion. If it is the only
    // reference, each call opens and closes the handle; a caller with many locations can hold its
    // own reference around the pass.
    BmcReference bmc;
    if (!bmc.ok()) return "Unknown Physical Location";
    const Platform p = platform();
    // Kinds from 0xA0 up name no location at all; nothing follows their text.
    if ((location.byte[0] >> 4) >= 10) return "Unknown Physical Location";
    return mainText(location, p) + suffixes(location, p);
}

std::string ORNPhysloc::physlocToHWLocation(std::string const& locationString) {
    physloc_t loc = BMC_physloc_NULL;
    BMC_str_to_physloc(locationString, loc);
    // A kind byte of 0xFF counts as no location, and this is decided before the controller is
    // opened.
    if (loc.byte[0] == 0xFF)
        return "ERROR: physlocToHwLocation invalid Location String given (" + locationString +
               "). Should be of format '##-##-##-##-##-##-##-##', where '#' is a hex digit.";
    return physlocToHWLocation(loc);
}

// ---- Location arrays and unique ids -----------------------------------------------------------

int ORNPhysloc::createLocationInfoVectors(physloc_t const& location, std::vector<std::string>* numbers,
                                          std::vector<unsigned short>* codes, bool shortForm) {
    if (!numbers || !codes) return 1;
    BmcReference bmc;
    // Checked before the first add, so the caller's vectors are untouched on this answer.
    if (!bmc.ok()) return 2;

    const uint8_t* b = location.byte;
    const unsigned cls = b[0] >> 4, detail = b[0] & 0xF;
    const Platform p = platform();
    const bool bladePCI = p.blade && cls == 8;
    // Covers details 3 and 4 too: on a root-port platform only detail 5 has its slot number added
    // from byte 2.
    const bool rootPortEmbedded = p.rootPort && cls == 8 && detail != 5;
    // Every entry goes through here, which keeps number i and code i together.
    auto add = [&](const std::string& number, unsigned short code) {
        numbers->push_back(number);
        codes->push_back(code);
    };

    // Skipped for memory, where memorySocket() has byte 1 as part of the socket number.
    if (set(b[1]) && cls != 7) add(dec(b[1]), 17);

    // Outside class 7, byte 2 is used only if byte 1 is unset. An embedded device therefore adds
    // its embedded id and not the 0 that the tuple conversion puts in the slot byte.
    if (set(b[2]) && !rootPortEmbedded && (!set(b[1]) || cls == 7)) {
        switch (cls) {
        case 1:
        case 2: add(dec(b[2]), 4); break;
        case 4: add(dec(b[2]), 0); break;
        case 6:
            // A platform location of another detail has no code of its own; the catch-all code
            // keeps the two arrays paired.
            if (detail == 3 || detail == 4) add(hex2(b[2]), 4);
            else add(dec(b[2]), 12);
            break;
        case 7: add(memorySocket(location), 4); break;
        case 8:
            // Slots get code 3, except on blade platforms, where detail 3 gets 17 and details 4
            // and 5 get 1.
            if (detail == 5 || detail == 3 || detail == 4) add(dec(b[2]), bladePCI ? (detail == 3 ? 17 : 1) : 3);
            else add(dec(b[2]), 17);
            break;
        default: add(dec(b[2]), 12); break;
        }
    }

    // The order of the tests matters: memory that matches neither of the first two still gets a
    // board entry "0". Off the partitioned and vessa6 platforms, kind 0x74 with socket "A3" and
    // byte 3 unset gives the numbers "A3", "0" with the codes 4, 5.
    if (set(b[3]) && p.partitioned && !(cls == 8 && shortForm))
        add(dec(b[3]), 15);
    else if (set(b[3]) && detail != 5 && !p.partitioned)
        add(dec(b[3]), rootPortEmbedded ? 17 : (cls == 1 || cls == 2) ? 0 : p.vessa6 ? 15 : 5);
    else if (cls == 7)
        add("0", p.vessa6 ? 17 : 5);

    // On the partitioned platform the short form leaves out bytes 3 and 4 of a PCI location.
    // Elsewhere, byte 4 of a PCI location is added only on cell platforms.
    if (set(b[4]) && p.partitioned && !(cls == 8 && shortForm))
        add(dec(b[4]), 14);
    else if (set(b[4]) && (p.cell || cls != 8))
        add(dec(b[4]), p.cell ? 10 : 14);

    if (set(b[5])) add(dec(b[5]), p.cell ? (cls == 8 ? 6 : 9) : 14);
    // Left out on the partitioned platform, where the tuple conversion writes a fixed 0 into this
    // byte.
    if (set(b[6]) && !p.partitioned) add(dec(b[6]), 2);
    if (set(b[7])) add(dec(b[7]), 7);

    // Each add appends to both vectors, so a difference here means that they already differed when
    // they were passed in.
    return numbers->size() != codes->size() ? 1 : 0;
}

int ORNPhysloc::createLocationInfoVectors(std::string const& locationString, std::vector<std::string>* numbers,
                                          std::vector<unsigned short>* codes) {
    physloc_t loc = BMC_physloc_NULL;
    BMC_str_to_physloc(locationString, loc);
    // Passes the long form, so a partitioned PCI location keeps its root port and root complex
    // entries.
    return createLocationInfoVectors(loc, numbers, codes, false);
}

std::string ORNPhysloc::physlocToUniqueID(std::string const& name, physloc_t const& location, int const& fallback) {
    std::string id = "VTQ:" + name + ":";
    bool numbered = false;
    if (location != BMC_physloc_NULL) {
        std::vector<std::string> numbers;
        std::vector<unsigned short> codes;
        // The result is not needed: if the controller cannot be opened, the vector stays empty and
        // the id ends in the fallback. The same location can thus give a different id while the
        // controller is unavailable.
        createLocationInfoVectors(location, &numbers, &codes, false);
        // The numbers come innermost first, so they are read backwards. Off the partitioned
        // platform, name "FAN" with kind 0x64, byte 2 = 3, byte 7 = 1 and the rest unset gives
        // "VTQ:FAN:1-03-IOC".
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            if (numbered) id += "-";
            id += *it;
            numbered = true;
        }
        if ((location.byte[0] >> 4) == 9) id += "-CELL";
        if (location.byte[0] == 0x64) id += "-IOC";
    }
    if (!numbered) id += std::to_string(fallback);
    return id;
}

// ---- Test seam ------------------------------------------------------------------------------

namespace physloc_testing {

Refcounts refcounts() {
    // One lock covers all four values, so they belong to the same moment.
    PLLock lock;
    return Refcounts{_pci_refcount, _bmc_refcount, _pciKeptForProcess, _bmcKeptForProcess};
}

void releaseProcessHolds() {
    PLLock lock;
    // The holds are cleared first because the release helpers test them. A side that still has
    // references stays open until its last close. No tuple conversion may be running, since it
    // uses the inventory without the lock and relies on the hold.
    _pciKeptForProcess = false;
    _bmcKeptForProcess = false;
    releaseInventoryLocked();
    releaseHandleLocked();
}

}  // namespace physloc_testing
}  // namespace ORN
