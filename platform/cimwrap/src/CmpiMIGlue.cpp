// The CMPI MI function tables that call a CmpiCpp provider. No C++ exception leaves here.
#include "Internal.h"

#include <exception>

namespace CmpiCpp {

CMPIStatus currentExceptionToStatus(const CMPIBroker* broker) {
    try {
        try {
            throw;
        } catch (const CmpiStatus& s) {
            return s.toCMPI(broker);
        } catch (const std::exception& e) {
            return CmpiStatus(CMPI_RC_ERR_FAILED, e.what()).toCMPI(broker);
        } catch (...) {
            return CmpiStatus(CMPI_RC_ERR_FAILED, "unknown exception").toCMPI(broker);
        }
    } catch (...) {
        // Building the message failed (memory): the code alone still reaches the broker.
        return CMPIStatus{CMPI_RC_ERR_FAILED, nullptr};
    }
}

namespace {

const CMPIBroker* brokerOf(CmpiProvider* p) noexcept {
    try {
        return p->getBroker();
    } catch (...) {
        return nullptr;
    }
}

// Runs one provider call: the provider behind the MI, a successful end with returnDone, and
// every exception turned into the call's status.
template <class Iface, class MI, class F>
CMPIStatus call(MI* mi, const CMPIResult* rslt, F&& f) noexcept {
    if (!mi || !mi->hdl) return CMPIStatus{CMPI_RC_ERR_INVALID_HANDLE, nullptr};
    Iface* p = static_cast<Iface*>(const_cast<void*>(mi->hdl));
    try {
        f(*p);
        if (rslt && rslt->ft && rslt->ft->returnDone) CmpiStatus::check(rslt->ft->returnDone(rslt));
        return detail::okStatus();
    } catch (...) {
        return currentExceptionToStatus(brokerOf(p));
    }
}

std::string text(const char* s) { return s ? s : ""; }

template <class Iface, class MI>
CMPIStatus cleanupMI(MI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return call<Iface>(mi, nullptr, [&](Iface& p) {
        CmpiProvider& base = p;
        const CmpiContext c(ctx);
        if (!terminating) {
            const int answer = base.unloadOK(c);
            if (answer == 1) throw CmpiStatus(CMPI_RC_DO_NOT_UNLOAD);
            if (answer == 2) throw CmpiStatus(CMPI_RC_NEVER_UNLOAD);
        }
        if (base.decRefcount() != 0) return;
        try {
            base.cleanup(c, terminating != 0);
        } catch (...) {
            base.incRefcount();
            throw;
        }
        if (CmpiProvider::ReleaseHandler release = base.releaseHandler()) release(&base);
    });
}

// ---- instance ------------------------------------------------------------------
using IP = CmpiInstanceProvider;

CMPIStatus instCleanup(CMPIInstanceMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupMI<IP>(mi, ctx, terminating);
}
CMPIStatus instEnumNames(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                         const CMPIObjectPath* op) {
    return call<IP>(mi, rslt, [&](IP& p) {
        CmpiRawObjectPathResult r(rslt);
        p.enumInstanceNames(CmpiContext(ctx), CmpiObjectPath(op), r);
    });
}
CMPIStatus instEnum(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                    const char** props) {
    return call<IP>(mi, rslt, [&](IP& p) {
        CmpiRawInstanceResult r(rslt);
        p.enumInstances(CmpiContext(ctx), CmpiObjectPath(op), props, r);
    });
}
CMPIStatus instGet(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                   const char** props) {
    return call<IP>(mi, rslt, [&](IP& p) {
        CmpiRawInstanceResult r(rslt);
        p.getInstance(CmpiContext(ctx), CmpiObjectPath(op), props, r);
    });
}
CMPIStatus instCreate(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                      const CMPIInstance* inst) {
    return call<IP>(mi, rslt, [&](IP& p) {
        CmpiRawObjectPathResult r(rslt);
        p.createInstance(CmpiContext(ctx), CmpiObjectPath(op), CmpiInstance(inst), r);
    });
}
CMPIStatus instModify(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                      const CMPIInstance* inst, const char** props) {
    return call<IP>(mi, rslt,
                    [&](IP& p) { p.modifyInstance(CmpiContext(ctx), CmpiObjectPath(op), CmpiInstance(inst), props); });
}
CMPIStatus instDelete(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op) {
    return call<IP>(mi, rslt, [&](IP& p) { p.deleteInstance(CmpiContext(ctx), CmpiObjectPath(op)); });
}
CMPIStatus instQuery(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                     const char* query, const char* lang) {
    return call<IP>(mi, rslt, [&](IP& p) {
        CmpiRawObjectPathResult r(rslt);
        p.execQuery(CmpiContext(ctx), CmpiObjectPath(op), text(query), text(lang), r);
    });
}

const CMPIInstanceMIFT instanceFT = {CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp", instCleanup, instEnumNames,
                                     instEnum,           instGet,            instCreate, instModify,  instDelete,
                                     instQuery};

// ---- method --------------------------------------------------------------------
using MP = CmpiMethodProvider;

CMPIStatus methCleanup(CMPIMethodMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupMI<MP>(mi, ctx, terminating);
}
CMPIStatus methInvoke(CMPIMethodMI* mi, const CMPIContext* ctx, const CMPIResult* rslt, const CMPIObjectPath* op,
                      const char* method, const CMPIArgs* in, CMPIArgs* out) {
    return call<MP>(mi, rslt, [&](MP& p) {
        CmpiRawMethodResult r(rslt, out);
        p.invokeMethod(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(method), CmpiArgs(in), r);
    });
}

const CMPIMethodMIFT methodFT = {CMPICurrentVersion, CMPICurrentVersion, "CmpiCpp", methCleanup, methInvoke};

// ---- association -----------------------------------------------------------------
using AP = CmpiAssociationProvider;

CMPIStatus assocCleanup(CMPIAssociationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupMI<AP>(mi, ctx, terminating);
}
CMPIStatus assocAssociators(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                            const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                            const char* role, const char* resultRole, const char** props) {
    return call<AP>(mi, rslt, [&](AP& p) {
        CmpiRawInstanceResult r(rslt);
        p.associators(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(assocClass), CmpiName(resultClass),
                      CmpiName(role), CmpiName(resultRole), props, r);
    });
}
CMPIStatus assocAssociatorNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                                const CMPIObjectPath* op, const char* assocClass, const char* resultClass,
                                const char* role, const char* resultRole) {
    return call<AP>(mi, rslt, [&](AP& p) {
        CmpiRawObjectPathResult r(rslt);
        p.associatorNames(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(assocClass), CmpiName(resultClass),
                          CmpiName(role), CmpiName(resultRole), r);
    });
}
CMPIStatus assocReferences(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                           const CMPIObjectPath* op, const char* resultClass, const char* role, const char** props) {
    return call<AP>(mi, rslt, [&](AP& p) {
        CmpiRawInstanceResult r(rslt);
        p.references(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(resultClass), CmpiName(role), props, r);
    });
}
CMPIStatus assocReferenceNames(CMPIAssociationMI* mi, const CMPIContext* ctx, const CMPIResult* rslt,
                               const CMPIObjectPath* op, const char* resultClass, const char* role) {
    return call<AP>(mi, rslt, [&](AP& p) {
        CmpiRawObjectPathResult r(rslt);
        p.referenceNames(CmpiContext(ctx), CmpiObjectPath(op), CmpiName(resultClass), CmpiName(role), r);
    });
}

const CMPIAssociationMIFT associationFT = {CMPICurrentVersion,   CMPICurrentVersion, "CmpiCpp",
                                           assocCleanup,         assocAssociators,   assocAssociatorNames,
                                           assocReferences,      assocReferenceNames};

// ---- indication ------------------------------------------------------------------
using NP = CmpiIndicationProvider;

CMPIStatus indCleanup(CMPIIndicationMI* mi, const CMPIContext* ctx, CMPIBoolean terminating) {
    return cleanupMI<NP>(mi, ctx, terminating);
}
CMPIStatus indAuthorize(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                        const char* className, const CMPIObjectPath* op, const char* owner) {
    return call<NP>(mi, nullptr, [&](NP& p) {
        p.authorizeFilter(CmpiContext(ctx), filter, text(className), CmpiObjectPath(op), text(owner));
    });
}
// The broker's version decides mustPoll's layout: below 2.1 (filter, className, classPath) follow
// the context, from 2.1 on the result comes first. After a 2.0 call's last argument the register
// holds whatever it held, so the last parameter is read only in the 2.1 layout.
bool resultLayout(CMPIIndicationMI* mi) {
    if (!mi || !mi->hdl) return false;
    const CMPIBroker* b = brokerOf(static_cast<NP*>(const_cast<void*>(mi->hdl)));
    return b && b->bft && b->bft->brokerVersion >= 210;
}
CMPIStatus indMustPoll(CMPIIndicationMI* mi, const CMPIContext* ctx, const void* a, const void* b, const void* c,
                       const void* d) {
    const bool withResult = resultLayout(mi);
    const auto* rslt = withResult ? static_cast<const CMPIResult*>(a) : nullptr;
    const auto* filter = static_cast<const CMPISelectExp*>(withResult ? b : a);
    const auto* className = static_cast<const char*>(withResult ? c : b);
    const auto* op = static_cast<const CMPIObjectPath*>(withResult ? d : c);
    return call<NP>(mi, rslt,
                    [&](NP& p) { p.mustPoll(CmpiContext(ctx), filter, text(className), CmpiObjectPath(op)); });
}
using MustPoll = decltype(CMPIIndicationMIFT::mustPoll);
CMPIStatus indActivate(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                       const char* className, const CMPIObjectPath* op, CMPIBoolean first) {
    return call<NP>(mi, nullptr, [&](NP& p) {
        p.activateFilter(CmpiContext(ctx), filter, text(className), CmpiObjectPath(op), first != 0);
    });
}
CMPIStatus indDeactivate(CMPIIndicationMI* mi, const CMPIContext* ctx, const CMPISelectExp* filter,
                         const char* className, const CMPIObjectPath* op, CMPIBoolean last) {
    return call<NP>(mi, nullptr, [&](NP& p) {
        p.deactivateFilter(CmpiContext(ctx), filter, text(className), CmpiObjectPath(op), last != 0);
    });
}
CMPIStatus indEnable(CMPIIndicationMI* mi, const CMPIContext* ctx) {
    return call<NP>(mi, nullptr, [&](NP& p) { p.enableIndications(CmpiContext(ctx)); });
}
CMPIStatus indDisable(CMPIIndicationMI* mi, const CMPIContext* ctx) {
    return call<NP>(mi, nullptr, [&](NP& p) { p.disableIndications(CmpiContext(ctx)); });
}

const CMPIIndicationMIFT indicationFT = {CMPICurrentVersion,
                                         CMPICurrentVersion,
                                         "CmpiCpp",
                                         indCleanup,
                                         indAuthorize,
                                         reinterpret_cast<MustPoll>(reinterpret_cast<void (*)()>(&indMustPoll)),
                                         indActivate,
                                         indDeactivate,
                                         indEnable,
                                         indDisable};

}  // namespace

// Each interface's MI points back at the interface, so the tables above find the provider.
CmpiInstanceProvider::CmpiInstanceProvider() : mi_{static_cast<CmpiInstanceProvider*>(this), &instanceFT} {}
CmpiInstanceProvider::~CmpiInstanceProvider() = default;
CmpiMethodProvider::CmpiMethodProvider() : mi_{static_cast<CmpiMethodProvider*>(this), &methodFT} {}
CmpiMethodProvider::~CmpiMethodProvider() = default;
CmpiAssociationProvider::CmpiAssociationProvider()
    : mi_{static_cast<CmpiAssociationProvider*>(this), &associationFT} {}
CmpiAssociationProvider::~CmpiAssociationProvider() = default;
CmpiIndicationProvider::CmpiIndicationProvider() : mi_{static_cast<CmpiIndicationProvider*>(this), &indicationFT} {}
CmpiIndicationProvider::~CmpiIndicationProvider() = default;

}  // namespace CmpiCpp
