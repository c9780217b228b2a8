#include "TrapVarbind.h"

#include "hostpath/Settings.h"

#include <cstring>
#include <stdexcept>

namespace ORN {

namespace {

TrapOid parseOid(const char* text) {
    TrapOid oid;
    uint64_t value = 0;
    bool digits = false;
    for (const char* p = text;; ++p) {
        if (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<uint64_t>(*p - '0');
            digits = true;
            if (value > UINT32_MAX) throw std::invalid_argument("OID sub-identifier out of range");
        } else if (*p == '.' || *p == '\0') {
            if (!digits) throw std::invalid_argument("malformed OID text");
            oid.push_back(static_cast<uint32_t>(value));
            value = 0;
            digits = false;
            if (*p == '\0') break;
        } else {
            throw std::invalid_argument("malformed OID text");
        }
    }
    return oid;
}

varbind blank(const TrapOid& oid, int32_t type) {
    if (oid.size() > static_cast<size_t>(varbind::kMaxOid)) {
        throw std::invalid_argument("trap OID has more than 24 sub-identifiers: " + oidToString(oid));
    }
    varbind b;
    std::memset(&b, 0, sizeof b);
    b.type = type;
    b.oidLength = static_cast<int32_t>(oid.size());
    for (size_t i = 0; i < oid.size(); ++i) b.oid[i] = oid[i];
    return b;
}

}  // namespace

const TrapOid& enterpriseOid() {
    static const TrapOid prefix = parseOid(Settings::kEnterpriseOidPrefix);
    return prefix;
}

TrapOid enterpriseOid(const TrapOid& suffix) {
    TrapOid oid = enterpriseOid();
    oid.insert(oid.end(), suffix.begin(), suffix.end());
    return oid;
}

TrapOid enterpriseOid(std::initializer_list<uint32_t> suffix) { return enterpriseOid(TrapOid(suffix)); }

const TrapOid& sysNameOid() {
    static const TrapOid oid = {1, 3, 6, 1, 2, 1, 1, 5};
    return oid;
}

std::string oidToString(const TrapOid& oid) {
    std::string out;
    for (size_t i = 0; i < oid.size(); ++i) {
        if (i) out += '.';
        out += std::to_string(oid[i]);
    }
    return out;
}

TrapOid trapIdOid(unsigned int trapId) { return enterpriseOid({0, trapId}); }

int32_t octetStringValueLength(size_t textLength) {
    return static_cast<int32_t>((textLength + 3) / 4 * 4);
}

varbind makeIntegerVarbind(const TrapOid& oid, int32_t value) {
    varbind b = blank(oid, VARBIND_INTEGER);
    b.valueLength = sizeof value;
    std::memcpy(b.value, &value, sizeof value);
    return b;
}

varbind makeShortIntegerVarbind(const TrapOid& oid, uint16_t value) {
    varbind b = blank(oid, VARBIND_INTEGER);
    b.valueLength = sizeof value;
    std::memcpy(b.value, &value, sizeof value);
    return b;
}

varbind makeOctetStringVarbind(const TrapOid& oid, const std::string& text) {
    varbind b = blank(oid, VARBIND_OCTET_STRING);
    // Bytes after a NUL inside the text would never reach the reader: stop there too.
    size_t n = strnlen(text.c_str(), varbind::kValueSize - 1);
    std::memcpy(b.value, text.data(), n);
    b.valueLength = octetStringValueLength(n);
    return b;
}

}  // namespace ORN

// ---- bindings with their instance properties

#include "CmpiCpp.h"
#include "ORNUtil.h"

namespace ORN {

TrapBindings::TrapBindings(CmpiCpp::CmpiInstance& instance) : _instance(instance) {}

void TrapBindings::append(const varbind& binding, const TrapOid& oid) {
    _bindings.push_back(binding);
    _oidTexts.push_back(oidToString(oid));
}

void TrapBindings::addInteger(const std::string& name, const TrapOid& oid, int32_t value) {
    const varbind b = makeIntegerVarbind(oid, value);
    _instance.addProperty(name, static_cast<CMPISint32>(value));
    append(b, oid);
}

void TrapBindings::addShortInteger(const std::string& name, const TrapOid& oid, uint16_t value) {
    const varbind b = makeShortIntegerVarbind(oid, value);
    _instance.addProperty(name, static_cast<CMPISint32>(value));
    append(b, oid);
}

void TrapBindings::addOctetString(const std::string& name, const TrapOid& oid, const std::string& text) {
    const varbind b = makeOctetStringVarbind(oid, text);
    _instance.addProperty(name, text);
    append(b, oid);
}

void TrapBindings::addTrapId(unsigned int trapId) {
    addInteger("TrapID", trapIdOid(trapId), static_cast<int32_t>(trapId));
}

void TrapBindings::addTrapFlags(int flags) { addInteger("nrvHoTrapFlags", enterpriseOid({11, 2, 11, 1}), flags); }

void TrapBindings::addSysName() { addOctetString("sysName", sysNameOid(), ORNUtil::getHostName()); }

void TrapBindings::addHeader(unsigned int trapId, int flags) {
    addTrapId(trapId);
    addTrapFlags(flags);
    addSysName();
}

CmpiCpp::CmpiArray makeIndicationOIDs(size_t length, const std::vector<std::string>& elements) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(CmpiCpp::CmpiBroker(ORNUtil::getBroker()), static_cast<unsigned int>(length), CMPI_string);
    for (size_t i = 0; i < elements.size() && i < length; ++i) array.setElementAt(static_cast<unsigned int>(i), elements[i]);
    return array;
}

CmpiCpp::CmpiArray makeNoTrapIndicationOIDs(size_t length) { return makeIndicationOIDs(length, {"-1"}); }

}  // namespace ORN
