/*
 * Turns MOF class declarations and .reg provider registrations into records, and keeps the
 * declared classes in a repository that answers inheritance questions. parseMof drives a parser
 * that holds one current token and pulls the next from a lexer, while parseRegistrations works
 * line by line. Both report bad input by throwing a CimError whose text starts with origin and
 * line number, so a caller gets a complete list or nothing. ClassRepository::add merges parsed
 * classes; the lookups then follow superclass names at query time, so a subclass may be added
 * before its superclass.
 */
#include "Schema.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace cimom::detail {

namespace {

// ---- MOF -------------------------------------------------------------------------------------

struct Token {
    // End is the default kind, so next() signals the end of input by returning its token with no
    // kind set.
    enum Kind { End, Ident, String, Number, Punct } kind = End;
    // String literals are stored without their quotes and escapes, but a character literal keeps
    // its quotes although it also has kind String.
    std::string text;
    int line = 0;
};

// Holds references to the text and the origin, not copies, so both must outlive the lexer. pos_
// and line_ advance together: code that moves pos_ over a newline has to count it, or later error
// messages point at the wrong line.
class MofLexer {
public:
    MofLexer(const std::string& t, const std::string& origin) : t_(t), origin_(origin) {}

    // Picks the token kind from the first character alone. Calls after the end of input keep
    // returning End, which lets the parser loops test for it at any point.
    Token next() {
        skipSpace();
        Token tok;
        // Taken before the token is read, so a string that spans lines is reported at the line
        // where it starts.
        tok.line = line_;
        if (pos_ >= t_.size()) return tok;
        char c = t_[pos_];
        // The cast matters because the cctype functions have undefined behaviour for negative
        // values, which a plain char can hold for bytes above 127.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t s = pos_;
            while (pos_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[pos_])) || t_[pos_] == '_')) ++pos_;
            tok.kind = Token::Ident;
            tok.text = t_.substr(s, pos_ - s);
            return tok;
        }
        if (c == '"') {
            tok.kind = Token::String;
            // Adjacent string literals form one string.
            while (pos_ < t_.size() && t_[pos_] == '"') {
                ++pos_;
                for (;;) {
                    if (pos_ >= t_.size()) fail(tok.line, "unterminated string");
                    char d = t_[pos_++];
                    if (d == '\n') ++line_;
                    if (d == '"') break;
                    // The character after a backslash is added as it stands and skips the quote
                    // test above, so \" puts a quote into the text instead of ending the string.
                    if (d == '\\' && pos_ < t_.size()) d = t_[pos_++];
                    tok.text += d;
                }
                skipSpace();
            }
            return tok;
        }
        if (c == '\'') {
            // The scan steps two characters over a backslash, so '\'' is read as one literal. That
            // step can carry pos_ past the end of the text, which is why the check below uses >=
            // and has to come before the substr.
            size_t s = pos_++;
            while (pos_ < t_.size() && t_[pos_] != '\'') pos_ += (t_[pos_] == '\\') ? 2 : 1;
            if (pos_ >= t_.size()) fail(tok.line, "unterminated character literal");
            ++pos_;
            tok.kind = Token::String;
            tok.text = t_.substr(s, pos_ - s);
            return tok;
        }
        // A sign or a dot starts a number only if a digit follows directly: -5 and .5 are single
        // Number tokens, while a lone - becomes Punct.
        if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+' || c == '.') && pos_ + 1 < t_.size() &&
                                                             std::isdigit(static_cast<unsigned char>(t_[pos_ + 1])))) {
            size_t s = pos_++;
            // Letters are accepted so that forms such as 0x1F stay in one token. A sign is
            // accepted only right after e or E: 1e-5 is one token, but 1-5 splits into 1 and -5.
            // The first character is already consumed, so looking at pos_ - 1 is valid.
            while (pos_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[pos_])) || t_[pos_] == '.' ||
                                        ((t_[pos_] == '-' || t_[pos_] == '+') && (t_[pos_ - 1] == 'e' || t_[pos_ - 1] == 'E'))))
                ++pos_;
            tok.kind = Token::Number;
            tok.text = t_.substr(s, pos_ - s);
            return tok;
        }
        ++pos_;
        tok.kind = Token::Punct;
        tok.text = std::string(1, c);
        return tok;
    }

    // Public so that the parser reports its own errors with the same origin and line prefix.
    [[noreturn]] void fail(int line, const std::string& why) const {
        throw CimError(rc::failed, origin_ + ":" + std::to_string(line) + ": " + why);
    }

