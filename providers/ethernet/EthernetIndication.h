// EthernetIndication: turns one Ethernet event into output. It looks the event up in the catalogue
// of "ORN_EthernetIndication", fills the alert, passes the trap of the connectivity events (18006
// lost, 18005 restored) to the management processor and delivers the alert through the object
// manager. It reads only the record copies it is given, never the provider's model, so it runs
// without the provider mutex while its up-calls come back to the provider on other threads.
#pragma once

#include "framework/AlertSend.h"
#include "nicadapter/EthernetAdapterDataObject.h"
#include "nicadapter/EthernetPort.h"

#include <CmpiCpp/CmpiContext.h>

#include <string>

namespace ORN {

class EthernetIndication : private AlertSender {
public:
    EthernetIndication(Logger& logger, const std::string& nameSpace);

    // element: the alerting element's path text ("" for the heartbeat); description: appended in
    // parentheses to the catalogue text; index: the port's device number; port and adapter: the
    // port's records, given for the link events and required for a trap.
    void sendIndication(int eventId, const std::string& element, const std::string& description, int subCategory,
                        const CmpiCpp::CmpiContext& context, int index, const EthernetPort* port,
                        const EthernetAdapterDataObject* adapter);

    // The first host address the object manager knows ("VT_IPProtocolEndpoint"), "" when none.
    std::string firstHostAddress(const CmpiCpp::CmpiContext& context);
};

}  // namespace ORN
