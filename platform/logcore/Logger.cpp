#include "Logger.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    char stampText[40] = {0};
    size_t secondSize = 0;  // of the second's text in stampText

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

    // "<second>.mmmZ" in stampText, its size the result; the second's text is made again only
    // when the second changes.
    size_t stamp(time_t second, unsigned ms) {
        if (second != stampSecond) {
            struct tm tmv;
            gmtime_r(&second, &tmv);
            secondSize = strftime(stampText, sizeof stampText - 5, "%Y-%m-%dT%H:%M:%S", &tmv);
            stampSecond = second;
        }
        char* tail = stampText + secondSize;
        tail[0] = '.';
        tail[1] = static_cast<char>('0' + ms / 100);
        tail[2] = static_cast<char>('0' + ms / 10 % 10);
        tail[3] = static_cast<char>('0' + ms % 10);
        tail[4] = 'Z';
        return secondSize + 5;
    }

    static Sink& sink();
};

Sink& Sink::sink() {
    static Sink* s = new Sink;  // never destroyed: loggers may run during static teardown
    return *s;
}

Sink& sink() { return Sink::sink(); }

// `fmt` with the conversions most lines use (%s, %c, %d, %i, %u and %x with no flag, width or
// precision, the lengths l, ll and z, and %%) into `out`, at most `room` bytes: the message's
// size, or -1 for any other conversion or a longer message, which vsnprintf then makes.
int plainFormat(char* out, size_t room, const char* fmt, va_list ap) {
    char* o = out;
    char* const end = out + room;
    for (const char* f = fmt;; ++f) {
        const char* conversion = strchrnul(f, '%');
        const size_t literal = static_cast<size_t>(conversion - f);
        if (static_cast<size_t>(end - o) < literal) return -1;
        std::memcpy(o, f, literal);
        o += literal;
        if (!*conversion) break;
        f = conversion + 1;
        int longs = 0;
        bool sized = false;
        if (*f == 'l') {
            ++longs;
            if (*++f == 'l') {
                ++longs;
                ++f;
            }
        } else if (*f == 'z') {
            sized = true;
            ++f;
        }
        const bool plainLength = longs == 0 && !sized;
        char digits[24];
        char* const digitsEnd = digits + sizeof digits;
        const char* text = digitsEnd;
        size_t size = 0;
        unsigned long long magnitude = 0;
        bool hex = false;
        bool negative = false;
        switch (*f) {
        case '%':
        case 'c':
        case 's':
            if (!plainLength) return -1;
            if (*f == 's') {
                text = va_arg(ap, const char*);
                if (!text) text = "(null)";
                size = std::strlen(text);
            } else {
                digits[0] = *f == '%' ? '%' : static_cast<char>(va_arg(ap, int));
                text = digits;
                size = 1;
            }
            break;
        case 'd':
        case 'i': {
            const long long value = sized        ? va_arg(ap, ssize_t)
                                    : longs == 2 ? va_arg(ap, long long)
                                    : longs == 1 ? va_arg(ap, long)
                                                 : va_arg(ap, int);
            negative = value < 0;
            magnitude = negative ? 0 - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
            break;
        }
        case 'x': hex = true; [[fallthrough]];
        case 'u':
            magnitude = sized        ? va_arg(ap, size_t)
                        : longs == 2 ? va_arg(ap, unsigned long long)
                        : longs == 1 ? va_arg(ap, unsigned long)
                                     : va_arg(ap, unsigned);
            break;
        default: return -1;
        }
        if (text == digitsEnd) {
            char* d = digitsEnd;
            // Each base a constant of its own: no division at run time.
            if (hex) {
                do {
                    *--d = "0123456789abcdef"[magnitude % 16];
                    magnitude /= 16;
                } while (magnitude);
            } else {
                do {
                    *--d = static_cast<char>('0' + magnitude % 10);
                    magnitude /= 10;
                } while (magnitude);
            }
            if (negative) *--d = '-';
            text = d;
            size = static_cast<size_t>(digitsEnd - d);
        }
        if (static_cast<size_t>(end - o) < size) return -1;
        std::memcpy(o, text, size);
        o += size;
    }
    return static_cast<int>(o - out);
}

