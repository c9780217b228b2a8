// The walk over an adapter's records that a model build makes: getFirstData, then getNextData
// until the adapter stops, the record object refilled at each step.
//
//   for (RecordWalk walk(_logger, _fanMRA.get(), fanRecord, "_fanMRA"); walk; walk.next()) { ... }
//
// Having no records (code 2, also when there is no adapter) is normal and logged as information;
// any other code ends the walk and is logged as an error:
//   "%s: no adapter from its factory; no records"            (error)
//   "failed to %s::getFirstData()"                             (info for 2, else error)
//   "failed to %s::getNextData()"                              (error, not for 2)
#pragma once

#include "logcore/Logger.h"

namespace ORN {

namespace recordwalk {
// The first step's code, logged; 2 when there is no adapter.
int first(Logger& logger, const char* name, bool haveAdapter, int code);
// A later step's code, logged.
int next(Logger& logger, const char* name, int code);
}  // namespace recordwalk

template <class Adapter, class Record>
class RecordWalk {
public:
    RecordWalk(Logger& logger, Adapter* adapter, Record& record, const char* name)
        : _logger(logger), _adapter(adapter), _record(record), _name(name),
          _code(recordwalk::first(logger, name, adapter != nullptr, adapter ? adapter->getFirstData(false, record) : 2)) {}
    RecordWalk(const RecordWalk&) = delete;
    RecordWalk& operator=(const RecordWalk&) = delete;

    // True while the record holds the current step's record.
    explicit operator bool() const { return _code == 0; }
    void next() {
        if (_code != 0) return;
        ++_count;
        _code = recordwalk::next(_logger, _name, _adapter->getNextData(false, _record));
    }
    // The code that ended the walk (0 while it runs).
    int code() const { return _code; }
    // How many records the walk has handed out so far.
    int count() const { return _count + (_code == 0 ? 1 : 0); }

private:
    Logger& _logger;
    Adapter* _adapter;
    Record& _record;
    const char* _name;
    int _code;
    int _count = 0;
};

}  // namespace ORN
