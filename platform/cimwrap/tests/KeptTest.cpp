// What a provider keeps past a call reads the same afterwards, in an object manager that hands
// out a new object at every getter and frees all of them when the call returns.
#include "TestSupport.h"

#include <functional>
#include <memory>

using namespace CmpiCpp;

namespace {

// Checks that values taken from a call's instance, or made during a call, can still be read once
// the call has ended. Each table row hands back a Reader closure that holds the kept wrapper; a
// CallScope marks the extent of the call, and the reader runs only after that scope has closed.
// The count from fake::Broker::deadUses() is compared across the whole sequence, so a read that
// gives the right text but touches an object of the ended call still fails. The last tests cover
// the opposite case, an instance that dies with its call, and the text a path or an instance
// keeps.
class KeptTest : public BindingTest {
protected:
    // A request's instance, as the broker hands it over: one of every kind of value.
    CMPIInstance* requestInstance() {
        CmpiObjectPath system = makeCmpiObjectPath(broker, "root/vtq", "ORN_ComputerSystem");
        system.addKey("Name", "server1");
        // The inner fan has its own ElementName, "inner", while the outer one is "Fan 1", so a
        // reader that ended up at the outer instance would give the wrong text.
        CmpiInstance embedded = makeCmpiInstance(broker, fan("9"));
        embedded.addProperty("ElementName", "inner");
        CmpiArray names = makeCmpiArray(broker, 2, CMPI_string);
        names.setElementAt(0, "a");
        names.setElementAt(1, "b");
        CmpiArray states = makeCmpiArray(broker, 2, CMPI_uint16);
        states.setElementAt(0, 2);
        states.setElementAt(1, 6);
        CmpiArgs args = makeCmpiArgs(broker);
        args.addArg("Job", "j1");

        CmpiInstance i = makeCmpiInstance(broker, fan());
        i.addProperty("ElementName", "Fan 1");
        // The cast picks the CIM type: a bare 1200 is an int, and the property would not be a
        // uint16.
        i.addProperty("Speed", static_cast<CMPIUint16>(1200));
        i.addProperty("Active", true);
        i.addProperty("Ratio", 0.5);
        i.addProperty("System", system);
        i.addProperty("Embedded", embedded);
        i.addProperty("Names", names);
        i.addProperty("States", states);
        // 86400 seconds is one day after the epoch, which is why the rows expect
        // 19700102000000.000000+000 as text and 86400 as a time_t.
        i.addProperty("Installed", makeCmpiDateTime(broker, std::time_t(86400)));
        i.addProperty("Args", args);
        CMPIStatus st{};
        // The local wrappers end with this function, so the instance leaves as a raw clone. The
        // caller owns it and has to release it through its function table.
        return i.toCMPI()->ft->clone(i.toCMPI(), &st);
    }
};

// Each case keeps something of the call's instance and gives back a reader for after the call.
using Reader = std::function<std::string()>;
struct Case {
    const char* what;
    // Runs while the call is open. Its argument is a temporary, so the Reader it returns must
    // capture what it needs by value; a captured reference would dangle by the time of the read.
    std::function<Reader(const CmpiInstance&)> keep;
    std::string text;
};

TEST_F(KeptTest, EveryKeptTypeReadsTheSameAfterTheCall) {
    // Some rows keep the CmpiData and unwrap it only when read; others unwrap inside the call and
    // keep the array, date-time or argument list, so conversion is covered on both sides of the
    // call's end. The "key by index" row sends the value through a vector for one more copy, and
    // "a moved path" assigns a temporary to a path that started out empty.
    const Case cases[] = {
        {"string", [](const CmpiInstance& i) { CmpiData d = i.getProperty("ElementName"); return Reader([d] { return d.getString(); }); }, "Fan 1"},
        {"uint16", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Speed"); return Reader([d] { return d.str(); }); }, "1200"},
        {"boolean", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Active"); return Reader([d] { return d.str(); }); }, "true"},
        {"real64", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Ratio"); return Reader([d] { return d.str(); }); }, "0.5"},
        {"reference", [](const CmpiInstance& i) { CmpiData d = i.getProperty("System"); return Reader([d] { return d.str(); }); },
         R"(root/vtq:ORN_ComputerSystem.Name="server1")"},
        {"embedded instance", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Embedded"); return Reader([d] { return d.getInstance().getProperty("ElementName").getString(); }); },
         "inner"},
        {"string array", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Names"); return Reader([d] { return d.str(); }); }, "{a,b}"},
        {"uint16 array", [](const CmpiInstance& i) { CmpiArray a = i.getProperty("States").getArray(); return Reader([a] { return a.str(); }); }, "{2,6}"},
        {"array element", [](const CmpiInstance& i) { CmpiData e = i.getProperty("Names").getArray().getElementAt(1); return Reader([e] { return e.getString(); }); }, "b"},
        {"date-time", [](const CmpiInstance& i) { CmpiDateTime t = i.getProperty("Installed").getDateTime(); return Reader([t] { return std::to_string(t.getTimeT()); }); },
         "86400"},
        {"date-time data", [](const CmpiInstance& i) { CmpiData d = i.getProperty("Installed"); return Reader([d] { return d.str(); }); },
         "19700102000000.000000+000"},
        {"args", [](const CmpiInstance& i) { CmpiArgs a = i.getProperty("Args").getArgs(); return Reader([a] { return a.getArg("Job").getString(); }); }, "j1"},
        {"the instance", [](const CmpiInstance& i) { CmpiInstance kept = i; return Reader([kept] { return kept.getProperty("ElementName").getString(); }); }, "Fan 1"},
        {"its path", [](const CmpiInstance& i) { CmpiObjectPath p = i.getPath(); return Reader([p] { return p.str(); }); },
         R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"a key value", [](const CmpiInstance& i) { CmpiData k = i.getPath().getKey("DeviceID"); return Reader([k] { return k.getString(); }); }, "1"},
        {"a key by index", [](const CmpiInstance& i) { auto [name, value] = i.getPath().getKeyAt(1); std::vector<CmpiData> kept{value}; return Reader([kept] { return kept[0].str(); }); }, "1"},
        {"a moved path", [](const CmpiInstance& i) { auto p = std::make_shared<CmpiObjectPath>(); *p = i.getPath(); return Reader([p] { return p->getKey("DeviceID").getString(); }); }, "1"},
    };
    for (const Case& c : cases) {
        // The count carries over from earlier cases and tests, so each case compares with its own
        // starting value and not with zero.
        const int deadBefore = fake::Broker::deadUses();
        // Declared outside the block below so that it outlives the CallScope.
        Reader read;
        {
            // Opened before the instance is made, so that the instance and what its getters hand
            // out belong to this call. As the first local of the block it is also destroyed last,
            // after raw has been released.
            fake::Broker::CallScope call(true);
            CMPIInstance* raw = requestInstance();
            // The wrapper passed to keep() is gone at the end of this statement, before the call
            // itself ends.
            read = c.keep(CmpiInstance(raw));
            raw->ft->release(raw);
        }
        // The read has to come before the count is compared, or a dead use made by the reader
        // would go unnoticed.
        EXPECT_EQ(read(), c.text) << c.what;
        EXPECT_EQ(fake::Broker::deadUses(), deadBefore) << c.what << ": read an object of the ended call";
        // Lets go of the kept values only after both checks, so that nothing their release does
        // enters the counts compared above.
        read = nullptr;
    }
}

// Each case makes something during a call, as a model or a factory call does, and keeps it past
// the call's end: an instance by kept(), everything else as it was made.
struct MadeCase {
    const char* what;
    // Receives the broker and a path that is a temporary of the calling statement. As with
    // Case::keep, the Reader may hold copies only.
    std::function<Reader(const CmpiBroker&, const CmpiObjectPath&)> make;
    std::string text;
};

TEST_F(KeptTest, WhatIsMadeDuringACallAndKeptReadsTheSameAfterIt) {
    // Gives an instance that still belongs to the open call, which is why the rows below call
    // kept() on the result before capturing it. Its States array of 2 and 6 reads back as {2,6}.
    auto built = [](const CmpiBroker& b, const CmpiObjectPath& on) {
        CmpiInstance i = makeCmpiInstance(b, on);
        i.addProperty("ElementName", "Fan 1");
        CmpiArray states = makeCmpiArray(b, 2, CMPI_uint16);
        states.setElementAt(0, 2);
        states.setElementAt(1, 6);
        i.addProperty("States", states);
        return i;
    };
    // The rows with "data" in their name wrap the object in a CmpiData before keeping it, so the
    // value must survive through that extra layer as well. "reference data" does so with the path
    // argument, which is itself made inside the call.
    const MadeCase cases[] = {
        {"a kept instance", [&](const CmpiBroker& b, const CmpiObjectPath& on) { CmpiInstance k = built(b, on).kept(); return Reader([k] { return k.getProperty("ElementName").getString() + " " + k.getProperty("States").str(); }); },
         "Fan 1 {2,6}"},
        {"a kept instance's path", [&](const CmpiBroker& b, const CmpiObjectPath& on) { CmpiInstance k = built(b, on).kept(); return Reader([k] { return k.str(); }); },
         R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"instance data", [&](const CmpiBroker& b, const CmpiObjectPath& on) { CmpiData d(built(b, on).kept()); return Reader([d] { return d.getInstance().getProperty("States").str(); }); },
         "{2,6}"},
        {"a path", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiObjectPath p = makeCmpiObjectPath(b, "root/vtq", "ORN_Fan"); p.addKey("DeviceID", "7"); return Reader([p] { return p.getKey("DeviceID").getString(); }); },
         "7"},
        {"reference data", [](const CmpiBroker&, const CmpiObjectPath& on) { CmpiData d(on); return Reader([d] { return d.str(); }); },
         R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")"},
        {"a string array", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiArray a = makeCmpiArray(b, 2, CMPI_string); a.setElementAt(0, "x"); a.setElementAt(1, "y"); return Reader([a] { return a.str(); }); },
         "{x,y}"},
        {"array data", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiArray a = makeCmpiArray(b, 1, CMPI_uint32); a.setElementAt(0, 9u); CmpiData d(a); return Reader([d] { return d.getArray().getElementAt(0).str(); }); },
         "9"},
        {"a date-time", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiDateTime t = makeCmpiDateTime(b, std::time_t(120)); return Reader([t] { return std::to_string(t.getTimeT()); }); },
         "120"},
        {"date-time data", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiData d(makeCmpiDateTime(b, std::time_t(86400))); return Reader([d] { return d.str(); }); },
         "19700102000000.000000+000"},
        {"args", [](const CmpiBroker& b, const CmpiObjectPath&) { CmpiArgs a = makeCmpiArgs(b); a.addArg("Job", "j2"); return Reader([a] { return a.getArg("Job").getString(); }); },
         "j2"},
    };
    for (const MadeCase& c : cases) {
        const int deadBefore = fake::Broker::deadUses();
        Reader read;
        {
            fake::Broker::CallScope call(true);
            // fan() is evaluated inside the scope, so the path's keys are objects of this call
            // too, and the temporary path is gone when the statement ends.
            read = c.make(broker, fan());
        }
        EXPECT_EQ(read(), c.text) << c.what;
        EXPECT_EQ(fake::Broker::deadUses(), deadBefore) << c.what << ": read an object of the ended call";
        read = nullptr;
    }
}

