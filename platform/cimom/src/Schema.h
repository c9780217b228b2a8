// Class declarations (MOF) and provider registrations (.reg): parsing and the class hierarchy.
#pragma once

#include "cimom/ObjectManager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cimom::detail {

// Both throw CimError(failed, "origin:line: what is wrong").
std::vector<ClassDecl> parseMof(const std::string& text, const std::string& origin);
std::vector<Registration> parseRegistrations(const std::string& text, const std::string& origin);

// Not thread-safe by itself: the object manager guards it.
class ClassRepository {
public:
    // Adds declarations; a class declared again keeps its first superclass and gains the
    // properties and methods it did not have. A conflicting superclass is reported in the result.
    std::vector<std::string> add(const std::vector<ClassDecl>& decls);
    const ClassDecl* find(const std::string& name) const;
    bool isA(const std::string& cls, const std::string& super) const;
    // Every declared class that is cls or derives from it.
    std::vector<std::string> subclassesOf(const std::string& cls) const;
    std::vector<PropertyDecl> allProperties(const std::string& cls) const;
    const PropertyDecl* findProperty(const std::string& cls, const std::string& prop) const;
    std::optional<MethodDecl> findMethod(const std::string& cls, const std::string& method) const;
    std::vector<ClassDecl> all() const;

private:
    // Names in any case: a lookup (each request asks for a class and its superclasses, once for
    // every registration) makes no lower-case copy.
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::map<std::string, ClassDecl, NameLess> classes_;  // by lower-case name
};

}  // namespace cimom::detail
