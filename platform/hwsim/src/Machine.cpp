#include "hwsim/Machine.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hwsim {
namespace {

struct Writer {
    std::string name;
    WriterFn fn;
};

std::vector<Writer>& writers() {
    static std::vector<Writer>* w = new std::vector<Writer>;
    return *w;
}

struct FileStamp {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    struct timespec mtime = {0, 0};
    bool operator==(const FileStamp& o) const {
        return path == o.path && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// The machine's change counter: an 8-byte file beside the machine file that every writer of any
// process on the root bumps after it replaced the machine file, mapped by each reader, so that a
// reader learns of a change with one load and no system call.
struct Counter {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    void* map = nullptr;
    uint64_t value() const { return __atomic_load_n(static_cast<const uint64_t*>(map), __ATOMIC_ACQUIRE); }
    void unmap() {
        if (map) ::munmap(map, sizeof(uint64_t));
        map = nullptr;
        path.clear();
    }
};

using Clock = std::chrono::steady_clock;

struct State {
    std::mutex mutex;
    std::shared_ptr<const json> current = std::make_shared<const json>(json::object());
    FileStamp stamp;
    bool loaded = false;
    std::atomic<uint64_t> generation{0};
    std::string root, file;       // the host root of the last call and its machine file
    std::string checked;          // the machine file of the last check
    Clock::time_point nextCheck;  // when the file is looked at again with no change announced
    Counter counter;
    uint64_t counterSeen = 0;  // the counter at the last check
};

State& state() {
    static State* s = new State;
    return *s;
}

std::string counterFile(const std::string& machinePath) { return machinePath + ".changes"; }

bool statFile(const std::string& path, FileStamp& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    out.path = path;
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    out.size = st.st_size;
    out.mtime = st.st_mtim;
    return true;
}

// Creates the directory and those above it: 0, or the errno of the first one that cannot be made
// (named through `failed`).
int makeDirs(const std::string& dir, std::string* failed = nullptr) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) {
            const int err = errno;
            cur.pop_back();
            if (failed) *failed = cur;
            return err;
        }
    }
    return 0;
}

void makeDirsOrThrow(const std::string& dir) {
    std::string failed;
    if (int err = makeDirs(dir, &failed)) throw WriteError("cannot make directory " + failed + ": " + strerror(err));
}

std::string dirOf(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? std::string(".") : path.substr(0, pos);
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Runs every writer, each even when an earlier one failed; the failures in one WriteError.
void runWriters(const json& m) {
    std::string failures;
    for (const auto& w : writers()) {
        try {
            w.fn(m);
        } catch (const WriteError& e) {
            failures += (failures.empty() ? "" : "; ") + std::string(e.what());
        }
    }
    if (!failures.empty()) throw WriteError(failures);
}

// Runs the writers after a reload, which has no caller to tell.
void runWritersLogged(const json& m) {
    try {
        runWriters(m);
    } catch (const WriteError& e) {
        Logger("hwsim").error("host files not written: %s", e.what());
    }
}

// Depth of a value, without recursion (a value may come from anywhere).
int depthOf(const json& value) {
    int deepest = 0;
    std::vector<std::pair<const json*, int>> todo{{&value, 0}};
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        if (deepest > kMaxDepth) return deepest;
        for (const json& child : *v) todo.push_back({&child, depth + 1});
    }
    return deepest;
}

std::string tooDeep() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }

// Parses with the depth bound; a text that is not JSON gives a discarded value.
template <class Input>
json parseBounded(Input&& in) {
    return json::parse(
        std::forward<Input>(in),
        [](int depth, json::parse_event_t event, json&) {
            if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
                depth >= kMaxDepth)
                throw std::runtime_error(tooDeep());
            return true;
        },
        /*allow_exceptions=*/false);
}

