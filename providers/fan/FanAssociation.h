// Every fan association is the framework's two-ended shape; the fan provider adds only the rule
// that an association is shown while each of its own ends is shown.
#pragma once

#include "framework/TwoEndedAssociation.h"

namespace ORN {

class FanAssociation : public TwoEndedAssociation {
public:
    // True while every end of the provider's own is shown.
    bool endsVisible() const;

protected:
    FanAssociation(Logger& logger, const std::string& nameSpace, const char* className, End first, End second)
        : TwoEndedAssociation(logger, nameSpace, className, std::move(first), std::move(second)) {}
};

}  // namespace ORN
