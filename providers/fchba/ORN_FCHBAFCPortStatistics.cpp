#include "ORN_FCHBAFCPortStatistics.h"

#include "framework/CimValues.h"

#include <CmpiCpp/CmpiDateTime.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>

namespace ORN {

CmpiCpp::CmpiObjectPath ORN_FCHBAFCPortStatistics::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _port.identifier());
    return path;
}

CmpiCpp::CmpiInstance ORN_FCHBAFCPortStatistics::getInstance() {
    const std::string elementName = _port.adapter()->getModelDescription();
    refresh();
    FcHbaPort& p = _port.data();
    CmpiCpp::CmpiInstance instance = newInstance();
    instance.addProperty("ElementName", elementName);
    instance.addProperty("InstanceID", _port.identifier());
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(providerBroker(), 0, true));
    // The HBA API counts data in transmission words of four bytes.
    instance.addProperty("BytesTransmitted", static_cast<CMPIUint64>(p.getTxWords() << 2));
    instance.addProperty("BytesReceived", static_cast<CMPIUint64>(p.getRxWords() << 2));
    instance.addProperty("PacketsTransmitted", static_cast<CMPIUint64>(p.getTxFrames()));
    instance.addProperty("PacketsReceived", static_cast<CMPIUint64>(p.getRxFrames()));
    instance.addProperty("CRCErrors", static_cast<CMPIUint64>(p.getInvalidCRCCount()));
    instance.addProperty("DumpedFrames", static_cast<CMPIUint64>(p.getDumpedFrames()));
    instance.addProperty("ErrorFrames", static_cast<CMPIUint64>(p.getErrorFrames()));
    instance.addProperty("InvalidTransmissionWords", static_cast<CMPIUint64>(p.getInvalidTxWordCount()));
    instance.addProperty("LinkFailures", static_cast<CMPIUint64>(p.getLinkFailureCount()));
    instance.addProperty("LIPCount", static_cast<CMPIUint64>(p.getLIPCount()));
    instance.addProperty("LossOfSignalCounter", static_cast<CMPIUint64>(p.getLossOfSignalCount()));
    instance.addProperty("LossOfSyncCounter", static_cast<CMPIUint64>(p.getLossOfSyncCount()));
    instance.addProperty("NOSCount", static_cast<CMPIUint64>(p.getNOSCount()));
    instance.addProperty("PrimitiveSeqProtocolErrCount", static_cast<CMPIUint64>(p.getPrimitiveSeqProtocolErrCount()));
    return instance;
}

}  // namespace ORN
