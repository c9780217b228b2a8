#include "FileSystem.h"

#include "Streams.h"

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Common {

namespace {

void collapseSlashes(CommonString& path) { path.replaceAll("//", "/"); }

void normalise(CommonString& path) {
    path.replaceAll("\\", "/");
    collapseSlashes(path);
}

bool isDirectory(const CommonString& path) {
    struct stat st;
    return ::stat(path.text(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Names of the entries of a directory whose lstat mode has this type.
std::vector<CommonString> listOfType(CommonString& path, mode_t type) {
    ensureTrailingSlash(path);
    collapseSlashes(path);
    std::vector<CommonString> names;
    DIR* dir = ::opendir(path.text());
    if (!dir) return names;
    while (struct dirent* e = ::readdir(dir)) {
        const CommonString name(e->d_name);
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::lstat((path + name).text(), &st) == 0 && (st.st_mode & S_IFMT) == type) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

CommonString ensureTrailingSlash(CommonString& path) {
    if (path.isEmpty() || *path.at(path.length() - 1) != '/') path.append("/");
    return path;
}

bool directoryExists(const CommonString& path) { return path.isEmpty() || isDirectory(path); }

bool makeDirectories(CommonString& path) {
    ensureTrailingSlash(path);
    normalise(path);
    if (path == "/") return true;
    if (isDirectory(path)) return true;
    std::vector<CommonString> pieces = path.split("/");
    pieces.resize(pieces.size() >= 2 ? pieces.size() - 2 : 0);
    CommonString parent;
    for (const CommonString& p : pieces) parent.append(p + "/");
    if (directoryExists(parent)) {
        ::mkdir(path.text(), 0755);
        return isDirectory(path);
    }
    // The parent is missing or is no directory: make it first; a parent that stays the same
    // (nothing left to make) or that fails ends the recursion.
    if (parent == path) return false;
    CommonString parentCopy(parent.text(), parent.length());
    if (!makeDirectories(parentCopy)) return false;
    ::mkdir(path.text(), 0755);
    return isDirectory(path);
}

bool removeDirectory(CommonString& path) {
    ensureTrailingSlash(path);
    collapseSlashes(path);
    return ::rmdir(path.text()) == 0;
}

bool removeFile(CommonString& path) {
    collapseSlashes(path);
    return ::remove(path.text()) == 0;
}

bool removeTree(CommonString& path) {
    normalise(path);
    struct stat st;
    if (::lstat(path.text(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.text()) == 0;
    CommonString dir(path.text(), path.length());
    for (const CommonString& name : listDirectories(dir)) {
        CommonString sub = dir + name + "/";
        removeTree(sub);
    }
    std::vector<CommonString> others;
    {
        DIR* d = ::opendir(dir.text());
        if (d) {
            while (struct dirent* e = ::readdir(d)) {
                const CommonString name(e->d_name);
                if (name == "." || name == "..") continue;
                others.push_back(name);
            }
            ::closedir(d);
        }
    }
    for (const CommonString& name : others) {
        CommonString file = dir + name;
        ::unlink(file.text());
    }
    return removeDirectory(path);
}

std::vector<CommonString> listDirectories(CommonString& path) { return listOfType(path, S_IFDIR); }
std::vector<CommonString> listFiles(CommonString& path) { return listOfType(path, S_IFREG); }

uint64_t fileSize(const CommonString& path) {
    struct stat st;
    return ::stat(path.text(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

bool fileExists(const CommonString& path) {
    FILE* f = std::fopen(path.text(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool isSymbolicLink(const CommonString& path) {
    char buffer[1024];
    return ::readlink(path.text(), buffer, sizeof buffer - 1) >= 0;
}

bool readWholeFile(const CommonString& path, CommonString& out) {
    CountedRef<InputStream> in(new InputStreamFromFile(path));
    if (!in || !in->isOpen()) return false;
    in->readAll(out);
    return true;
}

}  // namespace Common
