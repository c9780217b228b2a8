// orncim: the command line of the object-manager stand-in (wbemcli's verbs and path syntax, the
// worker runs, the simulated machine and script mode).
#include "AnswerStream.h"
#include "Commands.h"

#include "hostpath/HostPath.h"
#include "logcore/Logger.h"
#include "hwsim/Machine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

volatile sig_atomic_t g_worker = 0;
void forwardSignal(int sig) {
    if (g_worker > 0) kill(g_worker, sig);
}

// orncim's scratch root must go however orncim ends, a signal included, and no signal handler can
// remove a tree safely. So the work goes on in a child process; this one waits for it, removes
// the root and ends as the child ended. Returns in the child (or when no child can be made).
void guardScratchRoot(const std::string& root) {
    const int forwarded[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    sigset_t block, old;
    sigemptyset(&block);
    for (int sig : forwarded) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old);
    const pid_t guard = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // A guard killed outright can neither remove the root nor forward a signal: the work ends
        // with it. A guard gone before the request took effect is seen as a changed parent.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != guard) _exit(orncim::kFailed);
    }
    if (pid <= 0) {
        sigprocmask(SIG_SETMASK, &old, nullptr);
        return;
    }
    g_worker = pid;
    struct sigaction sa {};
    sa.sa_handler = forwardSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : forwarded) sigaction(sig, &sa, nullptr);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        sigprocmask(SIG_UNBLOCK, &one, nullptr);
        raise(sig);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : orncim::kFailed);
}

// The log file of ORN_LOG, when set, must open; the log would otherwise go elsewhere unseen.
void checkLogFile(bool verbose) {
    const char* path = std::getenv("ORN_LOG");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fclose(f);
        return;
    }
    std::cerr << "orncim: cannot open the log file " << path << " (ORN_LOG): " << std::strerror(errno)
              << (verbose ? "; the log goes to stderr\n" : "; the log is not kept\n");
}

std::string defaultLibDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path lib = exe.parent_path().parent_path() / "lib";
        if (fs::is_directory(lib, ec)) return lib.string();
    }
    return ORN_DEFAULT_LIBDIR;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"orncim: drive CIM provider plug-ins through the object-manager stand-in", "orncim"};
    app.prefix_command();
    std::string machine, root, libDir, user;
    std::vector<std::string> registrations;
    bool json = false, verbose = false, emptyMachine = false;
    auto* machineOption = app.add_option(
        "--machine", machine,
        "install this machine description (JSON) into the host root (default on a root without one: the "
        "built-in server, " ORN_DEFAULT_MACHINE ")");
    app.add_flag("--empty-machine", emptyMachine, "start a root without a machine on an empty one instead")
        ->excludes(machineOption);
    app.add_option("--root", root,
                   "the host root (default: $ORN_ROOT, else a fresh directory under $TMPDIR or /tmp, removed at exit)");
    app.add_option("--registration", registrations,
                   "a directory of *.reg and *.mof files (repeatable; default: the source tree's registration/)")
        ->allow_extra_args(false);
    app.add_option("--libdir", libDir, "where lib<location>.so plug-ins are (default: the build's lib/)");
    app.add_option("--user", user, "the CMPIPrincipal of the requests (default: the user orncim runs as)");
    app.add_flag("--json", json, "JSON output");
    app.add_flag("-v,--verbose", verbose, "let the plug-ins' log lines through to stderr");
    app.footer(orncim::helpFooter());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::cerr << "orncim: " << e.what() << "\n";
        return orncim::kUsage;
    }
    std::vector<std::string> rest = app.remaining();
    if (rest.empty()) {
        std::cerr << app.help();
        return orncim::kUsage;
    }
    logcore::setQuiet(!verbose);
    checkLogFile(verbose);
    std::ostream& answers = orncim::answerStream();

    // The host root: every fixed path of the plug-ins lands below it.
    std::string tempRoot;
    std::error_code ec;
    if (root.empty()) {
        const char* env = std::getenv("ORN_ROOT");
        if (env && *env) {
            root = env;
        } else {
            const char* tmp = std::getenv("TMPDIR");
            std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/orncim-XXXXXX";
            if (!mkdtemp(tmpl.data())) {
                std::cerr << "orncim: cannot make a host root " << tmpl << ": " << std::strerror(errno) << "\n";
                return orncim::kFailed;
            }
            root = tempRoot = tmpl;
            guardScratchRoot(tempRoot);
        }
    }
    if (!fs::create_directories(root, ec) && ec) {
        std::cerr << "orncim: cannot make the host root " << root << ": " << ec.message() << "\n";
        return orncim::kFailed;
    }
    root = fs::absolute(root, ec).string();
    ORN::setHostRoot(root);
    setenv("ORN_ROOT", root.c_str(), 1);
    // The directories a host has before any provider runs: the data stores live in /etc/cim/,
    // the installer works in /tmp and /var.
    for (const char* dir : {"/etc/cim", "/tmp", "/var"}) {
        if (!fs::create_directories(ORN::hostPath(dir), ec) && ec) {
            std::cerr << "orncim: cannot make directory " << ORN::hostPath(dir) << ": " << ec.message() << "\n";
            return orncim::kFailed;
        }
    }

    int rc = orncim::kOk;
    try {
        if (!machine.empty()) {
            hwsim::install(machine);
        } else if (!emptyMachine && !fs::exists(hwsim::machineFile(), ec)) {
            if (!fs::exists(ORN_DEFAULT_MACHINE, ec)) {
                std::cerr << "orncim: the built-in machine " << ORN_DEFAULT_MACHINE
                          << " is missing; give --machine FILE or --empty-machine\n";
                return orncim::kFailed;
            }
            hwsim::install(ORN_DEFAULT_MACHINE);
        }
        orncim::Settings settings;
        settings.registrationDirs = registrations;
        settings.libDir = libDir.empty() ? defaultLibDir() : libDir;
        settings.user = user;
        settings.json = json;
        orncim::Session session(settings, answers, std::cerr);
        rc = session.run(rest);
    } catch (const hwsim::WriteError& e) {
        std::cerr << "orncim: " << e.what() << "\n";
        rc = orncim::kFailed;
    } catch (const std::exception& e) {
        std::cerr << "orncim: " << e.what() << "\n";
        rc = orncim::kUsage;
    }
    answers.flush();
    // Records that were lost fail the run, whatever else went well.
    for (const std::string& journal : hwsim::failedJournals()) {
        std::cerr << "orncim: cannot write the journal " << journal << "; records were lost\n";
        if (rc == orncim::kOk) rc = orncim::kFailed;
    }
    if (!tempRoot.empty()) fs::remove_all(tempRoot, ec);
    return rc;
}
