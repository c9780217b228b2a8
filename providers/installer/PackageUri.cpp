#include "PackageUri.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

namespace ORN {

namespace {

struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// A part of the parsed URL, or "" when it has none.
std::string part(CURLU* h, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(h, which, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

bool fileNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '+' || c == '-';
}

bool hostNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

bool validHost(const std::string& host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 4 || host.back() != ']') return false;
        for (size_t i = 1; i + 1 < host.size(); ++i) {
            const char c = host[i];
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!hex && c != ':' && c != '.') return false;
        }
        return true;
    }
    for (char c : host)
        if (!hostNameChar(c)) return false;
    return host.front() != '.' && host.front() != '-';
}

}  // namespace

std::string maskUri(const std::string& uri) {
    std::string out(uri);
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t start = scheme + 3;
        const size_t end = out.find_first_of("/?#", start);
        const size_t at = out.rfind('@', end == std::string::npos ? std::string::npos : end);
        if (at != std::string::npos && at >= start && (end == std::string::npos || at < end))
            out.replace(start, at - start, "***");
    }
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

bool parsePackageUri(const std::string& uri, PackageUri& out) {
    if (uri.size() > kMaxUriLength || uri.compare(0, 7, "http://") != 0) return false;
    for (unsigned char c : uri)
        if (c <= 0x20 || c >= 0x7f) return false;
    Url h(curl_url());
    if (!h || curl_url_set(h.get(), CURLUPART_URL, uri.c_str(), 0) != CURLUE_OK) return false;
    if (part(h.get(), CURLUPART_SCHEME) != "http") return false;
    if (!validHost(part(h.get(), CURLUPART_HOST))) return false;
    const std::string port = part(h.get(), CURLUPART_PORT);
    if (!port.empty() && (port.size() > 5 || std::strtoul(port.c_str(), nullptr, 10) > 65535)) return false;
    const std::string path = part(h.get(), CURLUPART_PATH);
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name)
        if (!fileNameChar(c)) return false;
    curl_url_set(h.get(), CURLUPART_FRAGMENT, nullptr, 0);
    PackageUri parsed;
    parsed.url = part(h.get(), CURLUPART_URL);
    if (curl_url_set(h.get(), CURLUPART_PATH, (path + ".sig").c_str(), 0) != CURLUE_OK) return false;
    parsed.signature = part(h.get(), CURLUPART_URL);
    if (parsed.url.empty() || parsed.signature.empty()) return false;
    parsed.fileName = name;
    parsed.masked = maskUri(uri);
    out = std::move(parsed);
    return true;
}

}  // namespace ORN
