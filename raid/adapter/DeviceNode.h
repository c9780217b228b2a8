// Opening a controller's device node. The path comes from the command library's discovery, so
// it is taken only when it is an absolute path below the hypervisor's device tree
// (ORN::hostPath("/vmfs/devices/")), without ".." and of at most 1023 characters; it is opened
// read-write without following a symbolic link.
#pragma once

#include "logcore/Logger.h"

#include <string>

// True when the path may be opened as a device node.
bool acceptableDeviceNode(const std::string& path);
// The open descriptor, or -1 (a refused path is logged).
int openControllerNode(const char* path, const Logger& logger);
