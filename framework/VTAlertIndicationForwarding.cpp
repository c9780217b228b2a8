// VTAlertIndication::mp_event_gen: hands a qualifying alert to the enclosure manager of a
// Maxtrel server as one "MPEventGen" command line.
#include "VTAlertIndication.h"

#include "hostpath/HostPath.h"
#include "ORNHostName.h"
#include "hostpath/Settings.h"
#include "mgmtport/mgmtport.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/utsname.h>

namespace ORN {

namespace {

constexpr size_t kStdoutSize = 200000;
constexpr size_t kStderrSize = 15000;

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A value as one word of the command line: white space becomes "_"; none when it holds what
// cannot be made safe (quotes, control or non-ASCII bytes) or would read as an option (a
// leading '-').
std::optional<std::string> asWord(const std::string& v) {
    if (!v.empty() && v[0] == '-') return std::nullopt;
    std::string word;
    word.reserve(v.size());
    for (unsigned char c : v) {
        if (isWhite(static_cast<char>(c))) {
            word += '_';
        } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\'') {
            return std::nullopt;
        } else {
            word += static_cast<char>(c);
        }
    }
    return word;
}

struct Option {
    const char* text;   // "--PNAM " or " --EID " ...
    std::string value;
    int dropOrder;      // 0: always kept; otherwise the order in which options go when the line is too long
};

// "--HPART" for " --HPART ".
std::string optionName(const char* text) {
    std::string name(text);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

const char* interfaceErrorText(int code, char* buffer, size_t size) {
    switch (code) {
    case 221: return "Command time out.";
    case 238: return "The size of stdout or stderr is not enough.";
    case 170: return "The pointer to the stdout or stderr is NULL.";
    default:
        std::snprintf(buffer, size, "Unknown interface error(%x).", static_cast<unsigned>(code));
        return buffer;
    }
}

const char* responseText(unsigned code) {
    switch (code) {
    case 1: return "Provided command input data is not complete.";
    case 2:
    case 6: return "Internal error - internal error detected - memory could not be allocated, etc.";
    case 3: return "Error in index - given handle number does not match any currently outstanding requests.";
    case 4: return "Cli entries full - maximum number of outstanding ipmi cli entries has been reached.";
    case 5: return "Invalid command - provided command is not supported via the ipmi cli interface.";
    case 7: return "Response does not fit into cli response message - output data > excess data lost.";
    case 8: return "Length exceeded - argument or environment variable length exceeded limit.";
    default: return "Unknown response error.";
    }
}

}  // namespace

bool VTAlertIndication::buildEventGenLine(const char* systemGuid, std::string& line) {
    std::vector<Option> options;
    // Adds the option with its value made one word; an optional one whose value cannot be is
    // logged and left out.
    auto add = [&](const char* text, const std::string& value, int dropOrder) {
        std::optional<std::string> word = asWord(value);
        if (!word) {
            _log.info("MPEventGen option %s left out: its value is not a single plain word", optionName(text).c_str());
            return false;
        }
        options.push_back({text, std::move(*word), dropOrder});
        return true;
    };
    // A command without one of these is not sent at all.
    auto require = [&](const char* text, const std::string& value) {
        if (add(text, value, 0)) return true;
        _log.error("MPEventGen not sent: the value of the required option %s cannot be made a single plain word",
                   optionName(text).c_str());
        return false;
    };

    if (!require("--PNAM ", _providerName == "VT FCHBA" ? std::string("VT_Fibre_Channel") : _providerName))
        return false;
    if (!_hwPartNumber.empty() && _hwPartNumber.compare(0, 4, "NULL") != 0) add(" --HPART ", _hwPartNumber, 5);
    if (!require(" --EID ", _eventID)) return false;
    options.push_back({" --PVER ", kProviderVersion, 0});
    options.push_back({" --OSTYP ", "39", 0});
    struct utsname u;
    if (hostUname(&u) == 0) add(" --OSVER ", u.release, 6);
    const bool eventType1 = _providerName == "VT FCHBA" || _providerName == "VT Ethernet";
    options.push_back({" --EVTTYP ", eventType1 ? "1" : "2", 0});
    options.push_back({" --IMD ", "5", 0});
    if (systemGuid[0] != '\0') add(" --SGUID ", systemGuid, 4);
    if (!_hwPhysicalLocation.empty()) {
        std::string location;
        for (char c : _hwPhysicalLocation) {
            if (c != '-') location += c;
        }
        add(" --HPHYL ", location, 2);
    }
    add(" --SFWVER ", _systemFirmwareVersion, 3);
    if (!_networkAddresses.empty()) {
        std::string joined;
        for (const std::string& a : _networkAddresses) {
            std::optional<std::string> word = asWord(a);
            if (!word || word->empty()) {
                _log.info("MPEventGen option %s: an address left out: it is not a single plain word", "--NWADD");
                continue;
            }
            if (!joined.empty()) joined += "__";
            joined += *word;
        }
        if (!joined.empty()) options.push_back({" --NWADD ", joined, 1});
    }
    std::string host;
    if (detail::readHostName(host)) {
        add(" --SNAM ", host, 7);
    } else {
        _log.info("gethostname Error=%s ", strerror(errno));
    }

    // The line must fit the request's argument field with its NUL: whole optional options go,
    // the address list first.
    auto length = [&options] {
        size_t n = 0;
        for (const Option& o : options) n += std::strlen(o.text) + o.value.size();
        return n;
    };
    for (int order = 1; length() >= ZM_CLI_ARGS_SIZE && order <= 7; ++order) {
        for (auto it = options.begin(); it != options.end(); ++it) {
            if (it->dropOrder == order) {
                _log.info("MPEventGen argument line too long, leaving out option %s", optionName(it->text).c_str());
                options.erase(it);
                break;
            }
        }
    }
    if (length() >= ZM_CLI_ARGS_SIZE) {
        _log.info("MPEventGen argument line too long (%zu bytes), not forwarded to ZM", length());
        return false;
    }
    line.clear();
    for (const Option& o : options) line += std::string(o.text) + o.value;
    if (!line.empty() && line[0] == ' ') line.erase(0, 1);  // the first option written has no blank before it
    return true;
}

int VTAlertIndication::mp_event_gen() {
    const int eventNumber = static_cast<int>(std::strtol(_eventID.c_str(), nullptr, 10));
    const bool qualifies = _perceivedSeverity > 2 || (_providerName == "VT WBEM" && (eventNumber == 1 || eventNumber == 4)) ||
                           (_providerName == "VT FCHBA" && eventNumber == 1) ||
                           (_providerName == "VT Test" && eventNumber == 1);
    if (!qualifies) {
        _log.info("Not forwarded to ZM since unsupported eventID %d Providername %s to forward to ZM", eventNumber,
                  _providerName.c_str());
        return 0;
    }

    BMC_handle_t handle;
    std::memset(&handle, 0, sizeof handle);
    const int openRc = BMC_open(&handle, 0, BMC_OPEN_DEVINFO);
    if (openRc != 0) {
        _log.info("BMC_open() failed: %s", BMC_strerror(openRc));
        return 1;
    }
    if (handle.manufacturerId != Settings::kMakerIpmiManufacturerId || handle.productId != kMaxtrelProductId) {
        _log.info("not forwarded to ZM since not a Maxtrel server");
        BMC_close(&handle);
        return 0;
    }

    int result = 0;
    auto request = std::make_unique<ZM_CLI_request_t>();  // zero-filled
    std::unique_ptr<char, decltype(&std::free)> out(static_cast<char*>(std::malloc(kStdoutSize)), &std::free);
    std::unique_ptr<char, decltype(&std::free)> err(nullptr, &std::free);
    if (!out) {
        _log.info("Unable to malloc enough memory for stdout.");
        result = 1;
    } else {
        err.reset(static_cast<char*>(std::malloc(kStderrSize)));
        if (!err) {
            _log.info("Unable to malloc enough memory for stderr.");
            result = 1;
        }
    }

    std::string line;
    char guid[BMC_GUID_SIZE + 1] = {};
    std::memcpy(guid, handle.systemGuid, BMC_GUID_SIZE);  // terminated even when the field is not
    if (result == 0 && !buildEventGenLine(guid, line)) result = 1;

    if (result == 0) {
        std::strncpy(request->command, "MPEventGen", ZM_CLI_COMMAND_SIZE - 1);
        std::memcpy(request->args, line.data(), line.size());  // fits with its NUL: checked above
        _log.info("calling ZM_CLI_Exec with arg %s", line.c_str());
        uint8_t response = 0;
        ZM_CLI_output_t stdoutDesc{static_cast<uint32_t>(kStdoutSize), out.get()};
        ZM_CLI_output_t stderrDesc{static_cast<uint32_t>(kStderrSize), err.get()};
        const int rc = ZM_CLI_Exec(&handle, request.get(), &response, &stdoutDesc, &stderrDesc);
        if (rc != 0) {
            char buffer[64];
            _log.info("%s", interfaceErrorText(rc, buffer, sizeof buffer));
            result = rc;
        } else if (response != 0) {
            _log.info("%s", responseText(response));
            result = 1;
        }
    }

    BMC_close(&handle);
    return result;
}

}  // namespace ORN
