/*
 * Reads the broker's name, version and capabilities from its function table, with an empty name or
 * 0 when a pointer on the way is null.
 */
#include "Internal.h"

namespace CmpiCpp {

std::string CmpiBroker::getName() const {
    return (broker_ && broker_->bft && broker_->bft->brokerName) ? broker_->bft->brokerName : "";
}

CMPIVersion CmpiBroker::getVersion() const { return (broker_ && broker_->bft) ? broker_->bft->brokerVersion : 0; }

unsigned int CmpiBroker::getCapabilities() const {
    return (broker_ && broker_->bft) ? broker_->bft->brokerCapabilities : 0;
}

}  // namespace CmpiCpp
