// Test plug-in on the raw CMPI interface that breaks the rules of object lifetimes and values on
// purpose, as plug-ins that crash or fail in the strictest object managers do:
//   ORNKeptKey       keeps the key value string of getKeyAt from one getInstance and reads it in
//                    the next;
//   ORNKeptInstance  keeps an instance of newInstance from one enumeration and delivers it again
//                    in the next;
//   ORNExtendedClone sets a property on a clone of an instance that holds an array;
//   ORNCharsArray    sets the elements of a string array as CMPI_chars;
//   ORNReleasedElement releases each CMPIString it made for a string array right after setting
//                    it, before the array is set into an instance.
#include <cmpi/cmpi.h>

#include <cstring>
#include <string>

namespace {

const CMPIBroker* g_broker = nullptr;
const CMPIString* g_keptKey = nullptr;
CMPIInstance* g_keptInstance = nullptr;

CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }
bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }

CMPIStatus cleanup(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean) { return ok(); }

CMPIObjectPath* pathOf(const CMPIObjectPath* request, const char* id, CMPIStatus* st) {
    CMPIString* ns = request->ft->getNameSpace(request, st);
    CMPIString* cls = request->ft->getClassName(request, st);
    if (st->rc != CMPI_RC_OK) return nullptr;
    CMPIObjectPath* p = g_broker->eft->newObjectPath(g_broker, ns->ft->getCharPtr(ns, nullptr),
                                                     cls->ft->getCharPtr(cls, nullptr), st);
    if (p) p->ft->addKey(p, "InstanceID", reinterpret_cast<const CMPIValue*>(id), CMPI_chars);
    return p;
}

CMPIInstance* instanceOf(const CMPIObjectPath* request, const char* id, CMPIStatus* st) {
    CMPIObjectPath* p = pathOf(request, id, st);
    if (!p) return nullptr;
    CMPIInstance* i = g_broker->eft->newInstance(g_broker, p, st);
    if (i) i->ft->setProperty(i, "InstanceID", reinterpret_cast<const CMPIValue*>(id), CMPI_chars);
    return i;
}

CMPIStatus enumNames(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op) {
    CMPIStatus st = ok();
    CMPIObjectPath* p = pathOf(op, "1", &st);
    if (!p) return st;
    r->ft->returnObjectPath(r, p);
    r->ft->returnDone(r);
    return ok();
}

// ---- ORNKeptKey: the text of the key kept by the last getInstance goes into the next answer.

CMPIStatus keyGet(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op, const char**) {
    CMPIStatus st = ok();
    std::string before = "none";
    if (g_keptKey) {
        const char* text = g_keptKey->ft->getCharPtr(g_keptKey, &st);
        if (st.rc != CMPI_RC_OK || !text) return st;
        before = text;
    }
    CMPIData key = op->ft->getKeyAt(op, 0, nullptr, &st);
    if (st.rc != CMPI_RC_OK || key.type != CMPI_string) return st;
    g_keptKey = key.value.string;
    CMPIInstance* i = instanceOf(op, g_keptKey->ft->getCharPtr(g_keptKey, nullptr), &st);
    if (!i) return st;
    i->ft->setProperty(i, "ElementName", reinterpret_cast<const CMPIValue*>(before.c_str()), CMPI_chars);
    r->ft->returnInstance(r, i);
    r->ft->returnDone(r);
    return ok();
}

CMPIStatus keyEnum(CMPIInstanceMI* mi, const CMPIContext* ctx, const CMPIResult* r, const CMPIObjectPath* op,
                   const char** props) {
    CMPIStatus st = ok();
    CMPIObjectPath* p = pathOf(op, "1", &st);
    if (!p) return st;
    return keyGet(mi, ctx, r, p, props);
}

const CMPIInstanceMIFT kKeyFT = {CMPIVersion200, CMPIVersion200, "ORNKeptKey", cleanup, enumNames, keyEnum, keyGet,
                                 nullptr,        nullptr,        nullptr,      nullptr};
CMPIInstanceMI kKeyMI = {nullptr, &kKeyFT};

// ---- ORNKeptInstance: the first enumeration's instance is delivered again by every later one.

CMPIStatus keptEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op, const char**) {
    CMPIStatus st = ok();
    if (!g_keptInstance) {
        g_keptInstance = instanceOf(op, "1", &st);
        if (!g_keptInstance) return st;
    }
    st = r->ft->returnInstance(r, g_keptInstance);
    if (st.rc != CMPI_RC_OK) return st;
    r->ft->returnDone(r);
    return ok();
}

const CMPIInstanceMIFT kKeptFT = {CMPIVersion200, CMPIVersion200, "ORNKeptInstance", cleanup, enumNames, keptEnum,
                                  nullptr,        nullptr,        nullptr,           nullptr, nullptr};
CMPIInstanceMI kKeptMI = {nullptr, &kKeptFT};

