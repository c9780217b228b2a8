// CmpiObjectPath: a CIM object path (host, namespace, class and keys).
//
// Text form (str()): //host/namespace:Class.Key1="v1",Key2=42 with the keys sorted by name
// ignoring case; string, reference and date-time values are quoted with '"' and '\' escaped
// by '\'; numbers and booleans are bare. The "//host/" part is left out when there is no host,
// "namespace:" when there is no namespace. Equality compares namespace, class, host and key
// names without regard to case and the keys as a set; string values compare exactly. A key the
// broker counts but cannot give (getKeyAt answering CMPI_RC_ERR_NO_SUCH_PROPERTY, as some object
// managers do for a class path) is absent for both.
// sameInstance() is the comparison a plug-in makes of the paths an object manager hands it with
// its own: the hosts left out and a namespace compared only where both paths give one.
#pragma once

#include "CmpiData.h"

#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace CmpiCpp {

class CmpiObjectPath {
public:
    CmpiObjectPath() = default;  // a null path: empty(), with no class, namespace, host or keys
    explicit CmpiObjectPath(const CMPIObjectPath* raw);  // a path of the current call
    // The object when `owner` holds it (a value of our own), else borrowed from the current call.
    CmpiObjectPath(const CMPIObjectPath* raw, const detail::Keep& owner);
    static CmpiObjectPath adopt(CMPIObjectPath* raw);  // takes over a clone; released with the last copy

    // A copy or move of a borrowed path is a clone of its own (it may be kept past the call); a
    // copy of our own path shares it, and a change through one copy is seen by all.
    CmpiObjectPath(const CmpiObjectPath& other);
    CmpiObjectPath(CmpiObjectPath&& other);
    CmpiObjectPath& operator=(const CmpiObjectPath& other);
    CmpiObjectPath& operator=(CmpiObjectPath&& other);
    ~CmpiObjectPath() = default;
    // An independent path of our own with the same contents, for a change that must not reach
    // the copies of this one (a null path stays null).
    CmpiObjectPath clone() const;

    CmpiName getNameSpace() const;
    void setNameSpace(const CmpiName& ns);
    CmpiName getClassName() const;
    void setClassName(const CmpiName& className);
    CmpiName getHost() const;
    void setHost(const CmpiName& host);

    // Adds the key, or replaces the value of a key of the same name. A path makes a reference key.
    void addKey(const CmpiName& name, const CmpiData& value);
    template <CmpiValue V>
    void addKey(const CmpiName& name, V&& value) {
        addKey(name, CmpiData(std::forward<V>(value)));
    }
    // The key's value; throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY when the path has no such key.
    CmpiData getKey(const CmpiName& name) const;
    bool hasKey(const CmpiName& name) const;
    unsigned int getKeyCount() const;
    std::pair<CmpiName, CmpiData> getKeyAt(unsigned int index) const;

    // True for the path of makeCmpiObjectPath(broker): no class name and no keys.
    bool empty() const;
    bool isNull() const { return ref_.null(); }
    // Computed once per path and kept with it as text (copies share it) until the path changes.
    std::string str() const;
    bool textKept() const { return keptText() != nullptr; }
    // For a path whose text is kept: whether a property `name` of `value`, set on an instance made
    // on this path, leaves the path as it is (no key of that name, or the key's own value).
    bool keptWith(const char* name, const CmpiData& value) const;

    // Whether both paths name the same instance: class and keys as ==, the namespace only where
    // both give one, and no host compared, in the path or in the references among its keys (an
    // object manager hands references back without a host, or with its own).
    bool sameInstance(const CmpiObjectPath& other) const;

    // Whether the path's class is the given class or derives from it, as the object manager
    // answers; false when it reports an error.
    bool classPathIsA(const CmpiBroker& broker, const CmpiName& className) const;

    CMPIObjectPath* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

    friend bool operator==(const CmpiObjectPath& a, const CmpiObjectPath& b) { return a.equals(b, Match::Exact); }

private:
    // A key as the kept text knows it: plain copies, no object of the broker.
    struct KeptKey {
        CmpiName name;
        CMPIType type = CMPI_null;  // CMPI_null for a null value
        bool integer = false;
        __int128 number = 0;  // the value of an integer key
        std::string text;     // CmpiData::str() of the value
    };
    struct Text {
        std::string text;
        std::vector<KeptKey> keys;
    };
    // The kept text of a borrowed path; readers on several threads may fill it at once. A path of
    // our own keeps it with the object instead (detail::Holder::memo), for every copy to see.
    class KeptText {
    public:
        KeptText() = default;
        KeptText(const KeptText& other) : p_(other.p_.load()) {}
        KeptText& operator=(const KeptText& other) {
            p_.store(other.p_.load());
            return *this;
        }
        std::shared_ptr<const Text> get() const { return p_.load(); }
        void set(std::shared_ptr<const Text> text) const { p_.store(std::move(text)); }

    private:
        mutable std::atomic<std::shared_ptr<const Text>> p_;
    };
    std::shared_ptr<const Text> keptText() const;
    void keepText(std::shared_ptr<const Text> text) const;
    // Before a change: the object to change (a borrowed one cloned), its kept text dropped.
    CMPIObjectPath* changing();
    static bool sameKeyValue(const KeptKey& kept, const CmpiData& value);
    enum class Match { Exact, Instance };
    bool equals(const CmpiObjectPath& other, Match match) const;
    static bool sameValue(const CmpiData& a, const CmpiData& b, Match match);

    detail::Ref<CMPIObjectPath> ref_;
    KeptText text_;
};

// The empty path.
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker);
// A path of the class in the namespace, without keys.
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className);
CmpiObjectPath makeCmpiObjectPath(const CmpiBroker& broker, const CmpiName& nameSpace, const CmpiName& className,
                                  const CmpiName& host);

std::ostream& operator<<(std::ostream& os, const CmpiObjectPath& path);

}  // namespace CmpiCpp
