// What the per-processor element classes share: each keeps its namespace, its own logger and its
// own copy of the processor's adapter record, taken when the model is built and never refreshed,
// from which it answers every request.
#pragma once

#include "framework/CimArrays.h"
#include "framework/ClassElement.h"
#include "framework/OperationalStatus.h"
#include "logcore/Logger.h"
#include "socketadapter/CPUMRA.h"

#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ORN {

class CPUElement : public ClassElement {
public:
    const CPUMRADataObject& record() const { return _record; }

    // The processor number; 0 when the record does not give it.
    unsigned int procNumber() const;
    // 0 with the processor number, else the record's failure.
    int getProcNumber(unsigned int& out) const;
    // Another number than the record's, when another processor of the model has that one; given
    // before the element joins the model.
    void renumber(unsigned int number) { _number = number; }
    // The processor's location; the null location when the record does not give it.
    physloc_t location() const;

protected:
    CPUElement(Logger& logger, const std::string& nameSpace, const char* className, const CPUMRADataObject& record);

    // The keys of a device of the computer system: SystemCreationClassName, SystemName,
    // CreationClassName and DeviceID, in that order.
    CmpiCpp::CmpiObjectPath devicePath(const std::string& deviceId) const;
    // "Processor in " and the location's text.
    std::string locationCaption() const;
    // OperationalStatus and HealthState when the record gives the status, then StatusDescriptions
    // (the status's text, "Unknown" without one).
    void addStatus(CmpiCpp::CmpiInstance& instance) const;
    // EnabledState `enabled`, RequestedState 12 and EnabledDefault 2, then the device's
    // SystemCreationClassName, SystemName and CreationClassName.
    void addDeviceStates(CmpiCpp::CmpiInstance& instance, uint16_t enabled) const;
    // Characteristics [3, 2] for a 64-bit processor, [3] otherwise; absent when not given.
    void addCharacteristics(CmpiCpp::CmpiInstance& instance) const;

    const CPUMRADataObject _record;

private:
    std::optional<unsigned int> _number;
};

// HealthState of a processor status: 2 gives 5, 10 gives 15, 5 gives 20, 6 gives 25, else 0.
uint16_t cpuHealthState(operationalStatus status);

inline CmpiCpp::CmpiBroker cpuBroker() { return providerBroker(); }

}  // namespace ORN