// The two elements "a" and "b", as CMPIStrings (CMPI_string) or as the texts themselves (CMPI_chars);
// `release` gives each CMPIString back right after it is set.
CMPIStatus setTags(CMPIArray* tags, CMPIType type, bool release = false) {
    const char* const texts[] = {"a", "b"};
    for (CMPICount n = 0; n < 2; ++n) {
        CMPIValue v;
        const CMPIValue* value = reinterpret_cast<const CMPIValue*>(texts[n]);
        if (type == CMPI_string) {
            v.string = g_broker->eft->newString(g_broker, texts[n], nullptr);
            value = &v;
        }
        CMPIStatus st = tags->ft->setElementAt(tags, n, value, type);
        if (release && type == CMPI_string) v.string->ft->release(v.string);
        if (st.rc != CMPI_RC_OK) return st;
    }
    return ok();
}

// ---- ORNExtendedClone: an instance with an array, cloned, and the clone given one more property.

CMPIStatus cloneEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op, const char**) {
    CMPIStatus st = ok();
    CMPIInstance* i = instanceOf(op, "1", &st);
    if (!i) return st;
    CMPIArray* tags = g_broker->eft->newArray(g_broker, 2, CMPI_string, &st);
    if (!tags) return st;
    setTags(tags, CMPI_string);
    i->ft->setProperty(i, "Tags", reinterpret_cast<const CMPIValue*>(&tags), CMPI_stringA);
    CMPIInstance* copy = i->ft->clone(i, &st);
    if (!copy) return st;
    copy->ft->setProperty(copy, "ElementName", reinterpret_cast<const CMPIValue*>("extended"), CMPI_chars);
    r->ft->returnInstance(r, copy);
    copy->ft->release(copy);
    r->ft->returnDone(r);
    return ok();
}

const CMPIInstanceMIFT kCloneFT = {CMPIVersion200, CMPIVersion200, "ORNExtendedClone", cleanup, enumNames, cloneEnum,
                                   nullptr,        nullptr,        nullptr,            nullptr, nullptr};
CMPIInstanceMI kCloneMI = {nullptr, &kCloneFT};

// An instance whose array Tags is set as setTags sets it, delivered; a failure is answered.
CMPIStatus deliverTagged(const CMPIResult* r, const CMPIObjectPath* op, CMPIType type, bool release) {
    CMPIStatus st = ok();
    CMPIInstance* i = instanceOf(op, "1", &st);
    if (!i) return st;
    CMPIArray* tags = g_broker->eft->newArray(g_broker, 2, CMPI_string, &st);
    if (!tags) return st;
    st = setTags(tags, type, release);
    if (st.rc != CMPI_RC_OK) return st;
    st = i->ft->setProperty(i, "Tags", reinterpret_cast<const CMPIValue*>(&tags), CMPI_stringA);
    if (st.rc != CMPI_RC_OK) return st;
    r->ft->returnInstance(r, i);
    r->ft->returnDone(r);
    return ok();
}

// ---- ORNCharsArray: the elements of a string array set as CMPI_chars.

CMPIStatus charsEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                     const char**) {
    return deliverTagged(r, op, CMPI_chars, false);
}

const CMPIInstanceMIFT kCharsFT = {CMPIVersion200, CMPIVersion200, "ORNCharsArray", cleanup, enumNames, charsEnum,
                                   nullptr,        nullptr,        nullptr,         nullptr, nullptr};
CMPIInstanceMI kCharsMI = {nullptr, &kCharsFT};

// ---- ORNReleasedElement: the array's string elements released before the array is used.

CMPIStatus releasedEnum(CMPIInstanceMI*, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                        const char**) {
    return deliverTagged(r, op, CMPI_string, true);
}

const CMPIInstanceMIFT kReleasedFT = {CMPIVersion200, CMPIVersion200, "ORNReleasedElement", cleanup, enumNames,
                                      releasedEnum,   nullptr,        nullptr,              nullptr, nullptr,
                                      nullptr};
CMPIInstanceMI kReleasedMI = {nullptr, &kReleasedFT};

}  // namespace

CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb,
                                                                                  const CMPIContext*, const char* name,
                                                                                  CMPIStatus* rc) {
    g_broker = mb;
    if (rc) *rc = ok();
    if (is(name, "ORNKeptKey")) return &kKeyMI;
    if (is(name, "ORNKeptInstance")) return &kKeptMI;
    if (is(name, "ORNExtendedClone")) return &kCloneMI;
    if (is(name, "ORNCharsArray")) return &kCharsMI;
    if (is(name, "ORNReleasedElement")) return &kReleasedMI;
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_FOUND, nullptr};
    return nullptr;
}
CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker*,
                                                                                        const CMPIContext*, const char*,
                                                                                        CMPIStatus* rc) {
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}
CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker*, const CMPIContext*,
                                                                              const char*, CMPIStatus* rc) {
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}
CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker*,
                                                                                      const CMPIContext*, const char*,
                                                                                      CMPIStatus* rc) {
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}
