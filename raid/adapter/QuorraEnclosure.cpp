/*
 * Holds the state of one enclosure and compares lists of enclosures taken at different times.
 * Every constructor sets up the record's own mutex first, then fills the fields with defaults or
 * from another record. The mutex covers the last-paths list alone, so threads that share a record
 * must order their use of the other fields themselves. Given two lists, the find functions tell
 * which enclosures came or went, while compare() reports what changed in one that stayed.
 */
#include "adapter/QuorraEnclosure.h"

#include "locks/AutoMutex.h"

QuorraEnclosure::QuorraEnclosure() {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
}

QuorraEnclosure::QuorraEnclosure(Logger& logger) : _logger(logger) {
    pthread_mutex_init(&_lock, nullptr);
    _initialize();
    _logger.appendLogSource(":QuorraEnclosure");
    _logger.info("cxtor()");
}

QuorraEnclosure::QuorraEnclosure(const QuorraEnclosure& other) {
    // The mutex is set up afresh rather than copied, and must be ready before copyFields() locks
    // it.
    pthread_mutex_init(&_lock, nullptr);
    copyFields(other);
}

QuorraEnclosure& QuorraEnclosure::operator=(const QuorraEnclosure& other) {
    if (this != &other) copyFields(other);
    return *this;
}

QuorraEnclosure::~QuorraEnclosure() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_lock);
}

void QuorraEnclosure::copyFields(const QuorraEnclosure& o) {
    _logger = o._logger;
    _ports = o._ports;
    _boxNumber = o._boxNumber;
    _paths = o._paths;
    _enclosureBoxNumber = o._enclosureBoxNumber;
    _fwVersion = o._fwVersion;
    _manufacturer = o._manufacturer;
    _model = o._model;
    _serialNumber = o._serialNumber;
    _fanStatus = o._fanStatus;
    _powerStatus = o._powerStatus;
    _tempStatus = o._tempStatus;
    _driveBays = o._driveBays;
    _duplexLocation = o._duplexLocation;
    _backplaneSpeed = o._backplaneSpeed;
    // The two locks are taken one after the other, not together: the source's list is copied to a
    // local, then swapped in. Holding both could deadlock two threads that assign a to b and b to
    // a. The replaced list is freed with the local, after the lock is released.
    std::vector<QuorraPhysicalPath> paths;
    {
        ORN::AutoMutex lock(&o._lock);
        paths = o._lastPaths;
    }
    ORN::AutoMutex lock(&_lock);
    _lastPaths.swap(paths);
}

// Called only by constructors, before another thread can see the record, so _lastPaths is cleared
// without the lock.
void QuorraEnclosure::_initialize() {
    _ports.clear();
    _boxNumber = 0;
    _paths.clear();
    _enclosureBoxNumber = 0;
    _fwVersion.clear();
    _manufacturer.clear();
    _model.clear();
    _serialNumber.clear();
    // The three sensor states use separate number ranges, and each default is its range's "Not
    // Detected". A fresh record therefore has overall status 2, "OK".
    _fanStatus = EnclosureFanStatusTypeEnum{0x8000};
    _powerStatus = EnclosurePowerSupplyStatusTypeEnum{0x8004};
    _tempStatus = EnclosureTempSensorStatusTypeEnum{0x8008};
    _driveBays = 0;
    _duplexLocation = CageDuplexLocationTypeEnum{0};
    _backplaneSpeed = CageBackPlaneSpeedTypeEnum{0};
    _lastPaths.clear();
}

std::vector<QuorraPhysicalPath> QuorraEnclosure::getLastAllPhysicalPaths() const {
    ORN::AutoMutex lock(&_lock);
    return _lastPaths;
}

void QuorraEnclosure::setLastAllPhysicalPaths(const std::vector<QuorraPhysicalPath>& paths) {
    // The copy, which may allocate, is made before locking, so the lock is held only for the swap.
    std::vector<QuorraPhysicalPath> copy = paths;
    ORN::AutoMutex lock(&_lock);
    _lastPaths.swap(copy);
}

EnclosureStatusTypeEnum QuorraEnclosure::getOverallStatus() const {
    // Errors are tested first so that the worst state wins: a fan at 0x8002 with a temperature at
    // 0x800B gives 6, not 3. The power supplies alone never give more than 3.
    if (_fanStatus == 0x8003 || _tempStatus == 0x800B) return EnclosureStatusTypeEnum{6};
    if (_fanStatus == 0x8002 || _powerStatus == 0x8007 || _tempStatus == 0x800A) return EnclosureStatusTypeEnum{3};
    return EnclosureStatusTypeEnum{2};
}

bool QuorraEnclosure::_QREnclosureInVector(const std::vector<QuorraEnclosure>& enclosures) const {
    // With a serial number, that number alone decides: a unit is still found after its enclosure
    // box number changed, and there is no fallback when no serial matches.
    if (!_serialNumber.empty()) {
        for (const QuorraEnclosure& e : enclosures)
            if (e._serialNumber == _serialNumber) return true;
        return false;
    }
    const int i = findEnclosureInVector(_enclosureBoxNumber, enclosures);
    // Port lists are compared in order, so the same ports listed differently do not match.
    return i >= 0 && enclosures[static_cast<size_t>(i)]._ports == _ports;
}

