// CmpiArgs: the named arguments of a method call. Ownership as CmpiRef.h says (a request's are
// borrowed: a copy is a clone; makeCmpiArgs's are our own).
#pragma once

#include "CmpiData.h"

#include <utility>

namespace CmpiCpp {

class CmpiArgs {
public:
    CmpiArgs() = default;  // null; up-calls make a real list where they need one
    explicit CmpiArgs(const CMPIArgs* raw);
    // The object when `owner` holds it (a value of our own), else borrowed from the current call.
    CmpiArgs(const CMPIArgs* raw, const detail::Keep& owner);
    static CmpiArgs adopt(CMPIArgs* raw);

    // The argument's value; throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY when it is absent.
    CmpiData getArg(const CmpiName& name) const;
    bool hasArg(const CmpiName& name) const;
    unsigned int getArgCount() const;  // 0 for a null list
    std::pair<CmpiName, CmpiData> getArgAt(unsigned int index) const;

    void addArg(const CmpiName& name, const CmpiData& value);
    template <CmpiValue V>
    void addArg(const CmpiName& name, V&& value) {
        addArg(name, CmpiData(std::forward<V>(value)));
    }

    bool isNull() const { return ref_.null(); }
    CMPIArgs* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

private:
    detail::Ref<CMPIArgs> ref_;
};

CmpiArgs makeCmpiArgs(const CmpiBroker& broker);

}  // namespace CmpiCpp
