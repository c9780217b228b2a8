// CmpiInstance: a CIM instance with its object path and properties.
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
    CmpiInstance(const CMPIInstance* raw, detail::Keep container);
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
    void addProperty(const CmpiName& name, const CmpiData& value);
    template <CmpiValue V>
    void addProperty(const CmpiName& name, V&& value) {
        addProperty(name, CmpiData(std::forward<V>(value)));
    }
    // Limits the properties the instance carries (null: all).
    void setPropertyFilter(const char** properties, const char** keys = nullptr);

    bool isNull() const { return ref_.null(); }
    // The path's text. An instance made by makeCmpiInstance on a path whose text is known gives
    // that text until setPath or a property of one of its key names changes it, without asking the
    // object manager again.
    std::string str() const;
    CMPIInstance* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

private:
    friend CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);
    detail::Ref<CMPIInstance> ref_;
    CmpiObjectPath madeOn_;  // null when unknown or no longer true
};

// An empty instance of the path's class in the path's namespace, with the path's keys.
CmpiInstance makeCmpiInstance(const CmpiBroker& broker, const CmpiObjectPath& path);

}  // namespace CmpiCpp
