// PCI configuration space and the bus and device directories under "/proc/bus/pci", the PCI
// IRQ routing table and the hypervisor's slot node: the slot-table sources that construction
// does not use.
#pragma once

#include "PCIMRI.h"

#include <cstdint>
#include <dirent.h>
#include <vector>

int pci_read_config_header(int bus, int device, int function, void* buffer);
int pci_read_config_bytes(int bus, int device, int function, uint64_t offset, void* buffer, int length);
int pci_read_config_byte(int bus, int device, int function, uint64_t offset, void* buffer);
int pci_open_config(int bus, int device, int function, int openFlags);

// Directory walks: first_* opens the directory, next_* returns the next number and closes the
// directory (returning -1) at its end. first_device/next_device give devfn values.
int first_bus(DIR** dir);
int next_bus(DIR* dir);
int first_device(DIR** dir, int bus);
int next_device(DIR* dir);

void print_pci_header(const _PCIDEV_CONFIG_HEADER* header);

// map[secondary bus] = bus << 8 | devfn of the PCI-to-PCI bridge that opens it, else -1.
// Returns the highest bus number seen, -1 when none.
int build_bridge_map(int map[], int mapSize);
// Index of the first entry with that bus and device number, -1 when none.
int find_slot_entry(const std::vector<_DEVFNTOSLOTMAP>& table, int bus, int device);
// Gives every function on a bus behind a slotted bridge the slot of that bridge. Returns 0.
int add_to_slot_table(std::vector<_DEVFNTOSLOTMAP>& table);
// The words of "/dev/char/vmkdriver/pcislot"; 0, or -1 when the node cannot be opened.
int getSlotTableFromVMKDriver(std::vector<int>& words);
