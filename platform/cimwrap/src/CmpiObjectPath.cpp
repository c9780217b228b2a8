#include "Internal.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>
#include <tuple>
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

bool textual(CMPIType t) { return t == CMPI_string || t == CMPI_chars; }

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

// The key at `index`, or nothing for a key the broker counts but cannot give (a class path of
// some object managers reports a key it has not got, and answers CMPI_RC_ERR_NO_SUCH_PROPERTY).
std::optional<std::pair<CmpiName, CmpiData>> givenKeyAt(const CMPIObjectPath* p, unsigned int index) {
    // One object returned on every path, so that it is built in place: a move would clone the
    // value's borrowed object.
    std::optional<std::pair<CmpiName, CmpiData>> key;
    CMPIStatus st = detail::okStatus();
    CMPIString* name = nullptr;
    const CMPIData d = p->ft->getKeyAt(p, index, &name, &st);
    if (st.rc == CMPI_RC_ERR_NO_SUCH_PROPERTY) return key;
    detail::checkEntry(d, st);
    key.emplace(std::piecewise_construct, std::forward_as_tuple(detail::chars(name)), std::forward_as_tuple(d));
    return key;
}

}  // namespace

CmpiObjectPath::CmpiObjectPath(const CMPIObjectPath* raw) : ref_(detail::Ref<CMPIObjectPath>::borrow(raw)) {}
CmpiObjectPath::CmpiObjectPath(const CMPIObjectPath* raw, const detail::Keep& owner)
    : ref_(detail::Ref<CMPIObjectPath>::of(raw, owner)) {}

CmpiObjectPath CmpiObjectPath::adopt(CMPIObjectPath* raw) {
    CmpiObjectPath p;
    p.ref_ = detail::Ref<CMPIObjectPath>::adopt(raw);
    return p;
}

// A borrowed path's copy is a clone with the same keys, so its text carries over.
CmpiObjectPath::CmpiObjectPath(const CmpiObjectPath& other) : ref_(other.ref_), text_(other.text_) {
    if (!other.ref_.owned() && ref_.owned()) keepText(other.text_.get());
}
CmpiObjectPath::CmpiObjectPath(CmpiObjectPath&& other) : ref_(std::move(other.ref_)), text_(other.text_) {
    if (ref_.owned() && text_.get()) keepText(text_.get());
}
CmpiObjectPath& CmpiObjectPath::operator=(const CmpiObjectPath& other) {
    if (this != &other) {
        CmpiObjectPath copy(other);
        *this = std::move(copy);
    }
    return *this;
}
CmpiObjectPath& CmpiObjectPath::operator=(CmpiObjectPath&& other) {
    if (this != &other) {
        const bool wasOwned = other.ref_.owned();
        ref_ = std::move(other.ref_);
        text_ = other.text_;
        if (!wasOwned && ref_.owned() && text_.get()) keepText(text_.get());
    }
    return *this;
}

CmpiObjectPath CmpiObjectPath::clone() const {
    if (ref_.null()) return CmpiObjectPath();
    CmpiObjectPath copy = adopt(detail::cloneObject(ref_.get()));
    copy.keepText(keptText());
    return copy;
}

std::shared_ptr<const CmpiObjectPath::Text> CmpiObjectPath::keptText() const {
    if (ref_.owned()) return std::static_pointer_cast<const Text>(ref_.keep()->memo.load());
    return text_.get();
}

void CmpiObjectPath::keepText(std::shared_ptr<const Text> text) const {
    if (ref_.owned()) ref_.keep()->memo.store(std::move(text));
    else text_.set(std::move(text));
}

CMPIObjectPath* CmpiObjectPath::changing() {
    CMPIObjectPath* p = ref_.writable();
    text_.set(nullptr);
    ref_.keep()->memo.store(nullptr);
    return p;
}

