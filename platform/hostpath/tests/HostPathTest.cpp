#include "hostpath/HostPath.h"
#include "hostpath/InstallerLimits.h"
#include "hostpath/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(HostPath, RootIsPrefixedOnlyWhenSet) {
    ORN::setHostRoot("");
    unsetenv("ORN_ROOT");
    EXPECT_EQ(ORN::hostPath("/etc/cim/x.txt"), "/etc/cim/x.txt");
    setenv("ORN_ROOT", "/scratch/r1/", 1);
    EXPECT_EQ(ORN::hostPath("/etc/cim/x.txt"), "/scratch/r1/etc/cim/x.txt");
    ORN::setHostRoot("/other");
    EXPECT_EQ(ORN::hostPath("/tmp/ORN.test"), "/other/tmp/ORN.test");
    ORN::setHostRoot("");
    EXPECT_EQ(ORN::hostRoot(), "/scratch/r1/");
    unsetenv("ORN_ROOT");
}

TEST(HostPath, UnameAndClockSeams) {
    ORN::setUnameOverride("ia64", "6.7.0");
    EXPECT_EQ(ORN::hostMachine(), "ia64");
    EXPECT_EQ(ORN::hostRelease(), "6.7.0");
    ORN::clearUnameOverride();
    EXPECT_NE(ORN::hostMachine(), "ia64");

    ORN::setVirtualClock(true);
    time_t before = ORN::hostTime();
    ORN::hostSleep(300);
    EXPECT_GE(ORN::hostTime() - before, 300);
    ORN::advanceClock(-300);
    ORN::setVirtualClock(false);

    // A test's step moves the monotonic reading as it moves the wall clock.
    const int64_t mono = ORN::hostMonotonic();
    ORN::advanceClock(301);
    EXPECT_GE(ORN::hostMonotonic() - mono, 301);
    ORN::advanceClock(-301);
    EXPECT_LT(ORN::hostMonotonic() - mono, 301);
}

TEST(HostPath, InstallerLimitsStartAtTheSettingsAndTestsLowerThem) {
    const ORN::InstallerLimits defaults = ORN::installerLimits();
    EXPECT_EQ(defaults.downloadBytes, ORN::Settings::kInstallerDownloadBytes);
    EXPECT_EQ(defaults.signatureBytes, 64u * 1024);
    EXPECT_EQ(defaults.entries, 10000u);
    ORN::InstallerLimits low = defaults;
    low.inflatedBytes = 4096;
    ORN::setInstallerLimits(low);
    EXPECT_EQ(ORN::installerLimits().inflatedBytes, 4096u);
    ORN::resetInstallerLimits();
    EXPECT_EQ(ORN::installerLimits().inflatedBytes, ORN::Settings::kInstallerInflatedBytes);
}
