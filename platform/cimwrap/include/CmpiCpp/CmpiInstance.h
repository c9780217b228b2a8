// CmpiInstance: a CIM instance with its object path and properties.
//
// Ownership as CmpiRef.h says, with one difference: an instance of makeCmpiInstance is the broker's
// own object of the current call, not a clone. It is built in place (copies share it and see its
// changes) and goes when the call ends; what must outlive the call is kept(). One the broker hands
// over (a request's, an embedded one, an up-call's element) is borrowed, and a copy or move of it
// is a clone. Build each instance once with all its properties, during the call that delivers
// it: never add to a clone (kept(), a copy of a borrowed instance, an up-call's answer) that holds
// array values, as some object managers lose the other arrays then; build a new one instead.
#pragma once

#include "CmpiData.h"
#include "CmpiObjectPath.h"

#include <string>
#include <utility>

namespace CmpiCpp {

class CmpiInstance {
public:
    CmpiInstance() = default;  // a null instance
    explicit CmpiInstance(const CMPIInstance* raw);  // an instance of the current call
    // The object when `owner` holds it (a value of our own), else borrowed from the current call.
    CmpiInstance(const CMPIInstance* raw, const detail::Keep& owner);
    static CmpiInstance adopt(CMPIInstance* raw);

    CmpiObjectPath getPath() const;  // the instance's own object path
    CmpiObjectPath getObjectPath() const;  // the same as getPath()
    void setPath(const CmpiObjectPath& path);
    CmpiName getClassName() const;
    CmpiName getNameSpace() const;

    // The property's value; throws CmpiStatus CMPI_RC_ERR_NO_SUCH_PROPERTY when it is absent.
    CmpiData getProperty(const CmpiName& name) const;
    bool hasProperty(const CmpiName& name) const;
    unsigned int getPropertyCount() const;
    std::pair<CmpiName, CmpiData> getPropertyAt(unsigned int index) const;

    // Sets the property; it takes the CIM type of the value, and the same name again replaces it.
    // A name given as text (a literal) is passed on as it is, without a CmpiName made of it.
    void addProperty(const char* name, const CmpiData& value);
    void addProperty(const CmpiName& name, const CmpiData& value) { addProperty(name.c_str(), value); }
    template <CmpiValue V>
    void addProperty(const char* name, V&& value) {
        addProperty(name, CmpiData(std::forward<V>(value)));
    }
    template <CmpiValue V>
    void addProperty(const CmpiName& name, V&& value) {
        addProperty(name.c_str(), CmpiData(std::forward<V>(value)));
    }
    // Limits the properties the instance carries (null: all).
    void setPropertyFilter(const char** properties, const char** keys = nullptr);

    // A clone of our own that outlives the call (a model's kept instance). It is read, never
    // written: a change is a new instance of the call that needs it.
    CmpiInstance kept() const;

    bool isNull() const { return ref_.null(); }
    // The path's text. An instance made by makeCmpiInstance on a path whose text is known gives
    // that text until setPath or a property of one of its key names changes it, without asking the
    // object manager again.
    std::string str() const;
    CMPIInstance* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

private:
    friend CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);
    // The path the instance was made on while its text is still the instance's path text (kept
    // with the object, detail::Holder::memo, for every copy to see); null when unknown.
    std::shared_ptr<const CmpiObjectPath> madeOn() const;
    detail::Ref<CMPIInstance> ref_;
};

// An empty instance of the path's class in the path's namespace, with the path's keys.
CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);

}  // namespace CmpiCpp
