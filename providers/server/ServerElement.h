// What the base server's element classes share: the namespace, an own logger with the class name
// appended (logging "cxtor()" and "dxtor()"), the class name, a keyless path on the local host,
// and the small helpers that turn adapter getters into optional properties.
#pragma once

#include "framework/CimArrays.h"
#include "framework/ClassElement.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiInstance.h>

#include <optional>
#include <string>
#include <vector>

namespace ORN {

class ServerElement : public ClassElement {
protected:
    using ClassElement::ClassElement;
};

// The value of a getter that fills an out-parameter and returns 0, or nothing.
template <class Data, class T>
std::optional<T> readValue(const Data& data, int (Data::*getter)(T&) const) {
    T value{};
    if ((data.*getter)(value) != 0) return std::nullopt;
    return value;
}

inline std::string readText(const std::optional<std::string>& text) { return text.value_or(std::string()); }

// Adds the property only when the value was read.
inline void addIfRead(CmpiCpp::CmpiInstance& instance, const char* name, const std::optional<std::string>& text) {
    if (text) instance.addProperty(name, *text);
}

}  // namespace ORN
