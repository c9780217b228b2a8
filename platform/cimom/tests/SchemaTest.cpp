// Class declarations (MOF), provider registrations (.reg) and the class hierarchy.
#include "cimom/src/Schema.h"

#include <gtest/gtest.h>

using namespace cimom;
using namespace cimom::detail;

namespace {

const char* kMof = R"MOF(
#pragma locale ("en_US")
// a comment
Qualifier Key : boolean = false, Scope(property, reference), Flavor(DisableOverride);
[Abstract, Description ("The base " "class; with [brackets] and \"quotes\".")]
class CIM_ManagedElement {
  [Description("x")] string ElementName;
  string Caption = "default";
};
/* a block
   comment */
class CIM_LogicalDevice : CIM_ManagedElement {
  [Key, MaxLen (256)] string DeviceID;
  [Key] string SystemName;
  uint16 OperationalStatus[];
  uint8 Data[16];
  uint32 RequestStateChange([IN] uint16 RequestedState, [OUT, IN(false)] CIM_ConcreteJob REF Job,
                            [IN] datetime TimeoutPeriod);
};
[Association]
class CIM_Dependency {
  [Key] CIM_ManagedElement REF Antecedent;
  [Key] CIM_ManagedElement REF Dependent;
};
class ORN_Fan : CIM_LogicalDevice {
  string DeviceID;
};
instance of CIM_ManagedElement { ElementName = "ignored"; };
)MOF";

TEST(Mof, DeclarationsHierarchyAndInheritedKeys) {
    ClassRepository repo;
    // No warnings are expected even though CIM_ConcreteJob is referenced as a parameter type and
    // never declared.
    EXPECT_TRUE(repo.add(parseMof(kMof, "test.mof")).empty());
    const ClassDecl* dev = repo.find("cim_logicaldevice");
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->superclass, "CIM_ManagedElement");
    ASSERT_EQ(dev->properties.size(), 4u);
    EXPECT_TRUE(dev->properties[0].key);
    // An array type is the element code combined with the array flag. The fixed bound in Data[16]
    // gives the same kind of code as the open brackets here; the size does not show in the type.
    EXPECT_EQ(dev->properties[2].type, type::uint16 | type::array);
    EXPECT_EQ(dev->properties[3].type, type::uint8 | type::array);
    ASSERT_EQ(dev->methods.size(), 1u);
    const MethodDecl& m = dev->methods[0];
    ASSERT_EQ(m.parameters.size(), 3u);
    EXPECT_EQ(m.parameters[1].type, type::ref);
    EXPECT_EQ(m.parameters[1].refClass, "CIM_ConcreteJob");
    // The parameter is written [OUT, IN(false)], so a qualifier's explicit value counts, not just
    // its presence, and upper-case qualifier names are recognised.
    EXPECT_TRUE(m.parameters[1].out);
    EXPECT_FALSE(m.parameters[1].in);
    EXPECT_EQ(m.parameters[2].type, type::dateTime);
    EXPECT_TRUE(repo.find("CIM_Dependency")->association);

    EXPECT_TRUE(repo.isA("ORN_Fan", "cim_managedelement"));
    EXPECT_TRUE(repo.isA("ORN_Fan", "ORN_Fan"));
    EXPECT_FALSE(repo.isA("CIM_ManagedElement", "ORN_Fan"));
    // A name that was never declared has no ancestors, but it still matches itself without regard
    // to case.
    EXPECT_FALSE(repo.isA("ORN_Undeclared", "CIM_ManagedElement"));
    EXPECT_TRUE(repo.isA("ORN_Undeclared", "orn_undeclared"));

    // An override in a subclass keeps the key qualifier of the property it overrides.
    std::vector<PropertyDecl> all = repo.allProperties("ORN_Fan");
    // Two properties come from CIM_ManagedElement and four from CIM_LogicalDevice. DeviceID in
    // ORN_Fan replaces the inherited one at index 2 instead of adding a seventh, so base-class
    // properties come first and keep their positions.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0].name, "ElementName");
    EXPECT_EQ(all[2].name, "DeviceID");
    EXPECT_TRUE(all[2].key);
    EXPECT_TRUE(repo.findMethod("ORN_Fan", "requeststatechange").has_value());
    std::vector<std::string> subs = repo.subclassesOf("CIM_LogicalDevice");
    // Only ORN_Fan derives from CIM_LogicalDevice in the fixture, so a count of two means the
    // class itself is in the result.
    EXPECT_EQ(subs.size(), 2u);
}

