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
    // Takes over an array of our own; `broker` makes its string elements.
    static CmpiArray adopt(CMPIArray* raw, const CMPIBroker* broker = nullptr);

    unsigned int getSize() const;
    CMPIType getType() const;  // the element type, without CMPI_ARRAY
    CMPIType getSimpleType() const { return getType(); }

    CmpiData getElementAt(unsigned int index) const;  // CMPI_RC_ERR_INVALID_PARAMETER past the end
    // Sets the element as the array's own element type, as object managers take it: a text in a
    // string array as a CMPIString made by the array's broker (so an array to hold texts comes
    // from makeCmpiArray), an integer converted to the integer element type when it fits, a real
    // to the real element type. Any other type, or an integer that does not fit, throws
    // CMPI_RC_ERR_TYPE_MISMATCH; a null value sets a null element.
    // An object manager may keep an encapsulated element's very pointer and read it when the
    // array is used, so every such element goes in as an object of the broker's current call,
    // left to the broker, which frees it with the call: a text as a CMPIString it makes, a path,
    // instance or date-time of our own as a copy it makes, one of the call as it is. An array
    // that holds them is therefore used in the call that set them.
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