private:
    // Loops because blanks, comments and # lines can follow one another in any order. It returns
    // only when none of them matches at pos_, which includes the end of the text, where compare()
    // sees an empty range.
    void skipSpace() {
        for (;;) {
            while (pos_ < t_.size() && std::isspace(static_cast<unsigned char>(t_[pos_]))) {
                if (t_[pos_] == '\n') ++line_;
                ++pos_;
            }
            if (t_.compare(pos_, 2, "//") == 0) {
                while (pos_ < t_.size() && t_[pos_] != '\n') ++pos_;
            } else if (t_.compare(pos_, 2, "/*") == 0) {
                size_t end = t_.find("*/", pos_ + 2);
                if (end == std::string::npos) fail(line_, "unterminated comment");
                // The jump to the end of the comment bypasses the per-character newline count, so
                // the newlines inside are added here.
                line_ += int(std::count(t_.begin() + long(pos_), t_.begin() + long(end), '\n'));
                pos_ = end + 2;
            } else if (pos_ < t_.size() && t_[pos_] == '#') {
                while (pos_ < t_.size() && t_[pos_] != '\n') ++pos_;  // #pragma
            } else {
                return;
            }
        }
    }

    const std::string& t_;
    const std::string& origin_;
    size_t pos_ = 0;
    int line_ = 1;
};

struct Qualifiers {
    std::map<std::string, std::string> values;  // lower-case name -> value text ("" without one)
    // Expects the name in lower case, since that is how the keys are stored. A bare [key] has an
    // empty value and counts as set; key(false) is stored as "false" and counts as not set.
    bool has(const char* name) const {
        auto it = values.find(name);
        return it != values.end() && lowerName(it->second) != "false";
    }
};

// Recursive-descent parser in which cur_ is the token not yet consumed. Each parsing method starts
// with cur_ on its first token and leaves it on the first token after its construct.
class MofParser {
public:
    // Loads the first token at once; without this cur_ would still have its default kind End and
    // run() would return an empty list.
    MofParser(const std::string& text, const std::string& origin) : lex_(text, origin) { advance(); }

    // Reads declarations until the end of input. A qualifier list comes before the keyword it
    // belongs to, so it is parsed first and handed to classBody(), which takes the association and
    // indication flags from it.
    std::vector<ClassDecl> run(const std::string& origin) {
        std::vector<ClassDecl> out;
        while (cur_.kind != Token::End) {
            Qualifiers q;
            if (isPunct("[")) q = qualifiers();
            if (isIdent("class") || isIdent("association") || isIdent("indication")) {
                ClassDecl c;
                if (isIdent("association")) c.association = true;
                if (isIdent("indication")) c.indication = true;
                advance();
                c.origin = origin;
                classBody(c, q);
                out.push_back(std::move(c));
            } else if (isIdent("qualifier") || isIdent("instance")) {
                // Qualifier and instance statements add nothing to the result; a qualifier list
                // read in front of one is dropped with it.
                skipStatement();
            } else {
                fail("expected a class declaration, found \"" + cur_.text + "\"");
            }
        }
        return out;
    }

private:
    void advance() { cur_ = lex_.next(); }
    bool isPunct(const char* p) const { return cur_.kind == Token::Punct && cur_.text == p; }
    bool isIdent(const char* w) const { return cur_.kind == Token::Ident && sameName(cur_.text, w); }
    [[noreturn]] void fail(const std::string& why) const { lex_.fail(cur_.line, why); }
    void expect(const char* p) {
        if (!isPunct(p)) fail(std::string("expected '") + p + "', found \"" + cur_.text + "\"");
        advance();
    }
    std::string ident(const char* what) {
        if (cur_.kind != Token::Ident) fail(std::string("expected ") + what + ", found \"" + cur_.text + "\"");
        std::string s = cur_.text;
        advance();
        return s;
    }

