#include "JobThread.h"

#include "PackageVerifier.h"
#include "SafeFiles.h"
#include "Unpacker.h"
#include "WorkingFiles.h"
#include "framework/ORNUtil.h"
#include "hostpath/HostPath.h"
#include "hostpath/InstallerLimits.h"
#include "hostpath/ThreadStops.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace ORN {

namespace {

constexpr const char* kComponentLog = "/var/nrv/Component.log";
constexpr const char* kLibraryDir = "/var/nrv/lib/";
constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)";

struct Outcome {
    int code = 0;
    std::string text = "OK";
    void fail(int c, std::string t) {
        code = c;
        text = std::move(t);
    }
};

// What one transfer writes to: the package file or the signature in memory, each with its cap.
struct Sink {
    int fd = -1;
    std::string* memory = nullptr;
    uint64_t cap = 0;
    uint64_t written = 0;
    bool overCap = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
    PackageCheck* check = nullptr;  // fed with what reaches the file, as it does
    bool passedHook = false;
};

// The stop the object manager's cleanup asks: read at each step's hook point.
class StopCheck {
public:
    explicit StopCheck(const std::atomic<bool>& requested) : _requested(requested) {}
    // Passes the point of `stage`; true when the thread must stop.
    bool at(const char* stage) const {
        passStage(stage, &_requested);
        return _requested.load();
    }

private:
    const std::atomic<bool>& _requested;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // The announced length alone is checked by libcurl; a body without one is checked here.
    if (sink->written + n > sink->cap) {
        sink->overCap = true;
        return 0;
    }
    if (sink->memory) {
        sink->memory->append(data, n);
    } else {
        size_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(sink->fd, data + done, n - done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                sink->writeFailed = true;
                return 0;
            }
            if (sink->check) sink->check->update(data + done, static_cast<size_t>(w));
            done += static_cast<size_t>(w);
        }
        if (!sink->passedHook) {
            sink->passedHook = true;
            passStage("installer.download", sink->cancel);
        }
    }
    sink->written += n;
    return n;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* sink = static_cast<Sink*>(user);
    return sink->cancel->load() ? 1 : 0;
}

struct CurlFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// One transfer of `url` into `sink`; libcurl's code, and the HTTP response code in `response`.
CURLcode transfer(CURL* curl, const std::string& url, Sink& sink, const InstallerLimits& limits, long& response) {
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Fewer, larger writes of a large package.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(sink.cap));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.transferSeconds);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    CURLcode c = curl_easy_perform(curl);
    response = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    // A body over the cap that was not announced ends in the write callback: the same error.
    if (c == CURLE_WRITE_ERROR && sink.overCap) c = CURLE_FILESIZE_EXCEEDED;
    return c;
}

std::string cut(const std::string& text) { return text.size() > kResultTextLength ? text.substr(0, kResultTextLength) : text; }

// The package: downloaded into a new file that only the provider may open, its check fed on the
// way; then its signature.
struct Download {
    int fd = -1;
    std::unique_ptr<PackageCheck> check;
    std::string signature;
    std::string signatureProblem;  // why there is none
};

void _doDownload(Logger& log, const JobThreadInputs& in, const std::atomic<bool>& cancel, Outcome& out,
                 Download& got) {
    log.info("::_doDownload");
    if (in.uri.fileName.empty()) {
        log.error("%s", "Invalid URI scheme in URI parameter in InstallFromURI(): ");
        out.fail(kDownloadFailed, "Failed to parse file name for download");
        return;
    }
    log.info("installFromURI with URI = %s to %s", in.uri.masked.c_str(), in.localFile.c_str());
    const InstallerLimits limits = installerLimits();
    std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) {
        log.error("%s", "ERROR: Failed to get URI curl_easy_init() failed");
        out.fail(kDownloadFailed, "Failed to setup for download");
        return;
    }
    const int fd = safefiles::createFresh(in.localFile);
    if (fd < 0) {
        log.error("%s", "ERROR: Failed to get URI open local file failed");
        out.fail(kDownloadFailed, "Failed to save downloaded file.");
        return;
    }
    got.check = std::make_unique<PackageCheck>();
    Sink sink;
    sink.fd = fd;
    sink.cap = limits.downloadBytes;
    sink.cancel = &cancel;
    sink.check = got.check.get();
    long response = 0;
    const CURLcode c = transfer(curl.get(), in.uri.url, sink, limits, response);
    if (c != CURLE_OK || sink.writeFailed) {
        const std::string reason = sink.writeFailed ? "Failed writing received data to disk/application"
                                                    : curl_easy_strerror(c);
        log.error("Error (GetFile): Comunication finished with error. Error Code: %d Error string: %s ExtendedError: %ld",
                  static_cast<int>(c), reason.c_str(), response);
        out.fail(kDownloadFailed, "Failed to download file. " + reason + "(" + std::to_string(response) + ")");
        ::close(fd);
        safefiles::removeEntry(in.localFile);
        return;
    }
    ::fchmod(fd, 0700);
    got.fd = fd;

    // The signature, while the job may still be cancelled.
    Sink sig;
    sig.memory = &got.signature;
    sig.cap = limits.signatureBytes;
    sig.cancel = &cancel;
    const CURLcode s = transfer(curl.get(), in.uri.signature, sig, limits, response);
    if (s != CURLE_OK) {
        // An announced length over the cap ends in libcurl, an unannounced one in the write callback:
        // both are a signature too large.
        got.signatureProblem = s == CURLE_FILESIZE_EXCEEDED
                                   ? verify::kSignatureTooLarge
                                   : std::string(curl_easy_strerror(s)) + "(" + std::to_string(response) + ")";
        got.signature.clear();
        log.error("no signature for the package: %s", got.signatureProblem.c_str());
    }
    log.info("%s", "return from doDownload");
}

