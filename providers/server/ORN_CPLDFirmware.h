// ORN_CPLDFirmware: one programmable logic device's firmware version, numbered from 0 in the
// adapter's list order. The backplane flag tells the QV-series chassis backplane devices from the
// system's own devices; only the texts differ.
#pragma once

#include "ServerElement.h"

namespace ORN {

class ORN_CPLDFirmware : public ServerElement {
public:
    ORN_CPLDFirmware(Logger& logger, const std::string& nameSpace, const std::string& version, unsigned int index,
                     bool qvChassisCPLD, const std::string& productName);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

private:
    std::string instanceId() const;
    // The device text the names and descriptions rest on.
    std::string deviceText() const;

    const std::string _cpldFirmwareVersion;
    const unsigned int _index;
    const bool _qvChassisCPLD;
    const std::string _productName;
};

}  // namespace ORN