// A line but its time stamp: " LEVEL [source] message", the level padded to five, and a newline
// unless the message ends in one of its own (a message is one line); in a buffer of its own
// unless it is long.
class Line {
public:
    Line(Logger::Level level, const std::string& source, const char* fmt, va_list ap) {
        const char* name = logcore::levelName(level);
        _prefix = source.size() + 10;  // " " + five for the level + " [" + "] "
        int n = -1;
        if (_prefix < sizeof _buffer / 2) {
            _text = _buffer;
            const size_t room = sizeof _buffer - _prefix - 1;  // the newline after it
            va_list copy;
            va_copy(copy, ap);
            n = plainFormat(_text + _prefix, room, fmt, copy);
            va_end(copy);
            if (n < 0) {
                va_copy(copy, ap);
                n = vsnprintf(_text + _prefix, room + 1, fmt, copy);
                va_end(copy);
            }
            if (n >= 0 && static_cast<size_t>(n) > room) _text = nullptr;
        } else {
            va_list copy;
            va_copy(copy, ap);
            n = vsnprintf(nullptr, 0, fmt, copy);
            va_end(copy);
        }
        if (!_text) {
            _long.resize(_prefix + std::max(static_cast<size_t>(std::max(n, 0)), kBadFormat.size()) + 1);
            _text = _long.data();
            if (n >= 0) vsnprintf(_text + _prefix, static_cast<size_t>(n) + 1, fmt, ap);
        }
        if (n < 0) {
            std::memcpy(_text + _prefix, kBadFormat.data(), kBadFormat.size());
            n = static_cast<int>(kBadFormat.size());
        }
        char* p = _text;
        *p++ = ' ';
        size_t nameSize = 0;
        for (; name[nameSize]; ++nameSize) *p++ = name[nameSize];
        for (; nameSize < 5; ++nameSize) *p++ = ' ';
        *p++ = ' ';
        *p++ = '[';
        std::memcpy(p, source.data(), source.size());
        p += source.size();
        *p++ = ']';
        *p++ = ' ';
        _message = static_cast<size_t>(n);
        _size = _prefix + _message;
        if (_message == 0 || _text[_size - 1] != '\n') _text[_size++] = '\n';
    }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // As formatted, a newline of its own kept.
    std::string_view message() const { return {_text + _prefix, _message}; }
    const char* data() const { return _text; }
    size_t size() const { return _size; }

private:
    static constexpr std::string_view kBadFormat = "(bad log format)";
    char _buffer[1024];
    std::string _long;
    char* _text = nullptr;
    size_t _prefix = 0;
    size_t _message = 0;
    size_t _size = 0;
};

}  // namespace

Logger::Logger() : source_("orn") {}
Logger::Logger(const std::string& source) : source_(source) {}

void Logger::appendLogSource(const std::string& text) { source_ += text; }

void Logger::vlog(Level level, const char* fmt, va_list ap) const {
    // Formatted before the lock: only the time stamp is made under it.
    const Line line(level, source_, fmt ? fmt : "", ap);  // no format logs an empty message
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.opened) s.open();
    if (s.captures.load() > 0) s.captured.push_back({level, source_, std::string(line.message())});
    const bool toFile = s.fd >= 0;
    if (!toFile && s.quiet.load()) return;
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    const size_t stampSize = s.stamp(tv.tv_sec, static_cast<unsigned>(tv.tv_usec / 1000));
    std::string& pending = s.pending;
    const size_t lineStart = pending.size();
    pending.append(s.stampText, stampSize);
    pending.append(line.data(), line.size());
    if (!toFile) {
        Sink::writeAll(STDERR_FILENO, pending.data() + lineStart, pending.size() - lineStart);
        pending.resize(lineStart);
    } else if (level != Level::Info || pending.size() >= kFlushAt || s.exiting) {
        s.writePending();
    }
}

void Logger::flush() {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.writePending();
}

#define ORN_LOGGER_LEVEL(name, lvl)                 \
    void Logger::name(const char* fmt, ...) const { \
        va_list ap;                                 \
        va_start(ap, fmt);                          \
        vlog(Level::lvl, fmt, ap);                  \
        va_end(ap);                                 \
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
        if (suffix.empty() || (r.source.size() >= suffix.size() &&
                               r.source.compare(r.source.size() - suffix.size(), suffix.size(), suffix) == 0))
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