// Reads pieces as fgets does: a line with its newline, or the next `width` characters of a
// longer one. False when the file does not open.
template <class Piece>
bool eachPiece(const std::string& path, int width, Piece&& piece) {
    const int fd = safefiles::openNoFollow(path, O_RDONLY);
    if (fd < 0) return false;
    FILE* f = ::fdopen(fd, "r");
    if (!f) {
        ::close(fd);
        return false;
    }
    std::vector<char> buffer(static_cast<size_t>(width) + 1);
    while (std::fgets(buffer.data(), width + 1, f))
        if (!piece(std::string(buffer.data()))) break;
    std::fclose(f);
    return true;
}

// major="digits" at the start of `text` (after the attribute's name): the digits, or "".
std::string quotedDigits(const std::string& text, const std::string& attribute) {
    const std::string head = attribute + "=\"";
    if (text.compare(0, head.size(), head) != 0) return {};
    size_t i = head.size();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == head.size() || i >= text.size() || text[i] != '"') return {};
    return text.substr(head.size(), i - head.size());
}

bool supportsVersion(Logger& log, const std::string& xml, const std::string& version) {
    bool found = false;
    eachPiece(xml, 127, [&](const std::string& piece) {
        if (piece.find("</supported_operating_systems>") != std::string::npos) return false;
        if (piece.find("<supported_operating_system ") == std::string::npos ||
            piece.find("platform=\"vmware_esx_server\"") == std::string::npos)
            return true;
        const size_t m = piece.find(" major=");
        if (m == std::string::npos) return true;
        const std::string major = quotedDigits(piece.substr(m + 1), "major");
        const size_t n = piece.find(" minor=", m);
        if (major.empty() || n == std::string::npos) return true;
        const std::string minor = quotedDigits(piece.substr(n + 1), "minor");
        if (minor.empty()) return true;
        const std::string entry = major + "." + minor;
        log.info("Read OS version %s", entry.c_str());
        found = entry == version;
        return !found;
    });
    return found;
}

std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// The version directory of the ".vmcfg" file for `version`; false when no line names a usable one.
bool versionDirectory(Logger& log, const std::string& vmcfg, const std::string& version, bool& present,
                      std::string& sub) {
    bool matched = false;
    present = eachPiece(vmcfg, 127, [&](const std::string& piece) {
        const size_t eq = piece.find('=');
        if (eq == std::string::npos) return true;
        if (withoutBlanks(piece).find_first_not_of('=') == std::string::npos) {
            log.info("%s", "Invalid OS version line");
            return true;
        }
        if (withoutBlanks(piece.substr(0, eq)) != version) return true;
        const std::string rest = piece.substr(eq + 1);
        if (withoutBlanks(rest).empty()) {
            log.info("%s", "Invalid OS version line");
            return true;
        }
        const std::string dir = withoutBlanks(rest.substr(0, rest.find('=')));
        if (dir.size() < 2 || dir.find("..") != std::string::npos || dir.compare(0, 2, "./") != 0) {
            log.info("Invalid OS version directory %s", dir.c_str());
            return true;
        }
        if (dir.size() > 2) {
            sub = dir.substr(1);
        } else {
            sub.clear();
            log.info("%s", "OS version directory is matched and set to empty");
        }
        matched = true;
        return false;
    });
    return !present || matched;
}

