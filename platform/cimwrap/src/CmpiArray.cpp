#include "Internal.h"

namespace CmpiCpp {

CmpiArray::CmpiArray(const CMPIArray* raw) : ref_(detail::Ref<CMPIArray>::borrow(raw)) {}
CmpiArray::CmpiArray(const CMPIArray* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIArray>::of(raw, owner)) {}

CmpiArray CmpiArray::adopt(CMPIArray* raw) {
    CmpiArray a;
    a.ref_ = detail::Ref<CMPIArray>::adopt(raw);
    return a;
}

unsigned int CmpiArray::getSize() const { return detail::count(ref_.get(), &CMPIArrayFT::getSize); }

CMPIType CmpiArray::getType() const {
    const CMPIArray* p = ref_.get();
    if (!p) return CMPI_null;
    CMPIStatus st = detail::okStatus();
    CMPIType t = p->ft->getSimpleType(p, &st);
    CmpiStatus::check(st);
    return static_cast<CMPIType>(t & ~CMPI_ARRAY);
}

CmpiData CmpiArray::getElementAt(unsigned int index) const {
    const CMPIArray* p = ref_.get();
    if (!p) detail::throwNullHandle("array");
    if (index >= getSize()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "array index out of range");
    CMPIStatus st = detail::okStatus();
    CMPIData d = p->ft->getElementAt(p, index, &st);
    CmpiStatus::check(st);
    return CmpiData(d);
}

void CmpiArray::setElementAt(unsigned int index, const CmpiData& value) {
    if (ref_.null()) detail::throwNullHandle("array");
    if (index >= getSize()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "array index out of range");
    const CMPIType elementType = getType();
    detail::In v = detail::in(value);
    if (v.null) {
        v.type = elementType;
    } else if (detail::isIntegerType(elementType) && v.type != elementType) {
        __int128 n = 0;
        if (!detail::integerValue(value.toCMPI(), n) || !detail::storeInteger(elementType, n, v.value))
            throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH,
                             value.str() + " does not fit a " + CmpiData::typeToString(elementType) + " array");
        v.type = elementType;
    }
    CMPIArray* p = ref_.writable();
    CmpiStatus::check(p->ft->setElementAt(p, index, v.ptr(), v.type));
}

std::string CmpiArray::str() const {
    // Text for logs and messages: a long array gives its first elements and its size.
    constexpr size_t kMaxText = 1024;
    std::string s = "{";
    const unsigned n = getSize();
    for (unsigned i = 0; i < n; ++i) {
        if (s.size() > kMaxText) {
            s += ",... (" + std::to_string(n) + " elements)";
            break;
        }
        if (i) s += ',';
        s += getElementAt(i).str();
    }
    return s + "}";
}

CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned int size, CMPIType elementType) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIArray* a = b->eft->newArray(b, size, static_cast<CMPIType>(elementType & ~CMPI_ARRAY), &st);
    return CmpiArray::adopt(detail::made(a, st, "newArray"));
}

}  // namespace CmpiCpp
