#include "ORN_QRMediaAccessStatData.h"

#include "framework/CimArrays.h"

#include <CmpiCpp/CmpiDateTime.h>

namespace ORN {

namespace {

constexpr const char* kClassName = "ORN_QRMediaAccessStatData";

struct Counter {
    const char* property;
    uint64_t QuorraDiskStats::*field;
};

// The drive's counters in their record's order.
constexpr Counter kCounters[] = {
    {"AbortedCommands", &QuorraDiskStats::AbortedCommands},
    {"BadTargetErrors", &QuorraDiskStats::BadTargetErrors},
    {"ECCRecoveredReadErrors", &QuorraDiskStats::ECCRecoveredReadErrors},
    {"FormatErrors", &QuorraDiskStats::FormatErrors},
    {"HardReadErrors", &QuorraDiskStats::HardReadErrors},
    {"HardWriteErrors", &QuorraDiskStats::HardWriteErrors},
    {"HardwareErrors", &QuorraDiskStats::HardwareErrors},
    {"HotPlugCount", &QuorraDiskStats::HotPlugCount},
    {"MediaFailures", &QuorraDiskStats::MediaFailures},
    {"NotReadyErrors", &QuorraDiskStats::NotReadyErrors},
    {"OtherTimeOuts", &QuorraDiskStats::OtherTimeOuts},
    {"SCSIBusFaults", &QuorraDiskStats::SCSIBusFaults},
    {"SectorsRead", &QuorraDiskStats::SectorsRead},
    {"SectorsWritten", &QuorraDiskStats::SectorsWritten},
    {"SeekCount", &QuorraDiskStats::SeekCount},
    {"SeekErrors", &QuorraDiskStats::SeekErrors},
    {"SpinUpErrors", &QuorraDiskStats::SpinUpErrors},
    {"DRQTimeOuts", &QuorraDiskStats::DRQTimeOuts},
    {"RetryRecoveredReadErrors", &QuorraDiskStats::RetryRecoveredReadErrors},
    {"RetryRecoveredWriteErrors", &QuorraDiskStats::RetryRecoveredWriteErrors},
    {"FailedReadRecovers", &QuorraDiskStats::FailedReadRecovers},
    {"FailedWriteRecovers", &QuorraDiskStats::FailedWriteRecovers},
    {"ServiceHours", &QuorraDiskStats::ServiceHours},
};

constexpr uint64_t kNotAvailable = ~uint64_t{0};

}  // namespace

ORN_QRMediaAccessStatData::ORN_QRMediaAccessStatData(Logger& logger, const std::string& nameSpace, int controllerNumber,
                                                     const QuorraPhysicalDisk& disk, QuorraController* controller)
    : RaidDiskElement(logger, nameSpace, kClassName, controllerNumber, disk, controller) {}

// The drive's device id, so that drives at one box and bay of two controllers stay apart.
CmpiCpp::CmpiObjectPath ORN_QRMediaAccessStatData::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", std::string(kClassName) + "-" + deviceId());
    return path;
}

CmpiCpp::CmpiInstance ORN_QRMediaAccessStatData::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance();
    const DiskRecord found =
        findDisk("getInstance,findPhysicalDiskInVector could not find drive based on serial # or location");
    const QuorraPhysicalDisk& disk = *found.disk;
    instance.addProperty("InstanceID", std::string(kClassName) + "-" + deviceId());
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(providerBroker(), CMPIUint64{0}, true));
    instance.addProperty("ElementName", pathsToUserStr(disk.getPaths(), disk.getBay()));
    const QuorraDiskStats stats = disk.getDiskStatistics();
    for (const Counter& c : kCounters) {
        const uint64_t value = stats.*c.field;
        if (value != kNotAvailable) instance.addProperty(c.property, static_cast<CMPIUint64>(value));
    }
    return instance;
}

}  // namespace ORN