bool regularFile(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A library of the package copied into the shared library directory for the run; a file of the
// same name that was there is moved aside and put back afterwards.
struct CopiedLibrary {
    std::string destination;
    std::string keptAside;  // "" when nothing was there
};

void copyLibraries(Logger& log, const std::string& dir, std::vector<CopiedLibrary>& copied) {
    log.info("Copying libraries from directory %s", dir.c_str());
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* d = dfd >= 0 ? ::fdopendir(dfd) : nullptr;
    if (!d) {
        if (dfd >= 0) ::close(dfd);
        log.info("Couldn't open dir to search it %s", dir.c_str());
        return;
    }
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.find(".so") == std::string::npos || name == "flash.so") continue;
        const std::string source = dir + "/" + name;
        log.info("found file %s", source.c_str());
        struct stat st;
        if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
            log.info("skipping non-file %s", source.c_str());
            continue;
        }
        CopiedLibrary lib{hostPath(kLibraryDir) + name, ""};
        log.info("Copying library %s to %s", source.c_str(), lib.destination.c_str());
        const int in = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (in < 0) {
            log.info("failed to open source file %s", source.c_str());
            continue;
        }
        struct stat there;
        if (::lstat(lib.destination.c_str(), &there) == 0) {
            lib.keptAside = hostPath(kLibraryDir) + kKeptAsidePrefix + name;
            safefiles::removeEntry(lib.keptAside);
            if (::rename(lib.destination.c_str(), lib.keptAside.c_str()) != 0) {
                log.info("failed to open file %s", lib.destination.c_str());
                ::close(in);
                continue;
            }
        }
        const int out = safefiles::openNoFollow(lib.destination, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (out < 0) {
            log.info("failed to open file %s", lib.destination.c_str());
            if (!lib.keptAside.empty()) ::rename(lib.keptAside.c_str(), lib.destination.c_str());
            ::close(in);
            continue;
        }
        char block[1024];
        long totalRead = 0, totalWrite = 0;
        bool ok = true;
        for (;;) {
            const ssize_t r = ::read(in, block, sizeof block);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                log.info("failed to read file %s", source.c_str());
                ok = false;
                break;
            }
            if (r == 0) break;
            totalRead += r;
            if (::write(out, block, static_cast<size_t>(r)) != r) {
                log.info("failed to write file %s", lib.destination.c_str());
                ok = false;
                break;
            }
            totalWrite += r;
        }
        ::fchmod(out, 0770);
        ::close(out);
        ::close(in);
        if (ok) {
            log.info("completed copy of dest file %s, total_read = %ld, total_write = %ld", lib.destination.c_str(),
                     totalRead, totalWrite);
        } else {
            safefiles::removeEntry(lib.destination);
            if (!lib.keptAside.empty()) ::rename(lib.keptAside.c_str(), lib.destination.c_str());
            continue;
        }
        copied.push_back(std::move(lib));
    }
    ::closedir(d);
    log.info("Done with libraries in directory %s", dir.c_str());
}

void removeCopies(const std::vector<CopiedLibrary>& copied) {
    for (const CopiedLibrary& lib : copied) {
        safefiles::removeEntry(lib.destination);
        if (!lib.keptAside.empty()) ::rename(lib.keptAside.c_str(), lib.destination.c_str());
    }
}

using FlashEntry = int (*)(int, char**);

