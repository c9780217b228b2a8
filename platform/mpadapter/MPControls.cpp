/*
 * Turns a refusal control of the simulated machine into a return code: 0 lets the call go ahead,
 * and any other number is what the refused call returns.
 */
#include "MPControls.h"

#include "hwsim/Machine.h"
#include "logcore/Logger.h"

#include <string>

#include <limits>

namespace mpadapter {

int refusal(const char* pointer) {
    // A control of the wrong type is a mistake in the machine: said as an error, its default used.
    Logger log("mpadapter");
    const std::string at = pointer;
    const nlohmann::json c = hwsim::get(pointer, nlohmann::json::object());
    if (!c.is_object()) {
        log.error("%s is not an object; the call goes ahead", at.c_str());
        return 0;
    }
    auto refuse = c.find("refuse");
    if (refuse == c.end()) return 0;
    if (!refuse->is_boolean()) {
        log.error("%s/refuse is not a boolean; the call goes ahead", at.c_str());
        return 0;
    }
    if (*refuse != true) return 0;
    auto r = c.find("result");
    if (r == c.end()) return 1;
    // The unsigned test has to come first: 18446744073709551615 read as long long would turn into
    // -1 and pass the range checks.
    const bool fits = r->is_number_integer() &&
                      !(r->is_number_unsigned() && r->get<unsigned long long>() >
                                                       static_cast<unsigned long long>(std::numeric_limits<int>::max())) &&
                      r->get<long long>() >= std::numeric_limits<int>::min() &&
                      r->get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        log.error("%s/result is not an integer of int's range; the refusal gives 1", at.c_str());
        return 1;
    }
    const int code = r->get<int>();
    // 0 would tell the caller to go ahead, so a refusal whose result is 0 gives 1.
    return code == 0 ? 1 : code;
}

}  // namespace mpadapter
