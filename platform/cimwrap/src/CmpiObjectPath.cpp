#include "Internal.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace CmpiCpp {

namespace {

using Getter = CMPIString* (*)(const CMPIObjectPath*, CMPIStatus*);

std::string field(const CMPIObjectPath* p, Getter CMPIObjectPathFT::*member) {
    if (!p || !p->ft || !(p->ft->*member)) return {};
    CMPIStatus st = detail::okStatus();
    CMPIString* s = (p->ft->*member)(p, &st);
    CmpiStatus::check(st);
    return detail::chars(s);
}

struct Key {
    CmpiName name;
    CmpiData value;
};

std::vector<Key> keysOf(const CmpiObjectPath& path) {
    std::vector<Key> keys;
    const unsigned n = path.getKeyCount();
    keys.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        auto [name, value] = path.getKeyAt(i);
        keys.push_back({std::move(name), std::move(value)});
    }
    return keys;
}

bool textual(CMPIType t) { return t == CMPI_string || t == CMPI_chars; }

bool sameKeyValue(const CmpiData& a, const CmpiData& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    __int128 x = 0, y = 0;
    if (detail::integerValue(a.toCMPI(), x) && detail::integerValue(b.toCMPI(), y)) return x == y;
    if (a.getType() == CMPI_ref && b.getType() == CMPI_ref) return a.getObjectPath() == b.getObjectPath();
    if (textual(a.getType()) && textual(b.getType())) return a.getString() == b.getString();
    // Mixed kinds (a client's text against a typed key) compare by their text.
    return a.str() == b.str();
}

void quoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

void keyText(std::string& out, const CmpiData& v) {
    const CMPIType t = v.getType();
    __int128 ignored = 0;
    if (!v.isNull() && !v.isArray() &&
        (t == CMPI_boolean || t == CMPI_real32 || t == CMPI_real64 || detail::integerValue(v.toCMPI(), ignored)))
        out += v.str();
    else
        quoted(out, v.str());
}

}  // namespace

CmpiObjectPath::CmpiObjectPath(const CMPIObjectPath* raw) : ref_(detail::Ref<CMPIObjectPath>::borrow(raw)) {}
CmpiObjectPath::CmpiObjectPath(const CMPIObjectPath* raw, detail::Keep container)
    : ref_(detail::Ref<CMPIObjectPath>::borrow(raw, std::move(container))) {}

CmpiObjectPath CmpiObjectPath::adopt(CMPIObjectPath* raw) {
    CmpiObjectPath p;
    p.ref_ = detail::Ref<CMPIObjectPath>::adopt(raw);
    return p;
}

CmpiName CmpiObjectPath::getNameSpace() const { return field(ref_.get(), &CMPIObjectPathFT::getNameSpace); }
CmpiName CmpiObjectPath::getClassName() const { return field(ref_.get(), &CMPIObjectPathFT::getClassName); }
CmpiName CmpiObjectPath::getHost() const { return field(ref_.get(), &CMPIObjectPathFT::getHostname); }

void CmpiObjectPath::setNameSpace(const CmpiName& ns) {
    text_.reset();
    CMPIObjectPath* p = ref_.writable();
    CmpiStatus::check(p->ft->setNameSpace(p, ns.c_str()));
}

void CmpiObjectPath::setClassName(const CmpiName& className) {
    text_.reset();
    CMPIObjectPath* p = ref_.writable();
    CmpiStatus::check(p->ft->setClassName(p, className.c_str()));
}

void CmpiObjectPath::setHost(const CmpiName& host) {
    text_.reset();
    CMPIObjectPath* p = ref_.writable();
    CmpiStatus::check(p->ft->setHostname(p, host.c_str()));
}

void CmpiObjectPath::addKey(const CmpiName& name, const CmpiData& value) {
    text_.reset();
    CMPIObjectPath* p = ref_.writable();
    const detail::In v = detail::in(value);
    CmpiStatus::check(p->ft->addKey(p, name.c_str(), v.ptr(), v.type));
}

