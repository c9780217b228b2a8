#include "HostPath.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace ORN {
namespace {

struct State {
    std::mutex mutex;
    bool rootSet = false;
    std::string root;
    bool unameSet = false;
    std::string machine, release;
};

State& state() {
    static State* s = new State;
    return *s;
}

std::atomic<long> clockOffset{0};
std::atomic<bool> virtualClock{false};

std::string envRoot() {
    const char* r = std::getenv("ORN_ROOT");
    return r ? std::string(r) : std::string();
}

}  // namespace

std::string hostRoot() {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.rootSet) return s.root;
    }
    return envRoot();
}

std::string hostPath(const std::string& fixedPath) {
    std::string root = hostRoot();
    while (!root.empty() && root.back() == '/') root.pop_back();
    if (root.empty()) return fixedPath;
    if (!fixedPath.empty() && fixedPath[0] != '/') return root + "/" + fixedPath;
    return root + fixedPath;
}

void setHostRoot(const std::string& root) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rootSet = !root.empty();
    s.root = root;
}

namespace {

template <size_t N>
void putField(char (&field)[N], const std::string& value) {
    strncpy(field, value.c_str(), N - 1);
    field[N - 1] = '\0';
}

}  // namespace

std::string unameFile() { return hostPath("/var/lib/hwsim/uname"); }

int hostUname(struct utsname* out) {
    if (!out) return -1;
    int rc = ::uname(out);
    if (rc != 0) return rc;
    {
        State& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.unameSet) {
            putField(out->machine, s.machine);
            putField(out->release, s.release);
            return 0;
        }
    }
    if (hostRoot().empty()) return 0;
    std::ifstream in(unameFile());
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq + 1 == line.size()) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "machine") putField(out->machine, value);
        if (key == "release") putField(out->release, value);
    }
    return 0;
}

std::string hostMachine() {
    struct utsname u;
    return hostUname(&u) == 0 ? std::string(u.machine) : std::string();
}

std::string hostRelease() {
    struct utsname u;
    return hostUname(&u) == 0 ? std::string(u.release) : std::string();
}

void setUnameOverride(const std::string& machine, const std::string& release) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.unameSet = true;
    s.machine = machine;
    s.release = release;
}

void clearUnameOverride() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.unameSet = false;
}

time_t hostTime() { return ::time(nullptr) + clockOffset.load(); }

int64_t hostMonotonic() {
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) + clockOffset.load();
}

void hostSleep(unsigned seconds) {
    if (virtualClock.load()) {
        clockOffset += static_cast<long>(seconds);
        return;
    }
    ::sleep(seconds);
}

void advanceClock(long seconds) { clockOffset += seconds; }
void setVirtualClock(bool on) { virtualClock = on; }

}  // namespace ORN
