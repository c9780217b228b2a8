#include "Logger.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

namespace {

struct Sink {
    std::mutex mutex;
    FILE* out = nullptr;
    bool opened = false;
    bool ownsFile = false;
    std::atomic<bool> quiet{false};
    std::atomic<int> captures{0};
    std::vector<logcore::Record> captured;

    void open() {
        if (ownsFile && out) fclose(out);
        out = nullptr;
        ownsFile = false;
        const char* path = std::getenv("ORN_LOG");
        if (path && *path) {
            out = fopen(path, "a");
            ownsFile = out != nullptr;
        }
        opened = true;
    }
};

Sink& sink() {
    static Sink* s = new Sink;  // never destroyed: loggers may run during static teardown
    return *s;
}

}  // namespace

Logger::Logger() : source_("orn") {}
Logger::Logger(const std::string& source) : source_(source) {}

void Logger::appendLogSource(const std::string& text) { source_ += text; }

void Logger::vlog(Level level, const char* fmt, va_list ap) const {
    char stackBuf[1024];
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(stackBuf, sizeof stackBuf, fmt ? fmt : "", copy);
    va_end(copy);
    std::string message;
    if (n < 0) {
        message = "(bad log format)";
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        message.assign(stackBuf, static_cast<size_t>(n));
    } else {
        message.resize(static_cast<size_t>(n) + 1);
        vsnprintf(message.data(), message.size(), fmt, ap);
        message.resize(static_cast<size_t>(n));
    }

    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.opened) s.open();
    if (s.captures.load() > 0) s.captured.push_back({level, source_, message});
    FILE* out = s.out ? s.out : (s.quiet.load() ? nullptr : stderr);
    if (!out) return;
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm tmv;
    gmtime_r(&tv.tv_sec, &tmv);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tmv);
    fprintf(out, "%s.%03ldZ %-5s [%s] %s\n", stamp, static_cast<long>(tv.tv_usec / 1000),
            logcore::levelName(level), source_.c_str(), message.c_str());
    fflush(out);
}

#define ORN_LOGGER_LEVEL(name, lvl)              \
    void Logger::name(const char* fmt, ...) const { \
        va_list ap;                              \
        va_start(ap, fmt);                       \
        vlog(Level::lvl, fmt, ap);               \
        va_end(ap);                              \
    }
ORN_LOGGER_LEVEL(info, Info)
ORN_LOGGER_LEVEL(warn, Warn)
ORN_LOGGER_LEVEL(error, Error)
#undef ORN_LOGGER_LEVEL

namespace logcore {

const char* levelName(Logger::Level level) {
    switch (level) {
        case Logger::Level::Info: return "INFO";
        case Logger::Level::Warn: return "WARN";
        case Logger::Level::Error: return "ERROR";
    }
    return "?";
}

void reopenOutput() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.open();
}

void setQuiet(bool quiet) { sink().quiet = quiet; }

Capture::Capture() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.captures.fetch_add(1) == 0) s.captured.clear();
}

Capture::~Capture() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.captures.fetch_sub(1) == 1) s.captured.clear();
}

std::vector<Record> Capture::records() const {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.captured;
}

std::vector<std::string> Capture::messages() const { return messagesFrom(""); }

std::vector<std::string> Capture::messagesFrom(const std::string& suffix) const {
    std::vector<std::string> out;
    for (const auto& r : records()) {
        if (suffix.empty() ||
            (r.source.size() >= suffix.size() && r.source.compare(r.source.size() - suffix.size(), suffix.size(), suffix) == 0))
            out.push_back(r.message);
    }
    return out;
}

bool Capture::contains(const std::string& message) const { return count(message) > 0; }

size_t Capture::count(const std::string& message) const {
    size_t n = 0;
    for (const auto& r : records())
        if (r.message == message) ++n;
    return n;
}

void Capture::clear() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captured.clear();
}

}  // namespace logcore
