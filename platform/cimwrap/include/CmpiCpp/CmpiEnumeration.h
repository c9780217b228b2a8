// CmpiEnumeration: the answer of an enumerating up-call, read once from the front. The binding
// keeps a clone of the broker's enumeration (copies share it and its position); each element
// getNext gives is the current call's (borrowed, see CmpiRef.h).
#pragma once

#include "CmpiData.h"

namespace CmpiCpp {

class CmpiEnumeration {
public:
    CmpiEnumeration() = default;  // an empty enumeration
    explicit CmpiEnumeration(const CMPIEnumeration* raw);
    static CmpiEnumeration adopt(CMPIEnumeration* raw);

    bool hasNext() const;
    // The next element (an instance or an object path), valid while any copy of the
    // enumeration is; CMPI_RC_ERR_NOT_FOUND past the end.
    CmpiData getNext();
    CmpiArray toArray() const;

    bool isNull() const { return ref_.null(); }
    CMPIEnumeration* toCMPI() const { return ref_.get(); }

private:
    detail::Ref<CMPIEnumeration> ref_;
};

}  // namespace CmpiCpp
