// The flasher of test packages: what it does is steered by "flasher.steer" at the package root
// (argv[2], the unpack directory): record its arguments, write the status and discovery lines,
// sleep, wait until a test lets it go on, throw, or return a result.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern "C" __attribute__((visibility("default"))) int esxi_flash(int argc, char** argv) {
    if (argc < 3) return 9;
    std::ifstream steer(std::string(argv[2]) + "/flasher.steer");
    std::string line, record, status, throwText, block;
    std::vector<std::string> statusLines, discoveryLines;
    int result = 0;
    bool throwOther = false;
    unsigned sleepMs = 0;
    while (std::getline(steer, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "record") record = value;
        else if (key == "status") status = value;
        else if (key == "statusline") statusLines.push_back(value);
        else if (key == "discovery") discoveryLines.push_back(value);
        else if (key == "result") result = std::atoi(value.c_str());
        else if (key == "throw") throwText = value;
        else if (key == "throwother") throwOther = true;
        else if (key == "sleep") sleepMs = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (key == "block") block = value;
    }
    if (!record.empty()) {
        std::ofstream out(record, std::ios::app);
        for (int i = 0; i < argc; ++i) out << argv[i] << "\n";
        out << (argv[argc] == nullptr ? "--" : "--unterminated") << "\n";
    }
    if (!status.empty()) {
        std::ofstream out(status, std::ios::trunc);
        for (const std::string& l : statusLines) out << l << "\n";
    }
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != "-d") continue;
        std::ofstream out(argv[i + 1], std::ios::trunc);
        for (const std::string& l : discoveryLines) out << l << "\n";
    }
    if (sleepMs) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    if (!block.empty()) {
        std::ofstream(block + ".reached").close();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(block) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!throwText.empty()) throw std::runtime_error(throwText);
    if (throwOther) throw 42;
    return result;
}
