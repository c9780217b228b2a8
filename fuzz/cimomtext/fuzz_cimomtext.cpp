// Fuzzes the object manager's text parsers with each input taken every way orncim takes text:
// as an object path (bare, and typed by a class's declared keys), as a value of every type, as
// a script line split into words and NAME[:TYPE]=VALUE arguments, as a MOF file and as a .reg
// file. Malformed text must give a CimError (or orncim's UsageError), never anything else.
#include "cimom/CimFormat.h"
#include "cimom/ObjectManager.h"
#include "cimom/tools/Commands.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Classes whose keys have each type a path can carry.
const char kSchema[] = R"(
class Fuzz_Target { [Key] string Name; };
class Fuzz_Keys {
  [Key] string S; [Key] uint8 U8; [Key] uint16 U16; [Key] uint32 U32; [Key] uint64 U64;
  [Key] sint8 S8; [Key] sint32 S32; [Key] sint64 S64; [Key] boolean B; [Key] datetime D;
  [Key] real32 R32; [Key] real64 R64; [Key] Fuzz_Target REF T; [Key] char16 C;
};
)";

const cimom::TypeCode kTypes[] = {
    cimom::type::null,    cimom::type::string,   cimom::type::boolean, cimom::type::uint8,
    cimom::type::uint16,  cimom::type::uint32,   cimom::type::uint64,  cimom::type::sint8,
    cimom::type::sint16,  cimom::type::sint32,   cimom::type::sint64,  cimom::type::real32,
    cimom::type::real64,  cimom::type::dateTime, cimom::type::ref,     cimom::type::char16,
    cimom::TypeCode(cimom::type::uint16 | cimom::type::array),
    cimom::TypeCode(cimom::type::string | cimom::type::array),
};

template <class F>
void refused(F&& f) {
    try {
        f();
    } catch (const cimom::CimError&) {
    } catch (const orncim::UsageError&) {
    }
}

// The canonical text of a path reads back as itself.
void pathRoundTrip(const std::string& text) {
    refused([&] {
        const std::string canonical = cimom::ObjectPath::parse(text).str();
        if (cimom::ObjectPath::parse(canonical).str() != canonical) abort();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    logcore::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pathRoundTrip(text);
    for (cimom::TypeCode t : kTypes) refused([&] { cimom::parseValue(text, t); });
    refused([&] {
        for (const std::string& word : orncim::splitLine(text)) {
            pathRoundTrip(word);
            refused([&] {
                orncim::NamedValue nv = orncim::splitNamedValue(word);
                cimom::TypeCode t = nv.typeName.empty() ? cimom::type::null : cimom::typeFromName(nv.typeName);
                if (t != 0 || nv.typeName.empty()) cimom::parseValue(nv.text, t);
            });
        }
    });

    cimom::Options options;
    options.hypervisorClasses = false;
    options.indicationLog = false;
    options.upcallThreads = false;
    options.activateIndications = false;
    cimom::ObjectManager om(options);
    om.addMof(kSchema, "<schema>");
    refused([&] { om.parsePath(text); });
    refused([&] { om.parsePath("root/vtq:Fuzz_Keys." + text); });
    refused([&] { om.addMof(text, "<fuzz>"); });
    refused([&] { om.addRegistrations(text, "/nonexistent", "<fuzz>"); });
    // What the text declared or registered can be asked for.
    for (const cimom::ClassDecl& c : om.classes()) om.allProperties(c.name);
    om.registrations();
    return 0;
}
