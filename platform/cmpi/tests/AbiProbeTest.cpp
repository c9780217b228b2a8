// platform/cmpi against the CMPI standard's own headers: the ABI probes (abi_probe.c for sizes,
// offsets and constants, abi_types.cpp for the type of every member) are built against both,
// and their outputs must agree line by line except for the differences listed here. A copy of
// platform/cmpi with dataPtr a plain pointer again shows what a real difference looks like.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef PROBE_STANDARD
// Both branches define the same three names, so the test bodies compile with or without the
// standard's headers, and the choice is acted on at run time by SKIP_WITHOUT_STANDARD.
constexpr bool kHaveStandard = true;
const char* const kProbeStandard = PROBE_STANDARD;
const char* const kTypesStandard = TYPES_STANDARD;
#else
constexpr bool kHaveStandard = false;
// Placeholders that only satisfy the compiler: the tests that use them skip first.
const char* const kProbeStandard = "";
const char* const kTypesStandard = "";
#endif

// GTEST_SKIP returns from the enclosing function, so this has to stand directly in a TEST body and
// ahead of the first probe call. In a helper it would leave only the helper.
#define SKIP_WITHOUT_STANDARD()                                                                       \
    if (!kHaveStandard)                                                                               \
    GTEST_SKIP() << "skipped: the CMPI standard's headers are not in " CMPI_STANDARD_DIR              \
                    " (CI always has them)"

// fact name -> value, from the "name=value" lines of a probe.
using Facts = std::map<std::string, std::string>;

// Runs a probe through the shell and parses its standard output. Failures are recorded without
// ending the test, so callers get whatever facts were read, possibly none, and go on to compare
// them.
Facts run(const std::string& program) {
    Facts facts;
    FILE* p = popen(program.c_str(), "r");
    if (!p) {
        ADD_FAILURE() << "cannot run " << program;
        return facts;
    }
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    // pclose waits for the child and returns its wait status, so a non-zero exit and death by a
    // signal both fail here. A program that doesn't exist also shows up here rather than at popen,
    // since the shell itself starts and then exits with 127.
    const int status = pclose(p);
    EXPECT_EQ(status, 0) << program;
    // Lines are split only after all output is collected, because a line may straddle two
    // 4096-byte reads.
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first '=', so a value may contain one but a name may not:
        // "sizeof(CMPIData)=24" becomes "sizeof(CMPIData)" and "24". Lines without '=' are
        // ignored.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // emplace doesn't overwrite, so a repeated name keeps its first value and fails the test.
        EXPECT_TRUE(facts.emplace(line.substr(0, eq), line.substr(eq + 1)).second) << "twice: " << line;
    }
    return facts;
}

Facts probe(const char* layout, const char* types) {
    Facts all = run(layout);
    // merge adds only names not yet present; for a name printed by both programs the layout
    // probe's value stays. A null types gives the layout facts alone.
    if (types) all.merge(run(types));
    return all;
}

struct Difference {
    std::string fact;
    std::optional<std::string> ours, theirs;  // nullopt: the header set does not have it
    // Orders by all three members, so a std::set can hold two entries for one fact with different
    // values. An absent value (nullopt) sorts before any present one.
    bool operator<(const Difference& o) const { return std::tie(fact, ours, theirs) < std::tie(o.fact, o.ours, o.theirs); }
    bool operator==(const Difference& o) const { return fact == o.fact && ours == o.ours && theirs == o.theirs; }
};

// The first pass finds changed values and facts only we have, the second only facts missing from
// ours, so no fact is reported twice. Values are compared as text: "160" against "184" for
// sizeof(CMPIBrokerFT) gives one entry holding both.
std::set<Difference> compare(const Facts& ours, const Facts& theirs) {
    std::set<Difference> out;
    for (const auto& [fact, value] : ours) {
        auto it = theirs.find(fact);
        if (it == theirs.end()) out.insert({fact, value, std::nullopt});
        else if (it->second != value) out.insert({fact, value, it->second});
    }
    for (const auto& [fact, value] : theirs)
        if (!ours.count(fact)) out.insert({fact, std::nullopt, value});
    return out;
}

// Output follows the set's order and is therefore stable. The exact wording matters, since a test
// below searches for one complete line of it.
std::string render(const std::set<Difference>& diffs) {
    std::string s;
    for (const Difference& d : diffs)
        s += "  " + d.fact + ": ours " + d.ours.value_or("(absent)") + ", standard " + d.theirs.value_or("(absent)") + "\n";
    return s;
}

