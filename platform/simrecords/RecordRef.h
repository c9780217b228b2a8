// Where a stand-in's records are and the name a live view keeps of one (see Records.h); free of
// JSON so that adapter headers can hold them.
#pragma once

namespace simrecords {

// Where a list of records is: machine[section][list].
struct Place {
    const char* section;
    const char* list;
};

struct RecordRef {
    int position = -1;   // the record's place in its list when it was handed out; -1: none
    bool hasId = false;  // the record had an integer id, which then names it
    long long id = 0;

    bool filled() const { return position >= 0; }
};

}  // namespace simrecords
