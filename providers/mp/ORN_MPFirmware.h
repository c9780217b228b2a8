// ORN_MPFirmware: the identity of the firmware a management processor runs, refreshed from the
// processor whenever its instance is built.
#pragma once

#include "framework/CmpiManagedInstance.h"
#include "logcore/Logger.h"
#include "mpadapter/MPMRA.h"

#include <string>

namespace ORN {

class ORN_MPFirmware : public CmpiManagedInstance {
public:
    ORN_MPFirmware(Logger& logger, const std::string& nameSpace, const MPMRADataObject& data,
                   const std::string& number, MPMRA* adapter);
    ~ORN_MPFirmware() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    const std::string _nameSpace;
    Logger _log;
    MPMRADataObject _data;
    const std::string _number;
    MPMRA* _mpMRA;
};

}  // namespace ORN
