// QuorraController: one discovered Quorra RAID controller. The adapter owns it (hands it out from
// getFirstData / getNextData and deletes it when the adapter goes); the consumer keeps a plain
// pointer while it holds the adapter.
//
// Two kinds of data, with two locks:
//  - current data, read by the adapter: the controller data record and the value vectors the
//    getAll... getters build from the latest controller answers (the data lock). The event
//    monitor's reader thread refreshes them in the background.
//  - the consumer's last snapshots: what the consumer (the RAID provider) stored the last time it
//    looked (setLast...), handed back by getLast... (the snapshot lock; the physical-disk
//    snapshot under the data lock). They start empty; the adapter front primes the controller
//    data, logical disks and (for the first controller) enclosures when it hands the controller
//    out. The adapter never changes a consumer snapshot after that, except the licence snapshot,
//    which each update refreshes for itself (no consumer writes it).
// Every getter returns a copy (or, for the shared... getters, an immutable shared copy) and
// every setter stores a copy, so no caller ever holds data another thread changes.
//
// Change counters (atomic): the controller-data and disk-vector counts move by one on every
// successful update, the possible-significant-change count on every successful event-driven
// update; the array count stays 0. The consumer's consumed copies start at all ones and change
// only through their setters. A failed update moves nothing.
#pragma once

#include "adapter/QuorraControllerData.h"
#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLicense.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "adapter/QuorraZCUArray.h"
#include "logcore/Logger.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QuorraControllerPrivateData;
class QuorraEventMonitor;

// Where the drives of one physical-disk snapshot sit: their positions by serial as reported and
// by enclosure box and bay, each list in snapshot order. Made once per snapshot, so finding each
// of a request's drives costs the same however many the controller has.
class QuorraDiskPositions {
public:
    explicit QuorraDiskPositions(std::shared_ptr<const std::vector<QuorraPhysicalDisk>> disks);

    // The snapshot (never null), held as long as this.
    const std::shared_ptr<const std::vector<QuorraPhysicalDisk>>& disks() const { return _disks; }
    // Positions of the drives with exactly this serial, and of those at this box and bay.
    const std::vector<int>& withSerial(const std::string& serial) const;
    const std::vector<int>& atBoxBay(int32_t box, int32_t bay) const;

private:
    std::shared_ptr<const std::vector<QuorraPhysicalDisk>> _disks;
    std::unordered_map<std::string, std::vector<int>> _bySerial;
    std::map<std::pair<int32_t, int32_t>, std::vector<int>> _byBoxBay;
};

class QuorraController {
public:
    QuorraController();
    explicit QuorraController(Logger& logger);  // logs "cxtor()"
    QuorraController(const QuorraController&) = delete;
    QuorraController& operator=(const QuorraController&) = delete;
    virtual ~QuorraController();  // logs "dxtor()"

    // Reads the controller into the background page, fills the data record and flips the pages:
    // 0, or 3 when the node cannot be opened or the controller does not answer (nothing moves
    // then but the current record, which becomes `data`). One update runs at a time per
    // controller.
    int updateAll(QuorraEventMonitor* monitor, const QuorraControllerData& data);

    // ---- current data (the data lock) ----
    QuorraControllerData getQRData() const;
    void _setQRData(const QuorraControllerData& data);
    std::vector<QuorraEnclosure> getAllEnclosures() const;     // by enclosure box number
    std::vector<QuorraLogicalDisk> getAllLogicalDisks() const;  // by volume number
    std::vector<QuorraPhysicalDisk> getAllPhysicalDisks() const;  // by drive number
    // The same without a copy: made from the latest answers once, on first use after an update,
    // and shared (immutable, valid while held) until the next update replaces it. Every object
    // of a request reads the one read.
    std::shared_ptr<const std::vector<QuorraLogicalDisk>> sharedAllLogicalDisks() const;
    std::shared_ptr<const std::vector<QuorraPhysicalDisk>> sharedAllPhysicalDisks() const;
    std::vector<QuorraLicense> getAllLicenseKey() const;        // inventory only
    void getZCUArrays(std::vector<QuorraZCUArray>& out) const;  // clears, then fills
    bool getSupportsTavelCarrierAuthentication() const;
    // True when some drive's carrier failed authentication in the latest read.
    bool getUnauthenticatedDisksDetected() const;

    // ---- the consumer's snapshots ----
    void getLastQRData(QuorraControllerData& out) const;
    void setLastQRData(const QuorraControllerData& data);
    std::vector<QuorraEnclosure> getLastAllEnclosures() const;
    void setLastAllEnclosures(const std::vector<QuorraEnclosure>& enclosures);
    void getLastLogicalDisks(std::vector<QuorraLogicalDisk>& out) const;  // replaces out's contents
    void setLastLogicalDisks(std::vector<QuorraLogicalDisk> disks);
    std::vector<QuorraPhysicalDisk> getLastAllPhysicalDisks() const;  // the data lock
    void setLastAllPhysicalDisks(const std::vector<QuorraPhysicalDisk>& disks);
    std::vector<QuorraLicense> getLastLicenseKey() const;  // kept by the adapter: the latest read's
    void setLastLicenseKey(const std::vector<QuorraLicense>& licences);
    void getLastZCUArrays(std::vector<QuorraZCUArray>& out) const;
    void setLastZCUArrays(const std::vector<QuorraZCUArray>& arrays);
    // The same snapshots without a copy: an immutable object that stays valid while the caller
    // holds it, replaced (never changed) by the next setLast... call.
    std::shared_ptr<const QuorraControllerData> sharedLastQRData() const;
    std::shared_ptr<const std::vector<QuorraEnclosure>> sharedLastAllEnclosures() const;
    std::shared_ptr<const std::vector<QuorraLogicalDisk>> sharedLastLogicalDisks() const;
    std::shared_ptr<const std::vector<QuorraPhysicalDisk>> sharedLastAllPhysicalDisks() const;
    // The positions of the physical-disk snapshot, over the snapshot itself: made on first use
    // after each setLastAllPhysicalDisks and shared until the next.
    std::shared_ptr<const QuorraDiskPositions> sharedLastDiskPositions() const;

