// socketadapter: the processor data adapter. cpuMRAFactory makes an adapter; its walk fills the
// caller's CPUMRADataObject with one processor after the other. Every getter returns 0 when it
// filled its out-parameter and a non-zero value, leaving it alone, when the value is not
// available.
//
// Records are value copies: the walk reads the machine description when it runs (getFirstData
// takes the machine of that moment for the whole walk) and a filled record, and every copy of
// it, keeps what it was filled with, whatever changes later. Records and copies may be read from
// several threads at once; a fresh walk sees the changes.
//
// On this machine the adapter answers from the "cpu" section of the simulated machine (hwsim):
//   processors          one record per processor, in the adapter's order:
//     number            getProcNumber
//     cores             getCoreCount; absent or null: 1 (not reported)
//     threads           getThreadCount, threads of the whole processor; absent or null: 1
//     coreEnabled       getCoreEnabled, the number of enabled cores
//     disabledCores     core numbers (from 1) for which getCoreStatus answers disabled; a core
//                       number of 0 or above `cores` is disabled too
//     status            getOperationalStatus: an int, or "Unknown", "Other", "OK", "Degraded",
//                       "Stressed", "PredictiveFailure", "Error", "NonRecoverableError",
//                       "Starting", "Stopping", "Stopped", "InService", "NoContact",
//                       "LostCommunication", "Aborted", "Dormant", "SupportingEntityInError",
//                       "Completed", "PowerMode" (values 0 to 18)
//     cpuStatus         getCpuStatus (CIM CPUStatus: 1 enabled, 3 disabled by BIOS, ...)
//     family            getFamily (CIM Family); familyDescription: getFamilyDescription
//     model, stepping   getModel, getStepping (both overloads: the text is the number in decimal)
//     maxClockSpeed, currentClockSpeed, externalClock   MHz
//     dataWidth, addressWidth   bits
//     description       getCpuDescription
//     manufacturer, role, firmwareVersion   getManufacturer, getRole, getFirmwareVersion
//     is64BitCapable, vtEnabled, bootstrap  get64BitCapable, getVTStatus, getBootstrap
//     physloc           getPhysLoc: "##-##-##-##-##-##-##-##" (byte 7 first) or 8 bytes (byte 0
//                       first); a processor is kind 0x10 with its socket in byte 2
//     caches            one CPUMRACacheObject each, in order (getCaches), values in the CIM
//                       value sets of the cache association:
//       description     getCacheDescription
//       level           getCacheLevel (3 primary, 4 secondary, 5 tertiary)
//       type            getCurrentCacheType (2 instruction, 3 data, 4 unified)
//       blockSize, blocks   getBlockSize (bytes), getBlockNum
//       associativity   getAssociativity (6 8-way, 7 16-way, 13 20-way, ...)
//       readPolicy, writePolicy   getReadPolicy, getWritePolicy (2 write back, 3 write through)
//   spsFirmware         getSPSFirmwareVersion of every record: the platform-services firmware's
//                       version; absent or null: there is none and the getter fails. A record
//                       that no walk filled answers with the firmware of its construction.
// A value that is absent, of the wrong kind or outside the getter's range (negative or beyond
// 32 bits for the unsigned getters) makes its getter fail. Test controls:
//   failGetters         (in a processor or a cache) names of getters that fail; in a processor
//                       getCoreCount and getThreadCount then answer 2 (a failed read)
//   enumError           (in a processor) getFirstData/getNextData return this code instead of
//                       filling the record, ending the walk there
//   adapter             {"missing": true} makes cpuMRAFactory return null
#pragma once

#include "logcore/Logger.h"
#include "mgmtport/mgmtport.h"
#include "opstatus/OperationalStatus.h"
#include "simrecords/Walk.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

class CPUMRACacheObject {
public:
    CPUMRACacheObject();
    CPUMRACacheObject(const CPUMRACacheObject&) = default;
    CPUMRACacheObject& operator=(const CPUMRACacheObject&) = default;
    ~CPUMRACacheObject();

