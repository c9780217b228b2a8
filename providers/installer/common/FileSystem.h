// Common: path-based file-system helpers over CommonString paths. The installer itself uses none
// of them on its working files (those are opened relative to checked directories).
#pragma once

#include "CommonString.h"

#include <cstdint>
#include <vector>

namespace Common {

// mkdir -p with mode 0755; true when the directory exists afterwards. Normalises the path in place
// (trailing "/", backslashes to "/", "//" to "/" in one pass).
bool makeDirectories(CommonString& path);
bool removeDirectory(CommonString& path);
bool removeFile(CommonString& path);
// Files and directories below the path, then the path itself; a link is removed, never followed.
bool removeTree(CommonString& path);
std::vector<CommonString> listDirectories(CommonString& path);
std::vector<CommonString> listFiles(CommonString& path);
uint64_t fileSize(const CommonString& path);
bool directoryExists(const CommonString& path);
bool fileExists(const CommonString& path);
bool isSymbolicLink(const CommonString& path);
bool readWholeFile(const CommonString& path, CommonString& out);
// Appends "/" when the path does not end in one ("" becomes "/"); gives a copy.
CommonString ensureTrailingSlash(CommonString& path);

}  // namespace Common
