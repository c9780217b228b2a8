/*
 * Checks Logger through two observable outputs: the records a Capture holds in memory and the
 * lines that reach the file named by ORN_LOG. Capture tests compare sources, levels and messages
 * directly, while LogFile tests redirect the process-wide output, log, and parse the file
 * afterwards. Info lines may still be in memory, so a file test reads only after something has
 * written them: flush(), a warning or error, or the exit of a child process. The format cases run
 * the same arguments through vsnprintf and Logger and expect equal text. The output file and the
 * quiet setting are shared by the whole process.
 */
#include "logcore/Logger.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

TEST(Logger, CopyKeepsOwnerSourceAndFormatsLikePrintf) {
    logcore::setQuiet(true);
    logcore::Capture cap;
    Logger owner("Provider");
    Logger mine(owner);
    // Appending changes only the copy: owner still logs as "Provider" while mine logs as
    // "Provider:Child".
    mine.appendLogSource(":");
    mine.appendLogSource("Child");
    owner.info("returned %d object%s", 2, "s");
    mine.warn("value %s %x", "a b", 255);
    mine.error("%s", std::string(3000, 'x').c_str());
    auto recs = cap.records();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].source, "Provider");
    EXPECT_EQ(recs[0].message, "returned 2 objects");
    EXPECT_EQ(recs[1].source, "Provider:Child");
    EXPECT_EQ(recs[1].level, Logger::Level::Warn);
    EXPECT_EQ(recs[1].message, "value a b ff");
    EXPECT_EQ(recs[2].message.size(), 3000u);  // long lines are not truncated
}

TEST(Logger, CaptureIsThreadSafe) {
    logcore::setQuiet(true);
    logcore::Capture cap;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            Logger l("T" + std::to_string(t));
            for (int i = 0; i < 500; ++i) l.info("line %d", i);
        });
    for (auto& th : threads) th.join();
    // Eight threads of 500 lines make 4000 records; a record lost to a race would show in this
    // total.
    EXPECT_EQ(cap.records().size(), 4000u);
    EXPECT_EQ(cap.messagesFrom("T3").size(), 500u);
}

namespace {

// A file that cannot be opened gives an empty string, so a missing log shows up as a wrong line
// count.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The newline ending the last line adds no extra entry, but a blank line counts: "a\n\n" gives "a"
// and "".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Sends the log to a file of its own for one test, then back to a quiet stderr.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        logcore::setQuiet(true);
        // The process id and the test name keep test processes running side by side out of each
        // other's files.
        path_ = (std::filesystem::temp_directory_path() /
                 ("logcore-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log"))
                    .string();
        std::filesystem::remove(path_);
        // The variable has to be set before reopenOutput(), which is what reads it.
        setenv("ORN_LOG", path_.c_str(), 1);
        logcore::reopenOutput();
    }
    // The output is moved off the file before the file is removed, so later tests do not log to a
    // deleted path.
    void TearDown() override {
        unsetenv("ORN_LOG");
        logcore::reopenOutput();
        std::filesystem::remove(path_);
    }
    // Runs `body` in a child process that then ends normally with exit(0).
    static void inChildThenExit(const std::function<void()>& body) {
        pid_t pid = fork();
        if (pid == 0) {
            body();
            // exit() runs the exit handlers and static destructors, which the write at normal exit
            // depends on; _exit() would skip them.
            std::exit(0);
        }
        int status = 0;
        // Waiting here means the child has finished writing by the time the caller reads the file.
        // WEXITSTATUS has meaning only once WIFEXITED holds.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::string path_;
};

}  // namespace

TEST_F(LogFile, LinesFromManyThreadsArriveWholeAndInOrder) {
    constexpr int kThreads = 8, kLines = 3000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            Logger l("T" + std::to_string(t));
            // Lengths vary so that block boundaries fall inside lines.
            for (int i = 0; i < kLines; ++i) l.info("line %d %s end", i, std::string(i % 97, 'x').c_str());
        });
    for (auto& th : threads) th.join();
    // All threads are joined first, so this flush covers their last info lines too.
    Logger::flush();

    const std::regex shape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z INFO  \[T(\d+)\] line (\d+) (x*) end)");
    // Holds the line number expected next from each thread. A gap, a repeat or a swap within a
    // thread fails the comparison; the order between threads is left open.
    std::vector<int> next(kThreads, 0);
    const std::vector<std::string> lines = linesOf(slurp(path_));
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int t = std::stoi(m[1]), i = std::stoi(m[2]);
        ASSERT_EQ(i, next[t]) << "thread " << t << " lost or reordered a line";
        EXPECT_EQ(m[3].length(), i % 97);
        ++next[t];
    }
    // Catches lines missing at the end, which the loop cannot see: a thread without its last line
    // would stop at 2999.
    EXPECT_EQ(next, std::vector<int>(kThreads, kLines));
}