    int getCacheLevel(unsigned int& out) const;
    int getCurrentCacheType(unsigned int& out) const;
    int getBlockSize(unsigned int& out) const;
    int getBlockNum(unsigned int& out) const;
    int getAssociativity(unsigned int& out) const;
    int getReadPolicy(unsigned int& out) const;
    int getWritePolicy(unsigned int& out) const;
    int getCacheDescription(std::string& out) const;

private:
    friend class CPUMRA;
    std::shared_ptr<const nlohmann::json> _record;  // the cache as the walk saw it; null: empty
};

class CPUMRADataObject {
public:
    explicit CPUMRADataObject(Logger& logger);
    CPUMRADataObject(const CPUMRADataObject&) = default;
    CPUMRADataObject& operator=(const CPUMRADataObject&) = default;
    ~CPUMRADataObject();

    // True once a walk filled the record with a processor.
    bool filled() const { return _record != nullptr; }
    // The processor's caches, in the record's order (empty when not filled).
    const std::vector<CPUMRACacheObject>& getCaches() const { return _caches; }

    int getProcNumber(unsigned int& out) const;
    // 0 with the count, 1 when the processor does not report it, any other value on a failed read.
    int getCoreCount(unsigned int& out) const;
    int getThreadCount(unsigned int& out) const;
    int getCoreEnabled(unsigned int& out) const;
    int getCpuStatus(unsigned int& out) const;
    int getFamily(unsigned int& out) const;
    int getModel(unsigned int& out) const;
    int getStepping(unsigned int& out) const;
    int getMaxClockSpeed(unsigned int& out) const;
    int getCurrentClockSpeed(unsigned int& out) const;
    int getExternalClock(unsigned int& out) const;
    int getDataWidth(unsigned int& out) const;
    int getAddressWidth(unsigned int& out) const;

    int getStepping(std::string& out) const;
    int getCpuDescription(std::string& out) const;
    int getFamilyDescription(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getRole(std::string& out) const;
    int getFirmwareVersion(std::string& out) const;
    // 0 only when the platform-services firmware exists.
    int getSPSFirmwareVersion(std::string& out) const;

    int get64BitCapable(bool& out) const;
    int getVTStatus(bool& out) const;
    int getBootstrap(bool& out) const;

    int getOperationalStatus(ORN::operationalStatus& out) const;
    int getPhysLoc(physloc_t& out) const;

    // 0 when core `core` (from 1) is enabled, non-zero when it is disabled or not there.
    int getCoreStatus(unsigned int core) const;

private:
    friend class CPUMRA;
    int count(const char* getter, const char* field, unsigned int& out) const;

    Logger _log;
    std::shared_ptr<const nlohmann::json> _record;  // the processor as the walk saw it
    std::shared_ptr<const nlohmann::json> _sps;     // the firmware's version, null when none
    std::vector<CPUMRACacheObject> _caches;
};

// getFirstData and getNextData: 0 when the record now holds the first (next) processor, 2 when
// there is none, any other value on an error; the record is left as it was unless the result
// is 0. The bool argument is accepted and not used. One adapter may be walked from several
// threads; each call moves its one walk on.
class CPUMRA {
public:
    explicit CPUMRA(Logger& logger);
    virtual ~CPUMRA();
    CPUMRA(const CPUMRA&) = delete;
    CPUMRA& operator=(const CPUMRA&) = delete;

    virtual int getFirstData(bool refresh, CPUMRADataObject& out);
    virtual int getNextData(bool refresh, CPUMRADataObject& out);

private:
    // Runs under the cursor's lock, which guards the walk's machine as well.
    int fill(const Logger& log, simrecords::Place place, int position, CPUMRADataObject& out);

    simrecords::WalkCursor _walk;
    std::shared_ptr<const nlohmann::json> _machine;  // the walk's machine, from getFirstData
    bool _walking = false;                           // a walk was started and has not ended
};

// A new adapter the caller owns, or null when the adapter is not available.
CPUMRA* cpuMRAFactory(Logger& logger);

namespace socketadapter {

struct Counters {
    long walks = 0;             // getFirstData calls
    long recordsFilled = 0;     // records filled by a walk
    long overlappingWalks = 0;  // getFirstData calls on an adapter whose last walk had not ended
};

// Process-wide counts since load (or the last reset).
Counters counters();
void resetCounters();

}  // namespace socketadapter
