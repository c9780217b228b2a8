// ORN_PowerRedundancySet: one redundancy group of power supplies. Each worker run compares the
// group's redundancy state with the last one seen and raises the redundancy events (restored,
// reduced, lost, failed); a set that starts without redundancy stays quiet until it has once had
// redundancy.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"
#include "psuadapter/PowerSupplyMRA.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace ORN {

class ORN_PowerSupply;

class ORN_PowerRedundancySet : public CmpiManagedInstance {
public:
    ORN_PowerRedundancySet(Logger& logger, const std::string& nameSpace, int instanceNumber,
                           const PowerSupplyMRARedundancyDataObject& data);
    ~ORN_PowerRedundancySet() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The key number: the group id (the set's number when it cannot be read), or the one the
    // model gave in its place when another set has it.
    int idNumber() const;
    void setKeyNumber(int number) { _keyNumber = number; }
    // The model build adds the supplies of the set's group.
    void addMember(ORN_PowerSupply* supply) { _members.push_back(supply); }
    // One state check of a worker run, with its events.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    // False exactly when some member is not OK and every such member is excluded: the set then
    // adds nothing to the collection status.
    bool isIncluded();

    int getRedundancyState() const { return _redundancyState.load(); }
    bool getFirstState() const { return _firstState.load(); }
    bool getBootedNonRedundant() const { return _bootedNonRedundant.load(); }
    void clearFirstState() { _firstState.store(false); }

private:
    std::string idText() const;

    std::vector<ORN_PowerSupply*> _members;
    const std::string _nameSpace;
    Logger _log;
    const int _instanceNumber;
    std::optional<int> _keyNumber;  // set only while the model is built
    std::atomic<int> _redundancyState{POWER_SUPPLY_REDUNDANCY_FULLY_REDUNDANT};
    std::atomic<bool> _firstState{true};
    std::atomic<bool> _bootedNonRedundant{false};
    const PowerSupplyMRARedundancyDataObject _data;
};

}  // namespace ORN