// An instance of makeCmpiInstance is the call's own object: one that is not kept() dies with it.
TEST_F(KeptTest, AnInstanceNotKeptDiesWithItsCall) {
    const int deadBefore = fake::Broker::deadUses();
    // Lives outside the scope, so the wrapper is still there after the object it refers to has
    // gone.
    CmpiInstance same;
    {
        fake::Broker::CallScope call(true);
        same = makeCmpiInstance(broker, fan());
    }
    // The answer does not matter; the property is asked for only because that touches the dead
    // object.
    same.hasProperty("ElementName");
    // Any rise is enough, since one question may touch the object more than once. This check also
    // gives the equal counts elsewhere their meaning: it shows that the counter moves when a dead
    // object is used.
    EXPECT_GT(fake::Broker::deadUses(), deadBefore);
}

// A path kept across calls (a model's) whose text was first asked for during a call: its keys were
// call objects then, and later calls compare properties against them.
TEST_F(KeptTest, APathsKeptTextOutlivesTheCallThatMadeIt) {
    const int deadBefore = fake::Broker::deadUses();
    CmpiObjectPath kept;
    {
        fake::Broker::CallScope factory(true);
        kept = fan();
        // The first request for the text falls inside the scope, so the text is computed from key
        // objects that are freed when the block ends.
        EXPECT_EQ(kept.str(), R"(root/vtq:ORN_Fan.CreationClassName="ORN_Fan",DeviceID="1")");
    }
    // Two rounds, so that the second request meets the path as the first one left it, after that
    // call's objects have been freed too.
    for (int request = 0; request < 2; ++request) {
        fake::Broker::CallScope call(true);
        CmpiInstance i = makeCmpiInstance(broker, kept);
        i.addProperty("DeviceID", "1");  // the key's own value: the text stays
        EXPECT_EQ(i.str(), kept.str());
        i.addProperty("ElementName", "Fan 1");
        // DeviceID was kept as "1", so the value "1" answers true and "2" on the next line answers
        // false, both without going back to the key objects of the factory call.
        EXPECT_TRUE(kept.keptWith("DeviceID", CmpiData("1")));
        EXPECT_FALSE(kept.keptWith("DeviceID", CmpiData("2")));
        EXPECT_TRUE(kept == fan());
    }
    // The starting count was taken before the factory scope, so this covers the factory call and
    // both requests.
    EXPECT_EQ(fake::Broker::deadUses(), deadBefore);
}

