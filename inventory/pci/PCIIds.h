// PCI name look-up over the PCI id databases (the published pci.ids layout): the maker's file
// for the management processor, then every file of two directories, then the hypervisor's file.
// Name buffers are kPciNameSize bytes; names longer than kPciNameSize - 1 are cut.
#pragma once

#include <cstdio>

inline constexpr int kPciNameSize = 256;

// Names for a function: 0 when a product name was found, else non-zero. A subsystem id of -1
// means "none".
int pci_get_device_name(int vendor, int device, int subvendor, int subdevice, char* vendorName, char* productName);
// The management processor's names, from the maker's file only.
int pci_find_Ovo_product_name(int vendor, int device, int subvendor, int subdevice, char* vendorName,
                              char* productName);
// Tries the files of a directory from the one whose name sorts last; 0 when one gave a product name.
int pci_get_product_name_from_driver(int vendor, int device, int subvendor, int subdevice, char* vendorName,
                                     char* productName, const char* directory);
// 1 for the management processor's subsystem ids (0x3304, 0x3305, 0x3309, 0x330E, 0x3381).
int subsysId_is_Ovo(int subsystemId);
// From the current position: the vendor's line; the file is left after it.
int pciids_find_vendor(FILE* file, int vendor, char* name);
// From the current position (after the vendor line): the device's line and, when both subsystem
// ids are 0 or more, the subsystem line under it. Without a matching subsystem line the name is
// the device's own.
int pciids_find_device(FILE* file, int device, int subvendor, int subdevice, char* name);
