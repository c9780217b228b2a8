#include "hostpath/HostPath.h"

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
}
