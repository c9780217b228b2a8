// A small in-process CMPI broker for the binding's tests. Every object it makes is freed on
// release(); liveObjects() counts the ones still alive, so a test sees what the binding leaks.
#pragma once

#include <cmpi/cmpi.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fake {

// A CMPI value owned by the fake: encapsulated values are deep copies, chars become strings.
// Handed in as CMPI_chars, the value pointer is the text itself, as object managers read it.
struct Value {
    CMPIType type = CMPI_null;
    CMPIValueState state = CMPI_nullValue;
    CMPIValue v{};
    // An element handle a holding array keeps as it was given: neither copied nor released here.
    bool borrowed = false;

    Value() = default;
    Value(const CMPIValue* in, CMPIType t);  // nullptr: a null value of type t
    Value(const Value& o);
    Value& operator=(const Value& o);
    ~Value();
    CMPIData data() const { return CMPIData{type, state, v}; }
};

// What a result sink received.
struct Delivery {
    enum Kind { Data, Instance, Path } kind;
    Value value;
};

struct Indication {
    std::string nameSpace;
    Value instance;  // CMPI_instance
};

class Broker {
public:
    Broker();
    ~Broker();
    Broker(const Broker&) = delete;
    Broker& operator=(const Broker&) = delete;

    const CMPIBroker* cmpi() const { return &broker_; }
    // The version the broker reports (brokerVersion); CMPI 2.0's by default.
    void setVersion(CMPIVersion version) { bft_.brokerVersion = version; }
    static Broker& of(const CMPIBroker* b) { return *static_cast<Broker*>(const_cast<void*>(b->hdl)); }

    // Objects of a request, as an object manager hands them to a provider; the test releases them.
    CMPIContext* newContext();
    // A request's class path as some object managers hand it: it counts a key that getKeyAt
    // cannot give (CMPI_RC_ERR_NO_SUCH_PROPERTY) until a key is added.
    static CMPIObjectPath* newRequestClassPath(const char* ns, const char* cls);
    CMPIResult* newResult();
    static const std::vector<Delivery>& deliveries(const CMPIResult* r);
    static bool done(const CMPIResult* r);

    // Up-call answers (unset: CMPI_RC_ERR_NOT_SUPPORTED).
    std::function<CMPIInstance*(const CMPIObjectPath*, CMPIStatus*)> onGetInstance;
    std::function<CMPIEnumeration*(const CMPIObjectPath*, CMPIStatus*)> onEnumInstances;
    std::function<CMPIData(const CMPIObjectPath*, const char*, const CMPIArgs*, CMPIArgs*, CMPIStatus*)> onInvoke;
    CMPIrc deliverResult = CMPI_RC_OK;
    std::vector<Indication> indications;
    std::map<std::string, std::string> superclassOf;  // class -> superclass, for classPathIsA
    int prepared = 0, attached = 0, detached = 0;

    static CMPIEnumeration* newEnumeration(const std::vector<Value>& items);
    static int liveObjects();
    // Reference values stored without their host (a key, a property, an argument), as an object
    // manager that keeps them as local paths hands them back; off by default.
    static void setLocalReferences(bool local);

    // One object-manager call: what the factories and up-calls make meanwhile is freed at its
    // end unless released before; clones are not. A strict call is the strictest object manager:
    // every getter (keys, properties, arguments, entries, elements, an instance's path, the texts
    // of names) hands out a new object of the call, and at its end the call's objects die: every
    // later use of one is counted in deadUses() and answered with stale data until buryDead().
    class CallScope {
    public:
        explicit CallScope(bool strict = false);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        bool strict_;
    };
    // Arrays that keep the very handle of a string, path, instance or date-time element, as some
    // object managers do, and read it whenever the array is used (an element read, a clone, the
    // array set as a value). Meanwhile a released object is kept dead like a strict call's, so a
    // later use of an element given back before then is counted in deadUses().
    class HoldingArrays {
    public:
        HoldingArrays();
        ~HoldingArrays();
        HoldingArrays(const HoldingArrays&) = delete;
        HoldingArrays& operator=(const HoldingArrays&) = delete;
    };
    static int deadUses();
    // Frees the dead objects of strict calls (at a test's end, when nothing may read them).
    static void buryDead();

private:
    CMPIBrokerFT bft_;
    CMPIBroker broker_;
};

}  // namespace fake
