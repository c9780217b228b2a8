// ORN_MemoryRedundancySet: one memory redundancy set of Advanced Memory Protection, numbered by its
// place among the adapter's sets (":001", ":002", ...), so every set has a key of its own.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_MemoryRedundancySet : public MemoryElement {
public:
    // ordinal: the set's place among the adapter's sets, from 1.
    ORN_MemoryRedundancySet(Logger& logger, const std::string& nameSpace, int ordinal,
                            const MemoryMRARedundancySetObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    int ordinal() const { return _instanceNumber; }
    const MemoryMRARedundancySetObject& data() const { return _data; }

private:
    std::string instanceId() const;
    const MemoryMRARedundancySetObject _data;
};

}  // namespace ORN
