#include "DataStore.h"

#include "hostpath/HostPath.h"
#include "locks/AutoMutex.h"
#include "logcore/Logger.h"
#include "ORNUtil.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Logger& storeLog() {
    static Logger* log = new Logger("DataStore");  // outlives every store, whatever the unload order
    return *log;
}

bool needsEscape(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '%'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string line(const std::string& key, const std::string& value) { return key + " " + value + "\r\n"; }

}  // namespace

namespace ORN {

// An empty text is written as a lone '%', which no escaped text can be.
std::string dataStoreEscape(const std::string& text) {
    if (text.empty()) return "%";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (needsEscape(c)) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// A '%' not followed by two hex digits stays as it is, so hand-written tokens read unchanged.
std::string dataStoreUnescape(const std::string& token) {
    if (token == "%") return std::string();
    std::string out;
    out.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        if (token[i] == '%' && i + 2 < token.size() && hexValue(token[i + 1]) >= 0 && hexValue(token[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(token[i + 1]) * 16 + hexValue(token[i + 2]));
            i += 2;
        } else {
            out += token[i];
        }
    }
    return out;
}

DataStore* makeDataStore(const std::string& name) { return new DataStoreTxt(name); }

}  // namespace ORN

// The store's advisory lock on its file for one operation.
class DataStoreFileLock {
public:
    DataStoreFileLock(DataStoreTxt& store, int operation) : _store(store), _held(store.lockFile(operation)) {}
    ~DataStoreFileLock() {
        if (_held) _store.unlockFile();
    }
    DataStoreFileLock(const DataStoreFileLock&) = delete;
    DataStoreFileLock& operator=(const DataStoreFileLock&) = delete;
    explicit operator bool() const { return _held; }

private:
    DataStoreTxt& _store;
    const bool _held;
};

int DataStoreTxt::openByName() {
    // Create exclusively so the new file never exists with other rights, and never follow a
    // link planted in place of the store.
    int fd = ::open(_filename.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 01600);
    if (fd >= 0) {
        if (::fchmod(fd, 01600) != 0) {
            int err = errno;
            storeLog().error("file chmod failed!");
            storeLog().error("%s", strerror(err));
        }
    } else if (errno == EEXIST) {
        fd = ::open(_filename.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    return fd;
}

bool DataStoreTxt::lockFile(int operation) {
    // A rewrite renames a new file over the name; a store still holding the old one would read
    // stale pairs and write where nobody reads. Bounded: each round means another store finished
    // a rewrite meanwhile.
    for (int round = 0; round < 1000; ++round) {
        while (::flock(_fd, operation) != 0) {
            if (errno == EINTR) continue;
            storeLog().error("locking %s failed: %s", _filename.c_str(), strerror(errno));
            return false;
        }
        struct stat held, named;
        if (::fstat(_fd, &held) == 0 && ::lstat(_filename.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return true;
        ::flock(_fd, LOCK_UN);
        int fd = openByName();
        if (fd < 0) {
            storeLog().error("re-opening %s failed: %s", _filename.c_str(), strerror(errno));
            return false;
        }
        ::close(_fd);
        _fd = fd;
    }
    storeLog().error("%s keeps being replaced", _filename.c_str());
    return false;
}

void DataStoreTxt::unlockFile() { ::flock(_fd, LOCK_UN); }

DataStoreTxt::DataStoreTxt(const std::string& name) {
    pthread_mutex_init(&_mutex, nullptr);
    Logger& log = storeLog();
    log.info("cxtor()");
    _filename = ORN::hostPath(std::string(ORN::kDataStoreDirectory) + name + ".txt");
    log.info("_filename is %s", _filename.c_str());

    int fd = openByName();
    if (fd < 0) {
        int err = errno;
        log.error("first fopen() failed!");
        pthread_mutex_destroy(&_mutex);
        throw ORN::DataStoreError(strerror(err));
    }
    _fd = fd;
    _open = true;
    log.info("fopen() success!");
}

DataStoreTxt::~DataStoreTxt() {
    storeLog().info("dxtor()");
    if (_fd >= 0) ::close(_fd);
    pthread_mutex_destroy(&_mutex);
}

DataStoreTxt::Contents DataStoreTxt::readAll() {
    Contents c;
    std::string data;
    char buf[8192];
    off_t pos = 0;
    for (;;) {
        ssize_t n = ::pread(_fd, buf, sizeof buf, pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            storeLog().error("reading %s failed: %s", _filename.c_str(), strerror(errno));
            c.readOk = false;
            break;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        pos += n;
    }
    size_t i = 0;
    std::string key;
    long keyOffset = 0;
    bool haveKey = false;
    while (i < data.size()) {
        while (i < data.size() && isSpace(data[i])) ++i;
        if (i >= data.size()) break;
        size_t start = i;
        while (i < data.size() && !isSpace(data[i])) ++i;
        std::string token = data.substr(start, i - start);
        if (!haveKey) {
            key = std::move(token);
            keyOffset = static_cast<long>(start);
            haveKey = true;
        } else {
            c.pairs.push_back({std::move(key), std::move(token), keyOffset});
            haveKey = false;
        }
    }
    // A key without its value (a truncated file) is dropped; appending after it would pair it
    // with the new key, so such a file is rewritten instead.
    c.clean = !haveKey && (data.empty() || data.back() == '\n');
    return c;
}

bool DataStoreTxt::exists(const std::string& key, std::string* value, long* offset) {
    storeLog().info("private exists():");
    Contents c = readAll();
    for (const Pair& p : c.pairs) {
        if (ORN::dataStoreUnescape(p.key) == key) {
            if (value) *value = ORN::dataStoreUnescape(p.value);
            if (offset) *offset = p.offset;
            return true;
        }
    }
    return false;
}

int DataStoreTxt::appendLine(const std::string& key, const std::string& value) {
    struct stat st;
    if (::fstat(_fd, &st) != 0) return ORN::DataStore::kWriteFailed;
    const std::string text = line(key, value);
    if (::lseek(_fd, 0, SEEK_END) < 0 || !writeAll(_fd, text) || ::fsync(_fd) != 0) {
        int err = errno;
        // Drop a partial line so the file keeps only whole pairs.
        if (::ftruncate(_fd, st.st_size) != 0) {
            storeLog().error("restoring %s failed: %s", _filename.c_str(), strerror(errno));
        }
        storeLog().error("storeString() write failed: %s", strerror(err));
        return ORN::DataStore::kWriteFailed;
    }
    return ORN::DataStore::kStored;
}

bool DataStoreTxt::rewrite(const std::vector<Pair>& pairs, const char* caller) {
    std::string text;
    for (const Pair& p : pairs) text += line(p.key, p.value);

    struct stat st;
    mode_t mode = 01600;
    if (::fstat(_fd, &st) == 0) mode = st.st_mode & 07777;

    std::string tmpl = _filename + ".XXXXXX";
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0) {
        storeLog().error("%s: cannot create %s: %s", caller, tmpl.c_str(), strerror(errno));
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    if (ok && ::rename(tmpl.c_str(), _filename.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::close(fd);
        ::unlink(tmpl.c_str());
        storeLog().error("%s: rewriting %s failed: %s", caller, _filename.c_str(), strerror(err));
        return false;
    }
    // The new file is now the store; keep its descriptor.
    ::close(_fd);
    _fd = fd;
    return true;
}

int DataStoreTxt::storeString(const std::string& key, const std::string& value) {
    bool written = false;
    return store(key, value, false, written);
}

int DataStoreTxt::storeStringUnlessEqual(const std::string& key, const std::string& value, bool& written) {
    return store(key, value, true, written);
}

int DataStoreTxt::store(const std::string& key, const std::string& value, bool unlessEqual, bool& written) {
    Logger& log = storeLog();
    log.info("storeString():");
    written = false;
    if (!_open) return kNotOpen;
    ORN::AutoMutex lock(&_mutex);
    DataStoreFileLock fileLock(*this, LOCK_EX);
    if (!fileLock) return kWriteFailed;
    const std::string k = ORN::dataStoreEscape(key);
    const std::string v = ORN::dataStoreEscape(value);
    Contents c = readAll();
    if (!c.readOk) return kWriteFailed;
    auto it = c.pairs.begin();
    for (; it != c.pairs.end(); ++it) {
        if (ORN::dataStoreUnescape(it->key) == key) break;
    }
    int rc;
    if (it == c.pairs.end()) {
        log.info("storeString() appending new key in db!");
        if (c.clean) {
            rc = appendLine(k, v);
        } else {
            c.pairs.push_back({k, v, 0});
            rc = rewrite(c.pairs, "storeString()") ? kStored : kWriteFailed;
        }
    } else if (unlessEqual && ORN::dataStoreUnescape(it->value) == value) {
        return kStored;
    } else {
        log.info("storeString() replacing updated key in db!");
        it->value = v;
        rc = rewrite(c.pairs, "storeString()") ? kStored : kWriteFailed;
    }
    written = rc == kStored;
    return rc;
}

std::string DataStoreTxt::fetchString(const std::string& key) {
    Logger& log = storeLog();
    log.info("fetchString():");
    std::string value;
    if (!_open) return value;
    ORN::AutoMutex lock(&_mutex);
    DataStoreFileLock fileLock(*this, LOCK_SH);
    if (!fileLock) return value;
    if (exists(key, &value, nullptr)) {
        log.info("fetchString() found key in db!");
    } else {
        log.info("fetchString() did not find key in db!");
    }
    return value;
}

bool DataStoreTxt::exists(const std::string& key) {
    storeLog().info("public exists():");
    if (!_open) return false;
    ORN::AutoMutex lock(&_mutex);
    DataStoreFileLock fileLock(*this, LOCK_SH);
    return fileLock && exists(key, nullptr, nullptr);
}

bool DataStoreTxt::remove(const std::string& key) {
    storeLog().info("remove():");
    if (!_open) return true;
    ORN::AutoMutex lock(&_mutex);
    DataStoreFileLock fileLock(*this, LOCK_EX);
    if (!fileLock) return true;
    Contents c = readAll();
    if (!c.readOk) return true;
    std::vector<Pair> kept;
    for (Pair& p : c.pairs) {
        if (ORN::dataStoreUnescape(p.key) != key) kept.push_back(std::move(p));
    }
    return !rewrite(kept, "remove()");
}

int DataStoreTxt::storeUint64(const std::string& key, uint64_t value) {
    std::ostringstream out;
    out << value;
    return storeString(key, out.str());
}

uint64_t DataStoreTxt::fetchUint64(const std::string& key) {
    uint64_t value = 0;
    std::istringstream in(fetchString(key));
    uint64_t parsed;
    if (in >> parsed) value = parsed;
    return value;
}

int DataStoreTxt::storeTimeT(const std::string& key, long value) {
    std::ostringstream out;
    out << value;
    return storeString(key, out.str());
}

long DataStoreTxt::fetchTimeT(const std::string& key) {
    long value = -1;
    std::istringstream in(fetchString(key));
    long parsed;
    if (in >> parsed) value = parsed;
    return value;
}

int DataStoreTxt::storeBool(const std::string& key, bool value) {
    return storeString(key, value ? "1" : "0");
}

int DataStoreTxt::storeBoolUnlessEqual(const std::string& key, bool value, bool& written) {
    return storeStringUnlessEqual(key, value ? "1" : "0", written);
}

bool DataStoreTxt::fetchBool(const std::string& key) {
    bool value = false;
    std::istringstream in(fetchString(key));
    bool parsed;
    if (in >> parsed) value = parsed;
    return value;
}
