// Object paths: text form, escaping, key order, case rules, equality and value semantics.
#include "TestSupport.h"

#include <functional>

using namespace CmpiCpp;

namespace {

using PathTest = BindingTest;

// Each row builds a path and compares str() with the exact text. The full form is
// //host/namespace:Class.Key=value, with further keys after commas; a part that is not set
// disappears together with its separator.
TEST_F(PathTest, TextForm) {
    struct Case {
        const char* what;
        // Called in the loop and not while the table is built, so each path is made just before it
        // is checked.
        std::function<CmpiObjectPath()> make;
        std::string text;
    };
    const Case cases[] = {
        {"class path", [&] { return makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan"); }, "root/vtq:ORN_Fan"},
        {"host in front, keys sorted",
         [&] {
             CmpiObjectPath p = fan();
             p.setHost("esx1");
             return p;
         },
         R"(//esx1/root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"sort ignores case",
         [&] {
             // The keys go in as b, C, A and come out as A, b, C. Plain character order would put
             // C before b, since capitals sort ahead of small letters.
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "X");
             p.addKey("b", "2");
             p.addKey("C", "3");
             p.addKey("A", "1");
             return p;
         },
         R"(root/vtq:X.A="1",b="2",C="3")"},
        {"quotes and backslashes escaped",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "X");
             // Each quote and each backslash in the value gets one backslash in front of it, so
             // the single backslash before "ok" becomes two.
             p.addKey("Name", R"(say "hi" \ ok)");
             return p;
         },
         R"(root/vtq:X.Name="say \"hi\" \\ ok")"},
        {"numbers and booleans bare",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "X");
             // Numbers and booleans are written without quotes, unlike strings, so the type of a
             // key shows in the text.
             p.addKey("Count", 42);
             p.addKey("Delta", static_cast<CMPISint64>(-7));
             p.addKey("Flag", true);
             return p;
         },
         R"(root/vtq:X.Count=42,Delta=-7,Flag=true)"},
        {"reference key nests the escaped path",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "ORN_Link");
             CmpiObjectPath end = fan();
             // The nested path keeps its host in the text, and its own quotes are escaped once
             // because it stands inside quotes.
             end.setHost("h");
             p.addKey("Antecedent", end);
             return p;
         },
         R"(root/vtq:ORN_Link.Antecedent="//h/root/vtq:ORN_Fan.CreationClassName=\"ORN_Fan\",DeviceID=\"1\"")"},
        {"no namespace",
         [&] {
             // Without a namespace the colon is left out as well, so the text begins with the
             // class name.
             CmpiObjectPath p = makeCmpiObjectPath(broker, "", "X");
             p.addKey("K", "v");
             return p;
         },
         R"(X.K="v")"},
        {"empty path", [&] { return makeCmpiObjectPath(broker); }, ""},
        {"null path", [] { return CmpiObjectPath(); }, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make().str(), c.text) << c.what;
}

TEST_F(PathTest, EqualityIgnoresNameCaseAndKeyOrderButNotValues) {
    // Makes a new path at each call, so a row that changes its copy does not change the left side
    // of the comparison.
    auto base = [&] { return fan("fan 1"); };
    struct Case {
        const char* what;
        std::function<CmpiObjectPath()> other;
        bool equal;
    };
    // Names of classes, namespaces and keys are compared without case, but key values are not:
    // "FAN 1" is another fan than "fan 1". A host given on one side only also makes the paths
    // differ.
    const Case cases[] = {
        {"same keys in another order",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "root/vtq", "ORN_Fan");
             p.addKey("DeviceID", "fan 1");
             p.addKey("CreationClassName", "ORN_Fan");
             return p;
         },
         true},
        {"class, namespace and key names in other case",
         [&] {
             CmpiObjectPath p = makeCmpiObjectPath(broker, "ROOT/VTQ", "orn_fan");
             p.addKey("creationclassname", "ORN_Fan");
             p.addKey("DEVICEID", "fan 1");
             return p;
         },
         true},
        {"key value in other case", [&] { return fan("FAN 1"); }, false},
        {"extra key",
         [&] {
             CmpiObjectPath p = base();
             p.addKey("SystemName", "h");
             return p;
         },
         false},
        {"host set on one side only",
         [&] {
             CmpiObjectPath p = base();
             p.setHost("esx1");
             return p;
         },
         false},
        {"other class",
         [&] {
             CmpiObjectPath p = base();
             p.setClassName("ORN_PowerSupply");
             return p;
         },
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base() == c.other(), c.equal) << c.what;
        // Run in both directions, since a comparison that walked only one side's keys would miss
        // the extra key in one of them.
        EXPECT_EQ(c.other() == base(), c.equal) << c.what << " (reversed)";
    }

    CmpiObjectPath a = base(), b = base();
    a.setHost("ESX1");
    b.setHost("esx1");
    EXPECT_TRUE(a == b) << "host names compare without case";

    CmpiObjectPath n1 = makeCmpiObjectPath(broker, "root/vtq", "X"), n2 = makeCmpiObjectPath(broker, "root/vtq", "x");
    // A client may send a key as text where the provider set an integer, so 5 and "5" must match;
    // the class names X and x differ only in case.
    n1.addKey("Id", 5);
    n2.addKey("id", "5");
    EXPECT_TRUE(n1 == n2) << "a typed key matches a client's text of it";

    // A path the broker made without any content equals a wrapper that holds no path at all.
    EXPECT_TRUE(makeCmpiObjectPath(broker) == CmpiObjectPath());
}