// An association's instance made on its kept path, its references set as the plug-in holds them
// (with their host) in an object manager that keeps them without: the instance still tells the
// path's text without asking the broker for any of it.
TEST_F(KeptTest, AnInstanceKeepsItsPathsTextWhenItsReferencesComeBackWithoutTheirHost) {
    // The setting is static in the fake broker and not tied to this fixture, so it stays on until
    // the last line of the test turns it off.
    fake::Broker::setLocalReferences(true);
    CmpiObjectPath end = fan();
    end.setHost("esx1");
    CmpiObjectPath kept = makeCmpiObjectPath(broker, "root/vtq", "ORN_FanSensor");
    kept.addKey("Dependent", end);
    // Asked for before the instance is made, so the path already holds its text when
    // makeCmpiInstance takes it.
    const std::string text = kept.str();
    // The end has the host esx1, yet the text shows none, because the reference came back without
    // it. The quotes of the nested path are escaped, since that path is itself a quoted key value.
    EXPECT_EQ(text, R"(root/vtq:ORN_FanSensor.Dependent="root/vtq:ORN_Fan.CreationClassName=\"ORN_Fan\",DeviceID=\"1\"")");
    {
        fake::Broker::CallScope call(true);
        CmpiInstance i = makeCmpiInstance(broker, kept);
        i.addProperty("Dependent", end);
        // Counted after the property is set, so that only objects made by str() could change the
        // number.
        const int live = fake::Broker::liveObjects();
        EXPECT_EQ(i.str(), text);
        EXPECT_EQ(fake::Broker::liveObjects(), live) << "the text came from the broker";
        // Another instance is another path: its text is the broker's again.
        CmpiObjectPath other = fan("2");
        // The reference now names fan 2 while the instance was made on a path that names fan 1, so
        // the text taken over from that path no longer applies.
        other.setHost("esx1");
        i.addProperty("Dependent", other);
        const int before = fake::Broker::liveObjects();
        EXPECT_EQ(i.str(), i.getPath().str());
        // The same measure that stood still above rises here, where the text is read from the
        // broker.
        EXPECT_GT(fake::Broker::liveObjects(), before);
    }
    // The checks above are EXPECTs, which do not leave the test, so a failed one still reaches
    // this line and later tests get the usual behaviour.
    fake::Broker::setLocalReferences(false);
}

}  // namespace
