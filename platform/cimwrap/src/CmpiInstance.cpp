#include "Internal.h"

namespace CmpiCpp {

CmpiInstance::CmpiInstance(const CMPIInstance* raw) : ref_(detail::Ref<CMPIInstance>::borrow(raw)) {}
CmpiInstance::CmpiInstance(const CMPIInstance* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIInstance>::of(raw, owner)) {}

CmpiInstance CmpiInstance::adopt(CMPIInstance* raw) {
    CmpiInstance i;
    i.ref_ = detail::Ref<CMPIInstance>::adopt(raw);
    return i;
}

CmpiObjectPath CmpiInstance::getPath() const {
    const CMPIInstance* p = ref_.get();
    if (!p) return CmpiObjectPath();
    CMPIStatus st = detail::okStatus();
    CMPIObjectPath* op = p->ft->getObjectPath(p, &st);
    CmpiStatus::check(st);
    return op ? CmpiObjectPath(op) : CmpiObjectPath();
}

CmpiObjectPath CmpiInstance::getObjectPath() const { return getPath(); }

void CmpiInstance::setPath(const CmpiObjectPath& path) {
    if (path.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "null object path");
    CMPIInstance* p = ref_.writable();
    ref_.keep()->memo.store(nullptr);
    CmpiStatus::check(p->ft->setObjectPath(p, path.toCMPI()));
}

CmpiName CmpiInstance::getClassName() const { return getPath().getClassName(); }
CmpiName CmpiInstance::getNameSpace() const { return getPath().getNameSpace(); }

CmpiData CmpiInstance::getProperty(const CmpiName& name) const {
    if (ref_.null()) detail::throwNullHandle("instance");
    CMPIData d;
    if (!detail::lookup(ref_.get(), &CMPIInstanceFT::getProperty, name, d)) detail::throwAbsent(name);
    return CmpiData(d);
}

bool CmpiInstance::hasProperty(const CmpiName& name) const {
    CMPIData d;
    return detail::lookup(ref_.get(), &CMPIInstanceFT::getProperty, name, d);
}

unsigned int CmpiInstance::getPropertyCount() const {
    return detail::count(ref_.get(), &CMPIInstanceFT::getPropertyCount);
}

std::pair<CmpiName, CmpiData> CmpiInstance::getPropertyAt(unsigned int index) const {
    if (ref_.null()) detail::throwNullHandle("instance");
    return detail::at(ref_.get(), &CMPIInstanceFT::getPropertyAt, index);
}

void CmpiInstance::addProperty(const char* name, const CmpiData& value) {
    if (!name) name = "";  // as the empty CmpiName a null text makes
    CMPIInstance* p = ref_.writable();
    if (const std::shared_ptr<const CmpiObjectPath> on = madeOn(); on && !on->keptWith(name, value))
        ref_.keep()->memo.store(nullptr);
    const detail::In v = detail::in(value);
    CmpiStatus::check(p->ft->setProperty(p, name, v.ptr(), v.type));
}

void CmpiInstance::setPropertyFilter(const char** properties, const char** keys) {
    CMPIInstance* p = ref_.writable();
    CmpiStatus::check(p->ft->setPropertyFilter(p, properties, keys));
}

std::shared_ptr<const CmpiObjectPath> CmpiInstance::madeOn() const {
    if (!ref_.owned()) return nullptr;
    return std::static_pointer_cast<const CmpiObjectPath>(ref_.keep()->memo.load());
}

CmpiInstance CmpiInstance::kept() const {
    if (ref_.null()) return CmpiInstance();
    CmpiInstance k = adopt(detail::cloneObject(ref_.get()));
    if (const std::shared_ptr<const CmpiObjectPath> on = madeOn()) k.ref_.keep()->memo.store(on);
    return k;
}

std::string CmpiInstance::str() const {
    const std::shared_ptr<const CmpiObjectPath> on = madeOn();
    return on ? on->str() : getPath().str();
}

CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path) {
    const CMPIBroker* b = detail::requireBroker(broker);
    if (path.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "null object path");
    CMPIStatus st = detail::okStatus();
    CMPIInstance* i = b->eft->newInstance(b, path.toCMPI(), &st);
    // The broker's own object of the call, built in place: it is never cloned before it is
    // delivered.
    CmpiInstance instance = CmpiInstance::adopt(detail::fresh(i, st, "newInstance"));
    // Only a path whose text is kept: its keys tell which properties would change it.
    if (path.textKept()) instance.ref_.keep()->memo.store(std::make_shared<const CmpiObjectPath>(path));
    return instance;
}

}  // namespace CmpiCpp
