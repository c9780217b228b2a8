// The storage shared by the registered profile table and the profile class directory: records
// in insertion order, read back by 0-based position.
#pragma once

#include <string>
#include <vector>

#include "logcore/Logger.h"

namespace ORN {

template <class Record>
class ProfileRecordTable {
public:
    ProfileRecordTable(const ProfileRecordTable&) = delete;
    ProfileRecordTable& operator=(const ProfileRecordTable&) = delete;

    void make(const Record& record) { _records.push_back(record); }
    unsigned getNumRecords() const { return static_cast<unsigned>(_records.size()); }
    const std::vector<Record>& records() const { return _records; }

    // 0 and the record at position index copied to out; 4 with out unchanged past the end.
    int getRecord(unsigned index, Record& out) const {
        if (index >= _records.size()) return 4;
        out = _records[index];
        return 0;
    }

protected:
    ProfileRecordTable(const Logger& logger, const char* source) : _log(logger) {
        _log.appendLogSource(":");
        _log.appendLogSource(source);
    }
    ~ProfileRecordTable() { _log.info("dxtor()"); }

    // Logging does not change the table, so const operations may log.
    Logger& log() const { return _log; }

private:
    std::vector<Record> _records;
    mutable Logger _log;
};

// Copies of the compiled-in lists: texts up to the null pointer, numbers up to the terminator.
// A null list is an empty one.
std::vector<std::string> copyTextList(const char* const* list);
std::vector<int> copyIntList(const int* list, int terminator);

}  // namespace ORN
