// The SAS side of a controller: per port name its initiator port and endpoint, per drive path its
// target port and endpoint, with their links to each other, to the array system and to the port
// controller. One declaration each, ends in key order.
#pragma once

#include "framework/Association.h"

namespace ORN {

class ORN_QRArraySystem;
class ORN_QRISASPort;
class ORN_QRISASSCSIProtocolEndpoint;
class ORN_QRPortController;
class ORN_QRTSASPort;
class ORN_QRTSASSCSIProtocolEndpoint;

using ORN_QRArraySystemISASPort = Association<"ORN_QRArraySystemISASPort", Own<"GroupComponent", ORN_QRArraySystem>,
                                              Own<"PartComponent", ORN_QRISASPort>>;
using ORN_QRArraySystemISASSCSIProtocolEndpoint = Association<"ORN_QRArraySystemISASSCSIProtocolEndpoint",
                                                              Own<"Antecedent", ORN_QRArraySystem>,
                                                              Own<"Dependent", ORN_QRISASSCSIProtocolEndpoint>>;
using ORN_QRISASPortISASSCSIProtocolEndpoint = Association<"ORN_QRISASPortISASSCSIProtocolEndpoint",
                                                           Own<"Dependent", ORN_QRISASSCSIProtocolEndpoint>,
                                                           Own<"Antecedent", ORN_QRISASPort>>;
using ORN_QRPortControllerISASPort = Association<"ORN_QRPortControllerISASPort", Own<"Dependent", ORN_QRISASPort>,
                                                 Own<"Antecedent", ORN_QRPortController>>;
using ORN_QRArraySystemTSASPort = Association<"ORN_QRArraySystemTSASPort", Own<"GroupComponent", ORN_QRArraySystem>,
                                              Own<"PartComponent", ORN_QRTSASPort>>;
using ORN_QRArraySystemTSASSCSIProtocolEndpoint = Association<"ORN_QRArraySystemTSASSCSIProtocolEndpoint",
                                                              Own<"Antecedent", ORN_QRArraySystem>,
                                                              Own<"Dependent", ORN_QRTSASSCSIProtocolEndpoint>>;
using ORN_QRTSASPortTSASSCSIProtocolEndpoint = Association<"ORN_QRTSASPortTSASSCSIProtocolEndpoint",
                                                           Own<"Dependent", ORN_QRTSASSCSIProtocolEndpoint>,
                                                           Own<"Antecedent", ORN_QRTSASPort>>;

}  // namespace ORN
