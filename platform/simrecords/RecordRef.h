// The name a live view of the simulated machine keeps of its record (see Records.h); free of
// JSON so that adapter headers can hold it.
#pragma once

namespace simrecords {

struct RecordRef {
    int position = -1;   // the record's place in its list when it was handed out; -1: none
    bool hasId = false;  // the record had an integer id, which then names it
    long long id = 0;

    bool filled() const { return position >= 0; }
};

}  // namespace simrecords
