/*
 * Publishes the traffic and error counters of one port as a statistics instance. The object holds
 * its own port member, which getInstance refreshes before it takes the sample, so the numbers
 * belong to the request and not to the time of construction. The descriptive texts are set first
 * and do not depend on the sample. If the sample cannot be had, the instance is returned early
 * with its identity and texts but no counters.
 */
#include "ORN_EthernetStatistics.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

namespace {
constexpr const char* kClassName = "ORN_EthernetStatistics";
}

ORN_EthernetStatistics::ORN_EthernetStatistics(Logger& logger, const std::string& nameSpace, int instanceNumber,
                                               int controllerNumber, const EthernetPort& port)
    : EthernetElement(logger, nameSpace, kClassName),
      _instanceNumber(instanceNumber),
      _controllerNumber(controllerNumber),
      _port(port) {}

CmpiCpp::CmpiObjectPath ORN_EthernetStatistics::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", ethernetUniqueId(kClassName, _instanceNumber));
    return path;
}

CmpiCpp::CmpiInstance ORN_EthernetStatistics::getInstance() {
    CmpiCpp::CmpiBroker broker = providerBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, path());
    instance.addProperty("InstanceID", ethernetUniqueId(kClassName, _instanceNumber));
    std::string product;
    // The product text serves as both caption and element name, so a failed read gets a general
    // text in place of an empty one.
    if (_port.getPortPciProductStr(product) != 0) product = "Ethernet Port";
    instance.addProperty("Caption", product);
    instance.addProperty("ElementName", product);
    std::string description = "Ethernet port ";
    uint16_t number = 0;
    // Port 2 on controller 1 reads "Ethernet port 2 on ethernet controller 1". Without a port
    // number it is "Ethernet port on ethernet controller 1"; the blank added with the number keeps
    // the spacing right in both cases.
    if (_port.getPortNumber(number) == 0) description += std::to_string(number) + " ";
    instance.addProperty("Description", description + "on ethernet controller " + std::to_string(_controllerNumber));

    // The refresh has to come before getEthStats, or the sample would be the one left from an
    // earlier read.
    _port.refresh();
    ethStats_st sample;
    const bool valid = _port.getEthStats(sample) == 0;
    // A sample that was never taken has no time and no counters to show.
    if (valid) instance.addProperty("StatisticTime", CmpiCpp::makeCmpiDateTime(broker, sample.sampleTime));
    // The last argument makes this an interval, here of zero length, and not a point in time. It
    // is added with or without a valid sample.
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(broker, static_cast<CMPIUint64>(0), true));
    // sample is not initialised, so nothing below may read it when the call has failed.
    if (!valid) return instance;
    instance.addProperty("BytesTransmitted", static_cast<CMPIUint64>(sample.bytesTransmitted));
    instance.addProperty("BytesReceived", static_cast<CMPIUint64>(sample.bytesReceived));
    instance.addProperty("PacketsTransmitted", static_cast<CMPIUint64>(sample.packetsTransmitted));
    instance.addProperty("PacketsReceived", static_cast<CMPIUint64>(sample.packetsReceived));
    // From here on the counters are published in 32 bits, while bytes and packets above keep 64.
    instance.addProperty("AlignmentErrors", static_cast<CMPIUint32>(sample.alignmentErrors));
    instance.addProperty("FCSErrors", static_cast<CMPIUint32>(sample.fcsErrors));
    instance.addProperty("SingleCollisionFrames", static_cast<CMPIUint32>(sample.singleCollisionFrames));
    instance.addProperty("MultipleCollisionFrames", static_cast<CMPIUint32>(sample.multipleCollisionFrames));
    instance.addProperty("DeferredTransmissions", static_cast<CMPIUint32>(sample.deferredTransmissions));
    instance.addProperty("LateCollisions", static_cast<CMPIUint32>(sample.lateCollisions));
    instance.addProperty("ExcessiveCollisions", static_cast<CMPIUint32>(sample.excessiveCollisions));
    instance.addProperty("InternalMACTransmitErrors", static_cast<CMPIUint32>(sample.internalMACTransmitErrors));
    instance.addProperty("InternalMACReceiveErrors", static_cast<CMPIUint32>(sample.internalMACReceiveErrors));
    return instance;
}

}  // namespace ORN
