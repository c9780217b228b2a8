// pcidev_t: the address of one PCI function. Shared by the PCI inventory, the physical-location
// service and every adapter that hands PCI addresses around.
#pragma once

#include <cstdint>

struct pcidev_t {
    int32_t segment = 0;
    int32_t bus = 0;
    int32_t device = 0;
    int32_t function = 0;
};
