#include "MPControls.h"

#include "hwsim/Machine.h"

#include <limits>

namespace mpadapter {

int refusal(const char* pointer) {
    const nlohmann::json c = hwsim::get(pointer, nlohmann::json::object());
    if (!c.is_object()) return 0;
    auto refuse = c.find("refuse");
    if (refuse == c.end() || *refuse != true) return 0;
    auto r = c.find("result");
    if (r == c.end() || !r->is_number_integer()) return 1;
    if (r->is_number_unsigned() &&
        r->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return 1;
    long long code = r->get<long long>();
    if (code == 0 || code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) return 1;
    return static_cast<int>(code);
}

}  // namespace mpadapter