    // Skips to the ';' that ends a statement, over balanced brackets.
    void skipStatement() {
        // The depth keeps inner semicolons from ending the statement: in instance of X { a = 1; };
        // the first ; is met at depth 1 and passed over, the second at depth 0. Brackets inside
        // string literals do not count, because they arrive as String tokens.
        int depth = 0;
        while (cur_.kind != Token::End) {
            if (cur_.kind == Token::Punct) {
                if (cur_.text == "{" || cur_.text == "(" || cur_.text == "[") ++depth;
                if (cur_.text == "}" || cur_.text == ")" || cur_.text == "]") --depth;
                if (cur_.text == ";" && depth <= 0) {
                    advance();
                    return;
                }
            }
            advance();
        }
        fail("statement without ';'");
    }

    // Text of a value up to the next ',' or closing bracket at this level.
    std::string valueText() {
        // Token texts are joined without spaces or quotes: for ({"a", "b"}), with the opening
        // parenthesis already consumed, the result is {a,b}, since the comma lies at depth 1. The
        // delimiter that stops the loop stays in cur_ for the caller to check, and end of input
        // returns what was read so far.
        std::string out;
        int depth = 0;
        while (cur_.kind != Token::End) {
            if (cur_.kind == Token::Punct) {
                if ((cur_.text == "," || cur_.text == ")" || cur_.text == "]" || cur_.text == "}" || cur_.text == ";") &&
                    depth == 0)
                    break;
                if (cur_.text == "{" || cur_.text == "(") ++depth;
                if (cur_.text == "}" || cur_.text == ")") --depth;
            }
            out += cur_.text;
            advance();
        }
        return out;
    }

    // Reads a bracketed list in which each entry is a name, an optional value in parentheses or
    // braces, and optional flavors after a colon. Names are lowered here because Qualifiers::has()
    // looks them up in lower case.
    Qualifiers qualifiers() {
        Qualifiers q;
        expect("[");
        while (!isPunct("]")) {
            std::string name = lowerName(ident("a qualifier name"));
            std::string value;
            if (isPunct("(")) {
                advance();
                value = valueText();
                expect(")");
            } else if (isPunct("{")) {
                advance();
                while (!isPunct("}")) {
                    value += valueText();
                    if (isPunct(",")) advance();
                    else if (!isPunct("}")) fail("bad qualifier value");
                }
                advance();
            }
            if (isPunct(":")) {  // flavors
                advance();
                while (cur_.kind == Token::Ident) advance();
            }
            // Assignment rather than insert, so when a qualifier is repeated in one list the last
            // value wins.
            q.values[name] = value;
            if (isPunct(",")) advance();
            else if (!isPunct("]")) fail("expected ',' or ']' in qualifier list");
        }
        advance();
        return q;
    }

    // A feature or parameter type: a CIM type name, or "Class REF".
    TypeCode typeOf(const std::string& name, std::string& refClass) {
        // The caller has already consumed the name, so cur_ shows whether REF follows. If it does,
        // the name is a class and goes into refClass without a check that such a class exists;
        // otherwise refClass is left untouched.
        if (isIdent("ref")) {
            advance();
            refClass = name;
            return type::ref;
        }
        if (sameName(name, "object")) return type::string;
        TypeCode t = typeFromName(name);
        // A zero code means the name is not a known type. ref and instance are refused as plain
        // names, since a reference has to be written with its class in front.
        if (t == 0 || t == type::ref || t == type::instance) fail("unknown type \"" + name + "\"");
        return t;
    }

    // Consumes [] or [n] if present; the size is read but not kept. It returns false without
    // consuming anything when there is no bracket, so it can be called after any name.
    bool arraySuffix() {
        if (!isPunct("[")) return false;
        advance();
        if (cur_.kind == Token::Number) advance();
        expect("]");
        return true;
    }

