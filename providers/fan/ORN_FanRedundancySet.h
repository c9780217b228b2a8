// ORN_FanRedundancySet: one fan redundancy group. The worker's manageDynamic tracks the group's
// redundancy state and raises the redundancy events (reduced, lost, restored, set failed).
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "cooladapter/FanMRA.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiContext.h>

#include <atomic>
#include <optional>
#include <string>

namespace ORN {

class ORN_FanRedundancySet : public CmpiManagedInstance {
public:
    // setNumber: 1 for the adapter's first group, 2 for the second, ...
    ORN_FanRedundancySet(Logger& logger, const std::string& nameSpace, int setNumber,
                         const FanMRARedundancyDataObject& data);
    ~ORN_FanRedundancySet() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);

    // The tracked state (1 fully redundant, 2 reduced, 3 non-redundant, 4 failed).
    int getState() const { return _state.load(); }
    bool isBootedNonRedundant() const { return _bootedNonRedundant; }
    bool isFirstFold() const { return _firstFold; }
    void clearFirstFold() { _firstFold = false; }
    // The number of the key from now on, in place of the group id (the builder's choice when two
    // groups would share a key).
    void setKeyNumber(int number) { _keyNumber = number; }

private:
    // The key number when set, else the group id, or the set number when the id cannot be read.
    int groupNumber() const;

    const std::string _nameSpace;
    Logger _log;
    const int _setNumber;
    std::optional<int> _keyNumber;  // set only while the model is built
    std::atomic<int> _state{FAN_REDUNDANCY_FULLY_REDUNDANT};  // written by the worker, read by requests
    // Worker only (runs are serialised).
    bool _firstFold = true;
    bool _bootedNonRedundant = false;
    const FanMRARedundancyDataObject _data;
};

}  // namespace ORN
