#include "PackageServer.h"

#include <httplib.h>

#include <chrono>

namespace installertest {

struct PackageServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Route>> routes;
    std::map<std::string, int> hits;
    std::atomic<bool> stopping{false};
};

namespace {

// Sleeps in short steps so a stopping server is not held up.
bool pause(const std::atomic<bool>& stopping, unsigned ms) {
    for (unsigned waited = 0; waited < ms; waited += 10) {
        if (stopping.load()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !stopping.load();
}

}  // namespace

PackageServer::PackageServer() : _impl(std::make_unique<Impl>()) {
    Impl* impl = _impl.get();
    impl->server.set_keep_alive_max_count(1);
    impl->server.set_read_timeout(5, 0);
    impl->server.set_write_timeout(5, 0);
    impl->server.Get(R"(.*)", [impl](const httplib::Request& req, httplib::Response& res) {
        std::shared_ptr<const Route> body;
        {
            std::lock_guard<std::mutex> lock(impl->mutex);
            ++impl->hits[req.path];
            auto it = impl->routes.find(req.path);
            if (it == impl->routes.end()) {
                res.status = 404;
                res.set_content("not here", "text/plain");
                return;
            }
            body = it->second;
        }
        const Route& r = *body;
        if (!r.location.empty()) {
            res.set_redirect(r.location, r.status == 200 ? 302 : r.status);
            return;
        }
        res.status = r.status;
        const uint64_t length = r.zeros ? r.zeros : r.body.size();
        auto provide = [body, impl, length](size_t offset, httplib::DataSink& sink) {
            if (offset >= length) {
                sink.done();
                return true;
            }
            if (body->cutAfter != std::string::npos && offset >= body->cutAfter) return false;
            if (body->slowMs && !pause(impl->stopping, body->slowMs)) return false;
            static const std::string zeros(1 << 16, '\0');
            // A large body goes out in large pieces, as a web server sends a file.
            const uint64_t piece = body->slowMs ? 1024 : body->zeros ? zeros.size() : 1 << 20;
            size_t n = static_cast<size_t>(std::min<uint64_t>(length - offset, piece));
            if (body->cutAfter != std::string::npos) n = std::min(n, body->cutAfter - offset);
            if (body->zeros) return sink.write(zeros.data(), n);
            return sink.write(body->body.data() + offset, n);
        };
        if (r.withoutLength) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [provide](size_t offset, httplib::DataSink& sink) { return provide(offset, sink); });
        } else {
            res.set_content_provider(static_cast<size_t>(length), "application/octet-stream",
                                     [provide](size_t offset, size_t, httplib::DataSink& sink) { return provide(offset, sink); });
        }
    });
}

PackageServer::~PackageServer() { stop(); }

bool PackageServer::start() {
    _port = _impl->server.bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _impl->thread = std::thread([impl = _impl.get()] { impl->server.listen_after_bind(); });
    for (int i = 0; i < 500 && !_impl->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return _impl->server.is_running();
}

void PackageServer::stop() {
    _impl->stopping = true;
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

std::string PackageServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void PackageServer::route(const std::string& path, Route route) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->routes[path] = std::make_shared<const Route>(std::move(route));
}

void PackageServer::package(const std::string& path, const std::string& bytes, const std::string& signature) {
    Route pkg;
    pkg.body = bytes;
    route(path, pkg);
    Route sig;
    sig.body = signature;
    route(path + ".sig", sig);
}

int PackageServer::hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    auto it = _impl->hits.find(path);
    return it == _impl->hits.end() ? 0 : it->second;
}

}  // namespace installertest
