#include "ResourceUse.h"

#include "evsieve/ORNEVFilters.h"
#include "physloc/ORNPhysloc.h"

namespace ORN {

FilterUse::FilterUse(Logger& logger) {
    const int rc = ORNEVFilters::init();
    if (rc != 0) logger.info("Init EV for filter failed with %d", rc);
}

FilterUse::~FilterUse() { ORNEVFilters::close(); }

// Only the controller side can fail to open; its failure is the one side init counts.
PhyslocUse::PhyslocUse(int flags) : _held(ORNPhysloc::init(flags) == 0 ? flags : flags & ~kControllerSide) {}

PhyslocUse::~PhyslocUse() {
    if (_held != 0) ORNPhysloc::close(_held);
}

}  // namespace ORN
