#include "adapter/QuorraPhysicalPath.h"

QuorraPhysicalPath::QuorraPhysicalPath() { initialize(); }

QuorraPhysicalPath::QuorraPhysicalPath(Logger& logger) : _logger(logger) {
    initialize();
    _logger.appendLogSource(":QuorraPhysicalPath");
    _logger.info("cxtor()");
}

QuorraPhysicalPath::QuorraPhysicalPath(const QuorraPhysicalPath& other)
    : _status(other._status), _port(other._port), _boxNumber(other._boxNumber) {}

QuorraPhysicalPath& QuorraPhysicalPath::operator=(const QuorraPhysicalPath& other) {
    _status = other._status;
    _port = other._port;
    _boxNumber = other._boxNumber;
    return *this;
}

QuorraPhysicalPath::~QuorraPhysicalPath() { _logger.info("dxtor()"); }

void QuorraPhysicalPath::initialize() {
    _status = QR_PATH_UNKNOWN;
    _port.clear();
    _boxNumber = 0;
}

bool QuorraPhysicalPath::operator==(const QuorraPhysicalPath& other) const {
    return _port == other._port && _boxNumber == other._boxNumber;
}

const char* QuorraPhysicalPath::statusToStr(QuorraPhysicalPathStatusEnum status) {
    switch (status) {
    case QR_PATH_ACTIVE: return "Active";
    case QR_PATH_PASSIVE: return "Passive";
    case QR_PATH_ERROR: return "Error";
    case QR_PATH_NOT_CONFIGURED: return "Not Configured";
    default: return "Unknown";
    }
}

std::string pathsToPortStr(const std::vector<QuorraPhysicalPath>& paths) {
    std::string out;
    for (const QuorraPhysicalPath& p : paths) {
        if (!out.empty()) out += ",";
        out += p.getPort();
    }
    return out;
}

std::string pathsToUserStr(const std::vector<QuorraPhysicalPath>& paths, int32_t bay) {
    std::string out;
    for (const QuorraPhysicalPath& p : paths) {
        if (!out.empty()) out += ",";
        out += "Port: " + p.getPort() + " Box: " + std::to_string(p.getBoxNumber());
        if (bay >= 0) out += " Bay: " + std::to_string(bay);
    }
    return out;
}

int findPortInPathsList(const std::string& port, const std::vector<QuorraPhysicalPath>& paths) {
    for (size_t i = 0; i < paths.size(); ++i)
        if (paths[i].getPort() == port) return static_cast<int>(i);
    return -1;
}

bool isPortInPaths(const std::string& port, const std::vector<QuorraPhysicalPath>& paths) {
    return findPortInPathsList(port, paths) >= 0;
}

bool isPathInPaths(const QuorraPhysicalPath& path, const std::vector<QuorraPhysicalPath>& paths) {
    for (const QuorraPhysicalPath& p : paths)
        if (p == path) return true;
    return false;
}

void findNewQRPhysicalPaths(const std::vector<QuorraPhysicalPath>& previous,
                            const std::vector<QuorraPhysicalPath>& current, std::vector<QuorraPhysicalPath>& result) {
    result.clear();
    for (const QuorraPhysicalPath& p : current)
        if (!isPathInPaths(p, previous)) result.push_back(p);
}
