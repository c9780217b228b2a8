// ornpkgserve DIR: serves each file of DIR at "/<name>" on 127.0.0.1, on a port it picks and
// prints, until it gets SIGTERM or SIGINT. The demo's package server.
#include "PackageServer.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {
std::atomic<bool> g_stop{false};
void onSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: ornpkgserve DIR\n";
        return 2;
    }
    installertest::PackageServer server;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(argv[1], ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        installertest::Route r;
        r.body = bytes.str();
        server.route("/" + e.path().filename().string(), r);
    }
    if (ec) {
        std::cerr << "ornpkgserve: " << argv[1] << ": " << ec.message() << "\n";
        return 1;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
    if (!server.start()) {
        std::cerr << "ornpkgserve: cannot listen on 127.0.0.1\n";
        return 1;
    }
    std::cout << server.port() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.stop();
    return 0;
}
