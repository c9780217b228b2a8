// Test plug-in written against the raw CMPI interface that gets things wrong on purpose:
//   ORNBad        no instance interface (null), an association interface without setting the
//                 status, a method interface with an error status;
//   ORNBadStatus  calls that fail with a status, a getInstance that delivers nothing and a method
//                 without a return value;
//   ORNBadThrow   calls that let C++ exceptions out into the object manager.
#include <cmpi/cmpi.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Null until a factory has run, which withText allows for.
const CMPIBroker* g_broker = nullptr;

CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }
// Without a broker the message is dropped but the code is kept, so the failure itself still
// reaches the caller.
CMPIStatus withText(CMPIrc rc, const char* text) {
    return CMPIStatus{rc, g_broker ? g_broker->eft->newString(g_broker, text, nullptr) : nullptr};
}

// Only `a` may be null. The second argument has to be a real string, as the literals passed here
// are.
bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

// ---- ORNBadStatus

CMPIStatus stCleanup(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean) { return ok(); }
// Nothing goes into the result and returnDone is not called, so the status is all the object
// manager has to go by.
CMPIStatus stEnumNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*) {
    return withText(CMPI_RC_ERR_ACCESS_DENIED, "go away");
}
CMPIStatus stEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char**) {
    return withText(CMPI_RC_ERR_ACCESS_DENIED, "go away");
}
CMPIStatus stGet(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath*, const char**) {
    // Closes the result without an instance and then reports OK: success and an empty answer to a
    // request for one object.
    r->ft->returnDone(r);
    return ok();
}
// The null entries are create, modify, delete and query.
const CMPIInstanceMIFT kStatusInstanceFT = {CMPIVersion200, CMPIVersion200, "ORNBadStatus", stCleanup, stEnumNames,
                                            stEnum, stGet, nullptr, nullptr, nullptr, nullptr};
CMPIInstanceMI kStatusInstance = {nullptr, &kStatusInstanceFT};

CMPIStatus stMethodCleanup(CMPIMethodMI*, const CMPIContext*, CMPIBoolean) { return ok(); }
CMPIStatus stInvoke(CMPIMethodMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char*,
                    const CMPIArgs*, CMPIArgs*) {
    // Reports success with neither a return value nor returnDone.
    return ok();
}
const CMPIMethodMIFT kStatusMethodFT = {CMPIVersion200, CMPIVersion200, "ORNBadStatus", stMethodCleanup, stInvoke};
CMPIMethodMI kStatusMethod = {nullptr, &kStatusMethodFT};

// ---- ORNBadThrow

CMPIStatus thEnumNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*) {
    throw std::runtime_error("raw exception out of a plug-in");
}
CMPIStatus thEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char**) {
    throw std::runtime_error("raw exception out of a plug-in");
}
CMPIStatus thGet(CMPIInstanceMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char**) {
    // An int is not derived from std::exception, so a handler for that type does not catch it; it
    // takes catch (...) or a handler for int. The enumerations throw std::runtime_error and so
    // cover the other case.
    throw 42;
}
// Cleanup is the ordinary one of ORNBadStatus, so unloading does not throw.
const CMPIInstanceMIFT kThrowInstanceFT = {CMPIVersion200, CMPIVersion200, "ORNBadThrow", stCleanup, thEnumNames,
                                           thEnum, thGet, nullptr, nullptr, nullptr, nullptr};
CMPIInstanceMI kThrowInstance = {nullptr, &kThrowInstanceFT};

CMPIStatus thInvoke(CMPIMethodMI*, const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const char*,
                    const CMPIArgs*, CMPIArgs*) {
    // A std::exception, but not a std::runtime_error like the one the enumerations throw.
    throw std::bad_alloc();
}
const CMPIMethodMIFT kThrowMethodFT = {CMPIVersion200, CMPIVersion200, "ORNBadThrow", stMethodCleanup, thInvoke};
CMPIMethodMI kThrowMethod = {nullptr, &kThrowMethodFT};

// ---- ORNBad

CMPIStatus asCleanup(CMPIAssociationMI*, const CMPIContext*, CMPIBoolean) { return ok(); }
// The interface pointer is valid, yet cleanup is the one operation in it; the four association
// calls are null.
const CMPIAssociationMIFT kAssocFT = {CMPIVersion200, CMPIVersion200, "ORNBad", asCleanup, nullptr, nullptr, nullptr,
                                      nullptr};
CMPIAssociationMI kAssoc = {nullptr, &kAssocFT};

// Does nothing when the caller passed no status. A message string is made only when there is text
// for it.
void setRc(CMPIStatus* rc, CMPIrc code, const char* text = nullptr) {
    if (rc) *rc = text ? withText(code, text) : CMPIStatus{code, nullptr};
}

}  // namespace

CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext*, const char* name,
                                                         CMPIStatus* rc) {
    g_broker = mb;
    if (is(name, "ORNBadStatus")) {
        setRc(rc, CMPI_RC_OK);
        return &kStatusInstance;
    }
    if (is(name, "ORNBadThrow")) {
        setRc(rc, CMPI_RC_OK);
        return &kThrowInstance;
    }
    setRc(rc, CMPI_RC_OK);  // ORNBad: OK, but no interface
    return nullptr;
}

// The name is not looked at, so asking for any provider of this library yields the ORNBad
// interface.
CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* mb, const CMPIContext*, const char*,
                                                               CMPIStatus*) {
    g_broker = mb;
    return &kAssoc;  // the status is never set
}

CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* mb, const CMPIContext*, const char* name,
                                                     CMPIStatus* rc) {
    // Has to come before setRc below, which needs the broker to make the message text.
    g_broker = mb;
    if (is(name, "ORNBadStatus")) {
        setRc(rc, CMPI_RC_OK);
        return &kStatusMethod;
    }
    if (is(name, "ORNBadThrow")) {
        setRc(rc, CMPI_RC_OK);
        return &kThrowMethod;
    }
    // The fallback for ORNBad pairs an error status with a usable interface pointer, so a caller
    // that tests the pointer alone would miss the failure.
    setRc(rc, CMPI_RC_ERR_FAILED, "not today");
    return &kStatusMethod;
}

CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* mb, const CMPIContext*, const char*,
                                                             CMPIStatus* rc) {
    g_broker = mb;
    // Null together with a status that explains it, unlike the instance factory's null with OK.
    setRc(rc, CMPI_RC_ERR_NOT_SUPPORTED);
    return nullptr;
}