// Where platform/cmpi and the standard's headers (compiled with CMPI_VERSION=200) differ on
// purpose, with the reason. Anything else that differs fails the test, and so does an entry
// here that no longer differs.
struct Known {
    Difference difference;
    // For the reader only; knownDifferences() copies just the difference, so this text doesn't
    // affect a result.
    const char* why;
};
// An entry matches only if the fact and both values agree exactly. If the standard's CMPIBrokerFT
// grew from 184 to 192, this list would fail twice: the new pair as unexpected and the old one as
// stale. The sizes fit the reasons given: three more pointers of 8 bytes are the 24 between 160
// and 184, and between 72 and 96.
const Known kKnownDifferences[] = {
    {{"sizeof(CMPIBrokerFT)", "160", "184"},
     "the standard's headers add the three filtered up-calls of version 2.1 (enumerateInstancesFiltered, "
     "associatorsFiltered, referencesFiltered) without a version guard; a 2.0 broker's table ends at getProperty"},
    {{"tail(CMPIBrokerFT)", "0", "24"}, "the same three members"},
    {{"sizeof(CMPIIndicationMIFT)", "72", "96"},
     "the standard's headers add the three filter-collection functions of version 2.1 without a version "
     "guard; a 2.0 indication MI ends at disableIndications, and an object manager reads them only from an MI "
     "whose ftVersion is 210 or more"},
    {{"tail(CMPIIndicationMIFT)", "0", "24"}, "the same three members"},
    {{"CMPICurrentVersion", "200", "210"},
     "the standard's headers are those of version 2.1 and name it as their highest version; platform/cmpi "
     "describes 2.0 only (CMPI_VERSION is 200 in both)"},
    {{"type(CMPIIndicationMIFT.mustPoll)",
      "_CMPIStatus (*)(_CMPIIndicationMI*, _CMPIContext const*, _CMPISelectExp const*, char const*, "
      "_CMPIObjectPath const*)",
      "_CMPIStatus (*)(_CMPIIndicationMI*, _CMPIContext const*, _CMPIResult const*, _CMPISelectExp const*, char "
      "const*, _CMPIObjectPath const*)"},
     "mustPoll is the one MI function whose declaration differs between the versions: 2.0 object managers "
     "call it with five arguments, the 2.1 headers add the result after the context; platform/cmpi declares "
     "2.0's, and the binding's glue reads the arguments in the layout of the broker's reported version"},
    {{"CMPI_RC_ENUM_MAX", "2147483647", std::nullopt},
     "platform/cmpi's CMPIrc carries an enumerator that is no return code, so that in C++ every int is a valid "
     "CMPIrc; the enumeration stays an int-sized enum (sizeof(CMPIrc) agrees)"},
};

std::set<Difference> knownDifferences() {
    std::set<Difference> out;
    for (const Known& k : kKnownDifferences) out.insert(k.difference);
    return out;
}

// Set difference, so the order of the arguments matters; the first test calls it both ways to get
// the unexpected and the stale entries.
std::set<Difference> minus(const std::set<Difference>& a, const std::set<Difference>& b) {
    std::set<Difference> out;
    for (const Difference& d : a)
        if (!b.count(d)) out.insert(d);
    return out;
}

TEST(CmpiAbi, OwnHeadersHaveTheStandardsLayoutTypesAndConstants) {
    SKIP_WITHOUT_STANDARD();
    const std::set<Difference> diffs = compare(probe(PROBE_OWN, TYPES_OWN), probe(kProbeStandard, kTypesStandard));
    const std::set<Difference> known = knownDifferences();
    const std::set<Difference> unexpected = minus(diffs, known);
    const std::set<Difference> stale = minus(known, diffs);
    EXPECT_TRUE(unexpected.empty()) << "platform/cmpi differs from the standard's headers:\n" << render(unexpected);
    EXPECT_TRUE(stale.empty()) << "listed as known differences but no longer different:\n" << render(stale);
}