TEST(Mof, DeclaringAClassAgainMergesAndReportsAConflictingSuperclass) {
    ClassRepository repo;
    repo.add(parseMof("class A { string X; }; class B : A { };", "one.mof"));
    // B already derives from A, so the second declaration's superclass C conflicts. The first
    // superclass stays, the warning names the later file, and the new property Y is still merged,
    // giving X and Y for B.
    auto warnings = repo.add(parseMof("class B : C { uint16 Y; };", "two.mof"));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("two.mof"), std::string::npos);
    EXPECT_EQ(repo.find("B")->superclass, "A");
    EXPECT_EQ(repo.allProperties("B").size(), 2u);
    // A cycle in bad declarations ends instead of looping.
    repo.add(parseMof("class P : Q { }; class Q : P { };", "cycle.mof"));
    // Z lies outside the cycle, so no match can end the walk from P to Q and back; it has to stop
    // by itself.
    EXPECT_FALSE(repo.isA("P", "Z"));
}

TEST(Mof, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        // The colons on both sides make the match exact, so ":3:" cannot be found inside ":13:".
        // An unclosed class is reported where the text ends, but an unclosed comment at the line
        // where it opened.
        const char* line;
    } cases[] = {
        {"class A {\n  string X\n};", ":3:"},               // missing ';' noticed at the next token
        {"class A {\n  frobnicate X;\n};", ":2:"},          // unknown type
        {"class A {\n  string X;\n", ":3:"},                // not closed
        {"\n\nwidget A { };", ":3:"},                       // not a declaration
        {"class A { string S = \"open; };", ":1:"},         // unterminated string
        {"/* open comment\n class A {};", ":1:"},
        {"class A : { };", ":1:"},
        {"class A { uint32 M(uint16 X; };", ":1:"},
    };
    for (const auto& c : cases) {
        try {
            parseMof(c.text, "bad.mof");
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CimError& e) {
            EXPECT_NE(e.message().find(std::string("bad.mof") + c.line), std::string::npos) << e.message();
        }
    }
}

TEST(Registrations, StanzasAsWritten) {
    auto regs = parseRegistrations(R"(# comment
[ORN_Fan]
   provider: ORNFan
   location: fanprovider
   type: instance association method indication
   namespace: root/vtq root/interop

[ORN_AutoStartFan]
provider:ORNFan
location: fanprovider
type: instance, method
namespace: root/vtq
)",
                                   "fan.reg");
    // The two stanzas differ in layout on purpose: indented or not, a space after the colon or
    // none, and types separated by spaces or by commas.
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].className, "ORN_Fan");
    EXPECT_EQ(regs[0].providerName, "ORNFan");
    EXPECT_EQ(regs[0].location, "fanprovider");
    EXPECT_EQ(regs[0].types.size(), 4u);
    EXPECT_EQ(regs[0].nameSpaces, (std::vector<std::string>{"root/vtq", "root/interop"}));
    EXPECT_EQ(regs[0].origin, "fan.reg:2");
    EXPECT_TRUE(regs[1].has(ProviderType::Method));
    EXPECT_FALSE(regs[1].has(ProviderType::Association));
}

TEST(Registrations, MalformedStanzasAreRefused) {
    struct Case {
        const char* text;
        // A fragment of the expected message, so a case passes only when refused for its own
        // reason. Cases lacking a key end without another header, so completeness must also be
        // checked at the end of the text. The repeated header [a] shows that class names clash
        // without regard to case.
        const char* why;
    } cases[] = {
        {"provider: X\n", "before the first"},
        {"[A]\nprovider: X\nlocation: x\ntype: instance\n", "no namespace"},
        {"[A]\nlocation: x\ntype: instance\nnamespace: n\n", "no provider"},
        {"[A]\nprovider: X\ntype: instance\nnamespace: n\n", "no location"},
        {"[A]\nprovider: X\nlocation: x\nnamespace: n\n", "no type"},
        {"[A]\nprovider: X\nlocation: x\ntype: instance\nnamespace: n\ngroup: g\n", "unknown key"},
        {"[A]\nprovider: X\nlocation: x\ntype: instance filter\nnamespace: n\n", "unknown provider type"},
        {"[A]\nprovider: X\nlocation: ../x\ntype: instance\nnamespace: n\n", "not a path"},
        {"[A]\nprovider: X\nlocation: x\ntype: instance\nnamespace: n\n[a]\n", "twice"},
        {"[A B]\n", "bad class name"},
        {"[A]\nprovider X\n", "key: value"},
        {"[A]\nprovider:\n", "no value"},
    };
    for (const auto& c : cases) {
        try {
            parseRegistrations(c.text, "bad.reg");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CimError& e) {
            EXPECT_NE(e.message().find(c.why), std::string::npos) << e.message();
            EXPECT_NE(e.message().find("bad.reg:"), std::string::npos) << e.message();
        }
    }
}

}  // namespace
