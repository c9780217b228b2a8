// ORN_Memory: the memory the operating system sees, as one instance with a fixed key.
#pragma once

#include "MemoryElement.h"

namespace ORN {

class ORN_Memory : public MemoryElement {
public:
    ORN_Memory(Logger& logger, const std::string& nameSpace, const MemoryMRAOsMemoryObject& data);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    const MemoryMRAOsMemoryObject _data;
};

}  // namespace ORN
