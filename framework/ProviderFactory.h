// A provider factory builds one level of a provider's decorator chain: a plain function taking
// the broker and the logger and returning a new provider that the caller owns.
#pragma once

#include "logcore/Logger.h"

#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiProvider.h>

namespace ORN {

using ProviderFactory = CmpiCpp::CmpiProvider* (*)(const CmpiCpp::CmpiBroker& broker, Logger& logger);

}  // namespace ORN

// The CMPI operations every level of the decorator chain overrides, in the binding's order.
#define ORN_PROVIDER_OPERATIONS \
    void enumInstanceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                           CmpiCpp::CmpiObjectPathResult& result) override; \
    void enumInstances(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties, \
                       CmpiCpp::CmpiInstanceResult& result) override; \
    void getInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const char** properties, \
                     CmpiCpp::CmpiInstanceResult& result) override; \
    void createInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                        const CmpiCpp::CmpiInstance& instance, CmpiCpp::CmpiObjectPathResult& result) override; \
    void modifyInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                        const CmpiCpp::CmpiInstance& instance, const char** properties) override; \
    void deleteInstance(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path) override; \
    void execQuery(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, const std::string& query, \
                   const std::string& language, CmpiCpp::CmpiObjectPathResult& result) override; \
    const CMPIBroker* getBroker() override; \
    int unloadOK(const CmpiCpp::CmpiContext& ctx) override; \
    void cleanup(const CmpiCpp::CmpiContext& ctx, bool terminating) override; \
    void invokeMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in, \
                      CmpiCpp::CmpiMethodResult& result) override; \
    void associators(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass, \
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, const char** properties, \
                     CmpiCpp::CmpiInstanceResult& result) override; \
    void associatorNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass, \
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole, \
                         CmpiCpp::CmpiObjectPathResult& result) override; \
    void references(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, const char** properties, \
                    CmpiCpp::CmpiInstanceResult& result) override; \
    void referenceNames(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path, \
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role, \
                        CmpiCpp::CmpiObjectPathResult& result) override; \
    void authorizeFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className, \
                         const CmpiCpp::CmpiObjectPath& path, const std::string& user) override; \
    void mustPoll(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className, \
                  const CmpiCpp::CmpiObjectPath& path) override; \
    void activateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className, \
                        const CmpiCpp::CmpiObjectPath& path, bool last) override; \
    void deactivateFilter(const CmpiCpp::CmpiContext& ctx, const _CMPISelectExp* filter, const std::string& className, \
                          const CmpiCpp::CmpiObjectPath& path, bool last) override; \
    void enableIndications(const CmpiCpp::CmpiContext& ctx) override; \
    void disableIndications(const CmpiCpp::CmpiContext& ctx) override;