TEST(CmpiAbi, PlainPointerDataPtrShowsAsAClearDifference) {
    SKIP_WITHOUT_STANDARD();
    // The known differences exist in the altered copy as well, so they are removed first and what
    // remains comes from dataPtr alone.
    const std::set<Difference> diffs =
        minus(compare(probe(PROBE_PLAIN_POINTER, TYPES_PLAIN_POINTER), probe(kProbeStandard, kTypesStandard)),
              knownDifferences());
    // The union shrinks to 8 bytes and CMPIData to 16, which moves every CMPIData-returning call
    // from a hidden result pointer to registers.
    const std::set<Difference> expected = {
        {"sizeof(CMPIValue)", "8", "16"},
        {"sizeof(CMPIValue.dataPtr)", "8", "16"},
        {"sizeof(CMPIData)", "16", "24"},
        {"sizeof(CMPIData.value)", "8", "16"},
        {"type(CMPIValue.dataPtr)", "void*", "_CMPIValuePtr"},
    };
    // Requires exactly these five entries. CMPIData falls from 24 to 16 because its value starts
    // at offset 8 and shrinks from 16 bytes to 8.
    EXPECT_EQ(diffs, expected) << "differences found:\n" << render(diffs);
    EXPECT_NE(render(diffs).find("  sizeof(CMPIData): ours 16, standard 24\n"), std::string::npos) << render(diffs);
}

// ---- the probes cover platform/cmpi --------------------------------------------------------

