// Text tables of the enumerated fields of the standard records. Each look-up gives the table's
// text for the value, or `fallback` when the table has no entry for it.
#pragma once

#include <string>

namespace dmitext {

const char* boardType(unsigned value, const char* fallback);
const char* chassisType(unsigned value, const char* fallback);
const char* chassisState(unsigned value, const char* fallback);
const char* chassisSecurity(unsigned value, const char* fallback);
const char* processorType(unsigned value, const char* fallback);
const char* processorStatus(unsigned value, const char* fallback);
const char* processorUpgrade(unsigned value, const char* fallback);
const char* cacheAssociativity(unsigned value, const char* fallback);
const char* cacheOperationalMode(unsigned value, const char* fallback);
const char* cacheLocation(unsigned value, const char* fallback);
const char* cacheErrorCorrection(unsigned value, const char* fallback);
const char* systemCacheType(unsigned value, const char* fallback);
const char* memoryArrayUse(unsigned value, const char* fallback);
const char* memoryErrorCorrection(unsigned value, const char* fallback);
// Concatenated names of the SRAM type bits 0 to 6.
std::string sramTypes(unsigned bits);
const char* memoryArrayLocation(unsigned value, const char* fallback);
const char* memoryFormFactor(unsigned value, const char* fallback);
const char* memoryType(unsigned value, const char* fallback);
// Values 0 to 254; one without an entry gives "Undefined", 255 the fallback.
const char* processorFamily(unsigned value, const char* fallback);
// The 16-bit family 2 values that replace the family text.
const char* processorFamily2(unsigned value, const char* fallback);

}  // namespace dmitext
