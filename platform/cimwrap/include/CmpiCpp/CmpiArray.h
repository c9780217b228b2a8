// CmpiArray: a CIM array of one element type; elements never set read as null. Ownership as
// CmpiRef.h says (makeCmpiArray's is our own; a property's is borrowed, cloned by a copy).
#pragma once

#include "CmpiData.h"

#include <string>
#include <utility>

namespace CmpiCpp {

class CmpiArray {
public:
    CmpiArray() = default;
    explicit CmpiArray(const CMPIArray* raw);
    // The object when `owner` holds it (a value of our own), else borrowed from the current call.
    CmpiArray(const CMPIArray* raw, const detail::Keep& owner);
    static CmpiArray adopt(CMPIArray* raw);

    unsigned int getSize() const;
    CMPIType getType() const;  // the element type, without CMPI_ARRAY
    CMPIType getSimpleType() const { return getType(); }

    CmpiData getElementAt(unsigned int index) const;  // CMPI_RC_ERR_INVALID_PARAMETER past the end
    // Sets the element. Integers are converted to the array's integer element type when the
    // value fits (else CMPI_RC_ERR_TYPE_MISMATCH); texts go into string arrays.
    void setElementAt(unsigned int index, const CmpiData& value);
    template <CmpiValue V>
    void setElementAt(unsigned int index, V&& value) {
        setElementAt(index, CmpiData(std::forward<V>(value)));
    }

    bool isNull() const { return ref_.null(); }
    std::string str() const;  // "{e0,e1,...}"; past about 1 KiB of text "{e0,...,ek,... (n elements)}"
    CMPIArray* toCMPI() const { return ref_.get(); }
    const detail::Keep& keep() const { return ref_.keep(); }

private:
    detail::Ref<CMPIArray> ref_;
};

// An array of `size` null elements; `elementType` may carry CMPI_ARRAY, which is ignored.
CmpiArray makeCmpiArray(const CmpiBroker& broker, unsigned int size, CMPIType elementType);

}  // namespace CmpiCpp
