// ORN_SystemFirmware: one system firmware image, numbered 1, 2, ... in the adapter's walk order,
// answering from its own copy of the image's data.
#pragma once

#include "ServerElement.h"
#include "fwadapter/SFWMRA.h"

namespace ORN {

class ORN_SystemFirmware : public ServerElement {
public:
    ORN_SystemFirmware(Logger& logger, const std::string& nameSpace, const SFWMRADataObject& data, int number);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceId() const;
    void addClassification(CmpiCpp::CmpiInstance& instance) const;

    const SFWMRADataObject _data;
    const int _number;
};

}  // namespace ORN