TEST_F(PathTest, ReferenceKeysCompareAsPaths) {
    CmpiObjectPath end1 = fan(), end2 = makeCmpiObjectPath(broker, "ROOT/vtq", "orn_FAN");
    end2.addKey("deviceid", "1");
    end2.addKey("CreationClassName", "ORN_Fan");
    CmpiObjectPath l1 = makeCmpiObjectPath(broker, "root/vtq", "ORN_Link"), l2 = l1;
    l1.addKey("Antecedent", end1);
    l2.addKey("Antecedent", end2);
    EXPECT_TRUE(l1 == l2);
    CmpiObjectPath l3 = makeCmpiObjectPath(broker, "root/vtq", "ORN_Link");
    l3.addKey("Antecedent", fan("2"));
    // The two links agree in class, namespace and key name, so the difference lies in the nested
    // DeviceID alone: 1 against 2.
    EXPECT_FALSE(l1 == l3);
}

// As a plug-in compares an object manager's paths with its own: hosts (in the path and in its
// references) are left out and a namespace counts only where both paths give one; the rest is ==.
TEST_F(PathTest, SameInstanceLeavesHostsOutAndTakesAMissingNamespaceAsAny) {
    auto link = [&](const CmpiObjectPath& end, const char* host, const char* ns) {
        CmpiObjectPath p = makeCmpiObjectPath(broker, ns, "ORN_Link");
        // An empty string means no host, so setHost is not called and the path stays as the
        // factory made it.
        if (*host) p.setHost(host);
        p.addKey("Antecedent", end);
        // An integer key, so that the "integer key as text" row has something to compare its "7"
        // with.
        p.addKey("Index", 7);
        return p;
    };
    auto end = [&](const char* host, const char* ns, const char* id = "1") {
        CmpiObjectPath p = makeCmpiObjectPath(broker, ns, "ORN_Fan");
        if (*host) p.setHost(host);
        p.addKey("DeviceID", id);
        return p;
    };
    const CmpiObjectPath stored = link(end("esx1", "root/vtq"), "esx1", "root/vtq");
    stored.str();  // kept text, as the collection keeps it
    struct Case {
        const char* what;
        CmpiObjectPath other;
        bool same;
    };
    // Adding Index again replaces the integer 7 with the string "7"; it does not make a second
    // key.
    CmpiObjectPath textIndex = link(end("", "root/vtq"), "", "root/vtq");
    textIndex.addKey("Index", "7");
    // An empty namespace matches root/vtq at either level, whereas root/cimv2 does not, neither on
    // the link itself nor inside its reference. Hosts may differ or be absent in both places.
    const Case cases[] = {
        {"the same", link(end("esx1", "root/vtq"), "esx1", "root/vtq"), true},
        {"no host anywhere", link(end("", "root/vtq"), "", "root/vtq"), true},
        {"other hosts", link(end("elsewhere", "root/vtq"), "other.example", "root/vtq"), true},
        {"no namespace in the reference", link(end("", ""), "esx1", "root/vtq"), true},
        {"no namespace at all", link(end("", ""), "", ""), true},
        {"an integer key as text", textIndex, true},
        {"another namespace", link(end("esx1", "root/vtq"), "esx1", "root/cimv2"), false},
        {"another namespace in the reference", link(end("esx1", "root/cimv2"), "esx1", "root/vtq"), false},
        {"another end", link(end("esx1", "root/vtq", "2"), "esx1", "root/vtq"), false},
        {"another class", end("esx1", "root/vtq"), false},
    };
    for (const Case& c : cases) {
        // At this point stored has its text and the other path has not been asked for one, so the
        // comparison has to cope with text on one side only.
        EXPECT_EQ(stored.sameInstance(c.other), c.same) << c.what;
        EXPECT_EQ(c.other.sameInstance(stored), c.same) << c.what << " (reversed)";
        // Asked only for its effect: from here both paths have had their text computed, and the
        // answer must not change with that.
        c.other.str();
        EXPECT_EQ(stored.sameInstance(c.other), c.same) << c.what << " (both texts kept)";
    }
    EXPECT_FALSE(stored == link(end("", "root/vtq"), "", "root/vtq")) << "== still compares hosts";
}

