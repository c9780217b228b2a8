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

// Where one walk over a list stands, for adapters whose getFirstData/getNextData take other
// arguments than Walk's. A step runs under the cursor's lock, so what `take` touches is guarded
// by it as well.
class WalkCursor {
public:
    // `source` is appended to the logger's source.
    WalkCursor(Logger& logger, Place place, const char* source) : _log(logger), _place(place) {
        _log.appendLogSource(source);
    }
    WalkCursor(const WalkCursor&) = delete;
    WalkCursor& operator=(const WalkCursor&) = delete;

    // One step, from the first record when `first`: take(log, place, position) hands out the
    // record at `position` and returns 0, or returns the step's code. The walk moves on only past
    // a record handed out.
    template <class Take>
    int step(bool first, Take&& take) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (first) _next = 0;
        const int rc = take(static_cast<const Logger&>(_log), _place, _next);
        if (rc == 0) ++_next;
        return rc;
    }

    Place place() const { return _place; }

private:
    Logger _log;
    const Place _place;
    std::mutex _mutex;
    int _next = 0;
};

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
    Walk(Logger& logger, Place place, const char* source) : _cursor(logger, place, source) {}
    Place place() const { return _cursor.place(); }

private:
    int step(bool first, DataObject& out) {
        return _cursor.step(first, [&out](const Logger& log, Place place, int position) {
            return Taker::take(log, place, position, out);
        });
    }

    WalkCursor _cursor;
};

}  // namespace simrecords
