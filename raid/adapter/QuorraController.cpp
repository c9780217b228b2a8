#include "adapter/QuorraController.h"

#include "adapter/ControllerDerivation.h"
#include "adapter/DeviceNode.h"
#include "adapter/QuorraControllerPrivateData.h"
#include "adapter/QuorraEventMonitor.h"
#include "locks/AutoMutex.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <new>

namespace {

// Stores still to make before the failing one; -1: none fails.
std::atomic<int> g_storesBeforeFault{-1};

// Throws where a store is due to fail; called before anything is stored.
void snapshotStore() {
    int left = g_storesBeforeFault.load();
    while (left >= 0 && !g_storesBeforeFault.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0) throw std::bad_alloc();
}

}  // namespace

void QuorraController::failSnapshotStoreAfter(int succeeding) { g_storesBeforeFault.store(succeeding < 0 ? -1 : succeeding); }

QuorraController::QuorraController() {
    pthread_mutex_init(&_dataLock, nullptr);
    pthread_mutex_init(&_snapshotLock, nullptr);
    pthread_mutex_init(&_updateLock, nullptr);
    _pages[0] = std::make_unique<QuorraControllerPrivateData>();
    _pages[1] = std::make_unique<QuorraControllerPrivateData>();
    _lastData = std::make_shared<const QuorraControllerData>();
    _lastPhysicalDisks = std::make_shared<const std::vector<QuorraPhysicalDisk>>();
    _lastLogicalDisks = std::make_shared<const std::vector<QuorraLogicalDisk>>();
    _lastEnclosures = std::make_shared<const std::vector<QuorraEnclosure>>();
}

QuorraController::QuorraController(Logger& logger) : QuorraController() {
    _logger = logger;
    _logger.appendLogSource(":QuorraController");
    _logger.info("cxtor()");
}

QuorraController::~QuorraController() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_updateLock);
    pthread_mutex_destroy(&_snapshotLock);
    pthread_mutex_destroy(&_dataLock);
}

QuorraControllerPrivateData& QuorraController::_background_page() { return *_pages[_pageIndex]; }
QuorraControllerPrivateData& QuorraController::_foreground_page() const { return *_pages[1 - _pageIndex]; }

void QuorraController::_flip_private_data() {
    ORN::AutoMutex lock(&_dataLock);
    const int filled = _pageIndex;
    _pageIndex = 1 - _pageIndex;
    *_pages[_pageIndex] = *_pages[filled];
    _currentLogical.reset();
    _currentPhysical.reset();
}

int QuorraController::updateAll(QuorraEventMonitor* monitor, const QuorraControllerData& data) {
    // One update at a time: the background page is written without the data lock.
    ORN::AutoMutex updating(&_updateLock);
    _setQRData(data);
    QuorraControllerData record = getQRData();
    const QuorraControllerAddress address = record.get_controller_address();
    const char* node = address.get_device_node();
    const int fd = openControllerNode(node, _logger);
    if (fd < 0) return 3;

    QuorraControllerPrivateData& background = _background_page();
    const QuorraControllerPrivateData& foreground = _foreground_page();
    background.set_controller_lunaddrbytes(address.get_lunaddress());
    const unsigned generation = monitor ? monitor->controller_needs_rescan(address) : 0;
    if (background.update_controller(node, fd, generation != 0, &foreground) < 0) {
        _logger.error("update_controller %s failed.\n", node);
        ::close(fd);
        // The next pass starts again from the last complete answers.
        background = foreground;
        return 3;
    }
    ::close(fd);

    auto answers = std::make_unique<ControllerAnswers>();
    std::memset(answers.get(), 0, sizeof(*answers));
    background.get_inquiry_bytes(answers->inquiry, TAVK_INQUIRY_SIZE);
    if (background.get_identify_controller_data(&answers->identify) != 0 ||
        background.get_posted_write_status_data(&answers->postedWrite) != 0 ||
        background.get_sense_subsystem_info_data(&answers->subsystem) != 0 ||
        background.get_sense_controller_parameters_data(&answers->parameters) != 0) {
        _logger.error("Getting basic info from ctlr %s failed.\n", node);
        background = foreground;
        return 3;
    }
    deriveControllerData(record, *answers, background, _logger);
    _flip_private_data();

    // The licences of the page just filled.
    if (answers->identify.bytes[115] & 0x08) {
        std::vector<QuorraLicense> licences = getAllLicenseKey();
        ORN::AutoMutex lock(&_snapshotLock);
        _lastLicences.swap(licences);
    }

    const uint32_t count = ++_controllerDataCount;
    _logger.info("Adjusted %s ready_controller_data_count to %d\n", node, static_cast<int>(count));
    if (generation != 0) {
        monitor->mark_controller_rescanned(address, generation);
        ++_significantCount;
    }
    ++_diskVectorCount;
    _setQRData(record);
    return 0;
}

