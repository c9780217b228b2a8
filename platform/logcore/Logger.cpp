#include "Logger.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <string_view>
#include <sys/time.h>
#include <unistd.h>

namespace {

// A file buffer this large is written out even without a warning or a flush.
constexpr size_t kFlushAt = 64 * 1024;

struct Sink {
    std::mutex mutex;
    int fd = -1;  // the ORN_LOG file, or -1 for stderr
    bool opened = false;
    bool exiting = false;  // after the exit flush every line is written at once
    std::string pending;  // whole lines not yet written to fd
    std::atomic<bool> quiet{false};
    std::atomic<int> captures{0};
    std::vector<logcore::Record> captured;
    time_t stampSecond = -1;
    char stamp[32] = {0};

    void open() {
        writePending();
        if (fd >= 0) ::close(fd);
        fd = -1;
        const char* path = std::getenv("ORN_LOG");
        if (path && *path) fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (!opened) {
            std::atexit([] {
                std::lock_guard<std::mutex> lock(sink().mutex);
                sink().writePending();
                sink().exiting = true;
            });
            // A child must not write the parent's lines a second time.
            pthread_atfork(
                [] {
                    sink().mutex.lock();
                    sink().writePending();
                },
                [] { sink().mutex.unlock(); }, [] { sink().mutex.unlock(); });
        }
        opened = true;
    }

    // Writes `text` whole to `target`, retrying after signals and short writes.
    static void writeAll(int target, const char* text, size_t size) {
        while (size > 0) {
            ssize_t n = ::write(target, text, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // nowhere left to put it
            text += n;
            size -= static_cast<size_t>(n);
        }
    }

    void writePending() {
        if (pending.empty()) return;
        if (fd >= 0) writeAll(fd, pending.data(), pending.size());
        pending.clear();
    }

    // The time stamp to the second, formatted again only when the second changes.
    const char* secondStamp(time_t second) {
        if (second != stampSecond) {
            struct tm tmv;
            gmtime_r(&second, &tmv);
            strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &tmv);
            stampSecond = second;
        }
        return stamp;
    }

    static Sink& sink();
};

Sink& Sink::sink() {
    static Sink* s = new Sink;  // never destroyed: loggers may run during static teardown
    return *s;
}

Sink& sink() { return Sink::sink(); }

}  // namespace

Logger::Logger() : source_("orn") {}
Logger::Logger(const std::string& source) : source_(source) {}

void Logger::appendLogSource(const std::string& text) { source_ += text; }

void Logger::vlog(Level level, const char* fmt, va_list ap) const {
    char stackBuf[1024];
    va_list copy;
    va_copy(copy, ap);
    if (!fmt) fmt = "";  // no format logs an empty message
    int n = vsnprintf(stackBuf, sizeof stackBuf, fmt, copy);
    va_end(copy);
    std::string longMessage;
    std::string_view message;
    if (n < 0) {
        message = "(bad log format)";
    } else if (static_cast<size_t>(n) < sizeof stackBuf) {
        message = std::string_view(stackBuf, static_cast<size_t>(n));
    } else {
        longMessage.resize(static_cast<size_t>(n) + 1);
        vsnprintf(longMessage.data(), longMessage.size(), fmt, ap);
        longMessage.resize(static_cast<size_t>(n));
        message = longMessage;
    }
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.opened) s.open();
    if (s.captures.load() > 0) s.captured.push_back({level, source_, std::string(message)});
    // A written message is one line: one that ends in a newline of its own would leave a blank one.
    if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
    const bool toFile = s.fd >= 0;
    if (!toFile && s.quiet.load()) return;
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    // "<stamp>.mmmZ LEVEL [", the level padded to five.
    const unsigned ms = static_cast<unsigned>(tv.tv_usec / 1000);
    char head[64];
    size_t headSize = 0;
    for (const char* c = s.secondStamp(tv.tv_sec); *c;) head[headSize++] = *c++;
    head[headSize++] = '.';
    head[headSize++] = static_cast<char>('0' + ms / 100);
    head[headSize++] = static_cast<char>('0' + ms / 10 % 10);
    head[headSize++] = static_cast<char>('0' + ms % 10);
    head[headSize++] = 'Z';
    head[headSize++] = ' ';
    const char* name = logcore::levelName(level);
    size_t nameSize = 0;
    for (; name[nameSize]; ++nameSize) head[headSize++] = name[nameSize];
    for (; nameSize < 5; ++nameSize) head[headSize++] = ' ';
    head[headSize++] = ' ';
    head[headSize++] = '[';
    std::string& line = s.pending;
    const size_t lineStart = line.size();
    line.append(head, headSize);
    line += source_;
    line += "] ";
    line += message;
    line += '\n';
    if (!toFile) {
        Sink::writeAll(STDERR_FILENO, line.data() + lineStart, line.size() - lineStart);
        line.resize(lineStart);
    } else if (level != Level::Info || line.size() >= kFlushAt || s.exiting) {
        s.writePending();
    }
}

void Logger::flush() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.writePending();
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
