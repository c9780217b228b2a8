#include "Unpacker.h"

#include "common/CommonString.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ORN {

namespace {

using Common::CommonString;

constexpr size_t kBlock = 512;
// The window the gzip signature is looked for in.
constexpr size_t kWindow = 16384;
// What one read and one inflate step move: large packages stream in few system calls.
constexpr size_t kBuffer = 256 * 1024;

// Octal digits after leading blanks, up to a NUL, a blank or the field's end; false for anything
// else (base-256 sizes included).
bool octalField(const unsigned char* field, size_t width, uint64_t& value) {
    value = 0;
    size_t i = 0;
    while (i < width && field[i] == ' ') ++i;
    for (; i < width; ++i) {
        const unsigned char c = field[i];
        if (c == 0 || c == ' ') break;
        if (c < '0' || c > '7') return false;
        if (value > (UINT64_MAX >> 3)) return false;
        value = value * 8 + (c - '0');
    }
    for (; i < width; ++i)
        if (field[i] != 0 && field[i] != ' ') return false;
    return true;
}

bool checksumMatches(const unsigned char* h) {
    uint64_t stored;
    if (!octalField(h + 148, 8, stored)) return false;
    uint64_t unsignedSum = 0;
    int64_t signedSum = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const unsigned char c = (i >= 148 && i < 156) ? ' ' : h[i];
        unsignedSum += c;
        signedSum += static_cast<signed char>(c);
    }
    return stored == unsignedSum || static_cast<int64_t>(stored) == signedSum;
}

