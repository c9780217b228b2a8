#include "hwsim/Machine.h"

#include "hostpath/HostPath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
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

struct State {
    std::mutex mutex;
    std::shared_ptr<const json> current = std::make_shared<const json>(json::object());
    FileStamp stamp;
    bool loaded = false;
    std::atomic<uint64_t> generation{0};
};

State& state() {
    static State* s = new State;
    return *s;
}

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

void makeDirs(const std::string& dir) {
    std::string cur;
    std::stringstream ss(dir);
    std::string part;
    if (!dir.empty() && dir[0] == '/') cur = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        cur += part + "/";
        ::mkdir(cur.c_str(), 0755);
    }
}

std::string dirOf(const std::string& path) {
    auto pos = path.rfind('/');
    return pos == std::string::npos ? std::string(".") : path.substr(0, pos);
}

void writeAtomically(const std::string& path, const std::string& text) {
    makeDirs(dirOf(path));
    std::string tmp = path + ".tmp." + std::to_string(::getpid());
    FILE* f = fopen(tmp.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + tmp + ": " + strerror(errno));
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (fflush(f) == 0) && ok;
    ok = (fclose(f) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

void runWriters(const json& m) {
    for (const auto& w : writers()) w.fn(m);
}

// Loads the file when its stamp changed. Returns true when a new description was taken.
bool reloadLocked(State& s) {
    std::string path = machineFile();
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
    json parsed = json::parse(in, nullptr, /*allow_exceptions=*/false);
    s.loaded = true;
    if (parsed.is_discarded() || !parsed.is_object()) return false;  // keep the last good copy
    s.current = std::make_shared<const json>(std::move(parsed));
    s.stamp = now;
    s.generation++;
    return true;
}

}  // namespace

HostFileWriter::HostFileWriter(const char* name, WriterFn write) { writers().push_back({name, write}); }

std::string machineFile() { return ORN::hostPath("/var/lib/hwsim/machine.json"); }

std::shared_ptr<const json> machine() {
    State& s = state();
    std::shared_ptr<const json> result;
    bool changed;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        changed = reloadLocked(s);
        result = s.current;
    }
    if (changed) runWriters(*result);
    return result;
}

void installJson(const json& description) {
    if (!description.is_object()) throw std::runtime_error("a machine description must be a JSON object");
    State& s = state();
    std::shared_ptr<const json> result;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        writeAtomically(machineFile(), description.dump(2) + "\n");
        s.loaded = false;
        reloadLocked(s);
        result = s.current;
    }
    runWriters(*result);
}

void install(const std::string& jsonFile) {
    std::ifstream in(jsonFile);
    if (!in) throw std::runtime_error("cannot read machine description " + jsonFile);
    json parsed = json::parse(in, nullptr, false);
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

void set(const std::string& pointer, const json& value) {
    json copy = *machine();
    copy[json::json_pointer(pointer)] = value;
    installJson(copy);
}

void erase(const std::string& pointer) {
    json copy = *machine();
    json::json_pointer p(pointer);
    if (!copy.contains(p) || p.empty()) return;
    json& parent = copy[p.parent_pointer()];
    const std::string last = p.back();
    if (parent.is_object()) {
        parent.erase(last);
    } else if (parent.is_array()) {
        parent.erase(static_cast<size_t>(std::stoul(last)));
    }
    installJson(copy);
}

uint64_t generation() {
    machine();
    return state().generation.load();
}

void materialize() { runWriters(*machine()); }

bool appendJournalLine(const std::string& path, const std::string& line) {
    static std::mutex* journalMutex = new std::mutex;
    std::lock_guard<std::mutex> lock(*journalMutex);
    makeDirs(dirOf(path));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return (::close(fd) == 0) && done == text.size();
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
    makeDirs(dir);
    int fd = -1;
    std::string tmp;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return errno ? errno : EIO;
    }
    if (fd < 0) return EEXIST;
    size_t done = 0;
    int rc = 0;
    while (rc == 0 && done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) rc = n < 0 && errno ? errno : EIO;
        else done += static_cast<size_t>(n);
    }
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
