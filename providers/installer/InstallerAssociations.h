// The installer's associations, ends in key order: the service on its capabilities and on the
// hosting computer system, which lives for the provider's life, and the two of each job.
#pragma once

#include "framework/Association.h"
#include "framework/CimArrays.h"

namespace ORN {

class ORN_KBInstallationService;
class ORN_KBInstallationServiceCapabilities;
class ORN_KBInstallerConcreteJob;

using ORN_KBInstallerHostedService = Association<"ORN_KBInstallerHostedService", Foreign<"Antecedent">,
                                                 Own<"Dependent", ORN_KBInstallationService>>;
using ORN_KBInstallerJobHostedDependency =
    Association<"ORN_KBInstallerJobHostedDependency", Own<"Antecedent", ORN_KBInstallationService>,
                Own<"Dependent", ORN_KBInstallerConcreteJob>>;
using ORN_KBInstallerOwningJobElement =
    Association<"ORN_KBInstallerOwningJobElement", Own<"OwningElement", ORN_KBInstallationService>,
                Own<"OwnedElement", ORN_KBInstallerConcreteJob>>;

// Characteristics {2, 3}: default, current.
class ORN_KBInstallerElementCapabilities
    : public Association<"ORN_KBInstallerElementCapabilities", Own<"ManagedElement", ORN_KBInstallationService>,
                         Own<"Capabilities", ORN_KBInstallationServiceCapabilities>> {
public:
    using Association::Association;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override {
        instance.addProperty("Characteristics", uint16Array({2, 3}));
    }
};

}  // namespace ORN