QuorraControllerData QuorraController::getQRData() const {
    ORN::AutoMutex lock(&_dataLock);
    return _currentData;
}

void QuorraController::_setQRData(const QuorraControllerData& data) {
    QuorraControllerData copy = data;
    ORN::AutoMutex lock(&_dataLock);
    std::swap(_currentData, copy);
}

std::vector<QuorraEnclosure> QuorraController::getAllEnclosures() const {
    std::vector<QuorraEnclosure> out;
    ORN::AutoMutex lock(&_dataLock);
    _foreground_page().get_enclosures(out);
    return out;
}

std::vector<QuorraLogicalDisk> QuorraController::getAllLogicalDisks() const { return *sharedAllLogicalDisks(); }

std::vector<QuorraPhysicalDisk> QuorraController::getAllPhysicalDisks() const { return *sharedAllPhysicalDisks(); }

std::shared_ptr<const std::vector<QuorraLogicalDisk>> QuorraController::sharedAllLogicalDisks() const {
    ORN::AutoMutex lock(&_dataLock);
    if (!_currentLogical) {
        auto made = std::make_shared<std::vector<QuorraLogicalDisk>>();
        _foreground_page().get_logical_disks(*made);
        _currentLogical = std::move(made);
    }
    return _currentLogical;
}

std::shared_ptr<const std::vector<QuorraPhysicalDisk>> QuorraController::sharedAllPhysicalDisks() const {
    ORN::AutoMutex lock(&_dataLock);
    if (!_currentPhysical) {
        auto made = std::make_shared<std::vector<QuorraPhysicalDisk>>();
        _foreground_page().get_physical_disks(*made);
        _currentPhysical = std::move(made);
    }
    return _currentPhysical;
}

std::vector<QuorraLicense> QuorraController::getAllLicenseKey() const {
    std::vector<QuorraLicense> out;
    ORN::AutoMutex lock(&_dataLock);
    _foreground_page().get_license_key(out);
    return out;
}

void QuorraController::getZCUArrays(std::vector<QuorraZCUArray>& out) const {
    out.clear();
    ORN::AutoMutex lock(&_dataLock);
    _foreground_page().get_zcu_arrays(out);
}

bool QuorraController::getSupportsTavelCarrierAuthentication() const {
    ORN::AutoMutex lock(&_dataLock);
    return _foreground_page().getSupportsTavelCarrierAuthentication();
}

bool QuorraController::getUnauthenticatedDisksDetected() const {
    ORN::AutoMutex lock(&_dataLock);
    return _foreground_page().getUnauthenticatedDisksDetected();
}

void QuorraController::getLastQRData(QuorraControllerData& out) const { out = *sharedLastQRData(); }

void QuorraController::setLastQRData(const QuorraControllerData& data) {
    snapshotStore();
    auto copy = std::make_shared<const QuorraControllerData>(data);
    ORN::AutoMutex lock(&_snapshotLock);
    _lastData.swap(copy);
}

std::vector<QuorraEnclosure> QuorraController::getLastAllEnclosures() const { return *sharedLastAllEnclosures(); }

void QuorraController::setLastAllEnclosures(const std::vector<QuorraEnclosure>& enclosures) {
    snapshotStore();
    auto copy = std::make_shared<const std::vector<QuorraEnclosure>>(enclosures);
    ORN::AutoMutex lock(&_snapshotLock);
    _lastEnclosures.swap(copy);
}

void QuorraController::getLastLogicalDisks(std::vector<QuorraLogicalDisk>& out) const { out = *sharedLastLogicalDisks(); }

void QuorraController::setLastLogicalDisks(std::vector<QuorraLogicalDisk> disks) {
    snapshotStore();
    auto copy = std::make_shared<const std::vector<QuorraLogicalDisk>>(std::move(disks));
    ORN::AutoMutex lock(&_snapshotLock);
    _lastLogicalDisks.swap(copy);
}

std::vector<QuorraPhysicalDisk> QuorraController::getLastAllPhysicalDisks() const {
    return *sharedLastAllPhysicalDisks();
}

void QuorraController::setLastAllPhysicalDisks(const std::vector<QuorraPhysicalDisk>& disks) {
    snapshotStore();
    auto copy = std::make_shared<const std::vector<QuorraPhysicalDisk>>(disks);
    std::shared_ptr<const QuorraDiskPositions> positions;
    ORN::AutoMutex lock(&_dataLock);
    _lastPhysicalDisks.swap(copy);
    _lastDiskPositions.swap(positions);
}

