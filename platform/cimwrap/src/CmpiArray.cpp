#include "Internal.h"

namespace CmpiCpp {

CmpiArray::CmpiArray(const CMPIArray* raw) : ref_(detail::Ref<CMPIArray>::borrow(raw)) {}
CmpiArray::CmpiArray(const CMPIArray* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIArray>::of(raw, owner)) {}

CmpiArray CmpiArray::adopt(CMPIArray* raw, const CMPIBroker* broker) {
    CmpiArray a;
    a.ref_ = detail::Ref<CMPIArray>::adopt(raw);
    if (a.ref_.owned()) a.ref_.keep()->broker = broker;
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

namespace {

bool isReal(CMPIType t) { return t == CMPI_real32 || t == CMPI_real64; }

// A string element as the standard types it: a CMPIString the broker makes, given back once the
// array holds its copy.
class BrokerString {
public:
    BrokerString(const CMPIBroker* broker, const char* text) {
        if (!broker)
            throw CmpiStatus(CMPI_RC_ERR_FAILED, "a string element needs the broker of its array (makeCmpiArray)");
        CMPIStatus st = detail::okStatus();
        s_ = detail::fresh(broker->eft->newString(broker, text, &st), st, "newString");
    }
    ~BrokerString() {
        if (s_->ft && s_->ft->release) s_->ft->release(s_);
    }
    BrokerString(const BrokerString&) = delete;
    BrokerString& operator=(const BrokerString&) = delete;
    CMPIString* get() const { return s_; }

private:
    CMPIString* s_;
};

}  // namespace

void CmpiArray::setElementAt(unsigned int index, const CmpiData& value) {
    if (ref_.null()) detail::throwNullHandle("array");
    if (index >= getSize()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "array index out of range");
    const CMPIType elementType = getType();
    CMPIArray* p = ref_.writable();
    if (value.isNull()) {
        CmpiStatus::check(p->ft->setElementAt(p, index, nullptr, elementType));
        return;
    }
    // Every element goes in as the array's own type: object managers refuse another. A text reads
    // as CMPI_chars here (CmpiData::toCMPI).
    const CMPIData raw = value.toCMPI();
    CMPIValue v = raw.value;
    const bool text = raw.type == CMPI_chars;
    if (text && elementType == CMPI_string) {
        const BrokerString s(ref_.keep()->broker, raw.value.chars);
        v.string = s.get();
        CmpiStatus::check(p->ft->setElementAt(p, index, &v, CMPI_string));
        return;
    }
    if (text && elementType == CMPI_chars) {
        CmpiStatus::check(
            p->ft->setElementAt(p, index, reinterpret_cast<const CMPIValue*>(raw.value.chars), CMPI_chars));
        return;
    }
    bool fits = raw.type == elementType;
    if (!fits && detail::isIntegerType(elementType)) {
        __int128 n = 0;
        fits = detail::integerValue(raw, n) && detail::storeInteger(elementType, n, v);
    } else if (!fits && isReal(elementType) && isReal(raw.type)) {
        const double d = raw.type == CMPI_real32 ? raw.value.real32 : raw.value.real64;
        if (elementType == CMPI_real32)
            v.real32 = static_cast<CMPIReal32>(d);
        else
            v.real64 = d;
        fits = true;
    }
    if (!fits)
        throw CmpiStatus(CMPI_RC_ERR_TYPE_MISMATCH, value.str() + " (" + CmpiData::typeToString(raw.type) +
                                                        ") does not fit a " + CmpiData::typeToString(elementType) +
                                                        " array");
    CmpiStatus::check(p->ft->setElementAt(p, index, &v, elementType));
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
    CMPIType type = static_cast<CMPIType>(elementType & ~CMPI_ARRAY);
    // A CIM string array is a CMPI_string array in every object manager.
    if (type == CMPI_chars) type = CMPI_string;
    CMPIStatus st = detail::okStatus();
    CMPIArray* a = b->eft->newArray(b, size, type, &st);
    return CmpiArray::adopt(detail::made(a, st, "newArray"), b);
}

}  // namespace CmpiCpp
