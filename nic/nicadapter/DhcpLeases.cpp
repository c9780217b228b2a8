/*
 * Collects the IPv4 and IPv6 addresses named in DHCP lease files into a set that the caller owns.
 * readLeaseDirectory picks the files by name and type, readCapped loads each one up to the cap,
 * parseLeaseText cuts the text into lines, and parseLine looks for the keywords and hands the word
 * after one to parseIpAddress. The functions keep no state between calls and only insert into the
 * set, so several directories can be gathered into one set and a repeated address is stored once.
 */
#include "DhcpLeases.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace nicadapter {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (true) {
        at = line.find_first_not_of(kBlanks, at);
        if (at == std::string_view::npos) break;
        size_t end = line.find_first_of(kBlanks, at);
        std::string_view w = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (w.front() == '#') break;  // the rest of the line is a comment
        out.push_back(w);
        if (end == std::string_view::npos) break;
        at = end;
    }
    return out;
}

void parseLine(std::string_view line, std::set<IpAddress>& out, const Logger* log) {
    std::vector<std::string_view> w = words(line);
    // Stopping one word early keeps w[k + 1] in range; a keyword that ends its line yields
    // nothing.
    for (size_t k = 0; k + 1 < w.size(); ++k) {
        if (w[k] != "fixed-address" && w[k] != "iaaddr") continue;
        std::string value(w[k + 1]);
        if (!value.empty() && value.back() == ';') value.pop_back();
        std::optional<IpAddress> a = parseIpAddress(value, AF_INET);
        if (!a) a = parseIpAddress(value, AF_INET6);
        if (!a) continue;
        out.insert(*a);
        if (log) log->info("IPAliases - %s", value.c_str());
    }
}

// Up to kMaxLeaseFile bytes of an open regular file.
std::string readCapped(int fd, const std::string& name, const Logger& log) {
    std::string text;
    char buf[8192];
    while (text.size() < kMaxLeaseFile) {
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, kMaxLeaseFile - text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    // A full buffer may also be an exact fit, so one more byte is tried: a file of exactly 1048576
    // bytes logs nothing.
    if (text.size() >= kMaxLeaseFile) {
        char extra;
        if (::read(fd, &extra, 1) > 0)
            log.info("Lease file %s is larger than %d bytes; the rest is not read", name.c_str(),
                     static_cast<int>(kMaxLeaseFile));
    }
    return text;
}

}  // namespace

std::optional<IpAddress> parseIpAddress(const std::string& text, int family) {
    IpAddress a;
    a.family = family;
    // For IPv4, inet_pton fills only the first 4 bytes; the other 12 stay zero from the
    // initializer, so equal addresses compare equal.
    if (text.empty() || inet_pton(family, text.c_str(), a.bytes.data()) != 1) return std::nullopt;
    return a;
}

void parseLeaseText(std::string_view text, std::set<IpAddress>& out, const Logger* log) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (line.size() <= kMaxLeaseLine) parseLine(line, out, log);
        at = end + 1;
    }
}

bool readLeaseDirectory(const std::string& dir, std::set<IpAddress>& out, const Logger& log) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    DIR* d = fdopendir(dfd);
    if (!d) {
        ::close(dfd);
        // fdopendir takes over the descriptor only when it succeeds; from then on closedir
        // releases it.
        return false;
    }
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.find(".leases") == std::string::npos && name.find(".info") == std::string::npos) continue;
        // Never a link, never a FIFO or device that could block the caller or read without end.
        int fd = ::openat(dirfd(d), name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) parseLeaseText(readCapped(fd, name, log), out, &log);
        ::close(fd);
    }
    closedir(d);
    return true;
}

}  // namespace nicadapter
