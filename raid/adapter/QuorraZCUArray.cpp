#include "adapter/QuorraZCUArray.h"

#include "adapter/UnmatchedRecords.h"
#include "locks/AutoMutex.h"

namespace {
std::string arrayKey(const QuorraZCUArray& a) { return a.getArrayID(); }
}  // namespace

QuorraZCUArray::QuorraZCUArray() : _arrayId("Undefined") { pthread_mutex_init(&_lock, nullptr); }

QuorraZCUArray::QuorraZCUArray(Logger& logger) : _logger(logger), _arrayId("Undefined") {
    pthread_mutex_init(&_lock, nullptr);
    _logger.appendLogSource(":QuorraZCUArray");
    _logger.info("cxtor()");
}

QuorraZCUArray::QuorraZCUArray(const QuorraZCUArray& other)
    : dataDisks(other.dataDisks), spareDisks(other.spareDisks), _logger(other._logger), _arrayId(other._arrayId) {
    pthread_mutex_init(&_lock, nullptr);
    ORN::AutoMutex lock(&other._lock);
    _lastDataDisks = other._lastDataDisks;
    _lastSpareDisks = other._lastSpareDisks;
}

QuorraZCUArray& QuorraZCUArray::operator=(const QuorraZCUArray& other) {
    if (this == &other) return *this;
    dataDisks = other.dataDisks;
    spareDisks = other.spareDisks;
    _logger = other._logger;
    _arrayId = other._arrayId;
    std::vector<QuorraPhysicalDisk> data, spares;
    {
        ORN::AutoMutex lock(&other._lock);
        data = other._lastDataDisks;
        spares = other._lastSpareDisks;
    }
    ORN::AutoMutex lock(&_lock);
    _lastDataDisks.swap(data);
    _lastSpareDisks.swap(spares);
    return *this;
}

QuorraZCUArray::~QuorraZCUArray() {
    _logger.info("dxtor()");
    pthread_mutex_destroy(&_lock);
}

void QuorraZCUArray::getLastDataDisks(std::vector<QuorraPhysicalDisk>& out) const {
    ORN::AutoMutex lock(&_lock);
    out = _lastDataDisks;
}
void QuorraZCUArray::setLastDataDisks(const std::vector<QuorraPhysicalDisk>& disks) {
    std::vector<QuorraPhysicalDisk> copy = disks;
    ORN::AutoMutex lock(&_lock);
    _lastDataDisks.swap(copy);
}
void QuorraZCUArray::getLastSpareDisks(std::vector<QuorraPhysicalDisk>& out) const {
    ORN::AutoMutex lock(&_lock);
    out = _lastSpareDisks;
}
void QuorraZCUArray::setLastSpareDisks(const std::vector<QuorraPhysicalDisk>& disks) {
    std::vector<QuorraPhysicalDisk> copy = disks;
    ORN::AutoMutex lock(&_lock);
    _lastSpareDisks.swap(copy);
}

bool QRZCUArrayInVector(const QuorraZCUArray& array, const std::vector<QuorraZCUArray>& arrays) {
    return findZCUArrayInVector(array.getArrayID(), arrays) >= 0;
}

void findNewQRZCUArrays(const std::vector<QuorraZCUArray>& previous, const std::vector<QuorraZCUArray>& current,
                        std::vector<QuorraZCUArray>& result) {
    result.clear();
    appendUnmatched(current, previous, arrayKey, result);
}

void findRemovedQRZCUArrays(const std::vector<QuorraZCUArray>& previous, const std::vector<QuorraZCUArray>& current,
                            std::vector<QuorraZCUArray>& result) {
    result.clear();
    appendUnmatched(previous, current, arrayKey, result);
}

int findZCUArrayInVector(const std::string& arrayId, const std::vector<QuorraZCUArray>& arrays) {
    for (size_t i = 0; i < arrays.size(); ++i)
        if (arrays[i].getArrayID() == arrayId) return static_cast<int>(i);
    return -1;
}
