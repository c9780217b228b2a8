/*
 * Steps through a CMPIEnumeration, giving each element as a CmpiData. getNext moves the underlying
 * enumeration forward, so an element is handed out once per pass.
 */
#include "Internal.h"

namespace CmpiCpp {

CmpiEnumeration::CmpiEnumeration(const CMPIEnumeration* raw) : ref_(detail::Ref<CMPIEnumeration>::borrow(raw)) {}

CmpiEnumeration CmpiEnumeration::adopt(CMPIEnumeration* raw) {
    CmpiEnumeration e;
    e.ref_ = detail::Ref<CMPIEnumeration>::adopt(raw);
    return e;
}

bool CmpiEnumeration::hasNext() const {
    const CMPIEnumeration* p = ref_.get();
    if (!p) return false;
    CMPIStatus st = detail::okStatus();
    CMPIBoolean more = p->ft->hasNext(p, &st);
    CmpiStatus::check(st);
    return more != 0;
}

CmpiData CmpiEnumeration::getNext() {
    // hasNext is false for a null handle as well, so this test also guards the use of p below.
    if (!hasNext()) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "enumeration has no more elements");
    const CMPIEnumeration* p = ref_.get();
    CMPIStatus st = detail::okStatus();
    CMPIData d = p->ft->getNext(p, &st);
    CmpiStatus::check(st);
    return CmpiData(d);
}

CmpiArray CmpiEnumeration::toArray() const {
    const CMPIEnumeration* p = ref_.get();
    if (!p) detail::throwNullHandle("enumeration");
    CMPIStatus st = detail::okStatus();
    CMPIArray* a = p->ft->toArray(p, &st);
    CmpiStatus::check(st);
    // Uses the borrowing constructor, not adopt, so the wrapper takes no ownership of the array.
    return CmpiArray(a);
}

}  // namespace CmpiCpp
