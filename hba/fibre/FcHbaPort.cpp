/*
 * Copies the HBA API's port structures into plain fields and turns the stored codes into display
 * text. Attributes, statistics and the emulated values are separate loads, so a port whose
 * statistics were never loaded keeps its zero counters beside real attributes. The text functions
 * work on the stored codes and have a fallback text for codes they do not list.
 */
#include "FcHbaPort.h"

#include <cstdio>
#include <cstring>

namespace {

std::string wwnText(const uint8_t* b) {
    // Eight two-digit bytes and seven colons make 23 characters, so 24 holds the text and its
    // terminator exactly.
    char text[24];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5],
                  b[6], b[7]);
    return text;
}

// All ones marks a counter the adapter does not support.
void counter(uint64_t& field, HBA_INT64 value) {
    // HBA_INT64 is signed, so the marker arrives as -1; the cast turns it into all ones for the
    // comparison. The field is then left as it was, which on a newly made port is 0.
    if (static_cast<uint64_t>(value) != ~uint64_t{0}) field = static_cast<uint64_t>(value);
}

}  // namespace

FcHbaPort::FcHbaPort(const Logger& adapterLogger) : _logger(adapterLogger) {
    _logger.appendLogSource(":FcHbaPort");
    _logger.info("cxtor()");
}

FcHbaPort::~FcHbaPort() { _logger.info("dxtor()"); }

void FcHbaPort::loadAttributes(const HBA_PORTATTRIBUTES& a, int portIndex) {
    // The WWN is eight raw bytes, not text, so it is copied by size and may contain zero bytes.
    std::memcpy(_portWWN, a.PortWWN.wwn, sizeof _portWWN);
    _fcId = a.PortFcId;
    _portType = a.PortType;
    _portState = a.PortState;
    _symbolicName = fcFieldText(a.PortSymbolicName);
    _osDeviceName = fcFieldText(a.OSDeviceName);
    _supportedSpeed = static_cast<FcHbaPortSpeedEnum>(a.PortSupportedSpeed);
    _speed = static_cast<FcHbaPortSpeedEnum>(a.PortSpeed);
    _maxFrameSize = a.PortMaxFrameSize;
    std::memcpy(_fabricName, a.FabricName.wwn, sizeof _fabricName);
    _portNumber = portIndex;
}

void FcHbaPort::loadStatistics(const HBA_PORTSTATISTICS& s) {
    counter(_secondsSinceLastReset, s.SecondsSinceLastReset);
    counter(_txFrames, s.TxFrames);
    counter(_txWords, s.TxWords);
    counter(_rxFrames, s.RxFrames);
    counter(_rxWords, s.RxWords);
    counter(_lipCount, s.LIPCount);
    counter(_nosCount, s.NOSCount);
    counter(_errorFrames, s.ErrorFrames);
    counter(_dumpedFrames, s.DumpedFrames);
    counter(_linkFailures, s.LinkFailureCount);
    counter(_lossOfSync, s.LossOfSyncCount);
    counter(_lossOfSignal, s.LossOfSignalCount);
    counter(_primitiveSeqProtocolErrors, s.PrimitiveSeqProtocolErrCount);
    counter(_invalidTxWords, s.InvalidTxWordCount);
    counter(_invalidCRCs, s.InvalidCRCCount);
}

void FcHbaPort::loadEmulated(int portIndex) {
    std::memset(_portWWN, 0xFA, sizeof _portWWN);
    std::memset(_fabricName, 0xFB, sizeof _fabricName);
    _fcId = 99;
    _portType = 5;
    _portState = 2;
    _symbolicName = "ACME FC Port";
    _osDeviceName = "ACME OS Device";
    _supportedSpeed = _speed = FCHBA_SPEED_10GBIT;
    _maxFrameSize = 1024;
    _portNumber = portIndex;
    // The counters get 1 to 15 in list order, so each shows a different value: _txWords reads 3
    // and _invalidCRCs 15. Reordering the list changes the demonstration values.
    uint64_t n = 1;
    for (uint64_t* c : {&_secondsSinceLastReset, &_txFrames, &_txWords, &_rxFrames, &_rxWords, &_lipCount, &_nosCount,
                        &_errorFrames, &_dumpedFrames, &_linkFailures, &_lossOfSync, &_lossOfSignal,
                        &_primitiveSeqProtocolErrors, &_invalidTxWords, &_invalidCRCs})
        *c = n++;
}

std::string FcHbaPort::portWWNtoString() { return wwnText(_portWWN); }

std::string FcHbaPort::fabricNametoString() { return wwnText(_fabricName); }

// The field's initial value 1 has no case here, so a port that was never loaded reads "Unknown",
// as does a code not in the list.
std::string FcHbaPort::getPortTypeStr() const {
    switch (_portType) {
    case 2: return "Other";
    case 3: return "Not Present";
    case 5: return "Fabric";
    case 6: return "Public Loop";
    case 7: return "FL Port";
    case 8: return "Fabric Port";
    case 9: return "Fabric expansion port";
    case 10: return "Generic Fabric Port";
    case 20: return "Private Loop";
    case 21: return "Point to Point";
    default: return "Unknown";
    }
}

std::string FcHbaPort::getPortStateStr() const {
    switch (_portState) {
    case 2: return "Online";
    case 3: return "Offline";
    case 4: return "Bypassed";
    case 5: return "Diagnostics Mode";
    case 6: return "Link Down";
    case 7: return "Error";
    case 8: return "Loopback";
    default: return "Unknown";
    }
}

// The table order decides the answer when several bits are set. The bits do not rise with speed
// (10 Gbit/s is 0x4, 4 Gbit/s is 0x8), so picking the highest bit would be wrong: 0x1C, which is
// 10, 4 and 8 Gbit/s together, gives "10 GB". The not-negotiated bit comes first and hides any
// speed bits beside it.
std::string FcHbaPort::FcHbaPortSpeedToStr(FcHbaPortSpeedEnum speed) {
    static const struct {
        uint32_t bit;
        const char* text;
    } kOrder[] = {{FCHBA_SPEED_NOT_NEGOTIATED, "Not Negotiated"}, {FCHBA_SPEED_16GBIT, "16 GB"},
                  {FCHBA_SPEED_10GBIT, "10 GB"},                  {FCHBA_SPEED_8GBIT, "8 GB"},
                  {FCHBA_SPEED_4GBIT, "4 GB"},                    {FCHBA_SPEED_2GBIT, "2 GB"},
                  {FCHBA_SPEED_1GBIT, "1 GB"}};
    for (const auto& s : kOrder)
        if (speed & s.bit) return s.text;
    return "Unknown";
}
