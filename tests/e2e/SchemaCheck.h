// Checks delivered instances against class declarations: the DMTF schema tree when it is there,
// else the project's own copy of the classes it derives from, plus the project's ORN_ classes.
//
//   e2e::SchemaCheck check;
//   check.addSchemaTree(ORN_SHARED_DIR "/cim-schema/DMTF");        // authoritative where present
//   check.addDeclarations(text, "fanprovider.mof");                 // fills in what it lacks
//   for (const std::string& v : check.check(instance)) ADD_FAILURE() << v;
#pragma once

#include "cimom/ObjectManager.h"
#include "cimom/src/Schema.h"

#include <set>
#include <string>
#include <vector>

namespace e2e {

class SchemaCheck {
public:
    // Every *.mof below dir; returns the number of files read (0 when dir is absent).
    // Throws cimom::CimError naming file and line of a declaration the reader cannot parse.
    size_t addSchemaTree(const std::string& dir);
    // Declarations of the project's own files. A class the schema tree declares keeps the
    // schema's declaration: the project's copy of it is not what is checked against.
    void addDeclarations(const std::string& mofText, const std::string& origin);
    void addDeclarationFile(const std::string& file);

    bool declares(const std::string& className) const { return repo_.find(className) != nullptr; }
    bool fromSchemaTree(const std::string& className) const;
    bool isIndication(const std::string& className) const;

    // One line per violation, "Class.Property: what is wrong"; empty when the instance conforms.
    std::vector<std::string> check(const cimom::Instance& instance) const;

private:
    cimom::detail::ClassRepository repo_;
    std::set<std::string> schemaClasses_;  // lower-case names declared by the schema tree
};

}  // namespace e2e
