// The records of one whole walk of an adapter whose getFirstData/getNextData (bool, Record&)
// fill the caller's record, as copies in walk order; for tests and tools over the stand-ins.
#pragma once

#include <vector>

namespace hwsim {

// Walks `adapter` with `record` as the record it fills; `endCode` receives the result that ended
// the walk.
template <class Adapter, class Record>
std::vector<Record> walkAll(Adapter& adapter, Record record, int* endCode = nullptr) {
    std::vector<Record> out;
    int rc = adapter.getFirstData(false, record);
    while (rc == 0) {
        out.push_back(record);
        rc = adapter.getNextData(false, record);
    }
    if (endCode) *endCode = rc;
    return out;
}

}  // namespace hwsim
