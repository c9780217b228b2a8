#include "ORNEVFilters.h"

#include "hostpath/HostPath.h"
#include "hwsim/Machine.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

using json = nlohmann::json;

namespace ORN {
namespace {

struct Area {
    const char* name;
    size_t width;
};

constexpr Area kPS{"ps", 16};
constexpr Area kMP{"mp", 8};
constexpr Area kEth{"eth", 256};
constexpr Area kFc{"fc", 256};

constexpr size_t kMaxWidth = 4096;       // a width control beyond this is ignored
constexpr off_t kMaxFileSize = 8192;     // a filter file larger than this is not a filter file

// Never destroyed: providers may close the filters from static destructors.
std::mutex& filterMutex() {
    static std::mutex* m = new std::mutex;
    return *m;
}
int g_users = 0;

// A code of the controls at `pointer` ({"ps": 5, ...} or one integer for init), 0 when none.
int controlCode(const std::string& pointer) {
    const json v = hwsim::get(pointer, nullptr);
    if (!v.is_number_integer()) return 0;
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
        return EINVAL;
    long long code = v.get<long long>();
    if (code < std::numeric_limits<int>::min() || code > std::numeric_limits<int>::max()) return EINVAL;
    return static_cast<int>(code);
}

size_t widthOf(const Area& area) {
    const json v = hwsim::get(std::string("/evsieve/widths/") + area.name, nullptr);
    if (v.is_number_unsigned() && v.get<unsigned long long>() <= kMaxWidth) return v.get<size_t>();
    return area.width;
}

// The stored bits: 0 and the bits, ENOENT when the area was never written, another errno when
// the file cannot be read or is no filter file.
int readBits(const std::string& path, std::vector<bool>& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? ENOENT : (errno ? errno : EIO);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
        ::close(fd);
        return EIO;
    }
    std::string text;
    char buf[1024];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return EIO;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > static_cast<size_t>(kMaxFileSize)) break;
    }
    ::close(fd);
    if (text.empty() || text.back() != '\n') return EIO;  // a file is always written whole
    text.pop_back();
    std::vector<bool> bits;
    for (char c : text) {
        if (c != '0' && c != '1') return EIO;
        bits.push_back(c == '1');
    }
    out = std::move(bits);
    return 0;
}

std::string bitText(const std::vector<bool>& bits) {
    std::string text;
    text.reserve(bits.size() + 1);
    for (bool b : bits) text += b ? '1' : '0';
    return text;
}

int get(const Area& area, std::vector<bool>* out) {
    std::lock_guard<std::mutex> lock(filterMutex());
    if (!out) return EINVAL;
    if (int code = controlCode(std::string("/evsieve/failGet/") + area.name)) return code;
    std::vector<bool> stored;
    int rc = readBits(evsieve::filterPath(area.name), stored);
    if (rc != 0 && rc != ENOENT) return rc;
    std::vector<bool> bits(widthOf(area), true);
    for (size_t i = 0; i < bits.size() && i < stored.size(); ++i) bits[i] = stored[i];
    *out = std::move(bits);
    return 0;
}

int set(const Area& area, const std::vector<bool>& bits) {
    std::lock_guard<std::mutex> lock(filterMutex());
    int rc = controlCode(std::string("/evsieve/failSet/") + area.name);
    if (rc == 0 && bits.size() != widthOf(area)) rc = EINVAL;
    const std::string text = bitText(bits);
    // Replaced whole, so a reader sees the old bits or the new ones, never a part.
    if (rc == 0) rc = hwsim::replaceFile(evsieve::filterPath(area.name), text + "\n");
    hwsim::appendJournalLine(evsieve::journalPath(), json{{"area", area.name}, {"bits", text}, {"result", rc}}.dump());
    return rc;
}

}  // namespace

namespace evsieve {

std::string filterPath(const std::string& area) { return hostPath("/var/lib/evsieve/" + area + ".filter"); }
std::string journalPath() { return hostPath("/var/log/orn/evsieve.jsonl"); }

}  // namespace evsieve

int ORNEVFilters::init() {
    std::lock_guard<std::mutex> lock(filterMutex());
    if (int code = controlCode("/evsieve/failInit")) return code;
    ++g_users;
    return 0;
}

int ORNEVFilters::close() {
    std::lock_guard<std::mutex> lock(filterMutex());
    if (g_users > 0) --g_users;
    return 0;
}

int ORNEVFilters::getPSEVFilter(std::vector<bool>* bits) { return get(kPS, bits); }
int ORNEVFilters::setPSEVFilter(std::vector<bool> bits) { return set(kPS, bits); }
int ORNEVFilters::getMPEVFilter(std::vector<bool>* bits) { return get(kMP, bits); }
int ORNEVFilters::setMPEVFilter(std::vector<bool> bits) { return set(kMP, bits); }
int ORNEVFilters::getEthEVFilter(std::vector<bool>* bits) { return get(kEth, bits); }
int ORNEVFilters::setEthEVFilter(std::vector<bool> bits) { return set(kEth, bits); }
int ORNEVFilters::getFcEVFilter(std::vector<bool>* bits) { return get(kFc, bits); }
int ORNEVFilters::setFcEVFilter(std::vector<bool> bits) { return set(kFc, bits); }

}  // namespace ORN
