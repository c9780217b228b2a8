#include "Internal.h"

namespace CmpiCpp {

namespace {

template <class Fn>
Fn need(Fn fn, const char* operation) {
    if (!fn) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, std::string("broker has no ") + operation);
    return fn;
}

const char* orNull(const CmpiName& name) { return name.empty() ? nullptr : name.c_str(); }

// An up-call's enumeration, as one of our own; none at all reads as an empty one.
CmpiEnumeration enumeration(CMPIEnumeration* e, const CMPIStatus& st, const char* operation) {
    if (!e && st.rc == CMPI_RC_OK) return CmpiEnumeration();
    return CmpiEnumeration::adopt(detail::made(e, st, operation));
}

}  // namespace

CmpiMBService::CmpiMBService(const CmpiBroker& broker, const Logger& logger) : broker_(broker), logger_(logger) {
    logger_.appendLogSource(":CmpiMBService");
}

const CMPIBroker* CmpiMBService::checkedBroker() const {
    const CMPIBroker* b = broker_.toCMPI();
    if (!b || !b->bft) detail::throwNullHandle("broker");
    return b;
}

CmpiInstance CmpiMBService::getInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                        const char** properties) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIInstance* i = need(b->bft->getInstance, "getInstance")(b, ctx.toCMPI(), path.toCMPI(), properties, &st);
    if (!i && st.rc == CMPI_RC_OK) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, path.str());
    return CmpiInstance::adopt(detail::made(i, st, "getInstance"));
}

CmpiEnumeration CmpiMBService::enumInstances(const CmpiContext& ctx, const CmpiObjectPath& classPath,
                                             const char** properties) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e =
        need(b->bft->enumerateInstances, "enumerateInstances")(b, ctx.toCMPI(), classPath.toCMPI(), properties, &st);
    return enumeration(e, st, "enumerateInstances");
}

CmpiEnumeration CmpiMBService::enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& classPath) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e =
        need(b->bft->enumerateInstanceNames, "enumerateInstanceNames")(b, ctx.toCMPI(), classPath.toCMPI(), &st);
    return enumeration(e, st, "enumerateInstanceNames");
}

CmpiData CmpiMBService::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                     const CmpiArgs& in, CmpiArgs& out) const {
    const CMPIBroker* b = checkedBroker();
    auto invoke = need(b->bft->invokeMethod, "invokeMethod");
    const CmpiArgs noArgs = in.isNull() ? makeCmpiArgs(broker_) : CmpiArgs();
    // The broker writes into a list of our own; its entries then go to the caller's list.
    CmpiArgs results = makeCmpiArgs(broker_);
    CMPIStatus st = detail::okStatus();
    CMPIData d = invoke(b, ctx.toCMPI(), path.toCMPI(), method.c_str(), (in.isNull() ? noArgs : in).toCMPI(),
                        results.toCMPI(), &st);
    CmpiStatus::check(st);
    if (out.isNull()) {
        out = results;
    } else {
        for (unsigned i = 0, n = results.getArgCount(); i < n; ++i) {
            auto [name, value] = results.getArgAt(i);
            out.addArg(name, value);
        }
    }
    return CmpiData(d);
}

CmpiData CmpiMBService::invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                                     const CmpiArgs& in) const {
    CmpiArgs out;
    return invokeMethod(ctx, path, method, in, out);
}

CmpiEnumeration CmpiMBService::associators(const CmpiContext& ctx, const CmpiObjectPath& path,
                                           const CmpiName& assocClass, const CmpiName& resultClass,
                                           const CmpiName& role, const CmpiName& resultRole,
                                           const char** properties) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e =
        need(b->bft->associators, "associators")(b, ctx.toCMPI(), path.toCMPI(), orNull(assocClass),
                                                 orNull(resultClass), orNull(role), orNull(resultRole), properties, &st);
    return enumeration(e, st, "associators");
}

CmpiEnumeration CmpiMBService::associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                               const CmpiName& assocClass, const CmpiName& resultClass,
                                               const CmpiName& role, const CmpiName& resultRole) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e =
        need(b->bft->associatorNames, "associatorNames")(b, ctx.toCMPI(), path.toCMPI(), orNull(assocClass),
                                                         orNull(resultClass), orNull(role), orNull(resultRole), &st);
    return enumeration(e, st, "associatorNames");
}

CmpiEnumeration CmpiMBService::references(const CmpiContext& ctx, const CmpiObjectPath& path,
                                          const CmpiName& resultClass, const CmpiName& role,
                                          const char** properties) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e = need(b->bft->references, "references")(b, ctx.toCMPI(), path.toCMPI(), orNull(resultClass),
                                                                orNull(role), properties, &st);
    return enumeration(e, st, "references");
}

CmpiEnumeration CmpiMBService::referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                              const CmpiName& resultClass, const CmpiName& role) const {
    const CMPIBroker* b = checkedBroker();
    CMPIStatus st = detail::okStatus();
    CMPIEnumeration* e = need(b->bft->referenceNames, "referenceNames")(b, ctx.toCMPI(), path.toCMPI(),
                                                                        orNull(resultClass), orNull(role), &st);
    return enumeration(e, st, "referenceNames");
}

void CmpiMBService::deliverIndication(const CmpiContext& ctx, const CmpiName& nameSpace,
                                      const CmpiInstance& indication) const {
    const CMPIBroker* b = checkedBroker();
    if (indication.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "null indication");
    CmpiStatus::check(
        need(b->bft->deliverIndication, "deliverIndication")(b, ctx.toCMPI(), nameSpace.c_str(), indication.toCMPI()));
}

bool CmpiMBService::classPathIsA(const CmpiObjectPath& path, const CmpiName& className) const {
    return path.classPathIsA(broker_, className);
}

CmpiContext CmpiMBService::prepareAttachThread(const CmpiContext& ctx) const {
    const CMPIBroker* b = checkedBroker();
    CMPIContext* c = need(b->bft->prepareAttachThread, "prepareAttachThread")(b, ctx.toCMPI());
    if (!c) throw CmpiStatus(CMPI_RC_ERR_FAILED, "prepareAttachThread gave no context");
    return CmpiContext(c);
}

void CmpiMBService::attachThread(const CmpiContext& ctx) const {
    const CMPIBroker* b = checkedBroker();
    CmpiStatus::check(need(b->bft->attachThread, "attachThread")(b, ctx.toCMPI()));
}

void CmpiMBService::detachThread(const CmpiContext& ctx) const {
    const CMPIBroker* b = checkedBroker();
    CmpiStatus::check(need(b->bft->detachThread, "detachThread")(b, ctx.toCMPI()));
}

}  // namespace CmpiCpp