    // Test seam: of the next snapshot stores (setLastQRData, setLastAllEnclosures,
    // setLastLogicalDisks, setLastAllPhysicalDisks) of any controller, `succeeding` are made and
    // the one after fails as an allocation would (std::bad_alloc, nothing stored). -1 disarms it.
    static void failSnapshotStoreAfter(int succeeding);

    // An array's data disks followed by its spare disks.
    std::vector<QuorraPhysicalDisk> ZCUArrayToPhysicals(const QuorraZCUArray& array) const;

    // ---- change counters ----
    uint32_t getControllerDataCount() const { return _controllerDataCount.load(); }
    uint32_t getConsumedControllerDataCount() const { return _consumedControllerDataCount.load(); }
    void setConsumedControllerDataCount(uint32_t v) { _consumedControllerDataCount.store(v); }
    uint32_t getDiskVectorCount() const { return _diskVectorCount.load(); }
    uint32_t getConsumedDiskVectorCount() const { return _consumedDiskVectorCount.load(); }
    void setConsumedDiskVectorCount(uint32_t v) { _consumedDiskVectorCount.store(v); }
    uint32_t getPossibleSignificantDiskVectorChangeCount() const { return _significantCount.load(); }
    uint32_t getConsumedPossibleSignificantDiskVectorChangeCount() const { return _consumedSignificantCount.load(); }
    void setConsumedPossibleSignificantDiskVectorChangeCount(uint32_t v) { _consumedSignificantCount.store(v); }
    uint32_t getZCUArrayVectorCount() const { return _arrayCount.load(); }
    uint32_t getConsumedZCUArrayVectorCount() const { return _consumedArrayCount.load(); }
    void setConsumedZCUArrayVectorCount(uint32_t v) { _consumedArrayCount.store(v); }

    // ---- locate LEDs ----
    // Stop every blink, then blink the given drives / every drive / the drives of the given
    // volumes for `duration` tenths of a second. The command library's result; -1 when the node
    // cannot be opened or no drive could be named (the blinking is stopped all the same).
    int identifyPhysicalDisks(std::vector<QuorraPhysicalDisk> disks, unsigned duration);
    int identifyAllPhysicalDisks(unsigned duration);
    int identifyLogicalDisks(std::vector<QuorraLogicalDisk> disks, unsigned duration);

protected:
    QuorraControllerPrivateData& _background_page();
    QuorraControllerPrivateData& _foreground_page() const;
    void _flip_private_data();

private:
    mutable pthread_mutex_t _dataLock;
    // The current drives and volumes as made from the foreground page; none until first asked
    // after a flip (the data lock).
    mutable std::shared_ptr<const std::vector<QuorraLogicalDisk>> _currentLogical;
    mutable std::shared_ptr<const std::vector<QuorraPhysicalDisk>> _currentPhysical;
    mutable pthread_mutex_t _snapshotLock;
    pthread_mutex_t _updateLock;  // one updateAll at a time
    QuorraControllerData _currentData;
    std::shared_ptr<const QuorraControllerData> _lastData;
    Logger _logger;
    std::unique_ptr<QuorraControllerPrivateData> _pages[2];
    int _pageIndex = 0;
    std::shared_ptr<const std::vector<QuorraPhysicalDisk>> _lastPhysicalDisks;
    mutable std::shared_ptr<const QuorraDiskPositions> _lastDiskPositions;  // none until asked (the data lock)
    std::shared_ptr<const std::vector<QuorraLogicalDisk>> _lastLogicalDisks;
    std::vector<QuorraZCUArray> _lastArrays;
    std::shared_ptr<const std::vector<QuorraEnclosure>> _lastEnclosures;
    std::vector<QuorraLicense> _lastLicences;
    std::atomic<uint32_t> _diskVectorCount{0};
    std::atomic<uint32_t> _consumedDiskVectorCount{0xFFFFFFFFu};
    std::atomic<uint32_t> _controllerDataCount{0};
    std::atomic<uint32_t> _consumedControllerDataCount{0xFFFFFFFFu};
    std::atomic<uint32_t> _arrayCount{0};
    std::atomic<uint32_t> _consumedArrayCount{0xFFFFFFFFu};
    std::atomic<uint32_t> _significantCount{0};
    std::atomic<uint32_t> _consumedSignificantCount{0xFFFFFFFFu};

    int identify(int which, const std::vector<QuorraPhysicalDisk>* disks, const std::vector<QuorraLogicalDisk>* volumes,
                 unsigned duration);
};
