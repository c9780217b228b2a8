// ProfileDC: the profile class directory, the classes of 18 of the maker's profiles for a
// reader outside the system.
#pragma once

#include "logcore/Logger.h"
#include "PRPDCRec.h"
#include "ProfileClassLists.h"
#include "ProfileRecordTable.h"

namespace ORN {

class ProfileDC : public ProfileRecordTable<PRPDCRec> {
public:
    explicit ProfileDC(const Logger& logger);
    ~ProfileDC() = default;

    // Appends the 18 compiled-in records (again on a second call); always 0.
    int initialize();
};

}  // namespace ORN
