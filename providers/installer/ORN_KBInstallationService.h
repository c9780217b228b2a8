// The installation service and "InstallFromURI": the argument checks in their order, the install
// options to flasher options, the working directories, the use file and the job with its two
// associations. The provider has checked the caller and the class and holds the provider mutex.
#pragma once

#include "framework/ClassElement.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiContext.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ORN {

class ORN_KBInstallationService : public ClassElement {
public:
    static constexpr const char* className = "ORN_KBInstallationService";
    static constexpr size_t kMaxOptions = 64;
    static constexpr size_t kMaxValueLength = 4096;

    ORN_KBInstallationService(Logger& logger, const std::string& nameSpace);

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;

    // On success delivers "Job" and 4096 and gives the job, then its hosted dependency and owning
    // element, in `created`; the job has been started with a thread context prepared from
    // `request`. Every refusal is a CmpiStatus; the request is checked whole before the use file
    // is written, so a refused one leaves none.
    void installFromURI(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                        const CmpiCpp::CmpiContext& request, CmpiCpp::CmpiMethodResult& result,
                        std::vector<std::unique_ptr<CmpiManagedInstance>>& created);

private:
    uint32_t _jobCounter = 0;
};

}  // namespace ORN
