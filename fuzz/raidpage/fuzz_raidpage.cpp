// Fuzzes the RAID adapter's decoding of controller answers: the input becomes an identify-
// controller answer, the posted-write status, the erase progress, up to eight drives (identify
// and statistics), up to four volumes (configuration, identify, a status record and parity-group
// data of the input's lengths), an enclosure and the licence area. A data page holding them is
// read by every reader (drives, volumes with their member drives, arrays, enclosures, licences),
// each raw record's getters are called on their own, and the controller data record is filled
// from the controller-wide answers.
#include "adapter/ControllerDerivation.h"
#include "adapter/QuorraControllerPrivateData.h"
#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The next `n` bytes of the input, zero-padded when the input runs out.
class Input {
public:
    Input(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    std::vector<uint8_t> take(size_t n) {
        std::vector<uint8_t> out(n, 0);
        const size_t have = _pos < _size ? std::min(n, _size - _pos) : 0;
        if (have) std::memcpy(out.data(), _data + _pos, have);
        _pos += have;
        return out;
    }
    uint8_t byte() { return take(1)[0]; }
    uint16_t u16() {
        const std::vector<uint8_t> b = take(2);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    template <class T>
    T as() {
        T out;
        const std::vector<uint8_t> b = take(sizeof(T));
        std::memcpy(&out, b.data(), sizeof(T));
        return out;
    }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _pos = 0;
};

void touch(const QR_physical_disk& r) {
    (void)r.getStatus();
    (void)r.getSerialNumber();
    (void)r.getModel();
    (void)r.getManufacturer();
    (void)r.getFirmWareRevision();
    (void)r.getPort();
    (void)r.getPaths();
    (void)r.getRemainingBlocks();
    (void)r.getLastFailureReason();
    (void)r.getTavelCarrierAuthStatus();
    (void)r.getNegotiatedSpeed();
}

void touch(const QR_logical_disk& r) {
    (void)r.getStatus();
    (void)r.getTolerance();
    (void)r.getPercentComplete();
    (void)r.getRapidParityPercentComplete();
    (void)r.getDriveLabel();
    (void)r.getSerialNumber();
    (void)r.getMultiPathAccess();
    (void)r.getTAVKDriveToParityGroupTuples();
    (void)r.getConsumedPhysicalBytes();
    (void)r.getReplacedDriveID(r.next_spare_disk_index(-1));
    for (int n = r.next_data_disk_index(-1); n >= 0; n = r.next_data_disk_index(n)) (void)r.find_highest_block_used(n);
    void* copy = nullptr;
    uint32_t length = 0;
    r.getLogicalDriveStatus(&copy, &length);
    std::free(copy);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (ORN::hostRoot().empty()) {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz-raidpage-XXXXXX").string();
        if (!mkdtemp(dir.data())) abort();
        ORN::setHostRoot(dir);
    }
    logcore::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const int drives = in.byte() % 9;
    const int volumes = in.byte() % 5;
    const uint8_t extras = in.byte();
    QuorraControllerPrivateData page;
    ControllerAnswers answers;
    std::memset(&answers, 0, sizeof(answers));
    answers.identify = in.as<tavk_identify_controller_t>();
    answers.postedWrite = in.as<tavk_posted_write_status_t>();
    page._setIdentify(answers.identify);
    page._setPostedWriteStatus(answers.postedWrite);
    const std::vector<uint8_t> erase = in.take(in.u16() % 4097);
    if (extras & 1) page._setEraseProgress(erase.data(), erase.size());

    for (int i = 0; i < drives; ++i) {
        const uint16_t number = in.u16() % TAVK_MAX_DRIVES;
        QR_physical_disk r(&page, number, 0);
        const auto identify = in.as<tavk_identify_physical_device_t>();
        const auto statistics = in.as<tavk_mnp_statistics_t>();
        r._setAnswers(identify, (extras & 2) ? &statistics : nullptr);
        r.setRebuilding(number & 1);
        touch(r);
        page._add(number, r);
    }
    for (int i = 0; i < volumes; ++i) {
        QR_logical_disk r(&page, i);
        const auto config = in.as<tavk_logical_drive_config_t>();
        const auto identify = in.as<tavk_identify_logical_drive_t>();
        const std::vector<uint8_t> status = in.take(in.u16() % 2048);
        const std::vector<uint8_t> parity = in.take(in.u16() % 512);
        r._setAnswers(config, identify, status.data(), static_cast<uint32_t>(status.size()), parity.data(),
                      static_cast<uint16_t>(parity.size()));
        touch(r);
        page._add(static_cast<uint32_t>(i), r);
    }
    if (extras & 4) {
        QR_enclosure e(&page, in.byte() % 16);
        e._setAnswer(in.as<tavk_bus_parameters_t>());
        page._add(e.getEnclosureBoxNumber(), e);
    }
    if (extras & 8) {
        QR_licensekey l(&page);
        l.setArea(in.as<tavk_license_area_t>());
        page._add(l);
    }

    std::vector<QuorraPhysicalDisk> disks;
    page.get_physical_disks(disks);
    std::vector<QuorraLogicalDisk> logical;
    page.get_logical_disks(logical);
    for (const QuorraLogicalDisk& v : logical) (void)v.logicalToAllPhysicals(disks);
    std::vector<QuorraZCUArray> arrays;
    page.get_zcu_arrays(arrays);
    std::vector<QuorraEnclosure> enclosures;
    page.get_enclosures(enclosures);
    for (const QuorraEnclosure& e : enclosures) (void)e.getOverallStatus();
    std::vector<QuorraLicense> licences;
    page.get_license_key(licences);
    for (const QuorraPhysicalDisk& d : disks) {
        (void)d.getSSDWearStatus();
        (void)d.getLifeRemaining();
        (void)QuorraPhysicalDisk::diskLastFailureReasonToStr(d.getLastFailureReason());
    }

    // The controller-wide answers; the battery is read from the answers alone (no management
    // processor in the fuzzing root, so a battery read there falls back quickly).
    const std::vector<uint8_t> inquiry = in.take(TAVK_INQUIRY_SIZE);
    std::memcpy(answers.inquiry, inquiry.data(), TAVK_INQUIRY_SIZE);
    answers.subsystem = in.as<tavk_sense_subsystem_info_t>();
    answers.parameters = in.as<tavk_controller_parameters_t>();
    QuorraControllerData record;
    deriveControllerData(record, answers, page, Logger("fuzz"));
    std::string serial;
    record.getControllerSerialNumber(serial);
    return 0;
}
