// Logger: the suite's logging object. Each class keeps its own copy and appends its
// own source, so every line names its origin.
//
// A message is written as one line: one trailing newline of its own is dropped. Lines to a log
// file are gathered in memory and written in blocks: a warning or an error writes at once (with
// whatever came before it), and so do flush(), a full buffer, a normal process exit and a fork. Lines to stderr are written one by one. A line is always written
// whole, so lines from threads or processes sharing the file never interleave.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

class Logger {
public:
    enum class Level { Info, Warn, Error };

    Logger();
    explicit Logger(const std::string& source);
    Logger(const Logger&) = default;
    Logger& operator=(const Logger&) = default;
    ~Logger() = default;

    void appendLogSource(const std::string& text);
    const std::string& getLogSource() const { return source_; }

    void info(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    void warn(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));
    void error(const char* fmt, ...) const __attribute__((format(printf, 2, 3)));

    void vlog(Level level, const char* fmt, va_list ap) const __attribute__((format(printf, 3, 0)));

    // Writes out every line logged so far (by any Logger); the framework calls it as each
    // request ends.
    static void flush();

private:
    std::string source_;
};

namespace logcore {

struct Record {
    Logger::Level level;
    std::string source;
    std::string message;
};

// Test capture: while a Capture is alive every line is also recorded here (thread-safe).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Record> records() const;
    std::vector<std::string> messages() const;
    // Messages whose source ends with the given suffix (empty suffix: all).
    std::vector<std::string> messagesFrom(const std::string& sourceSuffix) const;
    bool contains(const std::string& message) const;
    size_t count(const std::string& message) const;
    void clear();
};

const char* levelName(Logger::Level level);
// Re-reads ORN_LOG (the output file; stderr when unset). Called automatically on first use.
void reopenOutput();
// Silences the stderr writer (tests and the CLI, which keep their own output clean).
void setQuiet(bool quiet);

}  // namespace logcore
