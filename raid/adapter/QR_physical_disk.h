// QR_physical_disk: the raw record of one physical drive in a data page: its identify answer
// (2048 bytes) and statistics page (256 bytes), decoded on demand. Controller-wide facts (wear
// gauge, carrier authentication, erase states, the highest block volumes use) come from the
// host page.
#pragma once

#include "adapter/QuorraPhysicalDisk.h"
#include "adapter/QuorraPhysicalPath.h"
#include "ctlrcmd/ctlrcmd.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QuorraControllerPrivateData;

class QR_physical_disk {
public:
    QR_physical_disk();
    explicit QR_physical_disk(const QuorraControllerPrivateData* page);
    QR_physical_disk(const QuorraControllerPrivateData* page, uint16_t drive, uint16_t offset);
    QR_physical_disk(const QR_physical_disk& other);
    QR_physical_disk& operator=(const QR_physical_disk& other);  // keeps its host page
    virtual ~QR_physical_disk() = default;

    int identify_physical_device(int fd, const uint8_t* lun, quorra_error_info_t* err);
    int update_all(int fd, const uint8_t* lun, bool rescan, const QR_physical_disk* previous);

    uint16_t GetTAVKDriveNumber() const { return _drive; }
    void set_host_ctlrptr(const QuorraControllerPrivateData* page) { _page = page; }
    bool hasIdentify() const { return _identify != nullptr; }
    const tavk_identify_physical_device_t* identify() const { return _identify.get(); }

    int64_t do_tavk16_to_cpu(const uint8_t* p) const;
    int64_t do_tavk32_to_cpu(const uint8_t* p) const;
    int64_t do_tavk64_to_cpu(const uint8_t* p) const;

    int getBox() const;
    int getBay() const;
    int getEnclosureBoxNumber() const;
    std::string getPort() const;
    std::string getSerialNumber() const;
    std::string getModel() const;
    std::string getManufacturer() const;
    std::string getFirmWareRevision() const;
    QuorraPhysicalDiskStatusEnum getStatus() const;
    // True when the host page supports carrier authentication and this carrier failed it.
    bool failedCarrierAuthentication() const;
    QuorraPhysicalDiskConfigEnum getConfiguration() const;
    QuorraPhysicalDiskInterfaceEnum getInterface() const;
    QuorraPhysicalDiskPlacementEnum getPlacement() const;
    uint32_t getDriveRotationalSpeed() const;
    QuorraPhysicalDiskNegotiatedDataWidthEnum getNegotiatedWidth() const;
    uint64_t getNegotiatedSpeed() const;
    uint32_t getBlockSize() const;
    uint64_t getTotalBlocks() const;
    uint64_t getRemainingBlocks() const;
    // The same, given the highest block the page's volumes use on the drive.
    uint64_t remainingBlocksGiven(uint64_t highest) const;
    QuorraPhysicalDiskLastFailureReasonEnum getLastFailureReason() const;
    std::vector<QuorraPhysicalPath> getPaths() const;
    EncryptionPDStatusEnum getEncryptionStatus() const;
    bool getSanitizeEraseSupported() const;
    bool getCryptoScrambleEraseSupported() const;
    bool getBlockEraseSupported() const;
    bool getOverWriteEraseSupported() const;
    bool getSupportsGasGauge() const;
    uint64_t getTotalPowerOnHours() const;
    int getPercentEnduranceUsed() const;  // the raw endurance value, -1 without a gauge
    bool passedAllAuthentication() const;
    int getTavelCarrierAppFWRev() const;
    int getTavelCarrierBootLoaderFWRev() const;
    QuorraPhysicalDiskAuthStatusEnum getTavelCarrierAuthStatus() const;

    QuorraDiskStats getDiskStatistics() const { return _stats; }
    bool hasMNPData() const { return _hasMNPData != 0; }
    bool getIsActiveSpare() const { return _activeSpare; }
    void setIsActiveSpare(bool on) { _activeSpare = on; }
    bool getRebuilding() const { return _rebuilding; }
    void setRebuilding(bool on) { _rebuilding = on; }
    bool getIsHotSwappable() const { return _hotSwappable; }
    void setIsHotSwappable(bool on) { _hotSwappable = on; }

    // Takes answers as the commands would give them (tests and fuzzing).
    void _setAnswers(const tavk_identify_physical_device_t& identify, const tavk_mnp_statistics_t* statistics);

private:
    void decodeStatistics();
    const uint8_t* b() const { return _identify->bytes; }

    uint16_t _drive = 0xFFFF;
    uint16_t _offset = 0;
    std::unique_ptr<tavk_identify_physical_device_t> _identify;
    tavk_mnp_statistics_t _statsPage{};
    uint32_t _hasMNPData = 0;
    bool _activeSpare = false;
    const QuorraControllerPrivateData* _page = nullptr;
    QuorraDiskStats _stats;
    bool _rebuilding = false;
    bool _hotSwappable = true;
};

// The paths of a drive or enclosure from its path bytes: one per path present or failed
// (status 5 failed, 2 the active one, 3 the others), else one path of status 6 on the fallback
// port and box.
std::vector<QuorraPhysicalPath> buildPhysicalPaths(uint8_t present, uint8_t failed, uint8_t active,
                                                   const char names[8][2], const uint8_t boxes[8],
                                                   const std::string& fallbackPort, uint32_t fallbackBox);
// Up to `size` bytes of a controller text: stops at a NUL, keeps printable ASCII only.
std::string fieldText(const uint8_t* p, size_t size);
