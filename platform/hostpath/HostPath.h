// Host paths and test seams. Every fixed path of the system goes through hostPath(), which
// puts the value of ORN_ROOT (or the root set by setHostRoot) in front; unset, the paths are
// exactly the fixed ones. The uname and clock seams let tests choose the machine type, the
// release and the time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/utsname.h>

namespace ORN {

// "/etc/cim/x.txt" -> "$ORN_ROOT/etc/cim/x.txt".
std::string hostPath(const std::string& fixedPath);
// The current root ("" when none).
std::string hostRoot();
// Overrides ORN_ROOT for this process (tests). An empty text returns to the environment's value.
void setHostRoot(const std::string& root);

// uname(2) as the host root's machine gives it: below a host root its machine type and release
// are those unameFile() names (the simulated machine writes it), and a test's override comes
// before both. Each field the file leaves out, and both without a root, are this system's own.
int hostUname(struct utsname* out);
// hostPath("/var/lib/hwsim/uname"): lines "machine=<type>" and "release=<text>", each optional.
std::string unameFile();
std::string hostMachine();
std::string hostRelease();
void setUnameOverride(const std::string& machine, const std::string& release);
void clearUnameOverride();

// Wall clock seconds since the epoch, plus any offset a test has added.
time_t hostTime();
// Seconds of a clock that never steps back (durations, time-outs), plus the same test offset.
int64_t hostMonotonic();
// Sleeps, or under a virtual clock advances the clock instead.
void hostSleep(unsigned seconds);
void advanceClock(long seconds);
void setVirtualClock(bool on);

}  // namespace ORN