void runFlasher(Logger& log, const std::string& library, const JobThreadInputs& in, Outcome& out) {
    log.info("call dlopen for %s", library.c_str());
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        if (error) {
            log.error("Failed to load Kubix: %s", error);
            out.fail(kStepFailed, std::string("Failed to load Kubix: ") + error);
        } else {
            log.error("%s", "Failed to load Kubix: no extra error info");
            out.fail(kStepFailed, "Failed to load Kubix");
        }
        return;
    }
    ::dlerror();
    log.info("%s", "Finding flasher method");
    void* symbol = ::dlsym(handle, "esxi_flash");
    if (const char* error = ::dlerror()) {
        log.error("Failed to find flasher method: %s", error);
        out.fail(kStepFailed, std::string("Failed to find flasher in Kubix: ") + error);
        ::dlclose(handle);
        return;
    }
    log.info("%s", "Executing flasher");
    std::vector<std::string> args{in.localFile, "-y", in.unpackDir};
    args.insert(args.end(), in.options.begin(), in.options.end());
    std::vector<std::vector<char>> storage;
    std::vector<char*> argv;
    for (const std::string& a : args) storage.emplace_back(a.c_str(), a.c_str() + a.size() + 1);
    for (std::vector<char>& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size());
    log.info("Executing flasher with %d command arguments", argc);
    log.info("%s", "Trying breakup of options\n");
    for (int i = 0; i < argc; ++i) log.info("Argument %d: %s", i, argv[static_cast<size_t>(i)]);
    log.info("Flasher execution thread PID: %d PPID: %d", static_cast<int>(::getpid()), static_cast<int>(::getppid()));
    try {
        const int r = reinterpret_cast<FlashEntry>(symbol)(argc, argv.data());
        log.info("Results of esxi_flash: %d\n", r);
        if (r > 0) {
            const int code = r < kStepFailed ? r : kStepFailed;
            out.fail(code, "Flasher returned error code: " + std::to_string(code));
        }
    } catch (const std::exception& e) {
        log.error("Flasher exception %s", e.what());
        out.fail(kStepFailed, std::string("Failed to execute flasher: ") + e.what());
    } catch (...) {
        log.error("%s", "Flasher unknown exception");
        out.fail(kStepFailed, "Failed to execute flasher");
    }
    ::dlclose(handle);
    log.info("%s", "dlclose is success");
}

// False when the object manager's stop ended it before the flasher ran (the package file is gone).
bool _executeFlasher(Logger& log, const JobThreadInputs& in, Download& got, Outcome& out, const StopCheck& stop) {
    log.info("%s", "::_executeFlasher");
    log.info("Command line options %d options", static_cast<int>(in.options.size()));
    for (size_t i = 0; i < in.options.size(); ++i) log.info("options[%d]=%s", static_cast<int>(i), in.options[i].c_str());
    auto failAndDrop = [&](const std::string& text) {
        out.fail(kStepFailed, text);
        safefiles::removeEntry(in.localFile);
        return true;
    };
    auto stopped = [&](const char* step) {
        log.info("stopped before %s", step);
        safefiles::removeEntry(in.localFile);
        return false;
    };
    const std::string& withExtension = in.uri.fileName;
    log.info("Root PKXXXX name with extension: %s", withExtension.c_str());
    const size_t dot = withExtension.rfind('.');
    if (dot == std::string::npos) {
        log.error("%s", "Invalid filename in URI parameter in InstallFromURI(): ");
        return failAndDrop("Failed to parse file name");
    }
    const std::string name = withExtension.substr(0, dot);
    log.info("Root PKXXXX name without extension: %s", name.c_str());

    // Nothing of the package is parsed before its signature is good.
    if (stop.at("installer.verify")) return stopped("the check");
    std::string why, detail;
    const bool verified = got.signature.empty() && !got.signatureProblem.empty()
                              ? (why = got.signatureProblem == verify::kSignatureTooLarge ? verify::kSignatureTooLarge
                                                                                          : verify::kNoSignature,
                                 detail = got.signatureProblem, false)
                              : got.check->finish(got.signature, installerLimits().signatureBytes, why, detail);
    if (!verified) {
        log.error("package verification failed: %s %s", why.c_str(), detail.c_str());
        return failAndDrop(kVerifyFailedText + why);
    }
    log.info("%s", "package signature verified");

    log.info("installFromURI unpack %s", in.localFile.c_str());
    try {
        std::string reason;
        bool stopAsked = false;
        const bool unpacked = unpackTgz(got.fd, in.unpackDir, installerLimits(), &reason,
                                        [&] { return stopAsked = stop.at("installer.unpack"); });
        if (stopAsked) return stopped("the end of the unpack");
        if (!unpacked) {
            log.error("unpack failed: %s", reason.c_str());
            return failAndDrop("Failed to unpack");
        }
    } catch (const std::bad_alloc& e) {
        log.error("unpack bad alloc exception: %s", e.what());
        return failAndDrop(std::string("Failed to unpack: ") + e.what());
    } catch (const std::exception& e) {
        log.error("unpack exception: %s", e.what());
        return failAndDrop(std::string("Failed to unpack: ") + e.what());
    } catch (...) {
        log.error("%s", "unpack unknown exception");
        return failAndDrop("Failed to unpack");
    }
    log.info("%s", "done with unpack");

    std::string version = hostRelease();
    log.info("OS Version: %s", version.c_str());
    if (version.empty()) {
        log.error("%s", "Unable to get OS version");
        return failAndDrop("Failed to validate installed OS version");
    }
    if (!ORNUtil::validateVersion(version)) {
        log.error("Invalid OS Version: %s", version.c_str());
        return failAndDrop("Failed to validate installed OS version");
    }
    log.info("Valid OS Version: %s", version.c_str());
    if (const size_t last = version.rfind('.'); last != std::string::npos) version.resize(last);
    log.info("truncated OS Version: %s", version.c_str());
    if (version.empty()) return failAndDrop("Failed to validate installed OS version");

    const std::string root = in.unpackDir;
    const std::string xml = root + "/" + name + ".xml";
    if (!regularFile(xml)) {
        log.error("%s", "Unable to find PKXXX.xml file");
        return failAndDrop("Failed to validate supported OS version");
    }
    if (!supportsVersion(log, xml, version)) {
        log.error("%s", "Unable to find matching OS version in PKXXX.xml");
        return failAndDrop("Installed OS version not supported by Kubix");
    }
    bool mapPresent = false;
    std::string sub;
    if (!versionDirectory(log, root + "/" + name + ".vmcfg", version, mapPresent, sub)) {
        log.error("%s", "Unable to find OS in PKXXX.cfg file");
        return failAndDrop("Failed to find supported OS version of flasher in Kubix");
    }
    if (!mapPresent) log.info("%s", "No PKXXX.cfg file, assume no osSubDir");
    const std::string base = root + sub;
    std::string library = base + "/flash.so";
    if (!regularFile(library)) library = base + "/lib/flash.so";
    if (!regularFile(library)) {
        log.error("%s", "Failed to find flasher in Kubix");
        return failAndDrop("Failed to find flasher in Kubix");
    }
    // Once the flasher runs it is waited for: a flash is never cut short.
    if (stop.at("installer.flash")) return stopped("the flasher");
    std::vector<CopiedLibrary> copied;
    copyLibraries(log, base, copied);
    copyLibraries(log, base + "/lib", copied);
    runFlasher(log, library, in, out);
    safefiles::removeEntry(in.localFile);
    removeCopies(copied);
    log.info("%s", "Finished executing command");
    return true;
}

}  // namespace