std::string printable(const std::string& text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

class FdGuard {
public:
    explicit FdGuard(int fd = -1) : _fd(fd) {}
    ~FdGuard() { reset(); }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    void reset(int fd = -1) {
        if (_fd >= 0) ::close(_fd);
        _fd = fd;
    }
    int get() const { return _fd; }

private:
    int _fd;
};

// The tar reader, fed with the inflated bytes as they come.
class TarWriter {
public:
    TarWriter(int targetFd, std::string target, const InstallerLimits& limits, const std::function<bool()>& stopped)
        : _root(targetFd), _target(std::move(target)), _limits(limits), _stopped(stopped) {}

    bool ended() const { return _state == State::End; }
    const std::string& why() const { return _why; }

    bool feed(const unsigned char* data, size_t n) {
        while (n > 0 && _state != State::End) {
            size_t used = 0;
            switch (_state) {
                case State::Header:
                    used = std::min(n, kBlock - _have);
                    std::memcpy(_header + _have, data, used);
                    _have += used;
                    if (_have == kBlock) {
                        _have = 0;
                        if (!_startEntry()) return false;
                    }
                    break;
                case State::Data: {
                    used = static_cast<size_t>(std::min<uint64_t>(n, _left));
                    if (!_writeAll(data, used)) return false;
                    _left -= used;
                    if (_left == 0) {
                        ::fchmod(_file.get(), 0770);
                        _file.reset();
                        _enterSkip(_fill);
                    }
                    break;
                }
                case State::Skip:
                    used = static_cast<size_t>(std::min<uint64_t>(n, _left));
                    _left -= used;
                    if (_left == 0) _state = State::Header;
                    break;
                case State::End:
                    break;
            }
            data += used;
            n -= used;
        }
        return true;
    }

private:
    enum class State { Header, Data, Skip, End };

    bool _fail(const std::string& why) {
        _why = why;
        return false;
    }

    void _enterSkip(uint64_t bytes) {
        _left = bytes;
        _state = bytes ? State::Skip : State::Header;
    }

    bool _writeAll(const unsigned char* data, size_t n) {
        while (n > 0) {
            const ssize_t w = ::write(_file.get(), data, n);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return _fail("cannot write " + printable(_path) + ": " + std::strerror(errno));
            data += w;
            n -= static_cast<size_t>(w);
        }
        return true;
    }

    // Opens (making them when asked) the directories of `parts`, below the target; -1 on failure.
    int _directory(const std::vector<std::string>& parts, size_t count) {
        int fd = ::dup(_root);
        for (size_t i = 0; i < count && fd >= 0; ++i) {
            if (::mkdirat(fd, parts[i].c_str(), 0755) != 0 && errno != EEXIST) {
                ::close(fd);
                return -1;
            }
            const int next = ::openat(fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ::close(fd);
            fd = next;
        }
        return fd;
    }

    bool _startEntry() {
        const unsigned char* h = _header;
        if (h[0] == 0) {
            _state = State::End;
            return true;
        }
        if (_stopped && _stopped()) return _fail("stopped");
        if (!checksumMatches(h)) return _fail("header checksum mismatch");
        uint64_t size;
        if (!octalField(h + 124, 12, size)) return _fail("entry size is not octal");
        if (++_entries > _limits.entries) return _fail("too many entries");
        if (size > _limits.entryBytes) return _fail("entry too large");
        const uint64_t fill = (kBlock - size % kBlock) % kBlock;

        CommonString name(reinterpret_cast<const char*>(h), static_cast<int>(strnlen(reinterpret_cast<const char*>(h), 100)));
        const CommonString prefix(reinterpret_cast<const char*>(h + 345),
                                  static_cast<int>(strnlen(reinterpret_cast<const char*>(h + 345), 155)));
        if (!prefix.isEmpty()) name = prefix + "/" + name;
        name.replaceAll("\\", "/");
        CommonString path = CommonString(_target.c_str()) + "/" + name;
        path.replaceAll("//", "/");
        _path = std::string(path.text(), static_cast<size_t>(path.length()));

        std::vector<std::string> parts;
        for (const CommonString& p : name.split("/")) {
            if (p == "..") return _fail("entry " + printable(_path) + " leaves the unpack directory");
            if (!p.isEmpty() && p != ".") parts.emplace_back(p.text(), static_cast<size_t>(p.length()));
        }
        const bool endsInSlash = name.length() > 0 && *name.at(name.length() - 1) == '/';
        const char type = static_cast<char>(h[156]);
        const bool file = type == '0' || type == 0;
        // The directory part of the entry, as for every entry.
        const size_t dirCount = type == '5' || endsInSlash || parts.empty() ? parts.size() : parts.size() - 1;
        FdGuard dir(_directory(parts, dirCount));
        if (!file) {
            std::printf("%s is not a normal file, go to next\n", printable(_path).c_str());
            if (type == '5' && dir.get() < 0) return _fail("cannot make directory " + printable(_path));
            _enterSkip(size + fill);
            return true;
        }
        if (dir.get() < 0) return _fail("cannot make the directory of " + printable(_path));
        if (parts.empty() || endsInSlash) return _fail("entry " + printable(_path) + " names no file");
        _file.reset(::openat(dir.get(), parts.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                             0600));
        if (_file.get() < 0) return _fail("cannot create " + printable(_path) + ": " + std::strerror(errno));
        _fill = fill;
        _left = size;
        if (size == 0) {
            ::fchmod(_file.get(), 0770);
            _file.reset();
            _enterSkip(fill);
        } else {
            _state = State::Data;
        }
        return true;
    }

    const int _root;
    const std::string _target;
    const InstallerLimits _limits;
    const std::function<bool()>& _stopped;
    State _state = State::Header;
    unsigned char _header[kBlock];
    size_t _have = 0;
    uint64_t _left = 0, _fill = 0;
    uint32_t _entries = 0;
    FdGuard _file;
    std::string _path, _why;
};

bool readAt(int fd, unsigned char* buffer, size_t n, off_t at, size_t& got) {
    got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, buffer + got, n - got, at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    return true;
}

bool run(int packageFd, const std::string& target, const InstallerLimits& limits, std::string& why,
         const std::function<bool()>& stopped) {
    std::vector<unsigned char> in(kBuffer, 0), out(kBuffer);
    size_t got;
    if (!readAt(packageFd, in.data(), kWindow, 0, got)) {
        why = "cannot read the package";
        return false;
    }
    // The signature's two bytes must both lie in the window.
    const CommonString window(reinterpret_cast<const char*>(in.data()), static_cast<int>(kWindow));
    const int signature = window.find("\x1f\x8b", 0);
    if (signature < 0) {
        why = "no gzip member in the first 16384 bytes";
        return false;
    }
    if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) {
        why = "cannot make " + target + ": " + std::strerror(errno);
        return false;
    }
    FdGuard root(::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (root.get() < 0) {
        why = "cannot open " + target + ": " + std::strerror(errno);
        return false;
    }
    TarWriter tar(root.get(), target, limits, stopped);

    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) {
        why = "cannot start inflating";
        return false;
    }
    off_t at = signature;
    uint64_t inflated = 0;
    int last = Z_OK;
    bool ok = true;
    while (ok && last != Z_STREAM_END) {
        if (stopped && stopped()) {
            why = "stopped";
            ok = false;
            break;
        }
        if (!readAt(packageFd, in.data(), kBuffer, at, got)) {
            why = "cannot read the package";
            ok = false;
            break;
        }
        if (got == 0) break;
        at += static_cast<off_t>(got);
        z.next_in = in.data();
        z.avail_in = static_cast<uInt>(got);
        do {
            z.next_out = out.data();
            z.avail_out = kBuffer;
            last = inflate(&z, Z_NO_FLUSH);
            if (last != Z_OK && last != Z_STREAM_END && last != Z_BUF_ERROR) {
                why = "the gzip stream is corrupt";
                ok = false;
                break;
            }
            const size_t produced = kBuffer - z.avail_out;
            inflated += produced;
            if (inflated > limits.inflatedBytes) {
                why = "the archive inflates beyond its limit";
                ok = false;
                break;
            }
            if (!tar.feed(out.data(), produced)) {
                why = tar.why();
                ok = false;
                break;
            }
        } while (z.avail_out == 0 && last != Z_STREAM_END);
    }
    inflateEnd(&z);
    if (!ok) return false;
    if (last != Z_STREAM_END) {
        why = "the gzip stream is cut short";
        return false;
    }
    if (!tar.ended()) {
        std::printf("failed to read next header\n");
        why = "the archive ends without its end block";
        return false;
    }
    return true;
}

}  // namespace

bool unpackTgz(int packageFd, const std::string& target, const InstallerLimits& limits, std::string* why,
               const std::function<bool()>& stopped) {
    std::string reason;
    const bool ok = run(packageFd, target, limits, reason, stopped);
    std::fflush(stdout);
    if (why) *why = reason;
    return ok;
}

bool unpackTgz(const std::string& packagePath, const std::string& target, const InstallerLimits& limits,
               std::string* why) {
    FdGuard fd(::open(packagePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (why) *why = "cannot open " + packagePath + ": " + std::strerror(errno);
        return false;
    }
    return unpackTgz(fd.get(), target, limits, why);
}

}  // namespace ORN
