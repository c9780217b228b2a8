/*
 * Presents a CMPIArgs as a C++ value. Reads go through the raw handle's function table with the
 * shared lookup, count and at helpers, and writes go through ref_.writable(). Values come back as
 * CmpiData and go in as detail::In, the form the C functions take.
 */
#include "Internal.h"

namespace CmpiCpp {

CmpiArgs::CmpiArgs(const CMPIArgs* raw) : ref_(detail::Ref<CMPIArgs>::borrow(raw)) {}
CmpiArgs::CmpiArgs(const CMPIArgs* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIArgs>::of(raw, owner)) {}

CmpiArgs CmpiArgs::adopt(CMPIArgs* raw) {
    CmpiArgs a;
    a.ref_ = detail::Ref<CMPIArgs>::adopt(raw);
    return a;
}

// An absent name throws here, while hasArg runs the same lookup and answers false.
CmpiData CmpiArgs::getArg(const CmpiName& name) const {
    CMPIData d;
    if (!detail::lookup(ref_.get(), &CMPIArgsFT::getArg, name, d)) detail::throwAbsent(name);
    return CmpiData(d);
}

bool CmpiArgs::hasArg(const CmpiName& name) const {
    CMPIData d;
    return detail::lookup(ref_.get(), &CMPIArgsFT::getArg, name, d);
}

unsigned int CmpiArgs::getArgCount() const { return detail::count(ref_.get(), &CMPIArgsFT::getArgCount); }

std::pair<CmpiName, CmpiData> CmpiArgs::getArgAt(unsigned int index) const {
    return detail::at(ref_.get(), &CMPIArgsFT::getArgAt, index);
}

void CmpiArgs::addArg(const CmpiName& name, const CmpiData& value) {
    CMPIArgs* p = ref_.writable();
    // A non-null string is handed over as CMPI_chars, whatever getType says; a null keeps its
    // declared type.
    const detail::In v = detail::in(value);
    CmpiStatus::check(p->ft->addArg(p, name.c_str(), v.ptr(), v.type));
}

CmpiArgs makeCmpiArgs(const CmpiBroker& broker) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIArgs* a = b->eft->newArgs(b, &st);
    return CmpiArgs::adopt(detail::made(a, st, "newArgs"));
}

}  // namespace CmpiCpp