void _jobThreadExecutor(std::shared_ptr<JobThreadState> state, JobThreadInputs inputs) {
    Logger log = inputs.logger;
    log.info("%s", "::_jobThreadExecutor");
    log.info("Command options %d", static_cast<int>(inputs.options.size()));
    for (size_t i = 0; i < inputs.options.size(); ++i)
        log.info("Option[%d]: %s", static_cast<int>(i), inputs.options[i].c_str());
    log.info("%s", "attaching thread");
    bool attached = false;
    if (inputs.broker && inputs.attachContext) {
        const CMPIStatus rc = inputs.broker->bft->attachThread(inputs.broker, inputs.attachContext);
        attached = rc.rc == CMPI_RC_OK;
        if (!attached) log.error("attaching thread failed: %d", static_cast<int>(rc.rc));
    } else {
        log.error("%s", "attaching thread failed: no prepared context");
    }
    log.info("%s", "done attaching thread");
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->attached = true;
    }
    state->changed.notify_all();

    Outcome outcome;
    Download got;
    _doDownload(log, inputs, state->cancelRequested, outcome, got);
    log.info("done with download, result: %d, resultStr: %s", outcome.code, outcome.text.c_str());
    bool cancelled;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        cancelled = state->cancelRequested.load();
        state->cancellable = false;
        if (!cancelled) state->downloadDone = true;
    }
    state->changed.notify_all();
    if (cancelled) {
        log.info("%s", "exiting thread due to cancel request");
        if (got.fd >= 0) ::close(got.fd);
        safefiles::removeEntry(inputs.localFile);
    } else {
        log.info("%s", "send download done condition");
        if (outcome.code == 0) {
            log.info("%s", "download worked, trying execute");
            safefiles::removeEntry(hostPath(kComponentLog));
            if (_executeFlasher(log, inputs, got, outcome, StopCheck(state->stopRequested)))
                log.info("done with execute, result: %d, resultStr: %s", outcome.code, outcome.text.c_str());
            else
                cancelled = true;
        }
        if (got.fd >= 0) ::close(got.fd);
        log.info("%s", "exiting thread");
    }
    if (attached) inputs.broker->bft->detachThread(inputs.broker, inputs.attachContext);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->cancelled = cancelled;
        state->code = outcome.code;
        state->text = cut(outcome.text);
        state->executionDone = true;
    }
    state->changed.notify_all();
}

}  // namespace ORN