TEST_F(PathTest, EqualPathsGiveTheSameText) {
    CmpiObjectPath a = makeCmpiObjectPath(broker, "root/vtq", "X"), b = a;
    a.addKey("One", "1");
    a.addKey("two", "2");
    b.addKey("two", "2");
    b.addKey("One", "1");
    ASSERT_TRUE(a == b);
    EXPECT_EQ(a.str(), b.str());
}

// A key the broker counts but cannot give is absent: the text leaves it out and equality takes
// the path for the class path it is, whichever side it is on. Reading it by index still answers
// the broker's code.
TEST_F(PathTest, AKeyTheBrokerCountsButCannotGiveIsAbsent) {
    // Gives a path that reports one key although a request for that key fails, the state this test
    // is about.
    CMPIObjectPath* raw = fake::Broker::newRequestClassPath("root/vtq", "ORN_ComputerSystem");
    {
        const CmpiObjectPath request(raw);
        const CmpiObjectPath own = makeCmpiObjectPath(broker, "root/vtq", "ORN_ComputerSystem");
        // The count is passed on as the broker gives it, so it can be higher than the number of
        // keys the text shows.
        EXPECT_EQ(request.getKeyCount(), 1u);
        EXPECT_EQ(request.str(), "root/vtq:ORN_ComputerSystem");
        EXPECT_TRUE(request == own);
        EXPECT_TRUE(own == request);
        EXPECT_TRUE(request == request.clone());
        // A clone and not a copy, because a copy of our own path is the same path and adding Name
        // would change own as well.
        CmpiObjectPath keyed = own.clone();
        keyed.addKey("Name", "vm");
        EXPECT_FALSE(request == keyed);
        EXPECT_FALSE(keyed == request);
        EXPECT_FALSE(request.hasKey("Name"));
        EXPECT_EQ(rcOf([&] { request.getKeyAt(0); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);
        // Once keyed, it counts what it holds.
        CmpiObjectPath named = request;
        // The copy of a request's path is separate from it, so the key lands in named only. The
        // count then stays at one, for the key really held, and does not become two.
        named.addKey("Name", "vm");
        EXPECT_EQ(named.getKeyCount(), 1u);
        EXPECT_EQ(named.str(), R"(root/vtq:ORN_ComputerSystem.Name="vm")");
        EXPECT_TRUE(named == keyed);
    }
    // Released after the inner block, when the wrappers made on the raw path have ended.
    raw->ft->release(raw);
}

TEST_F(PathTest, KeysByNameAndIndex) {
    CmpiObjectPath p = fan("7");
    EXPECT_EQ(p.getKeyCount(), 2u);
    // Keys are found without regard to case, although the path was built with DeviceID.
    EXPECT_EQ(p.getKey("deviceid").getString(), "7");
    EXPECT_TRUE(p.hasKey("DeviceID"));
    EXPECT_FALSE(p.hasKey("SystemName"));
    EXPECT_EQ(rcOf([&] { p.getKey("SystemName"); }), CMPI_RC_ERR_NO_SUCH_PROPERTY);
    // Index 0 gives CreationClassName and index 1 would give DeviceID; KeptTest relies on the same
    // order.
    auto [name, value] = p.getKeyAt(0);
    EXPECT_EQ(name.str(), "CreationClassName");
    EXPECT_EQ(value.getString(), "ORN_Fan");
    p.addKey("DeviceID", "8");
    EXPECT_EQ(p.getKeyCount(), 2u) << "a key added again replaces its value";
    EXPECT_EQ(p.getKey("DeviceID").getString(), "8");
    // The getter answers in upper case, while the text of the same kind of path shows the
    // namespace as it was given, root/vtq. Compare namespaces without case, never by plain string
    // equality with what was set.
    EXPECT_EQ(p.getNameSpace(), "ROOT/VTQ");
    EXPECT_EQ(p.getClassName().str(), "ORN_Fan");
}

TEST_F(PathTest, EmptyAndClassPaths) {
    EXPECT_TRUE(makeCmpiObjectPath(broker).empty());
    EXPECT_TRUE(CmpiObjectPath().empty());
    EXPECT_FALSE(makeCmpiObjectPath(broker, "root/vtq", "X").empty());
    // The fourth argument of the factory is the host, which the text puts in front of the
    // namespace.
    EXPECT_EQ(makeCmpiObjectPath(broker, "root/vtq", "X", "esx1").str(), "//esx1/root/vtq:X");
}

// A path made by the binding is shared between copies, while one that arrives with a request is
// separated when it is copied. The test goes through both kinds, then clone(), then the path
// inside an instance.
TEST_F(PathTest, CopiesShareOurPathAndCloneTheCallsOne) {
    CmpiObjectPath original = fan();
    CmpiObjectPath copy = original;
    copy.setHost("esx1");
    copy.addKey("DeviceID", "2");
    // The changes were made through copy, yet they are read through original: host and DeviceID 2
    // show up in both.
    EXPECT_EQ(original.str(), R"(//esx1/root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="2")")
        << "a copy of our own path is the same path";
    EXPECT_EQ(copy.str(), original.str());

    // A clone is a path of its own: its changes reach no other copy.
    CmpiObjectPath independent = original.clone();
    EXPECT_EQ(independent.str(), original.str());
    independent.setHost("other");
    EXPECT_EQ(independent.str(), R"(//other/root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="2")");
    EXPECT_EQ(original.str(), copy.str());
    EXPECT_EQ(original.getHost(), "esx1");

    // A request's path belongs to the call: a kept copy outlives it, and changes never reach it.
    CMPIStatus st{};
    // Made directly through the broker's function table and not by makeCmpiObjectPath, so the
    // wrapper below treats it as the call's path and not as our own.
    CMPIObjectPath* raw = fakeBroker.cmpi()->eft->newObjectPath(fakeBroker.cmpi(), "root/vtq", "ORN_Fan", &st);
    CmpiObjectPath kept;
    {
        const CmpiObjectPath request(raw);
        // Unlike the copy of our own path above, this one can be given a host without the request
        // seeing it.
        CmpiObjectPath local = request;
        local.setHost("esx1");
        EXPECT_TRUE(request.getHost().empty());
        // Assigned while the raw path is alive and read only after its release, so the assignment
        // has to take a path of its own.
        kept = request;
    }
    raw->ft->release(raw);
    EXPECT_EQ(kept.str(), "root/vtq:ORN_Fan");

    // The path inside an instance changes only through the instance.
    CmpiInstance inst = makeCmpiInstance(broker, fan());
    CmpiObjectPath fromInstance = inst.getPath();
    fromInstance.setHost("elsewhere");
    // getPath() hands out a path apart from the instance, so a host set on it is not there when
    // the path is asked for again.
    EXPECT_TRUE(inst.getPath().getHost().empty());
}

// The text is computed once, and a change through the path or a copy of it is always shown.
TEST_F(PathTest, KeptTextFollowsEveryChange) {
    const std::string one = R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")";
    struct Case {
        const char* what;
        std::function<void(CmpiObjectPath&)> change;
        std::string text;
    };
    // Each kind of change gets a row, since each one has to discard the kept text. In "key added"
    // the new key A sorts ahead of CreationClassName, so appending to the old text would be wrong
    // as well.
    const Case cases[] = {
        {"host", [](CmpiObjectPath& p) { p.setHost("esx1"); }, "//esx1/" + one},
        {"namespace", [](CmpiObjectPath& p) { p.setNameSpace("root/other"); },
         R"(root/other:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"class", [](CmpiObjectPath& p) { p.setClassName("ORN_Other"); },
         R"(root/vtq:ORN_Other.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"key replaced", [](CmpiObjectPath& p) { p.addKey("DeviceID", "2"); },
         R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="2")"},
        {"key added", [](CmpiObjectPath& p) { p.addKey("A", CMPIUint16(3)); },
         R"(root/vtq:ORN_Fan.A=3,CreationClassName="ORN_Fan",DeviceID="1")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CmpiObjectPath path = fan();
        // Asks for the text before the change so that there is a kept one to go stale; without
        // this line the checks below could not catch a setter that forgets to discard it.
        ASSERT_EQ(path.str(), one);
        // Copied after the text was computed and before the change, which makes it the copy most
        // likely to show the old text.
        CmpiObjectPath before = path;
        c.change(path);
        EXPECT_EQ(path.str(), c.text);
        EXPECT_EQ(before.str(), c.text) << "a copy shares the path and its text";
        CmpiObjectPath other = fan();
        ASSERT_EQ(other.str(), one);
        // The second half turns the direction round: the change goes through the copy and is read
        // through the path it was copied from.
        CmpiObjectPath after = other;
        c.change(after);
        EXPECT_EQ(other.str(), c.text) << "a change through the copy";
    }
}

// An instance made on a path tells that path's text until its path is set anew.
TEST_F(PathTest, AnInstanceGivesTheTextOfItsPath) {
    CmpiObjectPath path = fan();
    // Computed before the instance is made, so the instance starts out with a path whose text is
    // already there.
    const std::string text = path.str();
    CmpiInstance inst = makeCmpiInstance(broker, path);
    // Sets a property that is also a key, but to the value the key already has, so the text stays
    // as it was.
    inst.addProperty("DeviceID", "1");
    inst.addProperty("ElementName", "Fan 1");
    EXPECT_EQ(inst.str(), text);
    EXPECT_EQ(inst.str(), inst.getPath().str());
    // Now the property differs from the key in the path. The check fixes no particular text, only
    // that str() and getPath().str() agree on it.
    inst.addProperty("DeviceID", "9");
    EXPECT_EQ(inst.str(), inst.getPath().str());
    // A new path replaces whatever text the instance held, so it must read as fan 2 from here on.
    inst.setPath(fan("2"));
    EXPECT_EQ(inst.str(), fan("2").str());
}

TEST_F(PathTest, ClassPathIsAAsksTheBroker) {
    // Two links, ORN_Fan to CIM_Fan to CIM_CoolingDevice, so the second question below needs a
    // walk of two steps; it also gives the class name in small letters.
    fakeBroker.superclassOf = {{"ORN_Fan", "CIM_Fan"}, {"CIM_Fan", "CIM_CoolingDevice"}};
    const CmpiObjectPath p = fan();
    EXPECT_TRUE(p.classPathIsA(broker, "ORN_Fan"));
    EXPECT_TRUE(p.classPathIsA(broker, "cim_coolingdevice"));
    EXPECT_FALSE(p.classPathIsA(broker, "CIM_PowerSupply"));
    // A path that holds nothing answers false here and does not fail, unlike setHost() on such a
    // path in the next test.
    EXPECT_FALSE(CmpiObjectPath().classPathIsA(broker, "ORN_Fan"));
}

TEST_F(PathTest, BrokerlessFactoriesFail) {
    // Neither an empty broker nor an empty path has an object to work on, and both cases report
    // the same code.
    EXPECT_EQ(rcOf([] { makeCmpiObjectPath(CmpiBroker(), "root/vtq", "X"); }), CMPI_RC_ERR_INVALID_HANDLE);
    EXPECT_EQ(rcOf([] { CmpiObjectPath().setHost("h"); }), CMPI_RC_ERR_INVALID_HANDLE);
}

}  // namespace
