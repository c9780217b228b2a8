// One-line associations. A class names its ends in key order, each either the provider's own
// object (Own<role, T>: the constructor takes a T*) or another provider's path (Foreign<role>:
// the constructor takes the path):
//
//   using ORN_SystemFan = ORN::Association<"ORN_SystemFan", ORN::Foreign<"GroupComponent">,
//                                          ORN::Own<"PartComponent", ORN_Fan>>;
//   ORN_SystemFan link(logger, nameSpace, systemPath, fan);
//
// A class with three ends or more is a MultiAssociation in the same form. A class with extra
// properties derives from the alias, inherits its constructor and overrides addProperties.
// Visibility follows the Own ends (FollowsEnds): a collection-answering provider applies it.
#pragma once

#include "AssociationBase.h"
#include "FixedString.h"

#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

template <FixedString Role>
struct Foreign {
    using Arg = const CmpiCpp::CmpiObjectPath&;
    static AssociationEnd end(Arg path) { return AssociationEnd::foreign(Role.text, path); }
};

// T may be incomplete where the class is declared; it is needed where the class is built.
template <FixedString Role, class T>
struct Own {
    using Arg = T*;
    static AssociationEnd end(T* object) { return AssociationEnd::element(Role.text, object); }
};

template <FixedString ClassName, class First, class Second>
class Association : public TwoEndedAssociation {
public:
    static constexpr const char* className = ClassName.text;

    Association(Logger& logger, const std::string& nameSpace, typename First::Arg first, typename Second::Arg second)
        : TwoEndedAssociation(logger, nameSpace, className, First::end(first), Second::end(second)) {}
};

template <FixedString ClassName, class... Ends>
class MultiAssociation : public MultiEndedAssociation {
    static_assert(sizeof...(Ends) >= 3, "an association of two ends is an Association");

public:
    static constexpr const char* className = ClassName.text;

    MultiAssociation(Logger& logger, const std::string& nameSpace, typename Ends::Arg... ends)
        : MultiEndedAssociation(logger, nameSpace, className, {Ends::end(ends)...}) {}
};

}  // namespace ORN
