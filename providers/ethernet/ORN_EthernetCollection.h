// ORN_EthernetCollection: all Ethernet ports, with the worst status of the visible, included
// ones. ORN_EthernetMemberOfCollection links a port to it and carries the one writable property of
// the model, "Included", kept in the evsieve bits and the provider's data store.
#pragma once

#include "EthernetElement.h"
#include "framework/Association.h"
#include "framework/CollectionStatus.h"
#include "framework/IncludedFilter.h"

#include <vector>

namespace ORN {

class CmpiManagedInstanceCollection;
class ORN_EthernetPort;

class ORN_EthernetCollection : public EthernetElement {
public:
    ORN_EthernetCollection(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // One roll-up step: Error wins, Degraded replaces OK, any other port status is ignored.
    operationalStatus updateWorstEthernetPort(operationalStatus current, operationalStatus update);
    // Folds one instance of the model into the roll-up; `changed` marks a policy change.
    void manageDynamic(CmpiManagedInstance* instance, bool changed);
    void resetStatus() { _status = OPSTATUS_OK; }
    operationalStatus status() const { return _status; }
    // What the worker posts: the instance, kept and made again only when the status changed.
    CmpiCpp::CmpiInstance postedInstance() {
        return _posted.instance(_status, [this] { return getInstance(); });
    }
    bool policyChanged() const { return _policyChanged; }
    void clearPolicyChanged() { _policyChanged = false; }
    // Start-time load of the ports' Included from the store (once per build).
    void updateStatusFilter(CmpiManagedInstanceCollection& collection, IncludedFilter& included);

private:
    PostedStatus<operationalStatus> _posted;
    const int _number = 1;
    operationalStatus _status = OPSTATUS_OK;
    bool _firstState = true;
    bool _policyChanged = false;
};

class ORN_EthernetMemberOfCollection
    : public Association<"ORN_EthernetMemberOfCollection", Own<"Member", ORN_EthernetPort>,
                         Own<"Collection", ORN_EthernetCollection>> {
public:
    using Association::Association;

    // Sets the member port's Included from the request: CmpiStatus 4 for a property list that does
    // not start with "Included" or a value that is not boolean, CmpiStatus 1 when the store cannot
    // be written (nothing changed). A change is written to store (a missing key is created) and
    // bit. Gives the collection's path.
    CmpiCpp::CmpiObjectPath modifyInstance(const CmpiCpp::CmpiInstance& request, const char** properties,
                                           IncludedFilter& included, bool& changed);

    ORN_EthernetPort* port() const;

protected:
    void addProperties(CmpiCpp::CmpiInstance& instance) override;
};

// The store key of a port: the text of its path.
std::string storeKey(ORN_EthernetPort& port);

}  // namespace ORN