    // Entered with cur_ on the class name, just behind the keyword. The flags are only ever raised
    // here, so one set by run() from the keyword survives a missing qualifier.
    void classBody(ClassDecl& c, const Qualifiers& q) {
        c.name = ident("a class name");
        if (q.has("association")) c.association = true;
        if (q.has("indication")) c.indication = true;
        if (isPunct(":")) {
            advance();
            c.superclass = ident("a superclass name");
        }
        expect("{");
        while (!isPunct("}")) {
            // Tested before a member is read so that the error names the open class instead of
            // complaining about a missing type.
            if (cur_.kind == Token::End) fail("class " + c.name + " is not closed");
            Qualifiers fq;
            if (isPunct("[")) fq = qualifiers();
            std::string typeName = ident("a type");
            std::string refClass;
            TypeCode t = typeOf(typeName, refClass);
            std::string name = ident("a property or method name");
            // Properties and methods both start with a type and a name; only the parenthesis tells
            // them apart. Of the member's own qualifiers just key is used, and only for
            // properties.
            if (isPunct("(")) {
                advance();
                MethodDecl m;
                m.name = name;
                m.returnType = t;
                while (!isPunct(")")) {
                    Qualifiers pq;
                    if (isPunct("[")) pq = qualifiers();
                    ParameterDecl p;
                    std::string ptype = ident("a parameter type");
                    p.type = typeOf(ptype, p.refClass);
                    p.name = ident("a parameter name");
                    // The array brackets follow the name, so the type code is already set and only
                    // gains the array flag here.
                    if (arraySuffix()) p.type = TypeCode(p.type | type::array);
                    if (isPunct("=")) {
                        advance();
                        // A default value is read only to move past it; the text is dropped.
                        valueText();
                    }
                    p.out = pq.has("out");
                    // An explicit in qualifier decides by its value; without one a parameter is
                    // input unless it is marked out. So no qualifiers gives in only, [out] gives
                    // out only, [in, out] gives both, and [in(false), out] gives out only.
                    p.in = pq.values.count("in") ? pq.has("in") : !p.out || pq.has("in");
                    m.parameters.push_back(std::move(p));
                    if (isPunct(",")) advance();
                    else if (!isPunct(")")) fail("expected ',' or ')' in the parameters of " + name);
                }
                advance();
                expect(";");
                c.methods.push_back(std::move(m));
                continue;
            }
            PropertyDecl p;
            p.name = name;
            p.type = t;
            p.refClass = refClass;
            p.key = fq.has("key");
            if (arraySuffix()) p.type = TypeCode(p.type | type::array);
            if (isPunct("=")) {
                advance();
                valueText();
            }
            expect(";");
            c.properties.push_back(std::move(p));
        }
        advance();
        expect(";");
    }

    MofLexer lex_;
    Token cur_;
};

// ---- .reg ------------------------------------------------------------------------------------

std::string trim(const std::string& s) {
    // Carriage returns are stripped too, so a file with CRLF line ends parses the same, as getline
    // removes only the newline.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits at blanks, tabs and commas and drops empty pieces: "a, b,,c" gives a, b and c, and a
// value of nothing but commas gives an empty list.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

}  // namespace

std::vector<ClassDecl> parseMof(const std::string& text, const std::string& origin) {
    // The parser is a temporary that lives until the end of this expression, which is long enough
    // for the references it holds to text and origin.
    return MofParser(text, origin).run(origin);
}

