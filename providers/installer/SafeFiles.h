// How the installer touches its working files: directories it trusts only after lstat shows a
// real directory of root or of the user it runs as that others may not write, files opened below
// them without following a link, and deletions that never follow one.
#pragma once

#include <string>
#include <vector>

namespace ORN::safefiles {

// mkdir (mode 0770; an existing directory is fine), then the lstat test. False, with why, when
// the path is no such directory.
bool makeTrustedDirectory(const std::string& path, std::string& why);
// The lstat test alone: a directory owned by root or by the effective user, not writable by
// others (and, with strict, not by its group either).
bool trustedDirectory(const std::string& path, bool strict, std::string& why);
// open(2) of `path` with O_NOFOLLOW and O_CLOEXEC added; -1 on failure.
int openNoFollow(const std::string& path, int flags, int mode = 0600);
// Deletes one directory entry (a file or a link, never what a link points to); false when there
// was none or it could not go.
bool removeEntry(const std::string& path);
// A new file: any old entry of that name removed first, then created exclusively, mode 0600.
int createFresh(const std::string& path);

// Deletes a directory tree walking descriptors: links inside are deleted as entries, never
// followed; a link at `path` itself is deleted and nothing below it. Each step goes to `log`
// ("found file %s", "clearing directory %s", "removing %s", "Deleting directory %s",
// "Couldn't open dir to delete it %s") when given.
using TreeLog = void (*)(void* context, const char* format, const std::string& path);
void clearDirectory(const std::string& path, TreeLog log = nullptr, void* context = nullptr);

}  // namespace ORN::safefiles
