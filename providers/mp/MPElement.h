// MPElement: what the processor, its controller and its firmware share: a copy of the adapter's
// data object for one processor, the processor's number and the adapter that refreshes the copy,
// with the state the processor and the controller show alike.
#pragma once

#include "framework/ClassElement.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRA.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ORN {

// The status rule shared by the processor, its controller and the consolidated view, over the
// enabled state E and the NIC condition N.
struct MPStatusRule {
    std::vector<uint16_t> operationalStatus;  // one or two elements
    std::vector<std::string> texts;           // one per element
    uint16_t healthState;
    int status;  // what getOpStatus gives: 0, 2, 3 or 6
    std::string text;
};
MPStatusRule mpStatusRule(int enabledState, int nicCondition);

class MPElement : public ClassElement {
public:
    // The enabled state of the copy (3 when it cannot be read).
    int enabledState() const;

protected:
    MPElement(Logger& logger, const std::string& nameSpace, const char* className, const MPMRADataObject& data,
              const std::string& number, MPMRA* adapter);

    // The NIC condition as the adapter refreshes it into the copy (unknown without an adapter).
    int nicCondition();
    // Caption and ElementName (the product name with " (Active)" or " (Inactive)"), Description
    // (`what`, " - " and the product name), HealthState of `rule`, the enabled states
    // (`enabled`, 12, 2) and CreationClassName.
    void addStateProperties(CmpiCpp::CmpiInstance& instance, const std::string& what, int enabled,
                            const MPStatusRule& rule);

    MPMRADataObject _data;
    const std::string _number;
    MPMRA* _mpMRA;
};

}  // namespace ORN
