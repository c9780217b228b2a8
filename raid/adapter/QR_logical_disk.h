// QR_logical_disk: the raw record of one volume in a data page: its status record (variable
// length, from the library), configuration, identify answer and, for RAID 50/60, parity-group
// data. Member drives are looked up in the host page.
#pragma once

#include "adapter/QuorraLogicalDisk.h"
#include "ctlrcmd/ctlrcmd.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class QuorraControllerPrivateData;

class QR_logical_disk {
public:
    QR_logical_disk();
    explicit QR_logical_disk(const QuorraControllerPrivateData* page);
    QR_logical_disk(const QuorraControllerPrivateData* page, int volume);
    QR_logical_disk(const QR_logical_disk& other);
    QR_logical_disk& operator=(const QR_logical_disk& other);  // keeps its host page
    virtual ~QR_logical_disk();

    int do_identify_logical_drive_status(int fd, const uint8_t* lun, quorra_error_info_t* err);
    int do_sense_configuration(int fd, const uint8_t* lun, quorra_error_info_t* err);
    int do_identify_logical_drive(int fd, const uint8_t* lun, quorra_error_info_t* err, bool rescan,
                                  const QR_logical_disk* previous);
    int do_get_parity_group_data(int fd, const uint8_t* lun, quorra_error_info_t* err, bool rescan,
                                 const QR_logical_disk* previous);
    int update_all(const char* deviceNode, int fd, const uint8_t* lun, bool rescan, const QR_logical_disk* previous);

    int getLogicalVolumeNumber() const { return _volume; }
    std::string getOSName() const { return _osName; }
    uint32_t getBlockSize() const;
    uint64_t getTotalBlocks() const;
    std::string getDriveLabel() const;
    std::string getSerialNumber() const;
    uint64_t getStripeSize() const;
    QuorraLogicalToleranceEnum getTolerance() const;
    QuorraLogicalDiskStatusEnum getStatus() const;
    int getPercentComplete() const;
    float getRapidParityPercentComplete() const;
    bool getAtLeastOneSpareAvailable() const;
    EncryptionLDStatusEnum getEncryptionStatus() const;
    int getReplacedDriveID(int spare) const;
    void get_rebuilding_drive_bitmap(tavk_drive_bitmap_t* out) const;
    void get_active_spare_drive_bitmap(tavk_drive_bitmap_t* out) const;
    QuorraLogicalDiskVolumeTypeEnum getLogicalVolumeType() const;
    QuorraLogicalDiskVolCacheStateEnum getCacheVolumeCacheState() const;
    uint16_t getRelatedLUN() const;
    QuorraLogicalSSDBriskPathStatusEnum getSSDBriskPathStatus() const;
    uint64_t getConsumedPhysicalBytes() const;
    uint64_t getFirstBlock() const;       // on each member drive
    uint64_t getBlocksPerDrive() const;   // on each member drive
    uint64_t find_highest_block_used(int drive) const;
    int getDeleteable() const;
    QuorraLogicalDriveMultiPathAccess getMultiPathAccess() const;
    int physPathsInErrorCount() const;
    bool allPhysPathsFailed() const;
    std::vector<TAVK_drive_to_parity_group_tuple> getTAVKDriveToParityGroupTuples() const;
    int next_data_disk_index(int after) const;
    int next_spare_disk_index(int after) const;
    void dataBitmap(tavk_drive_bitmap_t* out) const;
    void spareBitmap(tavk_drive_bitmap_t* out) const;
    int getConfiguration(tavk_logical_drive_config_t* out) const;
    int getLogicalDriveStatus(void** out, uint32_t* length) const;
    uint32_t statusLength() const { return _statusLength; }
    QuorraAcceleratorStatusEnum getAcceleratorStatus() const { return _acceleratorStatus; }

    void setAcceleratorStatus(QuorraAcceleratorStatusEnum s) { _acceleratorStatus = s; }
    void setPhysicalDiskBlockSize(int32_t size) { _memberBlockSize = size; }
    void set_host_ctlrptr(const QuorraControllerPrivateData* page) { _page = page; }

    // Takes answers as the commands would give them (tests and fuzzing); the status record and
    // the parity-group data are copied.
    void _setAnswers(const tavk_logical_drive_config_t& config, const tavk_identify_logical_drive_t& identify,
                     const void* status, uint32_t statusLength, const void* parity, uint16_t parityLength);

private:
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    using Lib = std::unique_ptr<uint8_t, Free>;

    void copyFrom(const QR_logical_disk& other);
    // The status record's byte or 32-bit field at `offset`, when the record holds it.
    bool statusByte(size_t offset, uint8_t& out) const;
    bool status32(size_t offset, uint32_t& out) const;
    int statusCode() const;  // -1 when the record holds none
    uint64_t blocksToProcess(bool& known) const;
    // Member drives the host page holds and their paths.
    void memberPaths(int& paths, int& failed, int& minPaths, int& minUsable, int& seen) const;

    int _volume = -1;
    std::unique_ptr<tavk_logical_drive_config_t> _config;
    std::unique_ptr<tavk_identify_logical_drive_t> _identify;
    Lib _status;
    uint32_t _statusLength = 0;
    std::string _osName = "Unknown";
    QuorraAcceleratorStatusEnum _acceleratorStatus{};
    int32_t _memberBlockSize = 0;
    uint16_t _parityLength = 0;
    Lib _parity;
    const QuorraControllerPrivateData* _page = nullptr;
};
