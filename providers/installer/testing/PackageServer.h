// An HTTP server for installer tests on 127.0.0.1 and a port it picks: each path answers as its
// route says (status, body with or without a length, a redirect, a body cut short, a slow body).
// Started and stopped by the test (in the scenario's own process); every wait is bounded.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace installertest {

struct Route {
    int status = 200;
    std::string body;
    std::string location;        // a redirect to here (status 302 when status is 200)
    bool withoutLength = false;  // chunked, no Content-Length
    size_t cutAfter = std::string::npos;  // the body announced whole, the connection closed after this many bytes
    unsigned slowMs = 0;         // a pause before each 1024 bytes
    uint64_t zeros = 0;          // a body of this many zero bytes instead (large answers)
};

class PackageServer {
public:
    PackageServer();
    ~PackageServer();  // stops
    PackageServer(const PackageServer&) = delete;
    PackageServer& operator=(const PackageServer&) = delete;

    // Binds and serves; false when it cannot (within 5 seconds).
    bool start();
    void stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    void route(const std::string& path, Route route);
    // The package at `path` and its signature at path + ".sig".
    void package(const std::string& path, const std::string& bytes, const std::string& signature);
    // How many requests each path had.
    int hits(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _port = 0;
};

}  // namespace installertest
