// The ORNUtil operations that need no object manager: host name, flag files, version texts,
// status conversions and log-safe argument texts.
#include "ORNUtil.h"

#include "hostpath/HostPath.h"
#include "ORNHostName.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ORN {

bool detail::readHostName(std::string& out) {
    char name[HOST_NAME_MAX + 1];
    if (gethostname(name, sizeof name) != 0) return false;
    // A truncated name need not be terminated.
    name[sizeof name - 1] = '\0';
    out = name;
    return true;
}

namespace {

std::string readHostNameOrNote() {
    std::string name;
    if (!detail::readHostName(name)) return "Host Name Not Defined!";
    return name;
}

struct ScopedHostName {
    unsigned depth = 0;
    bool read = false;
    std::string name;
};
thread_local ScopedHostName t_scopedHost;

}  // namespace

HostNameScope::HostNameScope() { ++t_scopedHost.depth; }

HostNameScope::~HostNameScope() {
    if (--t_scopedHost.depth == 0) t_scopedHost.read = false;
}

std::string ORNUtil::getHostName() {
    ScopedHostName& scoped = t_scopedHost;
    if (scoped.depth == 0) return readHostNameOrNote();
    if (!scoped.read) {
        scoped.name = readHostNameOrNote();
        scoped.read = true;
    }
    return scoped.name;
}

std::string ORNUtil::getScopedConformingProfileName() { return "Base Server"; }

bool ORNUtil::FileExistsAsRootPerms(const char* path) {
    if (!path) return false;
    struct stat st;
    if (lstat(path, &st) != 0) return false;
    return S_ISREG(st.st_mode) && st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool ORNUtil::HeartBeatIndicationsEnabled() {
    return FileExistsAsRootPerms(hostPath("/tmp/ORN.heartbeats").c_str());
}

bool ORNUtil::TestIndicationsEnabled() {
    const std::string path = hostPath("/tmp/ORN.test");
    if (!FileExistsAsRootPerms(path.c_str())) return false;
    // Only a flag that counted is consumed; anyone else's file of that name stays.
    unlink(path.c_str());
    return true;
}

bool ORNUtil::PerfmonEnabled() { return FileExistsAsRootPerms(hostPath("/tmp/ORNPerfmon").c_str()); }

bool ORNUtil::validateVersion(const std::string& version) {
    for (char c : version) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'T' || c == 'F' || c == 'b' || c == 'v'))
            return false;
    }
    return true;
}

bool ORNUtil::stringVersionGetPart(const std::string& version, unsigned short& out, int part) {
    out = 0xFFFF;
    if (part < 0) return false;
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos <= version.size()) {
        size_t dot = version.find('.', pos);
        if (dot == std::string::npos) dot = version.size();
        if (dot > pos) fields.push_back(version.substr(pos, dot - pos));
        pos = dot + 1;
    }
    if (!fields.empty() && fields[0].size() == 1 && (fields[0] == "T" || fields[0] == "F" || fields[0] == "v")) ++part;
    if (static_cast<size_t>(part) >= fields.size()) return false;
    errno = 0;
    long value = std::strtol(fields[static_cast<size_t>(part)].c_str(), nullptr, 10);
    if (errno != ERANGE) out = static_cast<unsigned short>(value);
    return true;
}

bool ORNUtil::stringVersionToMajor(const std::string& v, unsigned short& out) { return stringVersionGetPart(v, out, 0); }
bool ORNUtil::stringVersionToMinor(const std::string& v, unsigned short& out) { return stringVersionGetPart(v, out, 1); }
bool ORNUtil::stringVersionToRevision(const std::string& v, unsigned short& out) { return stringVersionGetPart(v, out, 2); }
bool ORNUtil::stringVersionToBuild(const std::string& v, unsigned short& out) { return stringVersionGetPart(v, out, 3); }

unsigned short ORNUtil::opstatusToHealthState(operationalStatus status) {
    switch (static_cast<int>(status)) {
    case OPSTATUS_OK:
    case OPSTATUS_STARTING:
    case OPSTATUS_STOPPING:
    case OPSTATUS_DORMANT:
    case OPSTATUS_COMPLETED:
    case OPSTATUS_POWER_MODE:
        return 5;
    case OPSTATUS_DEGRADED:
    case OPSTATUS_STRESSED:
    case OPSTATUS_STOPPED:
    case OPSTATUS_IN_SERVICE:
        return 10;
    case OPSTATUS_PREDICTIVE_FAILURE:
    case OPSTATUS_ERROR:
    case OPSTATUS_ABORTED:
    case OPSTATUS_SUPPORTING_ENTITY_IN_ERROR:
        return 20;
    case OPSTATUS_NON_RECOVERABLE_ERROR:
    case OPSTATUS_LOST_COMMUNICATION:
        return 30;
    default:
        return 0;
    }
}

unsigned short ORNUtil::vtLogToCIMSeverity(vtlogAlertLevel level) {
    switch (static_cast<int>(level)) {
    case 0: return 4;
    case 1: return 5;
    case 2: return 2;
    case 3: return 3;
    case 5:
    case 7: return 6;
    default: return 0;
    }
}

namespace {

bool nameSuggestsSecret(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"password", "passwd", "secret", "token", "key"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

// "scheme://user:pass@host/..." -> "scheme://***@host/...", for every URI in the text.
std::string maskUserInfo(const std::string& text) {
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t scheme = text.find("://", pos);
        if (scheme == std::string::npos) break;
        size_t start = scheme + 3;
        size_t end = text.find_first_of("/?# \t\r\n", start);
        if (end == std::string::npos) end = text.size();
        size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
        out.append(text, pos, start - pos);
        if (at != std::string::npos && at >= start && at < end) {
            out += "***";
            pos = at;  // keeps the '@' and the host
        } else {
            pos = start;
        }
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace

std::string ORNUtil::logSafeArgValue(const std::string& argName, const std::string& value) {
    if (nameSuggestsSecret(argName)) return "********";
    return maskUserInfo(value);
}

}  // namespace ORN
