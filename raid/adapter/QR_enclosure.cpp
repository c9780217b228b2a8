#include "adapter/QR_enclosure.h"

#include "adapter/QR_physical_disk.h"

#include <cctype>
#include <cstring>

QR_enclosure::QR_enclosure() = default;
QR_enclosure::QR_enclosure(const QuorraControllerPrivateData* page) : _page(page) {}
QR_enclosure::QR_enclosure(const QuorraControllerPrivateData* page, uint32_t box) : _box(box), _page(page) {}

void QR_enclosure::initialize() {
    _box = 0xFFFFFFFFu;
    _page = nullptr;
    std::memset(_answer.bytes, 0, sizeof(_answer.bytes));
}

int QR_enclosure::update_all(int fd, const uint8_t* lun, bool, const QR_enclosure*) {
    if (_box > 255) return -1;
    tavk_sas_box_index_t index;
    tavk_sense_bus_parameters_init_sas_box_index(&index, static_cast<uint8_t>(_box));
    tavk_bus_parameters_t answer{};
    quorra_error_info_t err{};
    const int rc = tavk_sense_bus_parameters(fd, lun, &index, &answer, &err);
    if (rc != 0 || err.status != 0 || answer.bytes[266] == 0) return -1;
    _answer = answer;
    return 0;
}

std::string QR_enclosure::getFWVersion() const { return fieldText(_answer.bytes + 32, 4); }
std::string QR_enclosure::getManufacturer() const { return fieldText(_answer.bytes + 8, 8); }
std::string QR_enclosure::getModel() const { return fieldText(_answer.bytes + 16, 16); }

std::string QR_enclosure::getSerialNumber() const {
    std::string out;
    for (size_t i = 0; i < 40; ++i) {
        const unsigned char c = _answer.bytes[268 + i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += static_cast<char>(c);
    }
    return out;
}

int QR_enclosure::getBoxNumber() const { return _answer.bytes[105]; }
int QR_enclosure::getDriveBays() const { return _answer.bytes[266]; }
std::vector<std::string> QR_enclosure::getQRPorts() const { return {fieldText(_answer.bytes + 214, 2)}; }

EnclosureFanStatusTypeEnum QR_enclosure::getFanStatus() const {
    const uint8_t* b = _answer.bytes;
    if (!(b[109] & 0x01)) return EnclosureFanStatusTypeEnum{0x8000};
    if (b[107] & 0x01) return EnclosureFanStatusTypeEnum{0x8003};
    if (b[131] & 0x01) return EnclosureFanStatusTypeEnum{0x8002};
    return EnclosureFanStatusTypeEnum{0x8001};
}

EnclosurePowerSupplyStatusTypeEnum QR_enclosure::getPowerSupplyStatus() const {
    const uint8_t* b = _answer.bytes;
    if (!(b[109] & 0x08)) return EnclosurePowerSupplyStatusTypeEnum{0x8005};
    if (b[107] & 0x08) return EnclosurePowerSupplyStatusTypeEnum{0x8007};
    return EnclosurePowerSupplyStatusTypeEnum{0x8006};
}

EnclosureTempSensorStatusTypeEnum QR_enclosure::getTempSensorStatus() const {
    const uint8_t* b = _answer.bytes;
    if (!(b[109] & 0x02)) return EnclosureTempSensorStatusTypeEnum{0x8008};
    if (b[108] & 0x01) return EnclosureTempSensorStatusTypeEnum{0x800A};
    if (b[108] & 0x02) return EnclosureTempSensorStatusTypeEnum{0x800B};
    return EnclosureTempSensorStatusTypeEnum{0x8009};
}

std::vector<QuorraPhysicalPath> QR_enclosure::getPaths() const {
    const uint8_t* b = _answer.bytes;
    char names[8][2];
    std::memcpy(names, b + 426, sizeof(names));
    return buildPhysicalPaths(b[423], b[424], b[425], names, b + 442, fieldText(b + 214, 2),
                              static_cast<uint32_t>(getBoxNumber()));
}