// Refuses an array index more than one past the end along the pointer: taken as it stands, it
// would fill the array up to it with nulls. Where the pointer goes past what exists, a number
// makes a new array, so there only 0 is one past the end.
void checkIndexes(const json& machine, const json::json_pointer& pointer) {
    std::vector<std::string> tokens;
    for (json::json_pointer p = pointer; !p.empty(); p.pop_back()) tokens.push_back(p.back());
    const json* node = &machine;  // null once the pointer has left what exists
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        if (node && node->is_object()) {
            auto child = node->find(*it);
            node = child == node->end() ? nullptr : &*child;
            continue;
        }
        if (node && !node->is_array() && !node->is_null()) return;  // the pointer itself refuses it
        bool digits = !it->empty();
        for (char c : *it) digits = digits && c >= '0' && c <= '9';
        if (!digits) {
            if (node && node->is_array() && *it != "-") return;  // the pointer itself refuses it
            node = nullptr;  // "-" appends; a key makes a new object
            continue;
        }
        const size_t size = node && node->is_array() ? node->size() : 0;
        const size_t index = it->size() > 19 ? SIZE_MAX : std::stoull(*it);
        if (index > size)
            throw std::runtime_error("array index " + *it + " of " + pointer.to_string() +
                                     " is past the end (the array has " + std::to_string(size) + " values)");
        node = index < size ? &(*node)[index] : nullptr;
    }
}

// Loads the file when its stamp changed. Returns true when a new description was taken.
bool reloadLocked(State& s, const std::string& path) {
    FileStamp now;
    if (!statFile(path, now)) {
        if (s.loaded && !s.stamp.path.empty()) {
            s.current = std::make_shared<const json>(json::object());
            s.stamp = FileStamp{};
            s.generation++;
        }
        s.loaded = true;
        return false;
    }
    if (s.loaded && now == s.stamp) return false;
    std::ifstream in(path);
    json parsed;
    try {
        parsed = parseBounded(in);
    } catch (const std::runtime_error& e) {
        Logger("hwsim").error("%s is not taken: %s", path.c_str(), e.what());
        parsed = json(json::value_t::discarded);
    }
    s.loaded = true;
    if (parsed.is_discarded() || !parsed.is_object()) return false;  // keep the last good copy
    s.current = std::make_shared<const json>(std::move(parsed));
    s.stamp = now;
    s.generation++;
    return true;
}

// Maps the counter of `machinePath` for reading, when it exists whole; the mapping is kept while
// the file is the same.
void mapCounterLocked(State& s, const std::string& machinePath) {
    const std::string path = counterFile(machinePath);
    struct stat st;
    const bool present =
        ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(uint64_t));
    if (s.counter.map && present && s.counter.path == path && s.counter.dev == st.st_dev && s.counter.ino == st.st_ino)
        return;
    s.counter.unmap();
    if (!present) return;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(uint64_t))) {
        void* map = ::mmap(nullptr, sizeof(uint64_t), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            s.counter.map = map;
            s.counter.path = path;
            s.counter.dev = st.st_dev;
            s.counter.ino = st.st_ino;
        }
    }
    ::close(fd);
}

// Looks at the machine file: when the root changed, a change was announced or kRecheck passed
// since the last look. True when a new description was taken.
constexpr auto kRecheck = std::chrono::milliseconds(100);

bool checkLocked(State& s, const std::string& path, bool force) {
    const Clock::time_point now = Clock::now();
    if (!force && path == s.checked && now < s.nextCheck && (!s.counter.map || s.counter.value() == s.counterSeen))
        return false;
    mapCounterLocked(s, path);
    s.checked = path;
    s.nextCheck = now + kRecheck;
    if (s.counter.map) s.counterSeen = s.counter.value();
    return reloadLocked(s, path);
}

// Bumps the counter of `machinePath`, making it (whole, through a rename) when it is missing; the
// caller holds MachineFileLock. False when it cannot be written.
bool bumpCounter(const std::string& machinePath) {
    const std::string path = counterFile(machinePath);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        if (replaceFile(path, std::string(sizeof(uint64_t), '\0')) != 0) return false;
        fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return false;
    struct stat st;
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= static_cast<off_t>(sizeof(uint64_t)))
        map = ::mmap(nullptr, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    __atomic_add_fetch(static_cast<uint64_t*>(map), 1, __ATOMIC_RELEASE);
    ::munmap(map, sizeof(uint64_t));
    return true;
}

