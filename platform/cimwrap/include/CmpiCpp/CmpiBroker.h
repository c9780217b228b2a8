// CmpiBroker: the object manager's broker handle, passed by value.
#pragma once

#include "CmpiFwd.h"

#include <string>

namespace CmpiCpp {

class CmpiBroker {
public:
    CmpiBroker() = default;
    CmpiBroker(const CMPIBroker* broker) : broker_(broker) {}  // implicit: raw brokers pass where a CmpiBroker is taken

    const CMPIBroker* toCMPI() const { return broker_; }
    bool isNull() const { return broker_ == nullptr; }

    std::string getName() const;  // the broker's own name, empty when it has none
    CMPIVersion getVersion() const;
    unsigned int getCapabilities() const;

    friend bool operator==(const CmpiBroker& a, const CmpiBroker& b) { return a.broker_ == b.broker_; }

private:
    const CMPIBroker* broker_ = nullptr;
};

}  // namespace CmpiCpp
