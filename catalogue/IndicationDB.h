// IndicationDB: the alert catalogue of one indication class, built in memory for the kind of
// machine the system runs on, and looked up by event id.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "IndDBRec.h"
#include "logcore/Logger.h"

namespace ORN {

class IndicationDB {
public:
    // Fills the catalogue with the records of indicationClass; a class the catalogue does not
    // know (or a failed uname) leaves only the placeholder record.
    IndicationDB(const Logger& logger, const std::string& indicationClass);
    ~IndicationDB();
    IndicationDB(const IndicationDB&) = delete;
    IndicationDB& operator=(const IndicationDB&) = delete;

    void make(const IndDBRec& record);
    // 0 and the first record with eventId copied to out; 4 with out unchanged when none has it.
    int getRecord(int eventId, IndDBRec& out) const;

    size_t getNumRecords() const { return _records.size(); }
    const std::vector<IndDBRec>& records() const { return _records; }

    // The record of a catalogue that knows no events: class "NONE", event 0.
    static IndDBRec placeholder();

private:
    std::vector<IndDBRec> _records;
    Logger _log;
};

}  // namespace ORN