// The machine file's advisory lock, held across a read-modify-write of the description so that
// changes of other processes (and threads) are never written over. It lives on a file of its own:
// the machine file is replaced, not rewritten. Without it (a directory that cannot be written)
// the change goes on unlocked, and its write then reports why.
class MachineFileLock {
public:
    MachineFileLock() {
        const std::string path = machineFile() + ".lock";
        if (makeDirs(dirOf(path)) != 0) return;
        _fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        while (_fd >= 0 && ::flock(_fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            ::close(_fd);
            _fd = -1;
        }
    }
    ~MachineFileLock() {
        if (_fd >= 0) ::close(_fd);
    }
    MachineFileLock(const MachineFileLock&) = delete;
    MachineFileLock& operator=(const MachineFileLock&) = delete;

private:
    int _fd = -1;
};

void checkDescription(const json& description) {
    if (!description.is_object()) throw std::runtime_error("a machine description must be a JSON object");
    if (depthOf(description) > kMaxDepth) throw std::runtime_error("the machine description is " + tooDeep());
}

// Writes the description and its host files, then tells the other processes; the caller holds
// MachineFileLock.
void installLocked(const json& description) {
    State& s = state();
    const std::string path = machineFile();
    std::shared_ptr<const json> result;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        writeFileAtomically(path, description.dump(2) + "\n");
        s.loaded = false;
        reloadLocked(s, path);
        result = s.current;
        if (!bumpCounter(path)) Logger("hwsim").warn("cannot announce the change in %s", counterFile(path).c_str());
        mapCounterLocked(s, path);
        s.checked = path;
        s.nextCheck = Clock::now() + kRecheck;
        if (s.counter.map) s.counterSeen = s.counter.value();
    }
    runWriters(*result);
}

// The description of the moment; `fresh`: the file looked at now, whatever was announced.
Current lookedAt(bool fresh) {
    State& s = state();
    const std::string root = ORN::hostRoot();
    Current out;
    bool changed;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (root != s.root || s.file.empty()) {
            s.root = root;
            s.file = machineFile();
        }
        changed = checkLocked(s, s.file, fresh);
        out.machine = s.current;
        out.generation = s.generation.load();
    }
    if (changed) runWritersLogged(*out.machine);
    return out;
}

}  // namespace

HostFileWriter::HostFileWriter(const char* name, WriterFn write) { writers().push_back({name, write}); }

std::string machineFile() { return ORN::hostPath("/var/lib/hwsim/machine.json"); }

Current current() { return lookedAt(false); }

std::shared_ptr<const json> machine() { return current().machine; }

void announceChange() {
    MachineFileLock lock;
    const std::string path = machineFile();
    if (!bumpCounter(path)) throw WriteError("cannot write " + counterFile(path));
}

json parseJson(const std::string& text) {
    json parsed = parseBounded(text);
    if (parsed.is_discarded()) throw std::runtime_error("not JSON");
    return parsed;
}

void installJson(const json& description) {
    checkDescription(description);
    MachineFileLock lock;
    installLocked(description);
}

void install(const std::string& jsonFile) {
    std::ifstream in(jsonFile);
    if (!in) throw std::runtime_error("cannot read machine description " + jsonFile);
    json parsed;
    try {
        parsed = parseBounded(in);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("machine description " + jsonFile + " is " + e.what());
    }
    if (parsed.is_discarded()) throw std::runtime_error("machine description " + jsonFile + " is not valid JSON");
    installJson(parsed);
}

json get(const std::string& pointer, const json& fallback) {
    auto m = machine();
    try {
        json::json_pointer p(pointer);
        if (m->contains(p)) return (*m)[p];
    } catch (const json::exception&) {
    }
    return fallback;
}

std::optional<uint64_t> number(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>();
    if (v.is_number_integer()) return static_cast<uint64_t>(v.get<int64_t>());
    if (v.is_number_float()) return static_cast<uint64_t>(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.empty()) return std::nullopt;
        errno = 0;
        char* end = nullptr;
        unsigned long long n = std::strtoull(s.c_str(), &end, 0);
        if (errno == 0 && end && *end == '\0') return n;
    }
    return std::nullopt;
}

void set(const std::string& pointer, const json& value) {
    MachineFileLock lock;
    json copy = *lookedAt(true).machine;
    json::json_pointer p(pointer);
    checkIndexes(copy, p);
    copy[p] = value;
    checkDescription(copy);
    installLocked(copy);
}

