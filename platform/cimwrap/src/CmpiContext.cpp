/*
 * Reads and extends the context of a call through its raw pointer, ctx_. The named getters build
 * on the same entry lookup as getEntry and then convert through CmpiData, so a wrong type shows up
 * as a CmpiStatus.
 */
#include "Internal.h"

namespace CmpiCpp {

CmpiData CmpiContext::getEntry(const CmpiName& name) const {
    if (!ctx_) detail::throwNullHandle("context");
    CMPIData d;
    if (!detail::lookup(ctx_, &CMPIContextFT::getEntry, name, d)) detail::throwAbsent(name);
    return CmpiData(d);
}

unsigned int CmpiContext::getEntryCount() const { return detail::count(ctx_, &CMPIContextFT::getEntryCount); }

std::pair<CmpiName, CmpiData> CmpiContext::getEntryAt(unsigned int index) const {
    if (!ctx_) detail::throwNullHandle("context");
    return detail::at(ctx_, &CMPIContextFT::getEntryAt, index);
}

// Const because only the context behind ctx_ changes, not this wrapper.
void CmpiContext::addEntry(const CmpiName& name, const CmpiData& value) const {
    if (!ctx_) detail::throwNullHandle("context");
    const detail::In v = detail::in(value);
    CmpiStatus::check(ctx_->ft->addEntry(ctx_, name.c_str(), v.ptr(), v.type));
}

std::string CmpiContext::getPrincipal() const { return getEntry(CMPIPrincipal).getString(); }

// A missing entry means no flags and gives 0, but an entry that is there and is null or not an
// integer still throws from getUint32.
CMPIUint32 CmpiContext::getInvocationFlags() const {
    CMPIData d;
    return detail::lookup(ctx_, &CMPIContextFT::getEntry, CmpiName(CMPIInvocationFlags), d) ? CmpiData(d).getUint32()
                                                                                            : 0;
}

}  // namespace CmpiCpp
