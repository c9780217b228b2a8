// QuorraZCUArray: one drive array (drive group) of a Quorra controller: its data and spare
// drives and its array id ("d" + the data-drive set + " s" + the spare-drive set, each in the
// command library's text form), which changes whenever the membership does.
//
// Value record. Its own lock guards the consumer's snapshots of the data and spare drives
// (get/setLastDataDisks, get/setLastSpareDisks), which belong to the consumer. Copies get a lock
// of their own.
#pragma once

#include "adapter/QuorraPhysicalDisk.h"
#include "logcore/Logger.h"

#include <pthread.h>

#include <string>
#include <vector>

class QuorraZCUArray {
public:
    QuorraZCUArray();
    explicit QuorraZCUArray(Logger& logger);  // logs "cxtor()"
    QuorraZCUArray(const QuorraZCUArray& other);
    QuorraZCUArray& operator=(const QuorraZCUArray& other);
    virtual ~QuorraZCUArray();  // logs "dxtor()"

    std::string getArrayID() const { return _arrayId; }  // "Undefined" until set
    void setArrayID(const std::string& id) { _arrayId = id; }
    void getLastDataDisks(std::vector<QuorraPhysicalDisk>& out) const;
    void setLastDataDisks(const std::vector<QuorraPhysicalDisk>& disks);
    void getLastSpareDisks(std::vector<QuorraPhysicalDisk>& out) const;
    void setLastSpareDisks(const std::vector<QuorraPhysicalDisk>& disks);

    // The array's member drives as the page reader built them (ids left at 0).
    std::vector<QuorraPhysicalDisk> dataDisks;
    std::vector<QuorraPhysicalDisk> spareDisks;

private:
    mutable pthread_mutex_t _lock;
    Logger _logger;
    std::string _arrayId;
    std::vector<QuorraPhysicalDisk> _lastDataDisks;
    std::vector<QuorraPhysicalDisk> _lastSpareDisks;
};

bool QRZCUArrayInVector(const QuorraZCUArray& array, const std::vector<QuorraZCUArray>& arrays);
// Clear `result`, then append the current arrays whose id is in no previous array (new) / the
// previous ones whose id is in no current array (removed).
void findNewQRZCUArrays(const std::vector<QuorraZCUArray>& previous, const std::vector<QuorraZCUArray>& current,
                        std::vector<QuorraZCUArray>& result);
void findRemovedQRZCUArrays(const std::vector<QuorraZCUArray>& previous, const std::vector<QuorraZCUArray>& current,
                            std::vector<QuorraZCUArray>& result);
// Index of the first array with that id, -1 when none.
int findZCUArrayInVector(const std::string& arrayId, const std::vector<QuorraZCUArray>& arrays);