CmpiData CmpiObjectPath::getKey(const CmpiName& name) const {
    CMPIData d;
    if (!detail::lookup(ref_.get(), &CMPIObjectPathFT::getKey, name, d)) detail::throwAbsent(name);
    return CmpiData(d, ref_.keep());
}

bool CmpiObjectPath::hasKey(const CmpiName& name) const {
    CMPIData d;
    return detail::lookup(ref_.get(), &CMPIObjectPathFT::getKey, name, d);
}

unsigned int CmpiObjectPath::getKeyCount() const { return detail::count(ref_.get(), &CMPIObjectPathFT::getKeyCount); }

std::pair<CmpiName, CmpiData> CmpiObjectPath::getKeyAt(unsigned int index) const {
    if (ref_.null()) detail::throwNullHandle("object path");
    return detail::at(ref_.get(), &CMPIObjectPathFT::getKeyAt, index, ref_.keep());
}

bool CmpiObjectPath::empty() const { return ref_.null() || (getClassName().empty() && getKeyCount() == 0); }

std::string CmpiObjectPath::str() const {
    if (ref_.null()) return {};
    if (std::shared_ptr<const Text> known = text_.get()) return known->text;
    auto kept = std::make_shared<Text>();
    std::string& out = kept->text;
    const CmpiName host = getHost();
    const CmpiName ns = getNameSpace();
    if (!host.empty()) out += "//" + host.str() + "/";
    if (!ns.empty()) out += ns.str() + ":";
    out += getClassName().str();
    std::vector<Key> keys = keysOf(*this);
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int c = a.name.compare(b.name);
        return c != 0 ? c < 0 : a.name.str() < b.name.str();
    });
    kept->keys.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        out += i ? ',' : '.';
        out += keys[i].name.str();
        out += '=';
        keyText(out, keys[i].value);
        kept->keys.emplace_back(keys[i].name, keys[i].value);
    }
    text_.set(kept);
    return out;
}

bool CmpiObjectPath::keptWith(const CmpiName& name, const CmpiData& value) const {
    std::shared_ptr<const Text> known = text_.get();
    if (!known) return false;
    for (const auto& [key, keyValue] : known->keys)
        if (key == name) return sameKeyValue(keyValue, value);
    return true;
}

bool CmpiObjectPath::equals(const CmpiObjectPath& other) const {
    if (ref_.get() == other.ref_.get()) return true;
    if (!(getClassName() == other.getClassName() && getNameSpace() == other.getNameSpace() &&
          getHost() == other.getHost()))
        return false;
    const std::vector<Key> mine = keysOf(*this);
    const std::vector<Key> theirs = keysOf(other);
    if (mine.size() != theirs.size()) return false;
    for (const Key& k : mine) {
        auto it = std::find_if(theirs.begin(), theirs.end(), [&](const Key& t) { return t.name == k.name; });
        if (it == theirs.end() || !sameKeyValue(k.value, it->value)) return false;
    }
    return true;
}

bool CmpiObjectPath::classPathIsA(const CmpiBroker& broker, const CmpiName& className) const {
    const CMPIBroker* b = broker.toCMPI();
    if (ref_.null() || !b || !b->eft || !b->eft->classPathIsA) return false;
    CMPIStatus st = detail::okStatus();
    const CMPIBoolean isA = b->eft->classPathIsA(b, ref_.get(), className.c_str(), &st);
    return st.rc == CMPI_RC_OK && isA;
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker) { return makeCmpiObjectPath(broker, "", ""); }

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className) {
    const CMPIBroker* b = detail::requireBroker(broker);
    CMPIStatus st = detail::okStatus();
    CMPIObjectPath* p = b->eft->newObjectPath(b, nameSpace.c_str(), className.c_str(), &st);
    return CmpiObjectPath::adopt(detail::made(p, st, "newObjectPath"));
}

CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className,
                                  const CmpiName& host) {
    CmpiObjectPath path = makeCmpiObjectPath(broker, nameSpace, className);
    if (!host.empty()) path.setHost(host);
    return path;
}

std::ostream& operator<<(std::ostream& os, const CmpiObjectPath& path) { return os << path.str(); }

}  // namespace CmpiCpp
