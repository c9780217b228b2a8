// Small pure helpers of the probe, shared by its classic and native queries.
#pragma once

#include "EthernetMRI.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace nicprobe {

// The text of a fixed-size field: up to its first NUL, never past the field.
std::string boundedText(const char* field, size_t size);

// The PCI address of a driver's bus text: "%x:%x:%x.%x" with two ':', "%x:%x.%x" with one (domain
// 0), all 0 otherwise. Fields the text does not give stay 0.
void parseBusInfo(const std::string& busInfo, int& domain, int& bus, int& device, int& function);

// Six bytes as 12 upper-case hex digits.
std::string macText(const uint8_t* bytes);

// The 13 counters of a record, in the order the statistic tables name them.
inline constexpr int kCounterCount = 13;
extern uint64_t net_if::* const kCounterFields[kCounterCount];

// The counter a classic statistic name feeds (exact match), or -1.
int classicCounterFor(const std::string& name);

}  // namespace nicprobe
