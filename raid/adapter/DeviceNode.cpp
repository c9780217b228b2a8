#include "adapter/DeviceNode.h"

#include "hostpath/HostPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

bool acceptableDeviceNode(const std::string& path) {
    const std::string tree = ORN::hostPath("/vmfs/devices/");
    if (path.empty() || path[0] != '/' || path.size() > 1023 || path.compare(0, tree.size(), tree) != 0) return false;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

int openControllerNode(const char* path, const Logger& logger) {
    const std::string node = path ? std::string(path, strnlen(path, 1024)) : std::string();
    if (!acceptableDeviceNode(node)) {
        logger.error("refused device node %s: not a path below the device tree", node.c_str());
        return -1;
    }
    return ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
}
