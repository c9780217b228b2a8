// What the simulated SAS drivers answer from, and what tests can see of their use.
//
// The machine's "sas" section:
//   procMpt      list of the entry names of "/proc/mpt" (the library takes those starting "ioc");
//                without the key the directory does not exist
//   hbas         list, one per HBA, of
//     node          control node that answers it: 0 "/dev/mptctl_sas", 1 "/dev/mpt2ctl" (default 1)
//     ioc           IOC number on that node (default 0)
//     boardId       CSMI board id (PCI subsystem device id << 16 | subsystem vendor id)
//     pci           "SSSS:BB:DD.F", the bus address of the configuration; ioBusType (default 3)
//     serial, firmware, bios ("a.b.c.d"), driverName, driverVersion ("a.b.c.d")
//     status        CSMI controller status (default 1 good; 2 failed)
//     scsiHost      the SCSI host number the host-number ioctl gives (default 0)
//     probeFails    true: the controller configuration read fails (CSMI return code 1)
//     sasAddress    the HBA's own SAS address (16 hexadecimal digits)
//     phys          list, one per phy identifier, of {attached (an address of `devices`; absent:
//                   nothing attached), port (default the phy identifier), linkRate (default 10)},
//                   or null for a phy that does not exist
//     connectors    connector name per phy identifier ("1I", ...)
//     raid          {maxDrivesPerSet (default 16), numRaidSets (default: the number of sets),
//                   sets: [{index, raidType, status, information, capacity, stripeSize,
//                   driveCount (default: the number of drives), scsi {host, path, target, lun},
//                   drives: [{address, status, usage, model, firmware, serial}]}]}; without the
//                   key the RAID information read fails (no RAID support). Model, firmware and
//                   serial default to the device's.
//     carriers      {"<slot>": {answers (default true), auth (1 genuine, 0 none, 255 failed),
//                   data: [bytes of the carrier's I2C memory]}}
//     fail          {"<control code>" ("0xCC770014", or "hostNumber"): errno the ioctl fails
//                   with, or {"returnCode": n}: the CSMI return code it reports}
//     raw           {"<control code>": "hex bytes"}: what the driver writes after the header,
//                   in place of the answer built (cut to the caller's buffer)
//   devices      list of the end devices and expanders, each
//     address       its SAS address (16 hexadecimal digits; required)
//     type          "disk", "tape", "enclosure" (SES device) or "expander"
//     protocol      "sas" (default) or "sata" (a disk on STP; answers SCSI by translation)
//     vendor, product, revision, serial, peripheralType (default from the type)
//     blocks        number of logical blocks (last address + 1), blockLength (default 512)
//     rpm           medium rotation rate; ssd: {powerOnHours, enduranceUsed, wearOut, format
//                   (default "VT03"), log (default true): the workload log}
//     smart         {enabled (default true), asc, ascq}; defects {format (default 5), count}
//     scsi          {host, path, target, lun}: its SCSI address
//     location      {bay, carrierSlot}: its CSMI location identifier
//     phys          (expander) list of {attached, virtual (the expander's own SES device)}
//     fanout        (expander) true: a fanout expander
//     enclosure     (SES device) {elements: [{type, codes: [overall, element 1, ...]}],
//                   bays: {"<bay>": address}, carrierStatus (INQUIRY byte 54 bit 2),
//                   carriers: {"<bay>": [16 bytes]}}
//     vendorPage    (tape) {vendor, product, revision}: the maker's INQUIRY page 0xCC
//     management    (storage array) [first, second]: VPD page 0x85 addresses
//     fail          list of the command names below that fail (SCSI CHECK CONDITION, SMP
//                   function failure, STP CSMI error)
//     raw           {"<command name>": "hex bytes"}: the reply's data in place of the one built
//   sg           list of the "/dev/sg<N>" nodes, node N = entry N, {host, channel, id, lun, type};
//                without the key one node per RAID set, then per device, with a SCSI address
//
// Command names: inquiry, vpd80, vpd85, vpdCC, capacity10, capacity16, mode1C, mode04, log2F,
// log00, log36, defects, ses01, ses02, ses0A, carrier, identify, logdir, logB6, reportGeneral,
// discover (or discover<N> for phy N), manufacturer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace csmisim {

struct Counters {
    long opens = 0;            // successful opens (control and SCSI generic nodes)
    long failedOpens = 0;      // opens that failed
    long ioctls = 0;           // ioctl calls on an open descriptor
    long closes = 0;           // successful closes
    long openDescriptors = 0;  // descriptors open now
    long openDirectories = 0;  // listings open now
};
Counters counters();
void resetCounters();  // openDescriptors and openDirectories stay what they are

// One call through the seam, as the journal keeps it.
struct Request {
    enum Kind { Open, Ioctl, Close, OpenDir, CloseDir } kind = Ioctl;
    std::string path;            // Open, OpenDir
    int fd = -1;                 // the descriptor (Open: the one returned)
    unsigned long code = 0;      // Ioctl
    uint32_t ioc = 0;            // Ioctl on a control node: the header's IOControllerNumber
    int node = -1;               // control node index of fd, -1 for a SCSI generic node
    std::string target;          // pass-through: destination SAS address (upper-case hex)
    int command = -1;            // pass-through: CDB opcode, SMP function or ATA command
    int result = 0;              // the call's result
    std::vector<uint8_t> buffer; // Ioctl with kept buffers: the argument as the caller sent it
    size_t size = 0;             // ... and its size (header Length + 20; 100 for the host number)
};

// Starts (or restarts, emptied) the journal; with keepBuffers each ioctl's argument is copied.
void startJournal(bool keepBuffers = false);
void stopJournal();
std::vector<Request> journal();

}  // namespace csmisim
