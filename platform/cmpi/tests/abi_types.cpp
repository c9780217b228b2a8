// Prints the C type of every CMPI structure member, one "type(T.member)=..." line each, with
// the parameter lists of the function-table members: the part of the interface that sizes and
// offsets do not show (an argument more or less, a signed member made unsigned). Built against
// platform/cmpi and against the CMPI standard's own headers (PROBE_STANDARD_HEADERS); the
// structure tags are the same in both, so equal types print alike.
#ifdef PROBE_STANDARD_HEADERS
#include <cmpidt.h>
#include <cmpift.h>
#else
#include <cmpi/cmpi.h>
#endif

#include "abi_facts.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace {

void print(const char* type, const char* member, const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::printf("type(%s.%s)=%s\n", type, member, status == 0 && name ? name : info.name());
    std::free(name);
}

}  // namespace

#define MEMBER_TYPE(T, m) print(#T, #m, typeid(decltype(T::m)));
#define TYPES(T, isUnion) ORN_ABI_##T(MEMBER_TYPE)

int main() {
    ORN_ABI_TYPES(TYPES)
    return 0;
}
