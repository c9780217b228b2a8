/*
 * Loads the compiled-in directory rows, in their order, into the inherited table, where getRecord
 * reads them by position.
 */
#include "ProfileDC.h"

#include "ProfileTables.h"

namespace ORN {

ProfileDC::ProfileDC(const Logger& logger) : ProfileRecordTable(logger, "ProfileDC") {}

int ProfileDC::initialize() {
    for (const catalogue::DirectoryRow& r : catalogue::profileDirectory())
        make(PRPDCRec(r.id, r.profileName, r.nameSpace, r.classNames, r.classTypes, r.classFlags));
    return 0;
}

}  // namespace ORN