TEST_F(LogFile, WarningsAndErrorsAreWrittenAtOnceWithTheLinesBeforeThem) {
    Logger l("W");
    l.info("%s", "before");
    l.warn("%s", "the warning");
    // No flush() comes before this read, so the info line can be in the file only because the
    // warning took it along.
    EXPECT_EQ(linesOf(slurp(path_)).size(), 2u);
    l.info("%s", "between");
    l.error("%s", "the error");
    const std::vector<std::string> lines = linesOf(slurp(path_));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[2].find("INFO  [W] between"), std::string::npos);
    EXPECT_NE(lines[3].find("ERROR [W] the error"), std::string::npos);
}

TEST_F(LogFile, OneTrailingNewlineOfAMessageIsDropped) {
    logcore::Capture cap;
    Logger l("N");
    l.info("%s\n", "located in slot 3");
    l.info("%s", "plain");
    // Only one of the two newlines is dropped. The other stays in the text and the line's own
    // ending follows it, so three messages give four lines, the last one empty. Being a warning,
    // it also writes the two info lines before it.
    l.warn("%s", "two\n\n");
    const std::vector<std::string> lines = linesOf(slurp(path_));
    ASSERT_EQ(lines.size(), 4u) << slurp(path_);
    EXPECT_NE(lines[0].find("[N] located in slot 3"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("[N] plain"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("[N] two"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "");
    // A capture keeps each message as it was logged.
    EXPECT_EQ(cap.messages(), (std::vector<std::string>{"located in slot 3\n", "plain", "two\n\n"}));
}

TEST_F(LogFile, NormalExitRightAfterABurstLosesNothing) {
    constexpr int kLines = 20000;
    inChildThenExit([] {
        Logger l("Burst");
        // Nothing here flushes or warns, so whatever is still buffered after the last call depends
        // on the exit alone.
        for (int i = 0; i < kLines; ++i) l.info("burst %d", i);
    });
    const std::vector<std::string> lines = linesOf(slurp(path_));
    ASSERT_EQ(lines.size(), size_t(kLines));
    EXPECT_NE(lines.back().find("burst " + std::to_string(kLines - 1)), std::string::npos);
}

TEST_F(LogFile, AForkedChildDoesNotWriteItsParentsLinesAgain) {
    Logger l("Parent");
    // This line is still unwritten when the fork comes. Were the child to inherit it in its
    // buffer, its exit would write it a second time and the file would hold three lines instead of
    // two.
    l.info("%s", "logged before the fork");
    inChildThenExit([] { Logger("Child").info("%s", "the child's own"); });
    Logger::flush();
    const std::string text = slurp(path_);
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 2u) << text;
    EXPECT_NE(lines[0].find("logged before the fork"), std::string::npos);
    EXPECT_NE(lines[1].find("the child's own"), std::string::npos);
}

namespace {

// The attribute sits on a separate declaration because GCC does not accept it after the declarator
// of a definition.
std::string printed(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    char buffer[4096];
    // vsnprintf returns the full length the text needs, not what it stored, so a case must stay
    // below 4096 characters; the longest here has 3003. A negative result gives the same text
    // Logger logs for a failed conversion.
    const int n = vsnprintf(buffer, sizeof buffer, fmt, ap);
    va_end(ap);
    return n < 0 ? "(bad log format)" : std::string(buffer, static_cast<size_t>(n));
}

// Read through a volatile so that no compiler sees the null a format is given.
const char* volatile kNoText = nullptr;

// Both sides are stored as functions, so formatting happens when the test runs, not when the table
// is built.
struct FormatCase {
    const char* name;
    std::function<std::string()> expected;  // what printf makes of the same call
    std::function<void(const Logger&)> log;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Pastes one argument list into both lambdas, so the two sides cannot drift apart. The lambdas
// capture nothing, so arguments must be constants or namespace-scope variables such as kLong.
#define ORN_FORMAT_CASE(name, ...)                                                              \
    FormatCase {                                                                                \
        name, [] { return printed(__VA_ARGS__); }, [](const Logger& l) { l.info(__VA_ARGS__); } \
    }

const std::string kLong(3000, 'x');

// For example, FlagsWidthsAndPrecisions gives "0a|7   |+3|   ab|ab| 4|0xff|  9": the last
// conversion takes its width, 3, from the arguments. WideTextOutsideTheLocale covers a character
// the locale cannot encode, where vsnprintf fails.
const FormatCase kFormatCases[] = {
    ORN_FORMAT_CASE("IntLimits", "%d %d %i %d", INT_MIN, INT_MAX, 0, -1),
    ORN_FORMAT_CASE("UnsignedAndHex", "%u %x %x %u", UINT_MAX, 0xdeadbeefu, 0u, 7u),
    ORN_FORMAT_CASE("LongLengths", "%ld %lu %lld %llu %lx", LONG_MIN, ULONG_MAX, LLONG_MIN, ULLONG_MAX, 0xabcUL),
    ORN_FORMAT_CASE("SizeLengths", "%zu %zd %zx", SIZE_MAX, static_cast<ssize_t>(-5), size_t{255}),
    ORN_FORMAT_CASE("CharsPercentAndTexts", "%c%c 100%% [%s] [%s]%%", 'A', 'z', "", "text"),
    ORN_FORMAT_CASE("NullText", "value %s end", kNoText),
    ORN_FORMAT_CASE("NoConversion", "manageDynamic()"),
    ORN_FORMAT_CASE("FlagsWidthsAndPrecisions", "%02x|%-4d|%+d|%5s|%.2s|% d|%#x|%*d", 10u, 7, 3, "ab", "abcdef", 4,
                    255u, 3, 9),
    ORN_FORMAT_CASE("OtherConversions", "%g %o %X %hd %hhu %p", 1.5, 8u, 255u, static_cast<short>(-3),
                    static_cast<unsigned char>(200), static_cast<void*>(nullptr)),
    ORN_FORMAT_CASE("WideTextOutsideTheLocale", "%ls", L"\u00e9"),
    ORN_FORMAT_CASE("LongText", "%s %d", kLong.c_str(), 42),
    ORN_FORMAT_CASE("LongNumberedText", "%d %s", 42, kLong.c_str()),
};

class LoggerFormat : public ::testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(LoggerFormat, MessageIsWhatPrintfMakes) {
    logcore::setQuiet(true);
    logcore::Capture cap;
    GetParam().log(Logger("F"));
    EXPECT_EQ(cap.messages(), std::vector<std::string>{GetParam().expected()});
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LoggerFormat, ::testing::ValuesIn(kFormatCases),
                         [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The written line is "<stamp> LEVEL [source] message" whatever the sizes of the source and the
// message, on either side of what fits a line's own buffer.
TEST_F(LogFile, LinesOfEverySizeKeepTheirShape) {
    struct Written {
        std::string source;
        Logger::Level level;
        std::string message;
    };
    std::vector<Written> written;
    // Five source sizes, eight message sizes and two newline settings make 80 lines; the two
    // failed formats below bring the total to 82.
    for (const size_t sourceSize : {size_t{1}, size_t{40}, size_t{500}, size_t{520}, size_t{1500}})
        for (const size_t messageSize :
             {size_t{0}, size_t{1}, size_t{900}, size_t{1011}, size_t{1012}, size_t{1013}, size_t{1014}, size_t{2000}})
            for (const bool ownNewline : {false, true}) {
                std::string message(messageSize, 'm');
                // The newline replaces the last character, so the size stays as chosen. A message
                // of size 1 becomes just "\n" and is shown as empty.
                if (ownNewline && !message.empty()) message.back() = '\n';
                const Logger::Level level = ownNewline ? Logger::Level::Warn : Logger::Level::Info;
                written.push_back({std::string(sourceSize, 's'), level, message});
            }
    {
        logcore::Capture cap;
        for (const Written& w : written) {
            Logger l(w.source);
            if (w.level == Logger::Level::Warn)
                l.warn("%s", w.message.c_str());
            else
                l.info("%s", w.message.c_str());
        }
        // The conversion fails for a short and for a 600-character source; the line must still
        // appear, with its source and a substitute message.
        Logger("bad").error("%ls", L"\u00e9");
        Logger(std::string(600, 'b')).error("%ls", L"\u00e9");
        written.push_back({"bad", Logger::Level::Error, "(bad log format)"});
        written.push_back({std::string(600, 'b'), Logger::Level::Error, "(bad log format)"});
        const std::vector<logcore::Record> records = cap.records();
        ASSERT_EQ(records.size(), written.size());
        for (size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(records[i].source, written[i].source) << i;
            EXPECT_EQ(records[i].message, written[i].message) << i;
        }
    }
    Logger::flush();
    const std::regex shape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (INFO |WARN |ERROR) \[(s*|b*|bad)\] (.*))");
    const std::vector<std::string> lines = linesOf(slurp(path_));
    ASSERT_EQ(lines.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, shape)) << i;
        const Written& w = written[i];
        // Rebuilds the padding the pattern captured: "INFO" gets one space, "ERROR" none.
        EXPECT_EQ(m[1].str(), std::string(logcore::levelName(w.level)) +
                                  std::string(5 - std::strlen(logcore::levelName(w.level)), ' '))
            << i;
        EXPECT_EQ(m[2].str(), w.source) << i;
        // Records keep the message's own newline but the file does not, so one is removed before
        // comparing.
        std::string shown = w.message;
        if (!shown.empty() && shown.back() == '\n') shown.pop_back();
        EXPECT_EQ(m[3].str(), shown) << i;
    }
}
