// ORN_ProcessorLocation: the socket a processor sits in, with its location texts and numbers.
#pragma once

#include "CPUElement.h"

namespace ORN {

class ORN_ProcessorLocation : public CPUElement {
public:
    // `number`: the processor number the builder read (0 when it could not).
    ORN_ProcessorLocation(Logger& logger, int number, const std::string& nameSpace, const CPUMRADataObject& record);

    CmpiCpp::CmpiObjectPath getPath() override;
    // CmpiStatus 100 when the location service cannot give the location's numbers.
    CmpiCpp::CmpiInstance getInstance() override;

private:
    // The location's numbers joined by ":", outermost first (the board before the socket); the
    // processor number when the record gives no location.
    std::string position() const;
    std::string uniqueId() const;

    const int _number;
};

}  // namespace ORN
