/*
 * Tests both ends for visibility; an end without an object counts as shown.
 */
#include "FanAssociation.h"

namespace ORN {

bool FanAssociation::endsVisible() const {
    auto shown = [](const End& end) { return !end.object || end.object->visible(); };
    return shown(first()) && shown(second());
}

}  // namespace ORN
