// Test plug-ins on the raw CMPI interface that answer association requests wrongly on purpose, as
// plug-ins that work in one object manager and fail in another do:
//   ORNHostKeyed  keys the ends of its link on the text of the paths it built, host and all: it
//                 finds an end only when the object manager hands the path back with that host;
//   ORNTwiceNamed serves two link classes between the same two elements and, asked without an
//                 association class, names the other element once for each.
#include <cmpi/cmpi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kNs = "root/vtq";
// Set on ORN_HostKeyed paths by newPath, and so part of the text that reached compares requests
// with.
constexpr const char* kHost = "keyed.example";
constexpr const char* kTwiceLinks[] = {"ORN_TwiceLinkA", "ORN_TwiceLinkB"};

// Stored by the instance and association factories before they hand out an interface. The helpers
// that build paths and instances go through it, so none of them may run before a factory has.
const CMPIBroker* g_broker = nullptr;

CMPIStatus ok() { return CMPIStatus{CMPI_RC_OK, nullptr}; }
// A null on either side counts as unequal, even when both are null, so an unnamed provider matches
// nothing.
bool is(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
// For CMPI_chars the value pointer is the text pointer itself, not the address of a union holding
// it. The result therefore goes with CMPI_chars alone; other types need a real CMPIValue.
const CMPIValue* chars(const char* text) { return reinterpret_cast<const CMPIValue*>(text); }

// Null strings and null character pointers become "", and the text is copied, so callers can
// compare results without null checks or regard for the broker object's lifetime.
std::string text(const CMPIString* s) {
    const char* c = s ? s->ft->getCharPtr(s, nullptr) : nullptr;
    return c ? c : "";
}
std::string className(const CMPIObjectPath* p) { return text(p->ft->getClassName(p, nullptr)); }
std::string pathText(const CMPIObjectPath* p) { return text(p->ft->toString(p, nullptr)); }
// A missing key and a key that is not a string both give "". Link paths have no InstanceID and so
// give "" too, which getInstance relies on.
std::string instanceId(const CMPIObjectPath* p) {
    CMPIStatus st = ok();
    CMPIData d = p->ft->getKey(p, "InstanceID", &st);
    return st.rc == CMPI_RC_OK && d.type == CMPI_string ? text(d.value.string) : "";
}

// rfind from position 0 can match at the start alone, so this is a prefix test: true for
// ORN_HostKeyedElement and ORN_HostKeyedLink alike. A class without the prefix is handled as one
// of ORNTwiceNamed's.
bool hostKeyed(const std::string& cls) { return cls.rfind("ORN_HostKeyed", 0) == 0; }
const char* elementClass(bool keyed) { return keyed ? "ORN_HostKeyedElement" : "ORN_TwiceElement"; }

CMPIObjectPath* newPath(const char* cls, bool withHost) {
    CMPIObjectPath* p = g_broker->eft->newObjectPath(g_broker, kNs, cls, nullptr);
    if (withHost) p->ft->setHostname(p, kHost);
    return p;
}

// Element 1 or 2 of the plug-in; the host-keyed one names its own host.
CMPIObjectPath* element(bool keyed, const char* id) {
    // `keyed` decides two things at once: the element class and whether the path carries kHost.
    CMPIObjectPath* p = newPath(elementClass(keyed), keyed);
    p->ft->addKey(p, "InstanceID", chars(id), CMPI_chars);
    return p;
}

// The link of `cls` from element 1 to element 2.
CMPIObjectPath* link(const char* cls) {
    const bool keyed = hostKeyed(cls);
    CMPIObjectPath* p = newPath(cls, keyed);
    // A reference key is passed as the address of a CMPIValue whose ref is filled in, unlike the
    // text keys that go through chars. The two ends are built by element, so host-keyed links hold
    // ends with the host in them.
    CMPIValue v;
    v.ref = element(keyed, "1");
    p->ft->addKey(p, "Antecedent", &v, CMPI_ref);
    v.ref = element(keyed, "2");
    p->ft->addKey(p, "Dependent", &v, CMPI_ref);
    return p;
}

// Turns a path into an instance by setting a property for each key, with the key's own type.
// Elements thus get InstanceID, links get Antecedent and Dependent, and nothing else needs to be
// listed here.
CMPIInstance* instanceOn(CMPIObjectPath* p) {
    CMPIInstance* i = g_broker->eft->newInstance(g_broker, p, nullptr);
    for (unsigned k = 0, n = p->ft->getKeyCount(p, nullptr); k < n; ++k) {
        CMPIString* name = nullptr;
        CMPIData d = p->ft->getKeyAt(p, k, &name, nullptr);
        i->ft->setProperty(i, text(name).c_str(), &d.value, d.type);
    }
    return i;
}

// The paths of a class, in order.
std::vector<CMPIObjectPath*> paths(const std::string& cls) {
    // Class names are compared exactly, case included. An element class gives elements 1 and 2, a
    // link class its single link, and an unknown class an empty list rather than an error.
    if (cls == "ORN_HostKeyedElement" || cls == "ORN_TwiceElement") {
        const bool keyed = hostKeyed(cls);
        return {element(keyed, "1"), element(keyed, "2")};
    }
    if (cls == "ORN_HostKeyedLink" || cls == kTwiceLinks[0] || cls == kTwiceLinks[1]) return {link(cls.c_str())};
    return {};
}

// Each provider answers for its own classes only.
template <class MI>
bool serves(const MI* mi, const CMPIObjectPath* op) {
    // Compares two yes/no answers. ORN_TwiceElement asked of ORNTwiceNamed is false == false, so
    // it is served; asked of ORNHostKeyed it is false == true, so it is not. An unknown class
    // passes for ORNTwiceNamed, but paths then finds nothing for it.
    return hostKeyed(className(op)) == is(mi->ft->miName, "ORNHostKeyed");
}
template <class MI>
std::vector<CMPIObjectPath*> served(const MI* mi, const CMPIObjectPath* op) {
    return serves(mi, op) ? paths(className(op)) : std::vector<CMPIObjectPath*>{};
}

CMPIStatus cleanup(CMPIInstanceMI*, const CMPIContext*, CMPIBoolean) { return ok(); }

CMPIStatus enumNames(CMPIInstanceMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op) {
    // For a class the provider does not serve the loop runs zero times, and the answer is an empty
    // result with status OK.
    for (CMPIObjectPath* p : served(mi, op)) r->ft->returnObjectPath(r, p);
    r->ft->returnDone(r);
    return ok();
}

CMPIStatus enumInstances(CMPIInstanceMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                         const char**) {
    for (CMPIObjectPath* p : served(mi, op)) r->ft->returnInstance(r, instanceOn(p));
    r->ft->returnDone(r);
    return ok();
}

// By class and InstanceID (a link by class alone): only the associations get ends wrong.
CMPIStatus getInstance(CMPIInstanceMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                       const char**) {
    for (CMPIObjectPath* p : served(mi, op)) {
        // A link and a request for it both give "" here, so the link matches by class alone. An
        // element request without InstanceID gives "" against "1" and "2" and ends as not found.
        // The host plays no part in this comparison.
        if (instanceId(p) != instanceId(op)) continue;
        r->ft->returnInstance(r, instanceOn(p));
        r->ft->returnDone(r);
        return ok();
    }
    return CMPIStatus{CMPI_RC_ERR_NOT_FOUND, nullptr};
}

// The provider name in the table is also what serves reads to tell the two providers apart, so it
// must stay the same as the literal there. The null entries are create, modify, delete and query.
const CMPIInstanceMIFT kKeyedFT = {CMPIVersion200, CMPIVersion200, "ORNHostKeyed", cleanup, enumNames, enumInstances,
                                   getInstance,    nullptr,        nullptr,        nullptr, nullptr};
const CMPIInstanceMIFT kTwiceFT = {CMPIVersion200, CMPIVersion200, "ORNTwiceNamed", cleanup, enumNames, enumInstances,
                                   getInstance,    nullptr,        nullptr,         nullptr, nullptr};
CMPIInstanceMI kKeyedMI = {nullptr, &kKeyedFT};
CMPIInstanceMI kTwiceMI = {nullptr, &kTwiceFT};

// ---- the associations ---------------------------------------------------------------------------

enum class Answer { Associators, AssociatorNames, References, ReferenceNames };

// The other element of `op` through each link class that passes `assocClass`, and that link.
struct Reached {
    CMPIObjectPath* other;
    CMPIObjectPath* link;
};

// The host-keyed branch does not look at assocClass; the other one filters by it. For
// ORN_TwiceElement 1 without an association class the result is element 2 through ORN_TwiceLinkA
// and element 2 again through ORN_TwiceLinkB.
std::vector<Reached> reached(const CMPIObjectPath* op, const char* assocClass) {
    std::vector<Reached> out;
    const std::string cls = className(op);
    if (hostKeyed(cls)) {
        // The fault: the request's text, host and all, against the text of the ends as built.
        const std::string asked = pathText(op);
        // The built ends carry kHost, so a request path that arrives without it, or with another
        // host, differs in text and reaches nothing, even when its class and InstanceID are right.
        if (asked == pathText(element(true, "1"))) out.push_back({element(true, "2"), link("ORN_HostKeyedLink")});
        if (asked == pathText(element(true, "2"))) out.push_back({element(true, "1"), link("ORN_HostKeyedLink")});
        return out;
    }
    const std::string id = instanceId(op);
    // Also ends the search for a link path or an unknown class, whose id is "" or names no
    // element.
    if (id != "1" && id != "2") return out;
    for (const char* linkClass : kTwiceLinks) {
        CMPIObjectPath* l = link(linkClass);
        CMPIStatus st = ok();
        // Null and "" both mean no filter. Otherwise the broker decides by class hierarchy, so a
        // superclass of both links lets both through, while ORN_TwiceLinkA lets through that link
        // alone.
        if (assocClass && *assocClass && !g_broker->eft->classPathIsA(g_broker, l, assocClass, &st)) continue;
        // The fault: without an association class each link names the other element again.
        out.push_back({element(false, id == "1" ? "2" : "1"), l});
    }
    return out;
}

// Common body of the four association calls, which differ in whether they deliver the far element
// or the link, and as an instance or as a path.
CMPIStatus answer(const CMPIAssociationMI* mi, Answer kind, const CMPIResult* r, const CMPIObjectPath* op,
                  const char* assocClass) {
    // A path of the other provider's class is answered with an empty result and OK, so asking both
    // providers about one element raises no error.
    if (!serves(mi, op)) {
        r->ft->returnDone(r);
        return ok();
    }
    for (const Reached& found : reached(op, assocClass)) {
        switch (kind) {
        case Answer::Associators: r->ft->returnInstance(r, instanceOn(found.other)); break;
        case Answer::AssociatorNames: r->ft->returnObjectPath(r, found.other); break;
        case Answer::References: r->ft->returnInstance(r, instanceOn(found.link)); break;
        case Answer::ReferenceNames: r->ft->returnObjectPath(r, found.link); break;
        }
    }
    r->ft->returnDone(r);
    return ok();
}

CMPIStatus assocCleanup(CMPIAssociationMI*, const CMPIContext*, CMPIBoolean) { return ok(); }
// The unnamed parameters (result class, roles, property list) are not applied to the answer.
CMPIStatus associators(CMPIAssociationMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                       const char* assocClass, const char*, const char*, const char*, const char**) {
    return answer(mi, Answer::Associators, r, op, assocClass);
}
CMPIStatus associatorNames(CMPIAssociationMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                           const char* assocClass, const char*, const char*, const char*) {
    return answer(mi, Answer::AssociatorNames, r, op, assocClass);
}
// In the reference calls the result class names the link class itself, so it takes the place that
// assocClass has in the associator calls.
CMPIStatus references(CMPIAssociationMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                      const char* resultClass, const char*, const char**) {
    return answer(mi, Answer::References, r, op, resultClass);
}
CMPIStatus referenceNames(CMPIAssociationMI* mi, const CMPIContext*, const CMPIResult* r, const CMPIObjectPath* op,
                          const char* resultClass, const char*) {
    return answer(mi, Answer::ReferenceNames, r, op, resultClass);
}

// Same name as in the instance table, because serves reads miName from either kind of interface.
const CMPIAssociationMIFT kKeyedAssociationFT = {CMPIVersion200, CMPIVersion200,  "ORNHostKeyed", assocCleanup,
                                                 associators,    associatorNames, references,     referenceNames};
const CMPIAssociationMIFT kTwiceAssociationFT = {CMPIVersion200, CMPIVersion200,  "ORNTwiceNamed", assocCleanup,
                                                 associators,    associatorNames, references,      referenceNames};
CMPIAssociationMI kKeyedAssociationMI = {nullptr, &kKeyedAssociationFT};
CMPIAssociationMI kTwiceAssociationMI = {nullptr, &kTwiceAssociationFT};

// Picks the interface by provider name for both factories. An unknown or null name gives null with
// CMPI_RC_ERR_NOT_FOUND, and a caller that passes no status pointer still gets the right
// interface.
template <class MI>
MI* named(const char* name, MI* keyed, MI* twice, CMPIStatus* rc) {
    MI* mi = is(name, "ORNHostKeyed") ? keyed : is(name, "ORNTwiceNamed") ? twice : nullptr;
    if (rc) *rc = mi ? ok() : CMPIStatus{CMPI_RC_ERR_NOT_FOUND, nullptr};
    return mi;
}

}  // namespace

CMPI_EXTERN_C CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* mb, const CMPIContext*, const char* name,
                                                         CMPIStatus* rc) {
    g_broker = mb;
    return named(name, &kKeyedMI, &kTwiceMI, rc);
}
CMPI_EXTERN_C CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* mb, const CMPIContext*,
                                                               const char* name, CMPIStatus* rc) {
    // Shares the variable with the instance factory, so the broker of the latest factory call is
    // the one in use.
    g_broker = mb;
    return named(name, &kKeyedAssociationMI, &kTwiceAssociationMI, rc);
}
CMPI_EXTERN_C CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker*, const CMPIContext*, const char*,
                                                     CMPIStatus* rc) {
    // Neither provider has methods or indications: these two factories return null with a status
    // and leave g_broker as it is.
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}
CMPI_EXTERN_C CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker*, const CMPIContext*, const char*,
                                                             CMPIStatus* rc) {
    if (rc) *rc = CMPIStatus{CMPI_RC_ERR_NOT_SUPPORTED, nullptr};
    return nullptr;
}