// Reads sections that start with [ClassName] and hold key: value lines. A section can only be
// checked for missing keys once it has ended, so that happens at the next header or at the end of
// the text.
std::vector<Registration> parseRegistrations(const std::string& text, const std::string& origin) {
    std::vector<Registration> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Points into out, so it must be set again after each push_back, which may move the elements.
    Registration* cur = nullptr;
    int curLine = 0;
    std::set<std::string> seen;
    // Builds the error without throwing it; the callers write throw themselves.
    auto fail = [&](int at, const std::string& why) -> CimError {
        return CimError(rc::failed, origin + ":" + std::to_string(at) + ": " + why);
    };
    // Checks the section that has just ended and does nothing before the first header. Errors
    // carry curLine, the header's line, because a missing key has no line of its own. The list
    // checks also catch values such as "type: ,", which are not empty but contain no words.
    auto finish = [&]() {
        if (!cur) return;
        if (cur->providerName.empty()) throw fail(curLine, "[" + cur->className + "] has no provider:");
        if (cur->location.empty()) throw fail(curLine, "[" + cur->className + "] has no location:");
        if (cur->types.empty()) throw fail(curLine, "[" + cur->className + "] has no type:");
        if (cur->nameSpaces.empty()) throw fail(curLine, "[" + cur->className + "] has no namespace:");
    };
    while (std::getline(in, raw)) {
        ++line;
        std::string l = trim(raw);
        if (l.empty() || l[0] == '#' || l[0] == ';') continue;
        if (l[0] == '[') {
            // Has to run before cur and curLine move on to the new section.
            finish();
            if (l.back() != ']') throw fail(line, "expected [ClassName]");
            // At this point l has at least two characters, because a lone [ has already failed the
            // test for a closing bracket; size() - 2 therefore cannot wrap around.
            std::string cls = trim(l.substr(1, l.size() - 2));
            if (cls.empty() || !(std::isalpha(static_cast<unsigned char>(cls[0])) || cls[0] == '_'))
                throw fail(line, "bad class name \"" + cls + "\"");
            for (char c : cls)
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) throw fail(line, "bad class name \"" + cls + "\"");
            // Compares lowered names, so [Foo] and [foo] count as the same class. The set lives
            // for one call and covers one text.
            if (!seen.insert(lowerName(cls)).second) throw fail(line, "class " + cls + " registered twice");
            out.push_back(Registration{});
            cur = &out.back();
            cur->className = cls;
            cur->origin = origin + ":" + std::to_string(line);
            curLine = line;
            continue;
        }
        // Only the first colon splits the line; later ones remain part of the value.
        size_t colon = l.find(':');
        if (colon == std::string::npos) throw fail(line, "expected \"key: value\"");
        if (!cur) throw fail(line, "key before the first [ClassName]");
        std::string key = lowerName(trim(l.substr(0, colon)));
        std::string value = trim(l.substr(colon + 1));
        if (value.empty()) throw fail(line, key + ": has no value");
        if (key == "provider") {
            cur->providerName = value;
        } else if (key == "location") {
            if (value.find('/') != std::string::npos || value.find("..") != std::string::npos)
                throw fail(line, "location must be a library name, not a path");
            cur->location = value;
        } else if (key == "type") {
            for (const std::string& w : words(value)) {
                std::string t = lowerName(w);
                ProviderType pt;
                if (t == "instance") pt = ProviderType::Instance;
                else if (t == "association") pt = ProviderType::Association;
                else if (t == "method") pt = ProviderType::Method;
                else if (t == "indication") pt = ProviderType::Indication;
                else throw fail(line, "unknown provider type \"" + w + "\"");
                // Repeated type lines add up, and a type already listed is skipped. A repeated
                // provider or location line replaces the earlier value instead.
                if (!cur->has(pt)) cur->types.push_back(pt);
            }
        } else if (key == "namespace") {
            for (const std::string& w : words(value)) cur->nameSpaces.push_back(w);
        } else {
            throw fail(line, "unknown key \"" + key + "\" (provider, location, type, namespace)");
        }
    }
    // The last section has no header after it to trigger the check.
    finish();
    return out;
}

// ---- ClassRepository -------------------------------------------------------------------------

std::vector<std::string> ClassRepository::add(const std::vector<ClassDecl>& decls) {
    std::vector<std::string> warnings;
    for (const ClassDecl& d : decls) {
        // emplace leaves an existing entry alone and returns an iterator to it, so one call serves
        // both as lookup and as insertion.
        auto [it, inserted] = classes_.emplace(lowerName(d.name), d);
        if (inserted) continue;
        ClassDecl& have = it->second;
        if (!sameName(have.superclass, d.superclass))
            warnings.push_back(d.origin + ": class " + d.name + " declared again with superclass \"" + d.superclass +
                               "\"; keeping \"" + have.superclass + "\" from " + have.origin);
        have.association = have.association || d.association;
        have.indication = have.indication || d.indication;
        for (const PropertyDecl& p : d.properties) {
            bool known = std::any_of(have.properties.begin(), have.properties.end(),
                                     [&](const PropertyDecl& h) { return sameName(h.name, p.name); });
            if (!known) have.properties.push_back(p);
        }
        for (const MethodDecl& m : d.methods) {
            bool known = std::any_of(have.methods.begin(), have.methods.end(),
                                     [&](const MethodDecl& h) { return sameName(h.name, m.name); });
            if (!known) have.methods.push_back(m);
        }
    }
    return warnings;
}