void erase(const std::string& pointer) {
    MachineFileLock lock;
    json copy = *lookedAt(true).machine;
    json::json_pointer p(pointer);
    if (!copy.contains(p) || p.empty()) return;
    json& parent = copy[p.parent_pointer()];
    const std::string last = p.back();
    if (parent.is_object()) {
        parent.erase(last);
    } else if (parent.is_array()) {
        parent.erase(static_cast<size_t>(std::stoul(last)));
    }
    installLocked(copy);
}

uint64_t generation() { return current().generation; }

void materialize() { runWriters(*machine()); }

namespace {
struct SettleHooks {
    std::shared_mutex mutex;  // held shared while hooks run, so a hook is never removed mid-call
    std::vector<SettleFn> fns;
};
SettleHooks& settleHooks() {
    static SettleHooks* h = new SettleHooks;
    return *h;
}
}  // namespace

SettleHook::SettleHook(SettleFn fn) : _fn(fn) {
    std::unique_lock<std::shared_mutex> lock(settleHooks().mutex);
    settleHooks().fns.push_back(fn);
}

SettleHook::~SettleHook() {
    std::unique_lock<std::shared_mutex> lock(settleHooks().mutex);
    auto& fns = settleHooks().fns;
    fns.erase(std::remove(fns.begin(), fns.end(), _fn), fns.end());
}

void settle() {
    std::shared_lock<std::shared_mutex> lock(settleHooks().mutex);
    for (SettleFn fn : settleHooks().fns) fn();
}

void writeFileAtomically(const std::string& path, const std::string& content) {
    makeDirsOrThrow(dirOf(path));
    if (int err = replaceFile(path, content)) throw WriteError("cannot write " + path + ": " + strerror(err));
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw WriteError("cannot remove " + path + ": " + strerror(errno));
}

namespace {
std::mutex& journalMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
// Journal -> why its first failed append failed.
std::map<std::string, std::string>& failedJournalMap() {
    static std::map<std::string, std::string>* m = new std::map<std::string, std::string>;
    return *m;
}

// One append under the file's lock (other processes append too); a line that could not be
// written whole is cut off again, so the next line does not join its torn end. Throws WriteError.
void appendLocked(const std::string& path, const std::string& text) {
    makeDirsOrThrow(dirOf(path));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) throw WriteError(strerror(errno));
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throw WriteError(strerror(err));
    }
    bool ok = writeAll(fd, text.data(), text.size());
    int err = errno;
    if (!ok && ::ftruncate(fd, st.st_size) != 0)
        Logger("hwsim").error("cannot cut %s back: %s", path.c_str(), strerror(errno));
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) throw WriteError(strerror(err));
}
}  // namespace

bool appendJournalLine(const std::string& path, const std::string& line) {
    std::lock_guard<std::mutex> lock(journalMutex());
    try {
        appendLocked(path, line + "\n");
        return true;
    } catch (const WriteError& e) {
        failedJournalMap().emplace(path, e.what());
        return false;
    }
}

std::vector<std::string> failedJournals() {
    std::lock_guard<std::mutex> lock(journalMutex());
    std::vector<std::string> out;
    for (const auto& [path, why] : failedJournalMap()) out.push_back(path + ": " + why);
    return out;
}

bool listed(const json& object, const char* key, const std::string& name) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return false;
    for (const json& e : *it)
        if (e.is_string() && e.get_ref<const std::string&>() == name) return true;
    return false;
}

int replaceFile(const std::string& path, const std::string& content) {
    static std::atomic<unsigned long> counter{0};
    const std::string dir = dirOf(path);
    if (int err = makeDirs(dir)) return err;
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return errno ? errno : EIO;
    }
    if (fd < 0) return EEXIST;
    int rc = 0;
    if (!writeAll(fd, content.data(), content.size())) rc = errno ? errno : EIO;
    if (rc == 0 && ::fsync(fd) != 0) rc = errno ? errno : EIO;
    if (::close(fd) != 0 && rc == 0) rc = errno ? errno : EIO;
    if (rc == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) rc = errno ? errno : EIO;
    if (rc != 0) {
        ::unlink(tmp.c_str());
        return rc;
    }
    if (int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
        ::fsync(d);
        ::close(d);
    }
    return 0;
}

}  // namespace hwsim
