// The software-identity properties that firmware classes build alike: a version with its parts,
// and the whole identity of a firmware image the maker installs on its own parts.
#pragma once

#include <CmpiCpp/CmpiInstance.h>

#include <optional>
#include <string>

namespace ORN {

// MajorVersion and MinorVersion read from `version` when it is a valid version text; true when
// it is (callers that add RevisionNumber add it only then).
bool addMajorMinorVersion(CmpiCpp::CmpiInstance& instance, const std::string& version);
// VersionString, then MajorVersion and MinorVersion as above.
void addVersionProperties(CmpiCpp::CmpiInstance& instance, const std::string& version);

// A firmware image of the maker's own parts, installed and working.
struct FirmwareIdentity {
    std::string instanceId;
    std::string name;         // Name, Caption and ElementName
    std::string status;       // the one StatusDescriptions text
    std::string description;
    std::string family;       // IdentityInfoValue is {"VTQ:" + family, category}
    std::string category;
    std::optional<std::string> version;  // VersionString when known
    bool versionParts = false;           // with MajorVersion and MinorVersion of a valid version
    std::string classification;          // the one ClassificationDescriptions text
};

// InstanceID, the names, an OK status (HealthState 5, Status "OK", OperationalStatus {2}), the
// description, the software family and category, the version, IsEntity, the maker ("Veltron
// Company") and the firmware classification (10), in that order.
void addFirmwareIdentity(CmpiCpp::CmpiInstance& instance, const FirmwareIdentity& identity);

}  // namespace ORN
