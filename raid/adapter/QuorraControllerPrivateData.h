// QuorraControllerPrivateData: one data page, the raw answers of one pass over a controller (the
// controller-wide answers and one raw record per drive, volume, enclosure and licence), the
// send-or-copy pass that fills it, and the readers that turn it into value records. A page has
// no lock: its controller writes only its background page during a pass and reads its
// foreground page under the data lock.
#pragma once

#include "adapter/QR_enclosure.h"
#include "adapter/QR_licensekey.h"
#include "adapter/QR_logical_disk.h"
#include "adapter/QR_physical_disk.h"
#include "adapter/QuorraControllerData.h"
#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraLicense.h"
#include "adapter/QuorraLogicalDisk.h"
#include "adapter/QuorraPhysicalDisk.h"
#include "adapter/QuorraZCUArray.h"
#include "ctlrcmd/ctlrcmd.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A buffer the command library allocated (released with free()).
struct LibFree {
    void operator()(void* p) const { std::free(p); }
};
using LibBuffer = std::unique_ptr<uint8_t, LibFree>;

class QuorraControllerPrivateData {
public:
    QuorraControllerPrivateData();
    QuorraControllerPrivateData(const QuorraControllerPrivateData& other);
    QuorraControllerPrivateData& operator=(const QuorraControllerPrivateData& other);
    virtual ~QuorraControllerPrivateData();

    void set_controller_lunaddrbytes(const uint8_t* lun);
    const uint8_t* lun() const { return _lun; }

    // One pass: 0, or -1 when a step failed (what earlier steps stored stays).
    int update_controller(const char* deviceNode, int fd, bool rescan, const QuorraControllerPrivateData* previous);

    int do_get_pci_info(int fd);
    int do_identify_controller(int fd, quorra_error_info_t* err, bool rescan, const QuorraControllerPrivateData* previous);
    int do_posted_write_status(int fd, quorra_error_info_t* err, bool rescan, const QuorraControllerPrivateData* previous);
    int do_inquiry(int fd, quorra_error_info_t* err, bool rescan, const QuorraControllerPrivateData* previous);
    int do_sense_subsystem_info(int fd, quorra_error_info_t* err, bool rescan, const QuorraControllerPrivateData* previous);
    int do_sense_controller_parameters(int fd, quorra_error_info_t* err, bool rescan,
                                       const QuorraControllerPrivateData* previous);
    int do_sense_erase_progress(int fd, quorra_error_info_t* err);
    int update_logical_disks(const char* deviceNode, int fd, bool rescan, const QuorraControllerPrivateData* previous);
    int update_physical_disks(int fd, bool rescan, const QuorraControllerPrivateData* previous);
    void update_physical_disk_rebuild_status();
    int update_enclosures(int fd, bool rescan, const QuorraControllerPrivateData* previous);
    int update_license(int fd, bool rescan, const QuorraControllerPrivateData* previous);

    // Copy-out: 0, or -1 when the page holds no such answer (or out is null).
    int get_identify_controller_data(tavk_identify_controller_t* out) const;
    int get_posted_write_status_data(tavk_posted_write_status_t* out) const;
    int get_sense_subsystem_info_data(tavk_sense_subsystem_info_t* out) const;
    int get_sense_controller_parameters_data(tavk_controller_parameters_t* out) const;
    int get_inquiry_bytes(uint8_t* out, int length) const;
    // Leaves `out` unchanged when the page holds no PCI record.
    void getPCIInfo(QuorraControllerPCIInfo& out) const;
    bool hasPCIInfo() const { return _pciInfo != nullptr; }

    // Copies of the page's raw records, pointed at this page: 0, or -1 when absent.
    int get_QR_physical_disk(uint16_t drive, QR_physical_disk& out) const;
    int get_QR_logical_disk(uint32_t volume, QR_logical_disk& out) const;
    int get_QR_enclosure(uint32_t box, QR_enclosure& out) const;
    int get_QR_license_key(uint32_t key, QR_licensekey& out) const;
    // The page's own record for a drive (no copy), or null.
    const QR_physical_disk* physical_disk(uint16_t drive) const;

    // Controller-wide answers.
    const tavk_identify_controller_t* identify() const { return _identify.get(); }
    int number_of_configured_logical_drives() const;
    bool multiPathSupported() const;
    bool supports_gas_gauge() const;
    bool getSupportsTavelCarrierAuthentication() const;
    QuorraAcceleratorStatusEnum getAcceleratorStatus(int volume) const;
    uint16_t get_logical_drive_erase_status(int volume) const;
    uint16_t get_physical_drive_erase_status(int drive) const;
    bool getUnauthenticatedDisksDetected() const { return _unauthenticated; }
    void setUnauthenticatedDisksDetected(bool on) { _unauthenticated = on; }
    void updatedriverinfo(uint32_t key, std::string& name, std::string& version) const;

    // Readers (value records belong to the caller).
    void get_physical_disks(std::vector<QuorraPhysicalDisk>& out) const;
    void get_logical_disks(std::vector<QuorraLogicalDisk>& out) const;
    void get_enclosures(std::vector<QuorraEnclosure>& out) const;
    void get_license_key(std::vector<QuorraLicense>& out) const;
    void get_tavk_arrays(std::vector<tavk_drive_bitmap_t>& data, std::vector<tavk_drive_bitmap_t>& spares,
                         std::vector<int>& volumes) const;
    void get_zcu_arrays(std::vector<QuorraZCUArray>& out) const;
    uint64_t find_highest_block_used(int drive) const;
    bool getDeleteable(int volume) const;

    // Locate LEDs: the command library's result, or -1 when no drive could be flagged.
    int blink_all_physical_disks(int fd, uint32_t duration) const;
    int blink_physical_disks(int fd, const std::vector<QuorraPhysicalDisk>& disks, uint32_t duration) const;
    int blink_physical_disks(int fd, const std::vector<QuorraLogicalDisk>& volumes, uint32_t duration) const;

    // Fills the page with given answers and records (tests and fuzzing).
    void _setIdentify(const tavk_identify_controller_t& identify);
    void _setPostedWriteStatus(const tavk_posted_write_status_t& pw);
    void _setEraseProgress(const uint8_t* bytes, size_t length);
    void _add(uint16_t drive, const QR_physical_disk& record);
    void _add(uint32_t volume, const QR_logical_disk& record);
    void _add(uint32_t box, const QR_enclosure& record);
    void _add(const QR_licensekey& record);

private:
    void copyFrom(const QuorraControllerPrivateData& other);
    void repoint();
    int blink(int fd, const uint8_t* flags, bool any, uint32_t duration) const;
    // Carrier-authentication results of the drive records, taken during the pass.
    void noteUnauthenticatedDrives();

    uint8_t _lun[8] = {};
    std::unique_ptr<tavk_identify_controller_t> _identify;
    std::unique_ptr<tavk_posted_write_status_t> _postedWrite;
    std::unique_ptr<tavk_sense_subsystem_info_t> _subsystemInfo;
    std::unique_ptr<tavk_controller_parameters_t> _parameters;
    std::map<uint16_t, QR_physical_disk> _physical;
    std::map<uint32_t, QR_logical_disk> _logical;
    std::map<uint32_t, QR_enclosure> _enclosures;
    std::map<uint32_t, QR_licensekey> _licences;
    uint8_t _inquiry[TAVK_INQUIRY_SIZE] = {};
    bool _hasInquiry = false;
    std::unique_ptr<tavk_pci_info_t> _pciInfo;
    LibBuffer _eraseProgress;
    bool _unauthenticated = false;
};
