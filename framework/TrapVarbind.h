// Trap variable bindings for the management processor's trap channel: the encoding of one
// binding into the adapter's fixed record, the enterprise OIDs, and the list a sender builds
// while it adds the same values to its indication instance.
#pragma once

#include "mpadapter/varbind.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace CmpiCpp {
class CmpiInstance;
class CmpiArray;
}  // namespace CmpiCpp

namespace ORN {

using TrapOid = std::vector<uint32_t>;

// The maker's enterprise prefix (seven sub-identifiers, from the settings).
const TrapOid& enterpriseOid();
// The prefix followed by the given sub-identifiers: enterpriseOid({0, 3034}) is E.0.3034.
TrapOid enterpriseOid(std::initializer_list<uint32_t> suffix);
TrapOid enterpriseOid(const TrapOid& suffix);
// MIB-II sysName, without the instance suffix.
const TrapOid& sysNameOid();
// Dotted decimal text.
std::string oidToString(const TrapOid& oid);
// E.0.trap, the OID that names a trap.
TrapOid trapIdOid(unsigned int trapId);

// Value length of an OCTET STRING of that many bytes: rounded up to a multiple of 4.
int32_t octetStringValueLength(size_t textLength);

// Records zero-filled and set. OIDs longer than 24 sub-identifiers throw std::invalid_argument.
varbind makeIntegerVarbind(const TrapOid& oid, int32_t value);
// The 2-byte INTEGER form (value length 2).
varbind makeShortIntegerVarbind(const TrapOid& oid, uint16_t value);
// The text cut to 47 bytes, then its NUL.
varbind makeOctetStringVarbind(const TrapOid& oid, const std::string& text);

// The bindings of one trap, each also added to the indication instance as a property of the
// same name (sint32 for INTEGER, string for OCTET STRING; the property keeps the whole text).
class TrapBindings {
public:
    explicit TrapBindings(CmpiCpp::CmpiInstance& instance);

    // The three bindings every trap starts with, in the usual order: TrapID, nrvHoTrapFlags,
    // sysName (the host name).
    void addHeader(unsigned int trapId, int flags);
    void addTrapId(unsigned int trapId);
    void addTrapFlags(int flags);
    void addSysName();

    void addInteger(const std::string& name, const TrapOid& oid, int32_t value);
    void addShortInteger(const std::string& name, const TrapOid& oid, uint16_t value);
    void addOctetString(const std::string& name, const TrapOid& oid, const std::string& text);

    const std::vector<varbind>& bindings() const { return _bindings; }
    // The OID text of each binding, in order.
    const std::vector<std::string>& oidTexts() const { return _oidTexts; }

private:
    void append(const varbind& binding, const TrapOid& oid);

    CmpiCpp::CmpiInstance& _instance;
    std::vector<varbind> _bindings;
    std::vector<std::string> _oidTexts;
};

// The "IndicationOIDs" property value: a string array of the given length whose first elements
// are the given texts; the rest stay null.
CmpiCpp::CmpiArray makeIndicationOIDs(size_t length, const std::vector<std::string>& elements);
// The form for an event without a trap: "-1", the rest null.
CmpiCpp::CmpiArray makeNoTrapIndicationOIDs(size_t length);

}  // namespace ORN
