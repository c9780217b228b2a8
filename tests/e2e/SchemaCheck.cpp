/*
 * Compares an instance with class declarations gathered in one repository and returns a line of
 * text for each mismatch it finds. Declarations go in first: addSchemaTree parses the .mof files
 * below a directory and notes their class names in schemaClasses_, and addDeclarations drops from
 * the text it is given the classes noted there. That filter knows just the trees already added, so
 * the schema tree has to go in before the project's files. check then reads the repository without
 * changing it.
 */
#include "SchemaCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// A file that cannot be opened throws, since an empty text would parse as a file without classes
// and hide the failure.
std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw cimom::CimError(cimom::rc::failed, file + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The result points into decls, so it holds only while that vector lives unchanged; null when no
// name matches, compared without regard to case.
const cimom::PropertyDecl* findDecl(const std::vector<cimom::PropertyDecl>& decls, const std::string& name) {
    auto it = std::find_if(decls.begin(), decls.end(),
                           [&](const cimom::PropertyDecl& d) { return cimom::sameName(d.name, name); });
    return it == decls.end() ? nullptr : &*it;
}

std::string typeText(const cimom::PropertyDecl& decl) {
    if (decl.type == cimom::type::ref) return decl.refClass + " REF";
    return cimom::typeName(decl.type);
}

}  // namespace

size_t SchemaCheck::addSchemaTree(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code an absent directory gives false instead of an exception, and the caller
    // goes on with no schema classes.
    if (!fs::is_directory(dir, ec)) return 0;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".mof") files.push_back(entry.path().string());
    // Directory iteration has no set order; sorting parses the files in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::vector<cimom::ClassDecl> decls = cimom::detail::parseMof(readFile(file), file);
        // The set compares exact text, so names go in lower case, as fromSchemaTree looks them up.
        for (const cimom::ClassDecl& d : decls) schemaClasses_.insert(cimom::lowerName(d.name));
        repo_.add(decls);
    }
    return files.size();
}

void SchemaCheck::addDeclarations(const std::string& mofText, const std::string& origin) {
    std::vector<cimom::ClassDecl> decls = cimom::detail::parseMof(mofText, origin);
    // With a tree that declares CIM_Base, a project copy of CIM_Base is dropped here while
    // ORN_Thing, which derives from it, stays.
    decls.erase(std::remove_if(decls.begin(), decls.end(),
                               [&](const cimom::ClassDecl& d) { return fromSchemaTree(d.name); }),
                decls.end());
    repo_.add(decls);
}

void SchemaCheck::addDeclarationFile(const std::string& file) { addDeclarations(readFile(file), file); }

bool SchemaCheck::fromSchemaTree(const std::string& className) const {
    return schemaClasses_.count(cimom::lowerName(className)) != 0;
}

bool SchemaCheck::isIndication(const std::string& className) const {
    // Climbs the superclass chain until a class has no superclass or the repository lacks it; an
    // undeclared class therefore gives false.
    for (const cimom::ClassDecl* c = repo_.find(className); c; c = c->superclass.empty() ? nullptr : repo_.find(c->superclass)) {
        if (c->indication) return true;
        if (cimom::sameName(c->name, "CIM_Indication")) return true;
    }
    return false;
}

std::vector<std::string> SchemaCheck::check(const cimom::Instance& instance) const {
    std::vector<std::string> out;
    const std::string& cls = instance.className();
    const std::string where = instance.path().str();
    // Stops at this one line, as without a declaration each property would be reported too.
    if (!declares(cls)) {
        out.push_back(cls + ": class is not declared (instance " + where + ")");
        return out;
    }
    const std::vector<cimom::PropertyDecl> decls = repo_.allProperties(cls);

    // A value conforms when its CIM type is the declared one. Embedded instances are declared as
    // strings (the EmbeddedInstance qualifier is not kept), so an instance value passes there.
    auto typeProblem = [&](const cimom::PropertyDecl& decl, const cimom::Value& v) -> std::string {
        if (v.type() == cimom::type::null) return "";  // an untyped null carries nothing to compare
        cimom::TypeCode want = decl.type;
        cimom::TypeCode got = v.type();
        // With the array bit masked off the bare types must be string and instance; the last
        // condition wants both scalar or both arrays, so an array of instances does not pass for a
        // plain string.
        bool embedded = (want & ~cimom::type::array) == cimom::type::string &&
                        (got & ~cimom::type::array) == cimom::type::instance &&
                        (want & cimom::type::array) == (got & cimom::type::array);
        if (got != want && !embedded)
            return "delivered as " + cimom::typeName(got) + ", declared " + typeText(decl);
        // The null test comes before asRef, as a typed null reference names no target.
        if (got == cimom::type::ref && !v.isNull() && !decl.refClass.empty()) {
            const std::string& target = v.asRef().className();
            // A target class without a declaration passes, since its ancestry cannot be compared.
            if (declares(target) && !repo_.isA(target, decl.refClass))
                return "refers to " + target + ", declared " + typeText(decl);
        }
        return "";
    };

    for (const cimom::Property& p : instance.properties()) {
        const cimom::PropertyDecl* decl = findDecl(decls, p.name);
        if (!decl) {
            out.push_back(cls + "." + p.name + ": not declared by " + cls + " or a superclass");
            continue;
        }
        std::string problem = typeProblem(*decl, p.value);
        if (!problem.empty()) out.push_back(cls + "." + p.name + ": " + problem);
    }

    // Keys are looked for in the path itself: having the key set as a property of the instance
    // does not make up for its absence there.
    for (const cimom::PropertyDecl& decl : decls) {
        if (!decl.key) continue;
        const cimom::Value* v = instance.path().key(decl.name);
        if (!v) {
            out.push_back(cls + "." + decl.name + ": key property missing from the path " + where);
            continue;
        }
        std::string problem = typeProblem(decl, *v);
        if (!problem.empty()) out.push_back(cls + "." + decl.name + ": path key " + problem);
    }
    // The other direction: a path key that is undeclared, or declared without being a key.
    for (const cimom::Property& k : instance.path().keys()) {
        const cimom::PropertyDecl* decl = findDecl(decls, k.name);
        if (!decl || !decl->key)
            out.push_back(cls + "." + k.name + ": in the path but not a key property of " + cls);
    }
    return out;
}

}  // namespace e2e