// Matches by enclosure box number alone, so another unit that took over the number is compared as
// if it were the same one. A result of 0 means none of the compared fields differ; serial number,
// firmware version and drive bays are not among them.
uint32_t QuorraEnclosure::compare(const std::vector<QuorraEnclosure>& others, uint32_t& index) const {
    namespace C = QuorraEnclosureChange;
    const int i = findEnclosureInVector(_enclosureBoxNumber, others);
    if (i < 0) return C::kNotFound;
    const QuorraEnclosure& o = others[static_cast<size_t>(i)];
    uint32_t mask = 0;
    // A fan going from 0x8001 to 0x8003 with all else equal gives 0x2 | 0x4 = 0x6. If both sides
    // have power at 0x8007 and the fan goes from 0x8001 to 0x8002, the overall status stays 3 and
    // only 0x4 is set.
    if (getOverallStatus() != o.getOverallStatus()) mask |= C::kOverallStatus;
    if (_fanStatus != o._fanStatus) mask |= C::kFan;
    if (_powerStatus != o._powerStatus) mask |= C::kPowerSupply;
    if (_tempStatus != o._tempStatus) mask |= C::kTemperature;
    if (_boxNumber != o._boxNumber) mask |= C::kBoxNumber;
    // The sizes are compared first, which keeps o._paths[k] in range. Paths are then compared by
    // position, so a mere reordering counts as a change.
    bool pathsDiffer = _paths.size() != o._paths.size();
    for (size_t k = 0; !pathsDiffer && k < _paths.size(); ++k)
        pathsDiffer = _paths[k].getPort() != o._paths[k].getPort() || _paths[k].getBoxNumber() != o._paths[k].getBoxNumber();
    if (pathsDiffer) mask |= C::kPaths | C::kPathList;
    index = static_cast<uint32_t>(i);
    return mask;
}

const char* QuorraEnclosure::OverallStatusToStr(const EnclosureStatusTypeEnum& v) {
    return v == 2 ? "OK" : v == 3 ? "Degraded" : v == 6 ? "Error" : "Unknown";
}
const char* QuorraEnclosure::FanStatusToStr(const EnclosureFanStatusTypeEnum& v) {
    static const char* const t[] = {"Not Detected", "OK", "Degraded", "Failed"};
    // The table follows the enum's numbers: 0x8002 - 0x8000 = 2, "Degraded". The enum can hold any
    // int32_t, so the range check must come before the index.
    return v >= 0x8000 && v <= 0x8003 ? t[v - 0x8000] : "Unknown";
}
const char* QuorraEnclosure::PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& v) {
    static const char* const t[] = {"Not Detected", "Non Redundant", "Redundant", "Redundant Degraded"};
    return v >= 0x8004 && v <= 0x8007 ? t[v - 0x8004] : "Unknown";
}
const char* QuorraEnclosure::TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& v) {
    static const char* const t[] = {"Not Detected", "OK", "Warning", "Critical"};
    return v >= 0x8008 && v <= 0x800B ? t[v - 0x8008] : "Unknown";
}
const char* QuorraEnclosure::DuplexLocationToStr(const CageDuplexLocationTypeEnum& v) {
    static const char* const t[] = {"None", "Duplex Top", "Duplex Bottom"};
    return v >= 0 && v < 3 ? t[v] : "Unknown";
}
const char* QuorraEnclosure::BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& v) {
    static const char* const t[] = {"Other", "Ultra2", "Ultra3", "Ultra320", "SAS1", "SAS2"};
    return v >= 0 && v < 6 ? t[v] : "Unknown";
}

int findEnclosureInVector(uint32_t enclosureBoxNumber, const std::vector<QuorraEnclosure>& enclosures) {
    for (size_t i = 0; i < enclosures.size(); ++i)
        if (enclosures[i].getEnclosureBoxNumber() == enclosureBoxNumber) return static_cast<int>(i);
    return -1;
}

std::vector<QuorraEnclosure> findNewQREnclosures(const std::vector<QuorraEnclosure>& previous,
                                                 const std::vector<QuorraEnclosure>& current) {
    std::vector<QuorraEnclosure> out;
    for (const QuorraEnclosure& e : current)
        if (!e._QREnclosureInVector(previous)) out.push_back(e);
    return out;
}

std::vector<QuorraEnclosure> findRemovedQREnclosures(const std::vector<QuorraEnclosure>& previous,
                                                     const std::vector<QuorraEnclosure>& current) {
    std::vector<QuorraEnclosure> out;
    // The roles are swapped here: each earlier enclosure looks for itself in the current list, so
    // its own serial number, or the lack of one, picks the matching rule.
    for (const QuorraEnclosure& e : previous)
        if (!e._QREnclosureInVector(current)) out.push_back(e);
    return out;
}
