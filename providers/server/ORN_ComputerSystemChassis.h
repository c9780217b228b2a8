// ORN_ComputerSystemChassis: the server's package. A standard server has one, Tag "1", described
// by the system record; on the partitioned platform each blade record gives one, tagged with the
// blade's bay (the top byte of its OEM information) and described by that record alone.
#pragma once

#include "ServerElement.h"
#include "systemadapter/ComputerSystemMRA.h"

namespace ORN {

class ORN_ComputerSystemChassis : public ServerElement {
public:
    ORN_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                              const ComputerSystemChassisMRADataObject& chassis,
                              const ComputerSystemMRADataObject& system);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    bool partitioned() const;
    // The bay number in decimal, when the blade's OEM information can be read.
    std::optional<std::string> bayTag() const;
    void addStandardProperties(CmpiCpp::CmpiInstance& instance) const;
    void addBladeProperties(CmpiCpp::CmpiInstance& instance) const;

    const ComputerSystemMRADataObject _system;
    const ComputerSystemChassisMRADataObject _chassis;
};

}  // namespace ORN
