// CmpiContext: the object manager's invocation context, passed through by reference to the
// broker's own object (adding an entry changes that context, not a copy). It only borrows: a
// request's context goes with its call, so none is kept past it (a thread of the provider's own
// works on CmpiMBService::prepareAttachThread's, between attachThread and detachThread). The
// values of getEntry are copies as CmpiData makes them.
#pragma once

#include "CmpiData.h"

#include <string>
#include <utility>

namespace CmpiCpp {

class CmpiContext {
public:
    CmpiContext() = default;
    explicit CmpiContext(const CMPIContext* raw) : ctx_(raw) {}

    const CMPIContext* toCMPI() const { return ctx_; }
    bool isNull() const { return ctx_ == nullptr; }

    // The entry's value; throws CmpiStatus (CMPI_RC_ERR_NO_SUCH_PROPERTY when it is absent).
    CmpiData getEntry(const CmpiName& name) const;
    unsigned int getEntryCount() const;
    std::pair<CmpiName, CmpiData> getEntryAt(unsigned int index) const;

    void addEntry(const CmpiName& name, const CmpiData& value) const;
    template <CmpiValue V>
    void addEntry(const CmpiName& name, V&& value) const {
        addEntry(name, CmpiData(std::forward<V>(value)));
    }

    // The "CMPIPrincipal" entry: the user on whose behalf the call runs. Throws as getEntry.
    std::string getPrincipal() const;
    // The "CMPIInvocationFlags" entry (CMPI_FLAG_...); 0 when the context has none.
    CMPIUint32 getInvocationFlags() const;

private:
    const CMPIContext* ctx_ = nullptr;
};

}  // namespace CmpiCpp
