// The sensor provider's associations: the computer system with each sensor and with the
// collection, and the collection with each sensor. Each is the framework's two-ended shape; the
// key order is the order of the ends.
#pragma once

#include "ORN_NumericSensor.h"
#include "ORN_SensorCollection.h"
#include "framework/TwoEndedAssociation.h"

namespace ORN {

class ORN_SystemSensor : public TwoEndedAssociation {
public:
    ORN_SystemSensor(Logger& logger, const std::string& nameSpace, ORN_NumericSensor* sensor,
                     const CmpiCpp::CmpiObjectPath& systemPath)
        : TwoEndedAssociation(logger, nameSpace, "ORN_SystemSensor", element("PartComponent", sensor),
                              foreign("GroupComponent", systemPath)) {}
};

class ORN_HostedSensorCollection : public TwoEndedAssociation {
public:
    ORN_HostedSensorCollection(Logger& logger, const std::string& nameSpace, const CmpiCpp::CmpiObjectPath& systemPath,
                               ORN_SensorCollection* collection)
        : TwoEndedAssociation(logger, nameSpace, "ORN_HostedSensorCollection", foreign("Antecedent", systemPath),
                              element("Dependent", collection)) {}
};

class ORN_MemberOfSensorCollection : public TwoEndedAssociation {
public:
    ORN_MemberOfSensorCollection(Logger& logger, const std::string& nameSpace, ORN_SensorCollection* collection,
                                 ORN_NumericSensor* sensor)
        : TwoEndedAssociation(logger, nameSpace, "ORN_MemberOfSensorCollection", element("Collection", collection),
                              element("Member", sensor)) {}
};

}  // namespace ORN
