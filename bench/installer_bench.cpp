// The installer provider through cimom: one enumeration of each class (with one finished job in
// the model), one "PerformWork" run idle and with a finished job, and one installation of a
// 64 MiB package over loopback (download, signature check, unpack, flasher) beside the SHA-256
// and the inflate of the same bytes alone.
#include "PackageBuilder.h"
#include "PackageServer.h"
#include "PluginBench.h"

#include "hostpath/HostPath.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

namespace {

pluginbench::Loaded g;
installertest::PackageServer* g_server = nullptr;
std::string g_big;  // the 64 MiB package
std::string g_jobPath;

std::string testFlasher() { return installertest::fileBytes(INSTALLER_TEST_FLASHER); }

cimom::ObjectPath servicePath() {
    return g.om->enumerateInstanceNames({"root/vtq", "ORN_KBInstallationService"}).at(0);
}

// One job of the package at `path`, run to its end; its path.
std::string installAndFinish(const std::string& path) {
    const cimom::Value none = cimom::Value::array(cimom::type::string, {cimom::Value::string("")});
    const cimom::MethodResult r =
        g.om->invokeMethod(servicePath(), "InstallFromURI",
                           {{"URI", cimom::Value::string(g_server->url(path))},
                            {"Target", cimom::Value::string("")},
                            {"InstallOptions", cimom::Value::array(cimom::type::uint16, {cimom::Value::uint16(4)})},
                            {"InstallOptionValues", none}});
    const cimom::Value* job = r.outArg("Job");
    if (!job) return {};
    const cimom::ObjectPath jobPath = job->asRef();
    for (int i = 0; i < 60000; ++i) {
        g.om->invokeMethod(g.autostart, "PerformWork");
        const uint64_t state = g.om->getInstance(jobPath).at("JobState").asUint64();
        if (state >= 7 && state <= 10) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return jobPath.str();
}

void BM_EnumerateClass(benchmark::State& state, const char* cls) { pluginbench::enumerate(state, g, cls); }

void BM_PerformWorkIdle(benchmark::State& state) { pluginbench::performWork(state, g); }

void BM_InstallPackage64MiB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(installAndFinish("/k/big.tgz"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_big.size()));
}

// What the installation cannot do without: the package's SHA-256 and its inflate, from memory.
void BM_Sha256AndInflate64MiB(benchmark::State& state) {
    std::vector<unsigned char> out(1 << 16);
    for (auto _ : state) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned n = 0;
        EVP_Digest(g_big.data(), g_big.size(), digest, &n, EVP_sha256(), nullptr);
        z_stream z{};
        inflateInit2(&z, 15 + 16);
        z.next_in = reinterpret_cast<Bytef*>(g_big.data());
        z.avail_in = static_cast<uInt>(g_big.size());
        int rc;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&z, Z_NO_FLUSH);
        } while (rc == Z_OK);
        inflateEnd(&z);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_big.size()));
}

#define INSTALLER_CLASS(Name) BENCHMARK_CAPTURE(BM_EnumerateClass, Name, "ORN_" #Name)->Unit(benchmark::kMicrosecond)
INSTALLER_CLASS(AutoStartKBInstaller);
INSTALLER_CLASS(KBInstallationService);
INSTALLER_CLASS(KBInstallationServiceCapabilities);
INSTALLER_CLASS(OvoBlobdata);
INSTALLER_CLASS(KBInstallerHostedService);
INSTALLER_CLASS(KBInstallerElementCapabilities);
INSTALLER_CLASS(KBInstallerConcreteJob);
INSTALLER_CLASS(KBInstallerJobHostedDependency);
INSTALLER_CLASS(KBInstallerOwningJobElement);
BENCHMARK(BM_PerformWorkIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstallPackage64MiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Sha256AndInflate64MiB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// With a finished job in the model: a run refreshes it and finds it not yet expired.
void BM_PerformWorkFinishedJob(benchmark::State& state) { pluginbench::performWork(state, g); }

}  // namespace

int main(int argc, char** argv) {
    installertest::PackageServer server;
    g_server = &server;
    auto key = installertest::SigningKey::ec("P-256");
    pluginbench::Program program;
    program.ready = [&] {
        for (const char* d : {"/tmp", "/var"}) std::filesystem::create_directories(g.root + d);
        ORN::setUnameOverride(ORN::hostMachine(), "8.0.2");
        installertest::installTrustedKeys(key.publicPem());
        if (!server.start()) return;
        installertest::Kubix small;
        small.flasher = testFlasher();
        const std::string smallBytes = installertest::kubix(small);
        server.package("/k/pkg123.tgz", smallBytes, key.sign(smallBytes));
        // 64 MiB that gzip cannot shrink, in one entry.
        std::string noise(64u << 20, '\0');
        std::mt19937_64 random(7);
        for (size_t i = 0; i + 8 <= noise.size(); i += 8) {
            const uint64_t v = random();
            std::memcpy(noise.data() + i, &v, 8);
        }
        installertest::Kubix big = small;
        big.name = "big";
        big.extra = {{"./payload.bin", noise}};
        g_big = installertest::kubix(big);
        server.package("/k/big.tgz", g_big, key.sign(g_big));
        g_jobPath = installAndFinish("/k/pkg123.tgz");
        BENCHMARK(BM_PerformWorkFinishedJob)->Unit(benchmark::kMicrosecond);
    };
    program.report = [](const std::map<std::string, bench::Times>& t) {
        pluginbench::printRatio(t, "BM_InstallPackage64MiB/iterations:3/real_time",
                                "BM_Sha256AndInflate64MiB/iterations:3/real_time");
    };
    return pluginbench::run(argc, argv, "installerprovider", g, program);
}
