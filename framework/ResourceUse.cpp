/*
 * Ties the filter library's init and close to one object's lifetime, keeping no init result.
 */
#include "ResourceUse.h"

#include "evsieve/ORNEVFilters.h"

namespace ORN {

FilterUse::FilterUse(Logger& logger) {
    const int rc = ORNEVFilters::init();
    if (rc != 0) logger.info("Init EV for filter failed with %d", rc);
}

FilterUse::~FilterUse() { ORNEVFilters::close(); }

}  // namespace ORN