// Folds case while comparing, without building lowered copies: "Foo" and "fOO" are equivalent, as
// neither is less than the other. The unsigned cast gives bytes above 127 the same order whether
// or not char is signed.
bool ClassRepository::NameLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lowerChar(x)) < static_cast<unsigned char>(lowerChar(y));
    });
}

// Returns a pointer into classes_, or null for an undeclared name. The superclass walks below rely
// on that null to stop at a superclass that was never added.
const ClassDecl* ClassRepository::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// A class counts as its own subclass, even if it is not declared. For C : B : A, isA("C", "A")
// compares B, moves to B and then matches A; the name is compared before the lookup, so A itself
// need not be declared.
bool ClassRepository::isA(const std::string& cls, const std::string& super) const {
    if (sameName(cls, super)) return true;
    const ClassDecl* c = find(cls);
    // The limit of 64 steps ends the walk when superclasses form a loop, such as A : B with B : A,
    // which add() accepts.
    for (int depth = 0; c && depth < 64; ++depth) {
        if (c->superclass.empty()) return false;
        if (sameName(c->superclass, super)) return true;
        c = find(c->superclass);
    }
    return false;
}

// Includes cls itself when it is declared, and indirect subclasses as well, since isA() follows
// the whole chain.
std::vector<std::string> ClassRepository::subclassesOf(const std::string& cls) const {
    std::vector<std::string> out;
    for (const auto& [key, decl] : classes_)
        if (isA(decl.name, cls)) out.push_back(decl.name);
    return out;
}

// Collects the chain from the class upwards, then goes through it from the root down, so inherited
// properties come first and a subclass can override them. The result is empty for an undeclared
// class.
std::vector<PropertyDecl> ClassRepository::allProperties(const std::string& cls) const {
    std::vector<const ClassDecl*> chain;
    for (const ClassDecl* c = find(cls); c && chain.size() < 64; c = c->superclass.empty() ? nullptr : find(c->superclass))
        chain.push_back(c);
    std::vector<PropertyDecl> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const PropertyDecl& p : (*it)->properties) {
            auto have = std::find_if(out.begin(), out.end(), [&](const PropertyDecl& o) { return sameName(o.name, p.name); });
            if (have == out.end()) {
                out.push_back(p);
            } else {
                // Read before the assignment below overwrites the inherited entry. The override
                // takes over the position of the old property, so the order of the list does not
                // change.
                bool key = have->key || p.key;  // an override keeps the key it had
                *have = p;
                have->key = key;
            }
        }
    }
    return out;
}

// Searches from the class upwards, so the nearest declaration wins. It is returned as written,
// without the key flag merging that allProperties() does. The pointer refers to an element of a
// stored vector, and a later add() that appends properties to that class can invalidate it.
const PropertyDecl* ClassRepository::findProperty(const std::string& cls, const std::string& prop) const {
    const ClassDecl* c = find(cls);
    for (int depth = 0; c && depth < 64; ++depth) {
        for (const PropertyDecl& p : c->properties)
            if (sameName(p.name, prop)) return &p;
        c = c->superclass.empty() ? nullptr : find(c->superclass);
    }
    return nullptr;
}

// Same nearest-first search as findProperty(), but the result is a copy and stays valid when add()
// extends the class later.
std::optional<MethodDecl> ClassRepository::findMethod(const std::string& cls, const std::string& method) const {
    const ClassDecl* c = find(cls);
    for (int depth = 0; c && depth < 64; ++depth) {
        for (const MethodDecl& m : c->methods)
            if (sameName(m.name, method)) return m;
        c = c->superclass.empty() ? nullptr : find(c->superclass);
    }
    return std::nullopt;
}

// Copies the declarations as merged by add(); inherited members are not folded in, so a caller
// that needs them asks allProperties() or findMethod().
std::vector<ClassDecl> ClassRepository::all() const {
    std::vector<ClassDecl> out;
    for (const auto& [key, decl] : classes_) out.push_back(decl);
    return out;
}

}  // namespace cimom::detail
