// A physical location as a machine description writes it, for the stand-ins that hand one out.
#pragma once

#include "mgmtport/mgmtport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace mgmtport {

// The location's text form "##-##-##-##-##-##-##-##" (byte 7 first) or an array of its eight
// bytes (byte 0 first). False, leaving `out` alone, for anything else.
inline bool physlocFromJson(const nlohmann::json& v, physloc_t& out) {
    physloc_t loc;
    if (v.is_string()) {
        if (BMC_str_to_physloc(v.get<std::string>().c_str(), &loc) != 0) return false;
        out = loc;
        return true;
    }
    if (!v.is_array() || v.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i) {
        if (!v[i].is_number_integer()) return false;
        long long b = v[i].get<long long>();
        if (b < 0 || b > 255) return false;
        loc.byte[i] = static_cast<uint8_t>(b);
    }
    out = loc;
    return true;
}

}  // namespace mgmtport
