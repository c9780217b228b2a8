// QR_enclosure: the raw record of one enclosure (storage box) in a data page: its bus-parameters
// answer (512 bytes), decoded on demand.
#pragma once

#include "adapter/QuorraEnclosure.h"
#include "adapter/QuorraPhysicalPath.h"
#include "ctlrcmd/ctlrcmd.h"

#include <cstdint>
#include <string>
#include <vector>

class QuorraControllerPrivateData;

class QR_enclosure {
public:
    QR_enclosure();
    explicit QR_enclosure(const QuorraControllerPrivateData* page);
    QR_enclosure(const QuorraControllerPrivateData* page, uint32_t box);
    QR_enclosure(const QR_enclosure&) = default;
    QR_enclosure& operator=(const QR_enclosure&) = default;
    virtual ~QR_enclosure() = default;

    // Sends the bus-parameters command (every read): 0, or -1 (the answer then stays as it was).
    int update_all(int fd, const uint8_t* lun, bool rescan, const QR_enclosure* previous);
    uint32_t getEnclosureBoxNumber() const { return _box; }
    void set_host_ctlrptr(const QuorraControllerPrivateData* page) { _page = page; }
    void initialize();

    std::string getFWVersion() const;
    std::string getManufacturer() const;
    std::string getModel() const;
    std::string getSerialNumber() const;
    int getBoxNumber() const;
    int getDriveBays() const;
    std::vector<std::string> getQRPorts() const;
    EnclosureFanStatusTypeEnum getFanStatus() const;
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const;
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const;
    std::vector<QuorraPhysicalPath> getPaths() const;

    void _setAnswer(const tavk_bus_parameters_t& answer) { _answer = answer; }  // tests and fuzzing

private:
    uint32_t _box = 0xFFFFFFFFu;
    tavk_bus_parameters_t _answer{};
    const QuorraControllerPrivateData* _page = nullptr;
};
