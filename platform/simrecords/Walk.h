// The walk of a stand-in adapter: getFirstData and getNextData over one list of the machine,
// handing out one record per step. Each step is atomic, so one adapter may be walked from several
// threads.
//
// Taker::take(log, place, position, out) fills `out` with the record at `position` (the current
// machine's) and returns 0, or returns the step's code: 2 past the end, any other value on an
// error.
#pragma once

#include "simrecords/RecordRef.h"

#include "logcore/Logger.h"

#include <mutex>

namespace simrecords {

template <class DataObject, class Taker>
class Walk {
public:
    virtual ~Walk() = default;
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // 0 when `out` now holds the first or next record, 2 when there is none, any other value on
    // an error. The bool argument is accepted and not used.
    virtual int getFirstData(bool refresh, DataObject& out) { return step(true, out); }
    virtual int getNextData(bool refresh, DataObject& out) { return step(false, out); }

protected:
    // `source` is appended to the logger's source.
    Walk(Logger& logger, Place place, const char* source) : _log(logger), _place(place) {
        _log.appendLogSource(source);
    }
    Place place() const { return _place; }

private:
    int step(bool first, DataObject& out) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (first) _next = 0;
        const int rc = Taker::take(_log, _place, _next, out);
        if (rc == 0) ++_next;
        return rc;
    }

    Logger _log;
    const Place _place;
    std::mutex _mutex;
    int _next = 0;
};

}  // namespace simrecords
