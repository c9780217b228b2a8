/*
 * Fills the registered profile table from the compiled-in rows and answers lookups with CIM object
 * paths. initialize turns each row into a record and appends it to the inherited table;
 * getECTPpath scans those records in insertion order, so it finds nothing until initialize has
 * run. The two computer-system paths come from class constants and host data alone.
 */
#include "ProfileDB.h"

#include <CmpiCpp.h>

#include "HostServices.h"
#include "ProfileTables.h"
#include "SystemNames.h"

namespace ORN {

const char PRPNameSpace[] = "interop";

namespace {

constexpr int kOtherOrganization = 1;

CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(catalogue::hostBroker()); }

// A computer system in "root/vtq" on this host, keyed by its class and name.
CmpiCpp::CmpiObjectPath scopingSystemPath(const char* className, const std::string& name) {
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(broker(), CmpiCpp::CmpiName(kNamespace), CmpiCpp::CmpiName(className));
    path.setHost(CmpiCpp::CmpiName(catalogue::hostName()));
    path.addKey(CmpiCpp::CmpiName("CreationClassName"), std::string(className));
    path.addKey(CmpiCpp::CmpiName("Name"), name);
    return path;
}

}  // namespace

ProfileDB::ProfileDB(const Logger& logger) : ProfileRecordTable(logger, "ProfileDB") {}

int ProfileDB::initialize() {
    for (const catalogue::ProfileRow& r : catalogue::registeredProfiles()) {
        // getECTPpath compares this text exactly. VT Fan (organisation 1) is found only with "VT
        // WBEM TC", and Fan (organisation 2) only with an empty text.
        const char* other = r.registeredOrganization == kOtherOrganization ? kRegisteringOrganisation : kEmptyText;
        make(PRPDBRec(r.id, r.registeredOrganization, other, r.registeredName, r.registeredVersion, r.classNames,
                      r.nameSpaces, r.profileNames, r.referencedProfiles, r.extendedProfiles));
    }
    return 0;
}

CmpiCpp::CmpiObjectPath ProfileDB::getECTPpath(int registeredOrganization,
                                               const std::string& otherRegisteredOrganization,
                                               const std::string& registeredName,
                                               const std::string& registeredVersion) const {
    for (const PRPDBRec& r : records()) {
        if (r.registeredOrganization != registeredOrganization ||
            r.otherRegisteredOrganization != otherRegisteredOrganization || r.registeredName != registeredName)
            continue;
        // An empty version accepts the first record with the name: VT Profile Registration gives
        // id 39 (2.0.0), while asking for "2.1.0" passes over it and gives id 48.
        if (!registeredVersion.empty() && registeredVersion != r.registeredVersion) continue;

        CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), CmpiCpp::CmpiName(PRPNameSpace),
                                                                   CmpiCpp::CmpiName(kRegisteredProfileClass));
        path.setHost(CmpiCpp::CmpiName(catalogue::hostName()));
        // The key is derived from the row id, so renumbering a row changes its path; id 27 becomes
        // "VTQ:27".
        path.addKey(CmpiCpp::CmpiName("InstanceID"), "VTQ:" + std::to_string(r.id));
        return path;
    }
    return CmpiCpp::makeCmpiObjectPath(broker());
}

CmpiCpp::CmpiObjectPath ProfileDB::getScopedPathToComputerSystem() const {
    return scopingSystemPath(kComputerSystemClass, catalogue::hostName());
}

CmpiCpp::CmpiObjectPath ProfileDB::getScopedPathToFCHBAComputerSystem() const {
    // Only the Name key differs in source here: it is the system UUID, while the host part of the
    // path is still hostName().
    return scopingSystemPath(kFCHBAComputerSystemClass, catalogue::hostSystemUUID(log()));
}

}  // namespace ORN
