// QuorraPhysicalPath: one path from the controller to a physical drive or an enclosure (the
// controller port it leaves through, the box it reaches, its status), and the free functions
// that turn path lists into texts and answer membership questions.
#pragma once

#include "logcore/Logger.h"

#include <cstdint>
#include <string>
#include <vector>

// 2 Active, 3 Passive, 5 Error, 6 Not Configured; anything else reads "Unknown".
enum QuorraPhysicalPathStatusEnum : int32_t {
    QR_PATH_UNKNOWN = 0,
    QR_PATH_ACTIVE = 2,
    QR_PATH_PASSIVE = 3,
    QR_PATH_ERROR = 5,
    QR_PATH_NOT_CONFIGURED = 6,
};

class QuorraPhysicalPath {
public:
    QuorraPhysicalPath();
    explicit QuorraPhysicalPath(Logger& logger);  // logs "cxtor()"
    // Copies status, port and box; a copy has a default logger, an assignment keeps its own.
    QuorraPhysicalPath(const QuorraPhysicalPath& other);
    QuorraPhysicalPath& operator=(const QuorraPhysicalPath& other);
    virtual ~QuorraPhysicalPath();  // logs "dxtor()"

    // Equal port names and box numbers; the status takes no part.
    bool operator==(const QuorraPhysicalPath& other) const;
    bool operator!=(const QuorraPhysicalPath& other) const { return !(*this == other); }

    std::string getPort() const { return _port; }
    void setPort(const std::string& port) { _port = port; }
    uint32_t getBoxNumber() const { return _boxNumber; }
    void setBoxNumber(const uint32_t& box) { _boxNumber = box; }
    QuorraPhysicalPathStatusEnum getStatus() const { return _status; }
    void setStatus(QuorraPhysicalPathStatusEnum status) { _status = status; }

    static const char* statusToStr(QuorraPhysicalPathStatusEnum status);

private:
    void initialize();

    Logger _logger;
    QuorraPhysicalPathStatusEnum _status;
    std::string _port;
    uint32_t _boxNumber;
};

// Port names in order joined by "," ("1I,2I"); "" for none.
std::string pathsToPortStr(const std::vector<QuorraPhysicalPath>& paths);
// "Port: 1I Box: 1 Bay: 3,Port: 2I Box: 1 Bay: 3"; the " Bay: " part only for a bay of 0 or more.
std::string pathsToUserStr(const std::vector<QuorraPhysicalPath>& paths, int32_t bay);
// Index of the first path with exactly that port name, -1 when none.
int findPortInPathsList(const std::string& port, const std::vector<QuorraPhysicalPath>& paths);
bool isPortInPaths(const std::string& port, const std::vector<QuorraPhysicalPath>& paths);
// True when a path of the list equals `path` (port name and box number).
bool isPathInPaths(const QuorraPhysicalPath& path, const std::vector<QuorraPhysicalPath>& paths);
// Clears `result`, then appends each current path not among the previous ones.
void findNewQRPhysicalPaths(const std::vector<QuorraPhysicalPath>& previous,
                            const std::vector<QuorraPhysicalPath>& current, std::vector<QuorraPhysicalPath>& result);
