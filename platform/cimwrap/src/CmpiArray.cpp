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

const CMPIBroker* elementBroker(const CMPIBroker* broker) {
    if (!broker)
        throw CmpiStatus(CMPI_RC_ERR_FAILED, "an encapsulated element needs the broker of its array (makeCmpiArray)");
    return broker;
}

// A string element as the standard types it: a CMPIString the broker makes. It stays the broker's:
// an object manager may keep the very pointer in the array and read it when the array is used, so
// it goes with the broker's current call, not here.
CMPIString* brokerString(const CMPIBroker* broker, const char* text) {
    const CMPIBroker* b = elementBroker(broker);
    CMPIStatus st = detail::okStatus();
    return detail::fresh(b->eft->newString(b, text, &st), st, "newString");
}

// A copy of `p` that the broker makes for its current call.
CMPIObjectPath* brokerPath(const CMPIBroker* b, const CMPIObjectPath* p) {
    CMPIStatus st = detail::okStatus();
    const std::string ns = detail::chars(p->ft->getNameSpace(p, &st));
    CmpiStatus::check(st);
    const std::string cls = detail::chars(p->ft->getClassName(p, &st));
    CmpiStatus::check(st);
    const std::string host = detail::chars(p->ft->getHostname(p, &st));
    CmpiStatus::check(st);
    CMPIObjectPath* copy = detail::fresh(b->eft->newObjectPath(b, ns.c_str(), cls.c_str(), &st), st, "newObjectPath");
    if (!host.empty()) CmpiStatus::check(copy->ft->setHostname(copy, host.c_str()));
    const CMPICount keys = detail::count(p, &CMPIObjectPathFT::getKeyCount);
    for (CMPICount i = 0; i < keys; ++i) {
        CMPIString* name = nullptr;
        const CMPIData key = p->ft->getKeyAt(p, i, &name, &st);
        if (st.rc == CMPI_RC_ERR_NO_SUCH_PROPERTY) continue;  // counted, not there (a class path)
        CmpiStatus::check(st);
        CmpiStatus::check(copy->ft->addKey(copy, detail::chars(name).c_str(), &key.value, key.type));
    }
    return copy;
}

// An encapsulated element of our own as an object of the broker's current call, which the array
// may hold as long as the call runs whatever becomes of ours.
CMPIValue brokerElement(const CMPIBroker* broker, CMPIType type, CMPIValue v) {
    const CMPIBroker* b = elementBroker(broker);
    CMPIStatus st = detail::okStatus();
    switch (type) {
    case CMPI_dateTime: {
        const CMPIUint64 micros = v.dateTime->ft->getBinaryFormat(v.dateTime, &st);
        CmpiStatus::check(st);
        const CMPIBoolean interval = v.dateTime->ft->isInterval(v.dateTime, &st);
        CmpiStatus::check(st);
        v.dateTime = detail::fresh(b->eft->newDateTimeFromBinary(b, micros, interval, &st), st, "newDateTimeFromBinary");
        return v;
    }
    case CMPI_ref: v.ref = brokerPath(b, v.ref); return v;
    case CMPI_instance: {
        const CMPIInstance* inst = v.inst;
        const CMPIObjectPath* on = inst->ft->getObjectPath(inst, &st);
        CmpiStatus::check(st);
        CMPIInstance* copy = detail::fresh(b->eft->newInstance(b, on, &st), st, "newInstance");
        const CMPICount n = detail::count(inst, &CMPIInstanceFT::getPropertyCount);
        for (CMPICount i = 0; i < n; ++i) {
            CMPIString* name = nullptr;
            const CMPIData d = inst->ft->getPropertyAt(inst, i, &name, &st);
            CmpiStatus::check(st);
            const bool null = (d.state & CMPI_nullValue) != 0;
            CmpiStatus::check(copy->ft->setProperty(copy, detail::chars(name).c_str(), null ? nullptr : &d.value, d.type));
        }
        v.inst = copy;
        return v;
    }
    default: return v;
    }
}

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
        v.string = brokerString(ref_.keep()->broker, raw.value.chars);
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
    // An object of our own goes in as the broker's copy of it: the array may hold the pointer.
    if (value.keep()) v = brokerElement(ref_.keep()->broker, elementType, v);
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
