#include "SafeFiles.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ORN::safefiles {

namespace {

void note(TreeLog log, void* context, const char* format, const std::string& path) {
    if (log) log(context, format, path);
}

// The entries of the directory open at `fd` (consumed) deleted, then nothing else.
void clearAt(int fd, const std::string& shown, TreeLog log, void* context) {
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    std::vector<std::string> names;
    while (struct dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    for (const std::string& name : names) {
        const std::string full = shown + "/" + name;
        note(log, context, "found file %s", full);
        struct stat st;
        if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            note(log, context, "clearing directory %s", full);
            const int sub = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) clearAt(sub, full, log, context);
            note(log, context, "Deleting directory %s", full);
            ::unlinkat(::dirfd(dir), name.c_str(), AT_REMOVEDIR);
        } else {
            note(log, context, "removing %s", full);
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string leafOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Without trailing slashes, which would make lstat follow a link.
std::string bare(const std::string& path) {
    std::string out(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace

bool trustedDirectory(const std::string& given, bool strict, std::string& why) {
    const std::string path = bare(given);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = path + " is not a directory";
        return false;
    }
    if (st.st_uid != 0 && st.st_uid != ::geteuid()) {
        why = path + " belongs to another user";
        return false;
    }
    if ((st.st_mode & S_IWOTH) || (strict && (st.st_mode & S_IWGRP))) {
        why = path + " is writable by others";
        return false;
    }
    return true;
}

bool makeTrustedDirectory(const std::string& given, std::string& why) {
    const std::string path = bare(given);
    if (::mkdir(path.c_str(), 0770) != 0 && errno != EEXIST) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    return trustedDirectory(path, false, why);
}

int openNoFollow(const std::string& path, int flags, int mode) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

bool removeEntry(const std::string& path) {
    const int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool removed = ::unlinkat(dir, leafOf(path).c_str(), 0) == 0;
    ::close(dir);
    return removed;
}

int createFresh(const std::string& path) {
    removeEntry(path);
    return openNoFollow(path, O_RDWR | O_CREAT | O_EXCL, 0600);
}

void clearDirectory(const std::string& path, TreeLog log, void* context) {
    const int parent = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        note(log, context, "Couldn't open dir to delete it %s", path);
        return;
    }
    const std::string leaf = leafOf(path);
    struct stat st;
    if (::fstatat(parent, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        note(log, context, "Couldn't open dir to delete it %s", path);
    } else if (!S_ISDIR(st.st_mode)) {
        // A link (or anything else) where the directory should be goes, and nothing it names.
        ::unlinkat(parent, leaf.c_str(), 0);
    } else {
        const int fd = ::openat(parent, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            note(log, context, "Couldn't open dir to delete it %s", path);
        } else {
            clearAt(fd, path, log, context);
            note(log, context, "Deleting directory %s", path);
            ::unlinkat(parent, leaf.c_str(), AT_REMOVEDIR);
        }
    }
    ::close(parent);
}

}  // namespace ORN::safefiles