std::vector<QuorraLicense> QuorraController::getLastLicenseKey() const {
    ORN::AutoMutex lock(&_snapshotLock);
    return _lastLicences;
}

void QuorraController::setLastLicenseKey(const std::vector<QuorraLicense>& licences) {
    std::vector<QuorraLicense> copy = licences;
    ORN::AutoMutex lock(&_snapshotLock);
    _lastLicences.swap(copy);
}

void QuorraController::getLastZCUArrays(std::vector<QuorraZCUArray>& out) const {
    ORN::AutoMutex lock(&_snapshotLock);
    out = _lastArrays;
}

void QuorraController::setLastZCUArrays(const std::vector<QuorraZCUArray>& arrays) {
    std::vector<QuorraZCUArray> copy = arrays;
    ORN::AutoMutex lock(&_snapshotLock);
    _lastArrays.swap(copy);
}

std::shared_ptr<const QuorraControllerData> QuorraController::sharedLastQRData() const {
    ORN::AutoMutex lock(&_snapshotLock);
    return _lastData;
}

std::shared_ptr<const std::vector<QuorraEnclosure>> QuorraController::sharedLastAllEnclosures() const {
    ORN::AutoMutex lock(&_snapshotLock);
    return _lastEnclosures;
}

std::shared_ptr<const std::vector<QuorraLogicalDisk>> QuorraController::sharedLastLogicalDisks() const {
    ORN::AutoMutex lock(&_snapshotLock);
    return _lastLogicalDisks;
}

std::shared_ptr<const std::vector<QuorraPhysicalDisk>> QuorraController::sharedLastAllPhysicalDisks() const {
    ORN::AutoMutex lock(&_dataLock);
    return _lastPhysicalDisks;
}

std::shared_ptr<const QuorraDiskPositions> QuorraController::sharedLastDiskPositions() const {
    ORN::AutoMutex lock(&_dataLock);
    if (!_lastDiskPositions) _lastDiskPositions = std::make_shared<const QuorraDiskPositions>(_lastPhysicalDisks);
    return _lastDiskPositions;
}

QuorraDiskPositions::QuorraDiskPositions(std::shared_ptr<const std::vector<QuorraPhysicalDisk>> disks)
    : _disks(std::move(disks)) {
    for (size_t i = 0; i < _disks->size(); ++i) {
        const QuorraPhysicalDisk& d = (*_disks)[i];
        _bySerial[d.getSerialNumber()].push_back(static_cast<int>(i));
        _byBoxBay[{d.getEnclosureBoxNumber(), d.getBay()}].push_back(static_cast<int>(i));
    }
}

const std::vector<int>& QuorraDiskPositions::withSerial(const std::string& serial) const {
    static const std::vector<int> kNone;
    const auto found = _bySerial.find(serial);
    return found == _bySerial.end() ? kNone : found->second;
}

const std::vector<int>& QuorraDiskPositions::atBoxBay(int32_t box, int32_t bay) const {
    static const std::vector<int> kNone;
    const auto found = _byBoxBay.find({box, bay});
    return found == _byBoxBay.end() ? kNone : found->second;
}

std::vector<QuorraPhysicalDisk> QuorraController::ZCUArrayToPhysicals(const QuorraZCUArray& array) const {
    std::vector<QuorraPhysicalDisk> out = array.dataDisks;
    out.insert(out.end(), array.spareDisks.begin(), array.spareDisks.end());
    return out;
}

int QuorraController::identify(int which, const std::vector<QuorraPhysicalDisk>* disks,
                               const std::vector<QuorraLogicalDisk>* volumes, unsigned duration) {
    // The data copy comes first: the data lock is not taken twice by one thread.
    const QuorraControllerData data = getQRData();
    const QuorraControllerAddress address = data.get_controller_address();
    ORN::AutoMutex lock(&_dataLock);
    const int fd = openControllerNode(address.get_device_node(), _logger);
    if (fd < 0) return -1;
    const QuorraControllerPrivateData& page = _foreground_page();
    int rc;
    if (which == 0)
        rc = page.blink_physical_disks(fd, *disks, duration);
    else if (which == 1)
        rc = page.blink_all_physical_disks(fd, duration);
    else
        rc = page.blink_physical_disks(fd, *volumes, duration);
    ::close(fd);
    return rc;
}

int QuorraController::identifyPhysicalDisks(std::vector<QuorraPhysicalDisk> disks, unsigned duration) {
    return identify(0, &disks, nullptr, duration);
}

int QuorraController::identifyAllPhysicalDisks(unsigned duration) { return identify(1, nullptr, nullptr, duration); }

int QuorraController::identifyLogicalDisks(std::vector<QuorraLogicalDisk> disks, unsigned duration) {
    return identify(2, nullptr, &disks, duration);
}