CmpiName CmpiObjectPath::getNameSpace() const { return field(ref_.get(), &CMPIObjectPathFT::getNameSpace); }
CmpiName CmpiObjectPath::getClassName() const { return field(ref_.get(), &CMPIObjectPathFT::getClassName); }
CmpiName CmpiObjectPath::getHost() const { return field(ref_.get(), &CMPIObjectPathFT::getHostname); }

void CmpiObjectPath::setNameSpace(const CmpiName& ns) {
    CMPIObjectPath* p = changing();
    CmpiStatus::check(p->ft->setNameSpace(p, ns.c_str()));
}

void CmpiObjectPath::setClassName(const CmpiName& className) {
    CMPIObjectPath* p = changing();
    CmpiStatus::check(p->ft->setClassName(p, className.c_str()));
}

void CmpiObjectPath::setHost(const CmpiName& host) {
    CMPIObjectPath* p = changing();
    CmpiStatus::check(p->ft->setHostname(p, host.c_str()));
}

void CmpiObjectPath::addKey(const CmpiName& name, const CmpiData& value) {
    CMPIObjectPath* p = changing();
    const detail::In v = detail::in(value);
    CmpiStatus::check(p->ft->addKey(p, name.c_str(), v.ptr(), v.type));
}

CmpiData CmpiObjectPath::getKey(const CmpiName& name) const {
    CMPIData d;
    if (!detail::lookup(ref_.get(), &CMPIObjectPathFT::getKey, name, d)) detail::throwAbsent(name);
    return CmpiData(d);
}

bool CmpiObjectPath::hasKey(const CmpiName& name) const {
    CMPIData d;
    return detail::lookup(ref_.get(), &CMPIObjectPathFT::getKey, name, d);
}

unsigned int CmpiObjectPath::getKeyCount() const { return detail::count(ref_.get(), &CMPIObjectPathFT::getKeyCount); }

std::pair<CmpiName, CmpiData> CmpiObjectPath::getKeyAt(unsigned int index) const {
    if (ref_.null()) detail::throwNullHandle("object path");
    return detail::at(ref_.get(), &CMPIObjectPathFT::getKeyAt, index);
}

bool CmpiObjectPath::empty() const { return ref_.null() || (getClassName().empty() && getKeyCount() == 0); }

std::string CmpiObjectPath::str() const {
    if (ref_.null()) return {};
    if (std::shared_ptr<const Text> known = keptText()) return known->text;
    auto kept = std::make_shared<Text>();
    std::string& out = kept->text;
    const CmpiName host = getHost();
    const CmpiName ns = getNameSpace();
    if (!host.empty()) out += "//" + host.str() + "/";
    if (!ns.empty()) out += ns.str() + ":";
    out += getClassName().str();
    const unsigned count = getKeyCount();
    kept->keys.reserve(count);
    std::vector<std::string> valueTexts;
    valueTexts.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const std::optional<std::pair<CmpiName, CmpiData>> given = givenKeyAt(ref_.get(), i);
        if (!given) continue;
        const auto& [name, value] = *given;
        KeptKey& key = kept->keys.emplace_back();
        key.name = name;
        key.type = value.isNull() ? CMPI_null : value.getType();
        key.integer = !value.isNull() && detail::integerValue(value.toCMPI(), key.number);
        key.text = value.str();
        std::string& shown = valueTexts.emplace_back();
        keyText(shown, value);
    }
    const unsigned n = static_cast<unsigned>(kept->keys.size());
    std::vector<unsigned> order(n);
    for (unsigned i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
        const CmpiName& x = kept->keys[a].name;
        const CmpiName& y = kept->keys[b].name;
        const int c = x.compare(y);
        return c != 0 ? c < 0 : x.str() < y.str();
    });
    for (unsigned i = 0; i < n; ++i) {
        out += i ? ',' : '.';
        out += kept->keys[order[i]].name.str();
        out += '=';
        out += valueTexts[order[i]];
    }
    keepText(kept);
    return out;
}

