// The two enclosure senders: QuorraStorageEnclosureIndication, the power (trap 8031) and fan
// (trap 8029) alerts of "ORN_QuorraStorageEnclosureIndication", and
// QuorraStorageEnclosureTempIndication, the temperature alerts (traps 8011, 8010, 8009) of
// "ORN_QuorraStorageEnclosureTempIndication".
#pragma once

#include "QuorraAlertSender.h"

namespace ORN {

class QuorraStorageEnclosureIndication : private QuorraAlertSender {
public:
    QuorraStorageEnclosureIndication(Logger& logger, const std::string& nameSpace);

    // boxNumber counts from 0; the trap addresses box + 1.
    void sendStorageEnclosureIndication(int eventId, const std::string& location, const std::string& controllerLocation,
                                        const std::string& serialNumber, const std::string& model,
                                        const std::string& vendor, int controllerNumber, int boxNumber,
                                        const std::string& elementPath, const CmpiCpp::CmpiContext& ctx);
};

class QuorraStorageEnclosureTempIndication : private QuorraAlertSender {
public:
    QuorraStorageEnclosureTempIndication(Logger& logger, const std::string& nameSpace);

    void sendStorageEnclosureTempIndication(int eventId, const std::string& location, const std::string& serialNumber,
                                            const std::string& model, int controllerNumber, int boxNumber,
                                            const std::string& elementPath, const CmpiCpp::CmpiContext& ctx);
};

// The enclosure alert's texts (AlertingManagedElement, HWLogicalLocation, HWSerialNumber with
// "Quorra Enclosure:", DeviceModel, each when not empty), the record's, and its instance.
CmpiCpp::CmpiInstance enclosureAlertInstance(Logger& log, VTAlertIndication& alert, const IndDBRec& record,
                                             const std::string& location, const std::string& serialNumber,
                                             const std::string& model, const std::string& elementPath,
                                             const CmpiCpp::CmpiContext& ctx);

}  // namespace ORN