std::string slurp(const fs::path& p) {
    // A file that can't be opened yields an empty string and no failure; the minimum counts in the
    // coverage test are what would reveal headers that were not read.
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the text outside comments. A block comment becomes one space, so the words on either side
// don't join, and the line breaks inside it disappear.
std::string withoutComments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "/*") == 0) {
            const size_t close = text.find("*/", i + 2);
            i = close == std::string::npos ? text.size() : close + 1;
            out += ' ';
        } else if (text.compare(i, 2, "//") == 0) {
            // Stops on the newline and writes it back, because headerNames() needs the line
            // structure to recognise #define.
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

// The cast is needed because isalnum is undefined for negative values, which a plain char can
// have.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier at `pos` after any white space ("" when there is none); `pos` moves past it.
std::string identifierAt(const std::string& text, size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    const size_t start = pos;
    while (pos < text.size() && identifierChar(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// Every place `word` stands in `text` as a whole word.
std::vector<size_t> wordsAt(const std::string& text, const std::string& word) {
    std::vector<size_t> out;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        // The start and end of the text count as word boundaries. The "enum" in
        // "enumerateInstances" is rejected because an identifier character follows it.
        const bool before = at == 0 || !identifierChar(text[at - 1]);
        const bool after = at + word.size() >= text.size() || !identifierChar(text[at + word.size()]);
        if (before && after) out.push_back(at);
    }
    return out;
}

// Collected from the header text, not from the probes, so that a name the probes lack can be
// noticed. Structure names are kept without their leading underscore, as the probe prints them.
struct HeaderNames {
    std::set<std::string> constants;  // object-like macros with a value, and enumerators
    std::set<std::string> structures;
};

HeaderNames headerNames() {
    // Macros that name a type or an attribute rather than a value.
    const std::set<std::string> notConstants = {"CMPI_THREAD_RETURN", "CMPI_THREAD_TYPE", "CMPI_THREAD_CDECL",
                                                "CMPI_THREAD_KEY_TYPE", "CMPI_MUTEX_TYPE", "CMPI_COND_TYPE",
                                                "CMPI_EXPORT", "CMPI_IMPORT", "CMPI_EXTERN_C"};
    HeaderNames names;
    // Reads the files directly in this directory, not in subdirectories. The order of iteration is
    // unspecified but has no effect, as the results are sets.
    for (const auto& entry : fs::directory_iterator(CMPI_HEADER_DIR)) {
        // Comments go first; otherwise words such as "struct" or "enum" in prose would be taken
        // for code.
        const std::string text = withoutComments(slurp(entry.path()));
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Matches only at the very start of a line, so an indented #define or one written "#
            // define" is not collected.
            if (line.rfind("#define", 0) != 0) continue;
            // The length of "#define"; identifierAt skips the white space after it.
            size_t pos = 7;
            const std::string name = identifierAt(line, pos);
            // A value must follow after white space; a '(' right after the name makes a macro function.
            const bool hasValue = pos < line.size() && (line[pos] == ' ' || line[pos] == '\t') &&
                                  line.find_first_not_of(" \t", pos) != std::string::npos;
            // Include guards drop out because nothing follows the name, and function-like macros
            // such as CMIsArray(d) because '(' does.
            if (!name.empty() && hasValue && !notConstants.count(name)) names.constants.insert(name);
        }
        for (size_t at : wordsAt(text, "enum")) {
            const size_t open = text.find('{', at), close = text.find('}', at);
            // An enum that is only mentioned has no body of its own, so the next '{' may belong to
            // something else; if a '}' comes before it, the mention is skipped.
            if (open == std::string::npos || close == std::string::npos || close < open) continue;
            std::istringstream items(text.substr(open + 1, close - open - 1));
            std::string item;
            // Splits the body at commas and takes the leading identifier of each piece, so "=
            // value" is ignored, and the blank piece after a trailing comma gives an empty name
            // that is dropped.
            while (std::getline(items, item, ',')) {
                size_t pos = 0;
                const std::string name = identifierAt(item, pos);
                if (!name.empty()) names.constants.insert(name);
            }
        }
        for (const char* kind : {"struct", "union"}) {
            for (size_t at : wordsAt(text, kind)) {
                size_t pos = at + std::string(kind).size();
                const std::string tag = identifierAt(text, pos);
                while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
                // Only a definition has '{' right after its tag, so forward declarations and uses
                // are passed over. "struct _CMPIInstanceMI {" is recorded as "CMPIInstanceMI".
                if (tag.size() > 1 && tag[0] == '_' && pos < text.size() && text[pos] == '{')
                    names.structures.insert(tag.substr(1));
            }
        }
    }
    return names;
}

TEST(CmpiAbi, ProbesListEveryStructureMemberAndConstantOfPlatformCmpi) {
    // Needs only our own headers, so this test has no skip and runs everywhere.
    const Facts own = probe(PROBE_OWN, TYPES_OWN);
    const HeaderNames names = headerNames();
    // With empty sets the loops below would pass without checking anything; these lower bounds
    // make a scan that found too little fail instead.
    ASSERT_GT(names.constants.size(), 150u);
    ASSERT_GT(names.structures.size(), 40u);
    for (const std::string& c : names.constants) EXPECT_TRUE(own.count(c)) << c << " is not printed by the probe";
    for (const std::string& s : names.structures) {
        EXPECT_TRUE(own.count("sizeof(" + s + ")")) << s << " is not laid out by the probe";
        // Every member listed, in order: nothing skipped inside, nothing left at the end.
        EXPECT_EQ(own.count("gaps(" + s + ")") ? own.at("gaps(" + s + ")") : "?", "0") << s;
        // A missing fact is replaced by "?", which can't equal "0", so it fails with the
        // structure's name instead of throwing from at().
        EXPECT_EQ(own.count("tail(" + s + ")") ? own.at("tail(" + s + ")") : "?", "0") << s;
    }
}

// Pins absolute values, so it catches a layout change even where the standard's headers are
// absent. The numbers hang together: an 8-byte pointer with length at offset 8 makes CMPIValuePtr
// 16 bytes, and CMPIData is 8 bytes before value plus those 16, so 24.
TEST(CmpiAbi, ValueAndDataHaveTheSizesObjectManagersUse) {
    const Facts own = probe(PROBE_OWN, TYPES_OWN);
    const std::pair<const char*, const char*> facts[] = {
        {"sizeof(CMPIValue)", "16"},          {"alignof(CMPIValue)", "8"},
        {"sizeof(CMPIValuePtr)", "16"},       {"offsetof(CMPIValuePtr.length)", "8"},
        {"sizeof(CMPIData)", "24"},           {"offsetof(CMPIData.state)", "2"},
        {"offsetof(CMPIData.value)", "8"},    {"sizeof(CMPIStatus)", "16"},
        {"type(CMPIValue.dataPtr)", "_CMPIValuePtr"}, {"type(CMPIValue.Byte)", "signed char"},
        {"type(CMPIValue.Short)", "short"},   {"type(CMPIValue.Int)", "int"},
        {"type(CMPIValue.Long)", "long long"}, {"sizeof(CMPI_THREAD_KEY_TYPE)", "4"},
    };
    for (const auto& [fact, value] : facts) {
        // A fatal assertion, because at() on the next line would throw if the fact were missing.
        ASSERT_TRUE(own.count(fact)) << fact;
        EXPECT_EQ(own.at(fact), value) << fact;
    }
}

}  // namespace