namespace {

// The text after its "//host/" part.
std::string_view withoutHost(const std::string& text) {
    if (text.rfind("//", 0) != 0) return text;
    const size_t slash = text.find('/', 2);
    return slash == std::string::npos ? std::string_view(text) : std::string_view(text).substr(slash + 1);
}

}  // namespace

bool CmpiObjectPath::sameKeyValue(const KeptKey& kept, const CmpiData& value) {
    if (kept.type == CMPI_null || value.isNull()) return kept.type == CMPI_null && value.isNull();
    __int128 number = 0;
    if (kept.integer && detail::integerValue(value.toCMPI(), number)) return kept.number == number;
    if (textual(kept.type) && textual(value.getType())) return kept.text == value.getString();
    // A reference names the same instance whatever its host: an object manager that keeps
    // reference values as local paths hands the key back without the host the value carries.
    if (kept.type == CMPI_ref && value.getType() == CMPI_ref) {
        const CmpiObjectPath path = value.getObjectPath();
        if (const std::shared_ptr<const Text> known = path.keptText())
            return withoutHost(kept.text) == withoutHost(known->text);
        return withoutHost(kept.text) == withoutHost(path.str());
    }
    // Mixed kinds (a client's text against a typed key) and references compare by their text.
    return kept.text == value.str();
}

bool CmpiObjectPath::keptWith(const char* name, const CmpiData& value) const {
    std::shared_ptr<const Text> known = keptText();
    if (!known) return false;
    for (const KeptKey& key : known->keys)
        if (key.name.equals(name)) return sameKeyValue(key, value);
    return true;
}

bool CmpiObjectPath::sameValue(const CmpiData& a, const CmpiData& b, Match match) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    __int128 x = 0, y = 0;
    if (detail::integerValue(a.toCMPI(), x) && detail::integerValue(b.toCMPI(), y)) return x == y;
    if (a.getType() == CMPI_ref && b.getType() == CMPI_ref)
        return a.getObjectPath().equals(b.getObjectPath(), match);
    if (textual(a.getType()) && textual(b.getType())) return a.getString() == b.getString();
    // Mixed kinds (a client's text against a typed key) compare by their text.
    return a.str() == b.str();
}

bool CmpiObjectPath::equals(const CmpiObjectPath& other, Match match) const {
    if (ref_.get() == other.ref_.get()) return true;
    {
        const std::shared_ptr<const Text> mine = keptText();
        const std::shared_ptr<const Text> theirs = other.keptText();
        if (mine && theirs &&
            (mine->text == theirs->text ||
             (match == Match::Instance && withoutHost(mine->text) == withoutHost(theirs->text))))
            return true;
    }
    if (!(getClassName() == other.getClassName())) return false;
    const CmpiName ns = getNameSpace(), otherNs = other.getNameSpace();
    if (match == Match::Exact) {
        if (!(ns == otherNs && getHost() == other.getHost())) return false;
    } else if (!ns.empty() && !otherNs.empty() && !(ns == otherNs)) {
        return false;
    }
    // Keys compare as a set of those the broker can give: a key it counts but cannot give is none.
    const unsigned n = getKeyCount();
    unsigned given = 0;
    for (unsigned i = 0; i < n; ++i) {
        const std::optional<std::pair<CmpiName, CmpiData>> mine = givenKeyAt(ref_.get(), i);
        if (!mine) continue;
        ++given;
        CMPIData theirs;
        if (!detail::lookup(other.ref_.get(), &CMPIObjectPathFT::getKey, mine->first, theirs)) return false;
        if (!sameValue(mine->second, CmpiData(theirs), match)) return false;
    }
    const unsigned m = other.getKeyCount();
    if (m == given) return true;
    unsigned theirsGiven = 0;
    for (unsigned i = 0; i < m; ++i)
        if (givenKeyAt(other.ref_.get(), i)) ++theirsGiven;
    return theirsGiven == given;
}

bool CmpiObjectPath::sameInstance(const CmpiObjectPath& other) const { return equals(other, Match::Instance); }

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
