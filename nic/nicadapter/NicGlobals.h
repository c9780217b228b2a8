// The process-wide data of nicadapter, shared with its one caller, the Ethernet provider.
//
// The provider fills _ipv4Addr, _ipv6Addr and _ethdata before it calls ethernetMRAFactory; the
// adapter reads _ethdata and moves the entries of the two address lists into the first port
// whose IP configuration it refreshes, emptying them. pNetMRI is the live adapter's probe (null
// while no adapter lives); pEth the probe record being built into a port; glog the logger the
// IP configuration and the ports' device-name accessors use.
//
// Every access to these globals, by the library and by its caller, holds nicadapterMutex()
// (recursive: the library's own operations nest). Only one data adapter may exist at a time.
#pragma once

#include "EthernetTypes.h"
#include "logcore/Logger.h"

#include <mutex>
#include <string>
#include <vector>

class EthernetMRI;
struct net_if;

extern EthernetMRI* pNetMRI;
extern net_if* pEth;
extern Logger glog;
extern std::vector<ethport_t> _ethdata;
extern std::vector<ipv4alias_t> _ipv4Addr;
extern std::vector<ipv6alias_t> _ipv6Addr;

// The lock over the globals above.
std::recursive_mutex& nicadapterMutex();

// One part number of the maker's adapters: key = vendor, device, subsystem vendor and subsystem
// device id, four lower-case hex digits each.
struct EthernetKey_to_PartNumber_map_entry_t {
    std::string key;
    std::string partNumber;
};
extern EthernetKey_to_PartNumber_map_entry_t EtherentcardPNs[12];
