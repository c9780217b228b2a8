// The rules a package URI passes before a job is made for it: "http://" with a host (a name, an
// IPv4 address or a bracketed IPv6 address) and an optional port, no blank or control byte, at
// most 2048 characters, and a last path segment that names the package file. Any host may serve
// a package: its detached signature carries the trust.
#pragma once

#include <string>

namespace ORN {

struct PackageUri {
    std::string url;        // what is downloaded: the URI without its fragment
    std::string signature;  // the same with ".sig" added to its path
    std::string fileName;   // the last path segment: [A-Za-z0-9._+-]{1,255}, not "." or ".."
    std::string masked;     // the URI with its userinfo masked, for logs and job texts
};

inline constexpr size_t kMaxUriLength = 2048;

// True when `uri` passes; `out` is filled only then.
bool parsePackageUri(const std::string& uri, PackageUri& out);
// `uri` with the userinfo of an "scheme://user:pass@host" form replaced by "***" and every control
// byte by "?": fit for a log line whatever the client sent.
std::string maskUri(const std::string& uri);

}  // namespace ORN
