// Base of every indication a provider raises: its class, namespace, severity and process-wide
// number, and the properties every indication carries.
#pragma once

#include "logcore/Logger.h"

#include <string>

namespace CmpiCpp {
class CmpiObjectPath;
class CmpiInstance;
}  // namespace CmpiCpp

namespace ORN {

class CIMIndication {
public:
    // Takes the next indication number of the process (the first is 1).
    CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace, int perceivedSeverity);
    virtual ~CIMIndication();
    CIMIndication(const CIMIndication&) = delete;
    CIMIndication& operator=(const CIMIndication&) = delete;

    // The indication's class path in its namespace, on this host, without keys.
    virtual CmpiCpp::CmpiObjectPath getPath();
    // IndicationIdentifier, PerceivedSeverity, IndicationTime.
    virtual void addProperties(CmpiCpp::CmpiInstance& instance);
    virtual CmpiCpp::CmpiInstance getInstance() = 0;

    int getId() const { return _id; }

protected:
    std::string _className;
    std::string _nameSpace;
    int _perceivedSeverity;
    int _id;
    Logger _log;
};

}  // namespace ORN
