// The broker's C interface as a plug-in sees it: objects and their memory rule, every value type
// through instances, paths, args, arrays and contexts, and bad handles answered with a status.
#include "cimom/src/Impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>

using namespace cimom;

namespace {

// Drives the broker through the C function tables alone, as a plug-in would. The tests share two
// process-wide counts, live objects and misuses, so they compare against a reading taken earlier
// or drain the misuse count with takeMisuses(). Most tests open a CallScope first, which then
// frees what they make; without one, or for a clone, the test has to release the object itself.
class BrokerTest : public ::testing::Test {
protected:
    // Read anew for each test, since gtest constructs a fresh fixture for every one of them.
    const CMPIBroker* mb = detail::broker();
    // The absolute number depends on whatever else is alive in the process, so only the difference
    // between two readings means anything.
    static int64_t live() { return detail::g_liveObjects.load(); }
    // The "<null>" marker keeps a missing string apart from an empty one, so a getter that gave
    // nothing fails a comparison with "" instead of crashing. The result is a copy and outlives
    // the CMPIString.
    static std::string text(const CMPIString* s) { return s ? s->ft->getCharPtr(s, nullptr) : "<null>"; }
    // Makes a new path on each call. Inside a CallScope nobody has to release it; a test without a
    // scope must.
    CMPIObjectPath* path(const char* cls = "ORN_Fan") { return mb->eft->newObjectPath(mb, "root/vtq", cls, nullptr); }
    // A CMPI_chars value as plug-ins pass it: the text itself.
    static const CMPIValue* chars(const char* text) { return reinterpret_cast<const CMPIValue*>(text); }
    // A string array's element as it takes one: a CMPIString.
    CMPIStatus setText(CMPIArray* a, CMPICount i, const char* t) const {
        // The array keeps this string's handle and not its text, so the string must live for as
        // long as the array is read. The callers all work inside a CallScope, which provides that.
        CMPIValue v;
        v.string = mb->eft->newString(mb, t, nullptr);
        return a->ft->setElementAt(a, i, &v, CMPI_string);
    }
};

// Every setter reads a CMPI_chars value pointer as the text itself, the way other object
// managers and the standard's CMSetProperty(inst, name, "text", CMPI_chars) read it; reading a
// CMPIValue there would take the text's first bytes for a pointer.
TEST_F(BrokerTest, CharsValueIsTheTextItselfInEverySetter) {
    // One scope spans all the round trips below, so the instances, paths and arrays the lambdas
    // make need no release of their own.
    CallScope scope;
    // Collects what returnData delivers. The other two callbacks stay empty because this test
    // returns neither instances nor paths.
    struct Sink : detail::ResultSink {
        std::vector<Value> got;
        void instance(const Instance&) override {}
        void path(const ObjectPath&) override {}
        void data(const Value& v) override { got.push_back(v); }
    };
    struct Case {
        const char* setter;
        // Sets the text through one setter, reads it back with the matching getter and returns a
        // std::string, so the final comparison is between contents and not pointers.
        std::function<std::string(const char*)> roundTrip;
    };
    const Case cases[] = {
        {"setProperty",
         [this](const char* t) {
             CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
             EXPECT_EQ(inst->ft->setProperty(inst, "P", chars(t), CMPI_chars).rc, CMPI_RC_OK);
             return text(inst->ft->getProperty(inst, "P", nullptr).value.string);
         }},
        {"setPropertyWithOrigin",
         [this](const char* t) {
             CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
             EXPECT_EQ(inst->ft->setPropertyWithOrigin(inst, "P", chars(t), CMPI_chars, "ORN_Fan").rc, CMPI_RC_OK);
             return text(inst->ft->getProperty(inst, "P", nullptr).value.string);
         }},
        {"addKey",
         [this](const char* t) {
             CMPIObjectPath* op = path();
             EXPECT_EQ(op->ft->addKey(op, "K", chars(t), CMPI_chars).rc, CMPI_RC_OK);
             return text(op->ft->getKey(op, "K", nullptr).value.string);
         }},
        {"addArg",
         [this](const char* t) {
             CMPIArgs* a = mb->eft->newArgs(mb, nullptr);
             EXPECT_EQ(a->ft->addArg(a, "A", chars(t), CMPI_chars).rc, CMPI_RC_OK);
             return text(a->ft->getArg(a, "A", nullptr).value.string);
         }},
        {"addEntry",
         [](const char* t) {
             // This context sits on the stack and ends with the lambda instead of through a
             // release. That works because text() has copied the entry into the returned string
             // before the context is destroyed.
             detail::ContextObj c;
             detail::embed(&c);
             EXPECT_EQ(c.enc.ft->addEntry(&c.enc, "E", chars(t), CMPI_chars).rc, CMPI_RC_OK);
             return text(c.enc.ft->getEntry(&c.enc, "E", nullptr).value.string);
         }},
        {"setElementAt of an array made as CMPI_chars",
         [this](const char* t) {
             CMPIArray* a = mb->eft->newArray(mb, 1, CMPI_chars, nullptr);
             EXPECT_EQ(a->ft->setElementAt(a, 0, chars(t), CMPI_chars).rc, CMPI_RC_OK);
             return text(a->ft->getElementAt(a, 0, nullptr).value.string);
         }},
        {"returnData",
         [](const char* t) {
             Sink sink;
             detail::ResultObj r(&sink);
             detail::embed(&r);
             EXPECT_EQ(r.enc.ft->returnData(&r.enc, chars(t), CMPI_chars).rc, CMPI_RC_OK);
             // The size is checked before indexing, so a result that was lost or delivered twice
             // shows up as "<nothing>" and not as an out-of-range read.
             return sink.got.size() == 1 ? sink.got[0].asString() : std::string("<nothing>");
         }},
    };
    const std::string longer = "a text longer than the sixteen bytes of a CMPIValue";
    for (const Case& c : cases) {
        // The lengths matter: "" is one byte with its terminator and "1" is two, both shorter than
        // a CMPIValue, while the long text would come back cut if only a value's worth of bytes
        // were kept. The empty text must also come back as empty and not as null, which text()
        // would show as "<null>".
        for (const char* t : {"1", "", longer.c_str()}) EXPECT_EQ(c.roundTrip(t), t) << c.setter;
    }
}

TEST_F(BrokerTest, ObjectsOfAScopeAreFreedAtItsEndClonesAreNot) {
    // Taken before the scope opens, so the counts after it can be compared with a state that holds
    // none of this test's objects.
    int64_t before = live();
    CMPIInstance* kept = nullptr;
    {
        CallScope scope;
        CMPIObjectPath* op = path();
        CMPIInstance* inst = mb->eft->newInstance(mb, op, nullptr);
        mb->eft->newString(mb, "s", nullptr);
        mb->eft->newArray(mb, 3, CMPI_string, nullptr);
        mb->eft->newDateTime(mb, nullptr);
        mb->eft->newArgs(mb, nullptr);
        // The block may move when it grows, so the pointer is replaced by what cmpiRealloc
        // returns. Writing all 1000 bytes lets a memory checker notice a block that is still 100
        // bytes long.
        void* block = mb->mft->cmpiMalloc(mb, 100);
        block = mb->mft->cmpiRealloc(mb, block, 1000);
        std::memset(block, 1, 1000);
        mb->mft->cmpiStrDup(mb, "dup");
        // The clone is held in a variable declared outside the scope because it is used, and must
        // be released, after the scope has ended.
        kept = inst->ft->clone(inst, nullptr);
        // release() frees at once; the end of the scope does not free it again.
        CMPIString* early = mb->eft->newString(mb, "early", nullptr);
        EXPECT_EQ(early->ft->release(early).rc, CMPI_RC_OK);
        EXPECT_GT(live(), before);
    }
    // Exactly one object is left, the clone. The instance it was made from, the path, the strings,
    // the array, the date and the args are gone, and the string released early has not been
    // subtracted twice, which would give a lower count.
    EXPECT_EQ(live(), before + 1);
    EXPECT_EQ(kept->ft->release(kept).rc, CMPI_RC_OK);
    EXPECT_EQ(live(), before);
}

TEST_F(BrokerTest, MarkAndReleaseFreeWhatWasMadeSinceTheMark) {
    CallScope scope;
    // Read after the scope is opened, so the numbers below count only what the test itself makes.
    int64_t before = live();
    CMPIString* outer = mb->eft->newString(mb, "outer", nullptr);
    CMPIGcStat* gc = mb->mft->mark(mb, nullptr);
    for (int i = 0; i < 10; ++i) mb->eft->newString(mb, "inner", nullptr);
    mb->mft->cmpiMalloc(mb, 32);
    // Eleven is the outer string plus the ten inner ones. The block from cmpiMalloc adds nothing
    // to this count, and neither does the mark.
    EXPECT_EQ(live(), before + 11);
    EXPECT_EQ(mb->mft->release(mb, gc).rc, CMPI_RC_OK);
    // The outer string was made before the mark, so it survives: of the eleven objects the ten
    // inner ones are gone and one remains.
    EXPECT_EQ(live(), before + 1);
    EXPECT_EQ(text(outer), "outer");
    EXPECT_EQ(mb->mft->release(mb, gc).rc, CMPI_RC_ERR_INVALID_PARAMETER);  // released already
}

TEST_F(BrokerTest, EveryValueTypeRoundTripsThroughAnInstance) {
    CallScope scope;
    CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
    struct Case {
        const char* name;
        CMPIType type;
        CMPIValue value;
    };
    // One union is reused for all the cases; push_back copies it each time. Writing a narrow
    // member sets only its own bytes and leaves the rest as they were, which is why the comparison
    // further down looks at the width of the type and no further.
    CMPIValue v;
    std::vector<Case> cases;
    v.boolean = 1; cases.push_back({"b", CMPI_boolean, v});
    v.char16 = 65; cases.push_back({"c", CMPI_char16, v});
    v.uint8 = 255; cases.push_back({"u8", CMPI_uint8, v});
    // The integers sit at or near the ends of their ranges, so a wrong width or sign shows: 65535
    // does not fit a sint16, and 4000000000 is above the sint32 maximum of 2147483647. The reals,
    // 1.5 and -2.25, are exact in binary, so they can be compared byte by byte.
    v.uint16 = 65535; cases.push_back({"u16", CMPI_uint16, v});
    v.uint32 = 4000000000u; cases.push_back({"u32", CMPI_uint32, v});
    v.uint64 = 1ull << 63; cases.push_back({"u64", CMPI_uint64, v});
    v.sint8 = -128; cases.push_back({"s8", CMPI_sint8, v});
    v.sint16 = -32768; cases.push_back({"s16", CMPI_sint16, v});
    v.sint32 = -2000000000; cases.push_back({"s32", CMPI_sint32, v});
    v.sint64 = -(1ll << 62); cases.push_back({"s64", CMPI_sint64, v});
    v.real32 = 1.5f; cases.push_back({"r32", CMPI_real32, v});
    v.real64 = -2.25; cases.push_back({"r64", CMPI_real64, v});
    for (const Case& c : cases) {
        // A refused set ends the test here, since the reads that follow would only repeat the same
        // failure.
        ASSERT_EQ(inst->ft->setProperty(inst, c.name, &c.value, c.type).rc, CMPI_RC_OK) << c.name;
        CMPIStatus st;
        CMPIData d = inst->ft->getProperty(inst, c.name, &st);
        EXPECT_EQ(st.rc, CMPI_RC_OK) << c.name;
        EXPECT_EQ(d.type, c.type) << c.name;
        EXPECT_EQ(d.state, CMPI_goodValue) << c.name;
        // Compares as many bytes as the type occupies: 1 for boolean and the 8-bit integers, 2 for
        // char16 and the 16-bit ones, 4 for the 32-bit ones and real32, 8 for the rest. The
        // remaining bytes of the union carry no value and may differ.
        EXPECT_EQ(std::memcmp(&d.value, &c.value, c.type == CMPI_boolean || c.type == CMPI_uint8 || c.type == CMPI_sint8 ? 1
                                                  : c.type == CMPI_char16 || c.type == CMPI_uint16 || c.type == CMPI_sint16 ? 2
                                                  : c.type == CMPI_uint32 || c.type == CMPI_sint32 || c.type == CMPI_real32 ? 4
                                                                                                                                : 8),
                  0)
            << c.name;
    }
    // Text handed in as chars (the value pointer is the text) is kept as a string; a null value
    // keeps its type.
    inst->ft->setProperty(inst, "s", chars("text"), CMPI_chars);
    CMPIData s = inst->ft->getProperty(inst, "s", nullptr);
    EXPECT_EQ(s.type, CMPI_string);
    EXPECT_EQ(text(s.value.string), "text");
    // A null value pointer is accepted here and means a null value of the given type, not an
    // error; the property exists and is counted below.
    inst->ft->setProperty(inst, "n", nullptr, CMPI_uint32);
    CMPIData n = inst->ft->getProperty(inst, "n", nullptr);
    EXPECT_EQ(n.type, CMPI_uint32);
    // The state is a set of bits, so the null bit is tested by itself and other bits may be set
    // beside it.
    EXPECT_TRUE(n.state & CMPI_nullValue);
    // Encapsulated values are copies: changing the original later changes nothing.
    CMPIObjectPath* ref = path("ORN_Other");
    v.ref = ref;
    inst->ft->setProperty(inst, "r", &v, CMPI_ref);
    ref->ft->setClassName(ref, "ORN_Changed");
    CMPIData r = inst->ft->getProperty(inst, "r", nullptr);
    EXPECT_EQ(text(r.value.ref->ft->getClassName(r.value.ref, nullptr)), "ORN_Other");
    // The binary form is microseconds since 1970, and the 0 asks for a point in time and not an
    // interval. 1700000000 seconds is 2023-11-14 22:13:20 UTC, which the text form below shows
    // with offset +000.
    v.dateTime = mb->eft->newDateTimeFromBinary(mb, 1700000000ull * 1000000, 0, nullptr);
    inst->ft->setProperty(inst, "t", &v, CMPI_dateTime);
    CMPIData t = inst->ft->getProperty(inst, "t", nullptr);
    EXPECT_EQ(text(t.value.dateTime->ft->getStringFormat(t.value.dateTime, nullptr)), "20231114221320.000000+000");

    CMPIStatus st;
    inst->ft->getProperty(inst, "absent", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    // Sixteen in all: the twelve cases plus s, n, r and t. The null property counts like the
    // others, and the failed read of "absent" has not created one.
    EXPECT_EQ(inst->ft->getPropertyCount(inst, nullptr), cases.size() + 4);
    CMPIString* name = nullptr;
    inst->ft->getPropertyAt(inst, 0, &name, &st);
    // Index 0 gives the property that was set first, so the instance does not sort its properties
    // by name; "absent" order or not, b was the first case.
    EXPECT_EQ(text(name), "b");
    inst->ft->getPropertyAt(inst, 99, &name, &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    // An enumeration cannot be stored as a property, and the type is refused whatever the union
    // holds at this point.
    EXPECT_EQ(inst->ft->setProperty(inst, "x", &v, CMPI_enumeration).rc, CMPI_RC_ERR_INVALID_DATA_TYPE);
}

// Outside any call (the object manager's own reads) a getter's value is a view its object owns,
// reused while the value is unchanged.
TEST_F(BrokerTest, GettersOutsideACallHandOutViewsThatRepeatedReadsReuse) {
    CMPIObjectPath* op = path();
    CMPIInstance* inst = mb->eft->newInstance(mb, op, nullptr);
    // There is no CallScope in this test, so the path is released by hand. The instance goes on
    // being used afterwards: it does not depend on the path it was made from.
    op->ft->release(op);
    inst->ft->setProperty(inst, "S", chars("a"), CMPI_chars);
    CMPIString* first = inst->ft->getProperty(inst, "S", nullptr).value.string;
    // Taken after the first read, because that read may create the view. The hundred reads that
    // follow must then add nothing.
    int64_t before = live();
    for (int i = 0; i < 100; ++i) inst->ft->getProperty(inst, "S", nullptr);
    EXPECT_EQ(live(), before);
    EXPECT_EQ(inst->ft->getProperty(inst, "S", nullptr).value.string, first);
    // A view's release() is a no-op: it belongs to its instance.
    EXPECT_EQ(first->ft->release(first).rc, CMPI_RC_OK);
    EXPECT_EQ(text(first), "a");
    // A new value ends the reuse: the next read gives the new text through another view, while the
    // pointer from the first read still shows "a".
    inst->ft->setProperty(inst, "S", chars("b"), CMPI_chars);
    EXPECT_EQ(text(inst->ft->getProperty(inst, "S", nullptr).value.string), "b");
    EXPECT_EQ(text(first), "a");  // an old view stays valid while the instance lives
    inst->ft->release(inst);
    // Releasing a view is answered with OK and is not counted as a misuse either.
    EXPECT_EQ(takeMisuses(), 0u);
}

// During a call every getter makes a new object of the call, freed when the call ends; a use
// after that is answered CMPI_RC_ERR_INVALID_HANDLE and counted (with ASan the memory is really
// freed, so only the freeing is seen).
TEST_F(BrokerTest, WhatAGetterGivesDuringACallIsFreedWhenTheCallEnds) {
    struct Case {
        const char* getter;
        // Builds its own container holding "v", reads it with one getter and returns the string.
        // It has to run inside a CallScope, which owns the container as well as the result.
        std::function<CMPIString*()> get;
    };
    CMPIValue tags;
    const Case cases[] = {
        {"getKey", [&] {
             CMPIObjectPath* op = path();
             op->ft->addKey(op, "K", chars("v"), CMPI_chars);
             return op->ft->getKey(op, "K", nullptr).value.string;
         }},
        {"getKeyAt", [&] {
             CMPIObjectPath* op = path();
             op->ft->addKey(op, "K", chars("v"), CMPI_chars);
             return op->ft->getKeyAt(op, 0, nullptr, nullptr).value.string;
         }},
        {"getProperty", [&] {
             CMPIInstance* i = mb->eft->newInstance(mb, path(), nullptr);
             i->ft->setProperty(i, "P", chars("v"), CMPI_chars);
             return i->ft->getProperty(i, "P", nullptr).value.string;
         }},
        {"getPropertyAt", [&] {
             CMPIInstance* i = mb->eft->newInstance(mb, path(), nullptr);
             i->ft->setProperty(i, "P", chars("v"), CMPI_chars);
             return i->ft->getPropertyAt(i, 0, nullptr, nullptr).value.string;
         }},
        {"getArg", [&] {
             CMPIArgs* a = mb->eft->newArgs(mb, nullptr);
             a->ft->addArg(a, "A", chars("v"), CMPI_chars);
             return a->ft->getArg(a, "A", nullptr).value.string;
         }},
        {"getArgAt", [&] {
             CMPIArgs* a = mb->eft->newArgs(mb, nullptr);
             a->ft->addArg(a, "A", chars("v"), CMPI_chars);
             return a->ft->getArgAt(a, 0, nullptr, nullptr).value.string;
         }},
        {"getElementAt", [&] {
             CMPIArray* a = mb->eft->newArray(mb, 1, CMPI_string, nullptr);
             setText(a, 0, "v");
             return a->ft->getElementAt(a, 0, nullptr).value.string;
         }},
        {"getEntry", [&] {
             // The context, like the enumeration further down, comes from a detail function and
             // not from the broker's table, yet it belongs to the call all the same: nothing here
             // releases it and the live count still returns to its start.
             CMPIContext* c = detail::newContext({{"E", Value::string("v")}});
             return c->ft->getEntry(c, "E", nullptr).value.string;
         }},
        {"getNext", [&] {
             CMPIEnumeration* e = detail::newEnumeration({Value::string("v")});
             return e->ft->getNext(e, nullptr).value.string;
         }},
        {"an array's element of getProperty", [&] {
             CMPIInstance* i = mb->eft->newInstance(mb, path(), nullptr);
             CMPIArray* a = mb->eft->newArray(mb, 1, CMPI_string, nullptr);
             setText(a, 0, "v");
             tags.array = a;
             i->ft->setProperty(i, "T", &tags, CMPI_stringA);
             // Two getters in a row: the array handed out is an object of the call, and so is the
             // string read from it. Both have to be gone when the call ends.
             CMPIArray* got = i->ft->getProperty(i, "T", nullptr).value.array;
             return got->ft->getElementAt(got, 0, nullptr).value.string;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.getter);
        // Read anew for each case and before its scope opens, so one getter that leaks does not
        // make the later cases fail too.
        const int64_t before = live();
        CMPIString* kept = nullptr;
        {
            CallScope call;
            // The pointer leaves the scope on purpose, to be used once its object has ended.
            kept = c.get();
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(text(kept), "v");
            // The whole lambda runs again here. The first string is still alive because the call
            // is still open, so its address cannot have been reused and differing pointers do mean
            // differing objects.
            EXPECT_NE(c.get(), kept) << "each read is a new object";
        }
        EXPECT_EQ(live(), before) << "the call's objects are freed";
        // When memory is really given back, the uses below would read freed storage, so only the
        // live count is checked and the loop goes on to the next getter.
        if (freesForReal()) continue;
        // Starts out as OK, so the error seen below must have been written by getCharPtr itself.
        CMPIStatus st{CMPI_RC_OK, nullptr};
        EXPECT_EQ(kept->ft->getCharPtr(kept, &st), nullptr);
        EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_HANDLE);
        EXPECT_EQ(kept->ft->release(kept).rc, CMPI_RC_ERR_INVALID_HANDLE);
        // Two uses after the end were made, getCharPtr and release, and each counts once. Taking
        // the count also resets it, so the next case starts from zero.
        EXPECT_EQ(takeMisuses(), 2u);
    }
}

// A clone outlives the call; extending a clone that holds arrays is a misuse, extending one
// without is not.
TEST_F(BrokerTest, ClonesOutliveTheCallAndExtendingOneThatHoldsArraysIsAMisuse) {
    CMPIInstance* plain = nullptr;
    CMPIInstance* withArray = nullptr;
    {
        CallScope call;
        CMPIInstance* i = mb->eft->newInstance(mb, path(), nullptr);
        i->ft->setProperty(i, "S", chars("a"), CMPI_chars);
        // This clone is taken before the instance gets its array, the other one after, so the two
        // differ in what decides about the misuse.
        plain = i->ft->clone(i, nullptr);
        CMPIValue v;
        v.array = mb->eft->newArray(mb, 1, CMPI_uint16, nullptr);
        i->ft->setProperty(i, "A", &v, CMPI_uint16A);
        i->ft->setProperty(i, "S", chars("b"), CMPI_chars);  // not a clone
        withArray = i->ft->clone(i, nullptr);
    }
    // The instance itself was changed while it held an array, and that is not counted: the rule
    // concerns clones only.
    EXPECT_EQ(takeMisuses(), 0u);
    {
        CallScope call;
        EXPECT_EQ(text(plain->ft->getProperty(plain, "S", nullptr).value.string), "a");
        EXPECT_EQ(plain->ft->setProperty(plain, "S", chars("c"), CMPI_chars).rc, CMPI_RC_OK);
        EXPECT_EQ(takeMisuses(), 0u);
        // The misuse is counted, but the call still succeeds and answers OK. A status check alone
        // would therefore not reveal it. The zero count taken just before makes sure that the one
        // misuse comes from this line.
        EXPECT_EQ(withArray->ft->setProperty(withArray, "S", chars("c"), CMPI_chars).rc, CMPI_RC_OK);
        EXPECT_EQ(takeMisuses(), 1u);
    }
    // No scope frees clones, so both are released by hand.
    plain->ft->release(plain);
    withArray->ft->release(withArray);
}

// An array's elements are shared with the values made from it, never changed under them: an array
// set into an instance, changed after, leaves the instance's value as it was, and so does a change
// to a clone, or to the array getProperty hands out.
TEST_F(BrokerTest, AnArraySetOrReadStaysAsItWasWhenTheArrayChangesAfter) {
    CallScope call;
    auto element = [this](const CMPIArray* a, CMPICount i) {
        return text(a->ft->getElementAt(a, i, nullptr).value.string);
    };
    // Two elements, of which only the first is set before the array goes into the first instance.
    // The second is still null then, which is why that instance must later show {"one", NULL}.
    CMPIArray* a = mb->eft->newArray(mb, 2, CMPI_string, nullptr);
    ASSERT_EQ(setText(a, 0, "one").rc, CMPI_RC_OK);
    CMPIValue v;
    v.array = a;
    CMPIInstance* first = mb->eft->newInstance(mb, path(), nullptr);
    CMPIInstance* second = mb->eft->newInstance(mb, path(), nullptr);
    ASSERT_EQ(first->ft->setProperty(first, "T", &v, CMPI_stringA).rc, CMPI_RC_OK);
    ASSERT_EQ(setText(a, 1, "two").rc, CMPI_RC_OK);
    // The same array is set again after its second element was filled, so this instance holds
    // {"one", "two"} while the first keeps the earlier state.
    ASSERT_EQ(second->ft->setProperty(second, "T", &v, CMPI_stringA).rc, CMPI_RC_OK);
    // The clone starts with "one" and "two". Its first element and then the original's are changed
    // to different texts, so a change that leaked either way would be visible in the checks at the
    // end.
    CMPIArray* copy = a->ft->clone(a, nullptr);
    ASSERT_EQ(setText(copy, 0, "cloned").rc, CMPI_RC_OK);
    ASSERT_EQ(setText(a, 0, "changed").rc, CMPI_RC_OK);
    CMPIArray* read = first->ft->getProperty(first, "T", nullptr).value.array;
    ASSERT_EQ(setText(read, 0, "read").rc, CMPI_RC_OK);

    // Looks at the stored value directly and not through getProperty, which would hand out a new
    // array and could hide a change made to the stored one.
    const Value* kept = detail::instanceOf(first).inst.get("T");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mof(), "{\"one\", NULL}");
    kept = detail::instanceOf(second).inst.get("T");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->mof(), "{\"one\", \"two\"}");
    EXPECT_EQ(element(copy, 0), "cloned");
    EXPECT_EQ(element(copy, 1), "two");
    EXPECT_EQ(element(a, 0), "changed");
    EXPECT_EQ(element(read, 0), "read");
    // The scope does not own the clone.
    copy->ft->release(copy);
}

TEST_F(BrokerTest, ObjectPathKeysAndText) {
    CallScope scope;
    CMPIObjectPath* op = path();
    op->ft->addKey(op, "DeviceID", chars("1"), CMPI_chars);
    CMPIValue v;
    v.uint16 = 7;
    op->ft->addKey(op, "Slot", &v, CMPI_uint16);
    op->ft->setHostname(op, "h");
    // Keys appear in the order they were added; a text key is quoted and a number is not.
    EXPECT_EQ(text(op->ft->toString(op, nullptr)), "//h/root/vtq:ORN_Fan.DeviceID=\"1\",Slot=7");
    // Looked up as "slot" although it was added as "Slot": key names are matched without regard to
    // case.
    CMPIData k = op->ft->getKey(op, "slot", nullptr);
    EXPECT_EQ(k.type, CMPI_uint16);
    EXPECT_TRUE(k.state & CMPI_keyValue);
    EXPECT_EQ(op->ft->getKeyCount(op, nullptr), 2u);
    CMPIStatus st;
    op->ft->getKey(op, "Nope", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIObjectPath* other = mb->eft->newObjectPath(mb, "root/other", "X", nullptr);
    // Takes over the host and the namespace, but the class stays: root/other:X becomes
    // //h/root/vtq:X, and none of the keys of the source come along.
    other->ft->setHostAndNameSpaceFromObjectPath(other, op);
    EXPECT_EQ(text(other->ft->toString(other, nullptr)), "//h/root/vtq:X");
    op->ft->getClassQualifier(op, "Key", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NOT_SUPPORTED);
}

// The class path a request hands to a plug-in counts a key that getKeyAt cannot give, as some
// object managers answer; its clone does the same, and it stops once a key is added. A keyed
// request path and a class path a plug-in makes count what they hold.
TEST_F(BrokerTest, ARequestsClassPathCountsAKeyItCannotGive) {
    CallScope scope;
    CMPIObjectPath* request = detail::newRequestPath(ObjectPath("root/vtq", "ORN_ComputerSystem"));
    CMPIStatus st;
    // The path holds no key, yet the count is 1. Code that loops over the count must therefore
    // look at the status of getKeyAt, as the next check does.
    EXPECT_EQ(request->ft->getKeyCount(request, nullptr), 1u);
    request->ft->getKeyAt(request, 0, nullptr, &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIObjectPath* copy = request->ft->clone(request, nullptr);
    EXPECT_EQ(copy->ft->getKeyCount(copy, nullptr), 1u);
    copy->ft->addKey(copy, "Name", chars("vm"), CMPI_chars);
    // Still 1 and not 2: the added key takes the place of the one that could not be given. Since
    // the number alone does not change, the following read of index 0 is what proves that the key
    // is now real.
    EXPECT_EQ(copy->ft->getKeyCount(copy, nullptr), 1u);
    EXPECT_EQ(text(copy->ft->getKeyAt(copy, 0, nullptr, nullptr).value.string), "vm");
    copy->ft->release(copy);
    CMPIObjectPath* keyed =
        detail::newRequestPath(ObjectPath("root/vtq", "ORN_Fan").addKey("DeviceID", Value::string("1")));
    // The extra count applies only to a path without keys, so one key gives 1 here and not 2.
    EXPECT_EQ(keyed->ft->getKeyCount(keyed, nullptr), 1u);
    EXPECT_EQ(text(keyed->ft->getKeyAt(keyed, 0, nullptr, nullptr).value.string), "1");
    CMPIObjectPath* made = path();
    EXPECT_EQ(made->ft->getKeyCount(made, nullptr), 0u);
}

// As other object managers keep them, every reference a plug-in hands over is kept as a local
// instance path: a property's, a key's, an argument's or an array element's host is gone, in the
// references among its keys too; the path's own host stays. Off, references keep their host.
TEST_F(BrokerTest, ReferencesAreKeptAsLocalInstancePaths) {
    // The reference mode is process-wide. Resetting it in a destructor puts it back to true
    // however the test is left, so that later tests do not run in the wrong mode.
    struct Restore {
        ~Restore() { detail::g_localReferences.store(true); }
    } restore;
    for (bool local : {true, false}) {
        SCOPED_TRACE(local ? "local references" : "references with their host");
        // Set before any path or instance of the round is made, because the mode decides what is
        // kept at the moment a reference is handed over.
        detail::g_localReferences.store(local);
        CallScope scope;
        CMPIObjectPath* end = path();
        end->ft->setHostname(end, "h");
        end->ft->addKey(end, "DeviceID", chars("1"), CMPI_chars);
        CMPIObjectPath* link = path("ORN_Link");
        link->ft->setHostname(link, "h");
        CMPIValue v;
        v.ref = end;
        // Builds a reference inside a reference: the fan's path is a key of the link's path. When
        // the link is itself set as a property below, the host has to be dropped at both levels.
        link->ft->addKey(link, "Antecedent", &v, CMPI_ref);
        const std::string endText = local ? "root/vtq:ORN_Fan.DeviceID=\"1\"" : "//h/root/vtq:ORN_Fan.DeviceID=\"1\"";
        auto shown = [](const CMPIData& d) { return text(d.value.ref->ft->toString(d.value.ref, nullptr)); };
        EXPECT_EQ(shown(link->ft->getKey(link, "Antecedent", nullptr)), endText);
        EXPECT_EQ(text(link->ft->getHostname(link, nullptr)), "h");

        v.ref = link;
        CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
        inst->ft->setProperty(inst, "Link", &v, CMPI_ref);
        CMPIData linkRef = inst->ft->getProperty(inst, "Link", nullptr);
        // In local mode the host comes back as an empty string and not as null, which text() would
        // turn into "<null>".
        EXPECT_EQ(text(linkRef.value.ref->ft->getHostname(linkRef.value.ref, nullptr)), local ? "" : "h");
        EXPECT_EQ(shown(linkRef.value.ref->ft->getKey(linkRef.value.ref, "Antecedent", nullptr)), endText);
        CMPIArgs* args = mb->eft->newArgs(mb, nullptr);
        // The union is pointed back at the fan's path, which serves both the argument and the
        // array element below.
        v.ref = end;
        args->ft->addArg(args, "End", &v, CMPI_ref);
        EXPECT_EQ(shown(args->ft->getArg(args, "End", nullptr)), endText);
        CMPIArray* ends = mb->eft->newArray(mb, 1, CMPI_ref, nullptr);
        ends->ft->setElementAt(ends, 0, &v, CMPI_ref);
        EXPECT_EQ(shown(ends->ft->getElementAt(ends, 0, nullptr)), endText);
    }
}

// A path set as a reference is the path as it was then: the values share one copy of it until it
// changes, and a change shows only in what is set afterwards, in either reference mode.
TEST_F(BrokerTest, AReferenceIsThePathAsItWasWhenItWasSet) {
    struct Restore {
        ~Restore() { detail::g_localReferences.store(true); }
    } restore;
    CallScope scope;
    CMPIObjectPath* end = path();
    end->ft->setHostname(end, "h");
    end->ft->addKey(end, "DeviceID", chars("1"), CMPI_chars);
    CMPIValue v;
    v.ref = end;
    // Switches the mode and then sets the same path into a new instance. The mode stays as it was
    // left until the next call of this lambda; the path is read through v, so each call sees its
    // current state.
    auto setInto = [&](bool local) {
        detail::g_localReferences.store(local);
        CMPIInstance* inst = mb->eft->newInstance(mb, path("ORN_Link"), nullptr);
        inst->ft->setProperty(inst, "End", &v, CMPI_ref);
        return inst;
    };
    auto shown = [](CMPIInstance* inst) {
        const CMPIData d = inst->ft->getProperty(inst, "End", nullptr);
        return text(d.value.ref->ft->toString(d.value.ref, nullptr));
    };
    CMPIInstance* first = setInto(true);
    CMPIInstance* again = setInto(true);
    // The path has not changed since the two sets before, but the mode has. A copy shared with
    // those would lack the host, so this instance must not be given the same one.
    CMPIInstance* whole = setInto(false);
    // Adding a key whose name is already there replaces its value: DeviceID goes from 1 to 2 and
    // the path still has a single key.
    end->ft->addKey(end, "DeviceID", chars("2"), CMPI_chars);
    CMPIInstance* afterKey = setInto(true);
    end->ft->setHostname(end, "other");
    CMPIInstance* afterHost = setInto(false);
    // The reads come after all the changes and with the mode left at false. That the first two
    // still show no host means the mode acts when a reference is set, not when it is read.
    EXPECT_EQ(shown(first), "root/vtq:ORN_Fan.DeviceID=\"1\"");
    EXPECT_EQ(shown(again), "root/vtq:ORN_Fan.DeviceID=\"1\"");
    EXPECT_EQ(shown(whole), "//h/root/vtq:ORN_Fan.DeviceID=\"1\"");
    EXPECT_EQ(shown(afterKey), "root/vtq:ORN_Fan.DeviceID=\"2\"");
    EXPECT_EQ(shown(afterHost), "//other/root/vtq:ORN_Fan.DeviceID=\"2\"");
}

TEST_F(BrokerTest, ArraysKeepTheirElementType) {
    CallScope scope;
    CMPIArray* a = mb->eft->newArray(mb, 3, CMPI_uint16, nullptr);
    EXPECT_EQ(a->ft->getSize(a, nullptr), 3u);
    EXPECT_EQ(a->ft->getSimpleType(a, nullptr), CMPI_uint16);
    EXPECT_TRUE(a->ft->getElementAt(a, 2, nullptr).state & CMPI_nullValue);  // never set
    CMPIValue v;
    v.uint16 = 5;
    EXPECT_EQ(a->ft->setElementAt(a, 0, &v, CMPI_uint16).rc, CMPI_RC_OK);
    // The number 5 would fit a uint16, but the declared type is what is compared and not the
    // value, so nothing is converted.
    v.uint32 = 5;
    EXPECT_EQ(a->ft->setElementAt(a, 1, &v, CMPI_uint32).rc, CMPI_RC_ERR_TYPE_MISMATCH);
    // The array has three elements, so 3 is the first index past the end. It is refused, and the
    // array does not grow.
    EXPECT_EQ(a->ft->setElementAt(a, 3, &v, CMPI_uint16).rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIStatus st;
    a->ft->getElementAt(a, 3, &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
    v.array = a;
    inst->ft->setProperty(inst, "A", &v, CMPI_uint16A);
    CMPIData d = inst->ft->getProperty(inst, "A", nullptr);
    // The type comes back as the array form of the element type, not as plain CMPI_uint16.
    EXPECT_EQ(d.type, CMPI_uint16A);
    EXPECT_EQ(d.value.array->ft->getElementAt(d.value.array, 0, nullptr).value.uint16, 5);
    CMPIArray* strings = mb->eft->newArray(mb, 1, CMPI_chars, nullptr);
    // An array made as CMPI_chars reports CMPI_string as its element type, so the reported type
    // does not tell whether the array also takes plain text.
    EXPECT_EQ(strings->ft->getSimpleType(strings, nullptr), CMPI_string);
    // A string array takes CMPIStrings; CMPI_chars only when it was made as CMPI_chars. The text
    // itself in a CMPI_string array is refused, and logged as a misuse, as the strict object
    // managers refuse it.
    CMPIArray* typed = mb->eft->newArray(mb, 2, CMPI_string, nullptr);
    EXPECT_EQ(setText(typed, 0, "s").rc, CMPI_RC_OK);
    // The check uses the difference from this reading, so misuses counted earlier in the process
    // do not matter.
    const uint64_t misusesBefore = misuseCount();
    EXPECT_EQ(typed->ft->setElementAt(typed, 1, chars("c"), CMPI_chars).rc, CMPI_RC_ERR_TYPE_MISMATCH);
    EXPECT_EQ(misuseCount(), misusesBefore + 1);
    // The refused set has left the element as it was, null.
    EXPECT_TRUE(typed->ft->getElementAt(typed, 1, nullptr).state & CMPI_nullValue);
    EXPECT_EQ(strings->ft->setElementAt(strings, 0, chars("c"), CMPI_chars).rc, CMPI_RC_OK);
    EXPECT_EQ(text(strings->ft->getElementAt(strings, 0, nullptr).value.string), "c");
    // Clears the misuse provoked above, so that a later test expecting none does not find it.
    takeMisuses();
    EXPECT_EQ(mb->eft->newArray(mb, 1, CMPI_enumeration, &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_DATA_TYPE);
}

// An array keeps the very handle of an encapsulated element, as object managers keep the pointer
// they are given, and reads it whenever the array is used: a path changed after it was set shows
// its change, a clone of the array has elements of its own, and an element released before the
// array is used is a use of a freed object (ASan reports the read of the freed handle).
TEST_F(BrokerTest, AnArrayHoldsItsEncapsulatedElementsByTheirHandles) {
    CallScope scope;
    CMPIValue v;
    CMPIArray* ends = mb->eft->newArray(mb, 1, CMPI_ref, nullptr);
    CMPIObjectPath* end = path();
    v.ref = end;
    ASSERT_EQ(ends->ft->setElementAt(ends, 0, &v, CMPI_ref).rc, CMPI_RC_OK);
    v.uint16 = 7;
    // Writing uint16 overwrites the handle that v held. The array does not notice, since it took
    // the handle out of v when the element was set and does not refer to v itself.
    end->ft->addKey(end, "DeviceID", &v, CMPI_uint16);
    CMPIData held = ends->ft->getElementAt(ends, 0, nullptr);
    EXPECT_EQ(held.value.ref->ft->getKey(held.value.ref, "DeviceID", nullptr).value.uint16, 7);

    CMPIArray* tags = mb->eft->newArray(mb, 2, CMPI_string, nullptr);
    CMPIString* kept = mb->eft->newString(mb, "kept", nullptr);
    CMPIString* gone = mb->eft->newString(mb, "gone", nullptr);
    v.string = kept;
    ASSERT_EQ(tags->ft->setElementAt(tags, 0, &v, CMPI_string).rc, CMPI_RC_OK);
    v.string = gone;
    ASSERT_EQ(tags->ft->setElementAt(tags, 1, &v, CMPI_string).rc, CMPI_RC_OK);
    // Cloned while both strings are alive. Releasing "kept" afterwards leaves the clone's element
    // readable, whereas the original array still holds the released handle.
    CMPIArray* copy = tags->ft->clone(tags, nullptr);
    kept->ft->release(kept);
    EXPECT_EQ(text(copy->ft->getElementAt(copy, 0, nullptr).value.string), "kept");
    copy->ft->release(copy);
    // Set again, an element no longer holds what it held.
    v.string = mb->eft->newString(mb, "again", nullptr);
    // This has to happen before the array is next used: its first element still refers to the
    // released string, and reading it would be a use of a freed object.
    ASSERT_EQ(tags->ft->setElementAt(tags, 0, &v, CMPI_string).rc, CMPI_RC_OK);
    CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
    v.array = tags;
    EXPECT_EQ(inst->ft->setProperty(inst, "Tags", &v, CMPI_stringA).rc, CMPI_RC_OK);
    // Releasing "kept" while the array held it was no misuse by itself, because the element was
    // replaced before anything read it.
    EXPECT_EQ(takeMisuses(), 0u);
    if (freesForReal()) return;  // the use below reads freed memory
    gone->ft->release(gone);
    // One freed element is enough to have the whole array refused, although the other element is
    // fine.
    EXPECT_EQ(inst->ft->setProperty(inst, "Tags", &v, CMPI_stringA).rc, CMPI_RC_ERR_INVALID_HANDLE);
    CMPIStatus st;
    tags->ft->getElementAt(tags, 1, &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_HANDLE);
    // The two are the refused setProperty and the getElementAt. The release of "gone" is a proper
    // one and does not count.
    EXPECT_EQ(takeMisuses(), 2u);
}

TEST_F(BrokerTest, ArgsContextsAndDateTimes) {
    CallScope scope;
    CMPIArgs* args = mb->eft->newArgs(mb, nullptr);
    CMPIValue v;
    v.uint32 = 9;
    args->ft->addArg(args, "Duration", &v, CMPI_uint32);
    // Added as "Duration" and found as "duration": argument names are matched without regard to
    // case.
    EXPECT_EQ(args->ft->getArg(args, "duration", nullptr).value.uint32, 9u);
    CMPIStatus st;
    args->ft->getArg(args, "Other", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);

    // Made directly from C++ with one entry to start with; plug-ins see only the enc member inside
    // it. The test releases it through that handle further down.
    CMPIContext* ctx = &(new detail::ContextObj({{"CMPIPrincipal", Value("alice")}}))->enc;
    EXPECT_EQ(text(ctx->ft->getEntry(ctx, "CMPIPrincipal", nullptr).value.string), "alice");
    v.boolean = 1;
    ctx->ft->addEntry(ctx, "ornexecutive", &v, CMPI_boolean);
    EXPECT_EQ(ctx->ft->getEntryCount(ctx, nullptr), 2u);
    ctx->ft->getEntry(ctx, "missing", &st);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_NO_SUCH_PROPERTY);
    ctx->ft->release(ctx);

    CMPIDateTime* iv = mb->eft->newDateTimeFromChars(mb, "00000001000000.000000:000", nullptr);
    // In the CIM format a colon before the last three digits marks an interval, and the first
    // eight digits are days. This text is one day, so the binary form is 86400 seconds times
    // 1000000 microseconds.
    EXPECT_TRUE(iv->ft->isInterval(iv, nullptr));
    EXPECT_EQ(iv->ft->getBinaryFormat(iv, nullptr), 86400ull * 1000000);
    EXPECT_EQ(mb->eft->newDateTimeFromChars(mb, "yesterday", &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_PARAMETER);

    // The 3 counts the values and not the C arguments: each value is passed as a type followed by
    // the value itself, and $0 stands for the first. Variable arguments carry no type information,
    // so each type has to match what follows it, such as 4u for CMPI_uint32.
    CMPIString* msg = mb->eft->getMessage(mb, "ID1", "$0 of $1 failed ($2)", nullptr, 3, CMPI_chars, "fan", CMPI_uint32,
                                          4u, CMPI_sint32, -1);
    EXPECT_EQ(text(msg), "fan of 4 failed (-1)");
    EXPECT_TRUE(mb->eft->isOfType(mb, args, "CMPIArgs", nullptr));
    EXPECT_EQ(text(mb->eft->getType(mb, iv, nullptr)), "CMPIDateTime");
}

TEST_F(BrokerTest, BadHandlesGetAStatusNotACrash) {
    CallScope scope;
    CMPIStatus st;
    EXPECT_EQ(mb->eft->newInstance(mb, nullptr, &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_PARAMETER);
    // A structure of another broker (its function table is not ours).
    CMPIString foreign{nullptr, nullptr};
    CMPIValue v;
    v.string = &foreign;
    CMPIInstance* inst = mb->eft->newInstance(mb, path(), nullptr);
    // The handle is rejected by status without calling through its function table, which is null
    // here.
    EXPECT_EQ(inst->ft->setProperty(inst, "S", &v, CMPI_string).rc, CMPI_RC_ERR_INVALID_HANDLE);
    EXPECT_EQ(inst->ft->setProperty(inst, nullptr, &v, CMPI_string).rc, CMPI_RC_ERR_INVALID_PARAMETER);
    // The opposite case: the function table is the right one but the handle inside is null. The
    // count of 0 looks like that of an empty instance, so only the status tells the two apart.
    CMPIInstance nullHandle{nullptr, inst->ft};
    EXPECT_EQ(inst->ft->getPropertyCount(&nullHandle, &st), 0u);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_HANDLE);
    EXPECT_EQ(mb->eft->toString(mb, &foreign, &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_INVALID_HANDLE);
    // Requests need a running object manager.
    EXPECT_EQ(mb->bft->enumerateInstances(mb, nullptr, path(), nullptr, &st), nullptr);
    EXPECT_EQ(st.rc, CMPI_RC_ERR_FAILED);
}

TEST_F(BrokerTest, OperatingSystemServices) {
    // Both are static so that init can reach the counter without a capture. A lambda that captures
    // nothing converts to the plain function pointer that threadOnce takes.
    static std::atomic<int> onceRuns{0};
    static int once = 0;
    auto init = [] { ++onceRuns; };
    CMPI_MUTEX_TYPE m = mb->xft->newMutex(0);
    CMPI_COND_TYPE c = mb->xft->newCondition(0);
    // Carries everything the thread needs, because the thread body is a plain function pointer too
    // and receives a single void pointer.
    struct Shared {
        const CMPIBroker* mb;
        CMPI_MUTEX_TYPE m;
        CMPI_COND_TYPE c;
        bool ready = false;
        void (*init)();
    } shared{mb, m, c, false, init};
    // The flag is set and the condition signalled with the mutex held, so the waiting side cannot
    // miss the change between testing the flag and going to sleep.
    auto body = [](void* p) -> void* {
        auto* s = static_cast<Shared*>(p);
        s->mb->xft->threadOnce(&once, s->init);
        s->mb->xft->lockMutex(s->m);
        s->ready = true;
        s->mb->xft->signalCondition(s->c);
        s->mb->xft->unlockMutex(s->m);
        return p;
    };
    CMPI_THREAD_TYPE t = mb->xft->newThread(body, &shared, 0);
    ASSERT_NE(t, nullptr);
    // The flag is tested in a loop under the mutex. The thread may have signalled before the wait
    // begins, in which case there is no wait at all, and a wakeup without a signal just leads to
    // another test.
    mb->xft->lockMutex(m);
    while (!shared.ready) mb->xft->condWait(c, m);
    mb->xft->unlockMutex(m);
    void* ret = nullptr;
    // The join has to come before the mutex and condition are destroyed and before the shared
    // structure goes out of scope, as the thread uses all three. It also hands back the pointer
    // the body returned.
    EXPECT_EQ(mb->xft->joinThread(t, &ret), 0);
    EXPECT_EQ(ret, &shared);
    // A second call with the same control variable must not run init again, so the counter stays
    // at the 1 that the thread left there.
    mb->xft->threadOnce(&once, init);
    EXPECT_EQ(onceRuns.load(), 1);
    mb->xft->destroyCondition(c);
    mb->xft->destroyMutex(m);
    // The plain name gains the prefix lib and the suffix .so. The caller owns the result and gives
    // it back with free().
    char* lib = mb->xft->resolveFileName("fanprovider");
    EXPECT_STREQ(lib, "libfanprovider.so");
    free(lib);
}

}  // namespace
