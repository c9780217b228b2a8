// ORN_MPFirmware: the identity of the firmware a management processor runs, refreshed from the
// processor whenever its instance is built.
#pragma once

#include "MPElement.h"

#include <string>

namespace ORN {

class ORN_MPFirmware : public MPElement {
public:
    ORN_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                   const std::string& number, MPMRA* adapter);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
};

}  // namespace ORN
