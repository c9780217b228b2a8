// FcHbaPort: the value object of one Fibre Channel port, filled from the HBA API's port
// attributes and statistics by FcHbaAdapter::updateAll, with the display texts of its type, state
// and speed codes.
#pragma once

#include "logcore/Logger.h"

#include "hbabridge/HbaApi.h"

#include <cstdint>
#include <string>

// The HBA API's port speed bit mask. These are the adapters' codes (4 Gbit/s is 8, 10 Gbit/s 4,
// 0x8000 not negotiated), not <hbaapi.h>'s macros, which give "not negotiated" another value.
enum FcHbaPortSpeedEnum : uint32_t {
    FCHBA_SPEED_UNKNOWN = 0,
    FCHBA_SPEED_1GBIT = 0x1,
    FCHBA_SPEED_2GBIT = 0x2,
    FCHBA_SPEED_10GBIT = 0x4,
    FCHBA_SPEED_4GBIT = 0x8,
    FCHBA_SPEED_8GBIT = 0x10,
    FCHBA_SPEED_16GBIT = 0x20,
    FCHBA_SPEED_NOT_NEGOTIATED = 0x8000,
};

class FcHbaPort {
public:
    // Appends ":FcHbaPort" to a copy of the adapter's logger and logs "cxtor()".
    explicit FcHbaPort(const Logger& adapterLogger);
    // Copies log nothing; every destruction logs "dxtor()".
    FcHbaPort(const FcHbaPort&) = default;
    FcHbaPort& operator=(const FcHbaPort&) = default;
    virtual ~FcHbaPort();

    // The attribute fields and the port number (the HBA API port index).
    void loadAttributes(const HBA_PORTATTRIBUTES& attributes, int portIndex);
    // Each counter that is not all ones (the HBA API's "not supported"); the others keep their value.
    void loadStatistics(const HBA_PORTSTATISTICS& statistics);
    // Fixed demonstration values.
    void loadEmulated(int portIndex);

    const uint8_t* getPortWWN() { return _portWWN; }
    // "%02X:%02X:..." of the eight bytes.
    std::string portWWNtoString();
    const uint8_t* getFabricName() { return _fabricName; }
    std::string fabricNametoString();
    uint32_t getPortFcID() const { return _fcId; }
    uint32_t getPortType() const { return _portType; }
    std::string getPortTypeStr() const;
    uint32_t getPortState() const { return _portState; }
    std::string getPortStateStr() const;
    std::string getSymbolicName() const { return _symbolicName; }
    std::string getOSDeviceName() const { return _osDeviceName; }
    int getPortNumber() const { return _portNumber; }
    FcHbaPortSpeedEnum getPortSupportedSpeed() const { return _supportedSpeed; }
    FcHbaPortSpeedEnum getPortSpeed() const { return _speed; }
    // The fastest speed of the mask ("16 GB", ...), "Not Negotiated", or "Unknown".
    static std::string FcHbaPortSpeedToStr(FcHbaPortSpeedEnum speed);
    uint32_t getPortMaxFrameSize() const { return _maxFrameSize; }

    uint64_t getSecondsSinceLastReset() const { return _secondsSinceLastReset; }
    uint64_t getTxFrames() const { return _txFrames; }
    uint64_t getTxWords() const { return _txWords; }
    uint64_t getRxFrames() const { return _rxFrames; }
    uint64_t getRxWords() const { return _rxWords; }
    uint64_t getLIPCount() const { return _lipCount; }
    uint64_t getNOSCount() const { return _nosCount; }
    uint64_t getErrorFrames() const { return _errorFrames; }
    uint64_t getDumpedFrames() const { return _dumpedFrames; }
    uint64_t getLinkFailureCount() const { return _linkFailures; }
    uint64_t getLossOfSyncCount() const { return _lossOfSync; }
    uint64_t getLossOfSignalCount() const { return _lossOfSignal; }
    uint64_t getPrimitiveSeqProtocolErrCount() const { return _primitiveSeqProtocolErrors; }
    uint64_t getInvalidTxWordCount() const { return _invalidTxWords; }
    uint64_t getInvalidCRCCount() const { return _invalidCRCs; }

private:
    Logger _logger;
    uint8_t _portWWN[8] = {};
    uint32_t _fcId = 0;
    uint32_t _portType = 1;
    uint32_t _portState = 1;
    std::string _symbolicName = "Undefined";
    std::string _osDeviceName = "Undefined";
    FcHbaPortSpeedEnum _supportedSpeed = FCHBA_SPEED_UNKNOWN;
    FcHbaPortSpeedEnum _speed = FCHBA_SPEED_UNKNOWN;
    uint32_t _maxFrameSize = 0;
    uint8_t _fabricName[8] = {};
    int _portNumber = 0;
    uint64_t _secondsSinceLastReset = 0;
    uint64_t _txFrames = 0;
    uint64_t _txWords = 0;
    uint64_t _rxFrames = 0;
    uint64_t _rxWords = 0;
    uint64_t _lipCount = 0;
    uint64_t _nosCount = 0;
    uint64_t _errorFrames = 0;
    uint64_t _dumpedFrames = 0;
    uint64_t _linkFailures = 0;
    uint64_t _lossOfSync = 0;
    uint64_t _lossOfSignal = 0;
    uint64_t _primitiveSeqProtocolErrors = 0;
    uint64_t _invalidTxWords = 0;
    uint64_t _invalidCRCs = 0;
};

// The text of a fixed-size HBA API text field, read within the field whether or not it holds a
// terminator.
template <size_t N>
std::string fcFieldText(const char (&field)[N]) {
    size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string(field, n);
}
