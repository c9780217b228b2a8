// EthernetMRA: the Ethernet provider's data adapter over the NIC probe.
//
// The constructor lists every NIC interface through a probe of its own (kept in pNetMRI while the
// adapter lives), gives each interface a port and groups the ports into adapters by physical
// location: the same slot (on the partitionable platform also the same enclosure, blade, root
// complex and root port), or for embedded functions the same PCI domain, bus and device. It fills
// them from the PCI inventory, the driver data, the provider's MTU list (_ethdata) and IP
// addresses (_ipv4Addr, _ipv6Addr: all of them land on the first port built) and, on the
// partitionable platform, the part-number table.
//
// The data-adapter pattern: getFirstData and getNextData hand out copies (0, or 2 at the end);
// updateAll refreshes the ports and ethEventDetected tells whether any changed; forceReload tells
// whether the set of interface names differs from the one listed at construction, in which case
// the caller deletes this adapter and builds a new one (never two at once).
//
// Thread safety: every operation holds nicadapterMutex().
#pragma once

#include "EthernetAdapterDataObject.h"
#include "EthernetPort.h"
#include "EthernetTypes.h"
#include "NicGlobals.h"
#include "PortData.h"
#include "logcore/Logger.h"
#include "nicprobe/EthernetMRI.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class EthernetMRA {
public:
    explicit EthernetMRA(Logger& log);
    virtual ~EthernetMRA();
    EthernetMRA(const EthernetMRA&) = delete;
    EthernetMRA& operator=(const EthernetMRA&) = delete;

    // The bool is not used.
    int getFirstData(bool unused, EthernetAdapterDataObject& out);
    int getNextData(bool unused, EthernetAdapterDataObject& out);
    int updateAll();
    int ethEventDetected();
    bool forceReload();

private:
    void _build(Logger& callerLog);
    std::string _partNumber(const EthernetAdapterDataObject& adapter);

    std::vector<EthernetAdapterDataObject> _adapters;
    Logger _log;
    int _cursor = 0;
    bool _eventDetected = false;
    std::unique_ptr<EthernetMRI> _probe;
    std::set<std::string> _listedAtBuild;  // every name the build listed, with or without a port
};

// Creates the adapter; the caller owns it and deletes it before creating the next one.
EthernetMRA* ethernetMRAFactory(Logger& log);
