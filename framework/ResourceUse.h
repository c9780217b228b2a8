// Guards of the process-wide resources a provider holds for its life: one user of the include
// filters' library (evsieve) and one reference on sides of the physical-location service. Each
// takes its resource when it is made and gives it back when it goes, so a constructor that throws
// after it gives it back too. A member declared after the guard goes before it; a guard that is
// taken partway through a constructor is an std::optional member, emplaced at that point.
//
//   FilterUse _filters{_logger};                 // "Init EV for filter failed with N" on a failure
//   std::optional<PhyslocUse> _physloc;
//   _physloc.emplace(PhyslocUse::kBothSides);
#pragma once

#include "logcore/Logger.h"
#include "physloc/PhyslocReference.h"

namespace ORN {

// One user of the include filters' library. A failed init is logged and the filters are used all
// the same (their reads and writes work without it); the close comes either way.
class FilterUse {
public:
    explicit FilterUse(Logger& logger);
    ~FilterUse();
    FilterUse(const FilterUse&) = delete;
    FilterUse& operator=(const FilterUse&) = delete;
};

// One reference on the sides of the physical-location service: the service's own reference,
// which gives back only the sides it got.
using PhyslocUse = PhyslocReference;

}  // namespace ORN
