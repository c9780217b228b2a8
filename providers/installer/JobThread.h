// The job thread and what it shares with its job. The job and its thread meet only in
// JobThreadState (held by both): the thread copies its inputs before it reports itself attached,
// and from then on reports through the state alone. Cancellation is cooperative: a client's
// request sets a flag that the transfers' progress check reads, and the thread passes its
// cancellation point once, under the state's mutex, after the download. The object manager's
// cleanup also sets stopRequested, which the thread reads before each later step (the check, the
// unpack and each of its entries, the flasher) and at each one's hook point (hostpath/ThreadStops.h:
// "installer.download", "installer.verify", "installer.unpack", "installer.flash"); only a
// flasher that runs is waited for.
#pragma once

#include "PackageUri.h"
#include "logcore/Logger.h"

#include <cmpi/cmpidt.h>
#include <cmpi/cmpift.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace ORN {

// Result codes and texts of a job.
inline constexpr int kDownloadFailed = 500;
inline constexpr int kStepFailed = 7;
inline constexpr int kCancelled = 5;
inline constexpr size_t kResultTextLength = 127;

struct JobThreadState {
    std::mutex mutex;
    std::condition_variable changed;
    bool attached = false;       // the thread took its inputs (its attach was tried)
    bool downloadDone = false;   // it passed its cancellation point without a cancel request
    bool executionDone = false;  // it is ending; a join returns at once
    bool cancellable = true;     // until its cancellation point
    bool cancelled = false;      // it ended on a cancel or stop request
    std::atomic<bool> cancelRequested{false};
    std::atomic<bool> stopRequested{false};  // the object manager's cleanup: end in any step
    int code = 0;
    std::string text;            // at most kResultTextLength characters
};

struct JobThreadInputs {
    Logger logger;
    PackageUri uri;
    std::vector<std::string> options;  // the flasher options, in their order
    std::string unpackDir;             // host paths, as the flasher gets them
    std::string localFile;
    const CMPIBroker* broker = nullptr;
    const CMPIContext* attachContext = nullptr;  // prepared for this job; null: no attach
};

// The thread's body: attach, download (package, then its ".sig"), and after a download that
// worked the flasher step; detach; report.
void _jobThreadExecutor(std::shared_ptr<JobThreadState> state, JobThreadInputs inputs);

}  // namespace ORN
