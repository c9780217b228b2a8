// What the simulated classic NIC drivers answer from, and what tests can see of their use.
//
// nicnode_open accepts ORN::hostPath("/dev/" + name) for every interface of family "classic"
// (hwsim/NicData.h) and fails with ENOENT for any other path; inject.open makes it fail with that
// errno. The descriptors are the stand-in's own (never the operating system's).
//
// nicnode_ioctl answers SIOCETHTOOL for the interface named in the request's ifr_name (ENODEV for
// an unknown one) with ETHTOOL_GDRVINFO, GLINK, GSET, GSSET_INFO (the statistics set),
// GSTRINGS (ETH_SS_STATS), GSTATS, GPERMADDR, GCOALESCE and GWOL (EOPNOTSUPP for any other
// command), and SIOCGIFHWADDR. As the kernel does, GSTRINGS and GSTATS report the driver's
// present statistic count in len / n_stats; the simulated driver writes no more entries than the
// caller's len / n_stats make room for. Driver texts and statistic names that fill their field
// have no terminator. inject.<command> makes a command fail with that errno; inject.countSkew
// offsets the count a command reports.
#pragma once

namespace nicnodes {

struct Counters {
    long opens = 0;            // successful nicnode_open calls
    long failedOpens = 0;      // nicnode_open calls that failed
    long ioctls = 0;           // nicnode_ioctl calls on an open descriptor
    long closes = 0;           // successful nicnode_close calls
    long openDescriptors = 0;  // descriptors open now
};

// Process-wide counts since load (or the last reset).
Counters counters();
// Zeroes the counts (openDescriptors stays what it is).
void resetCounters();

}  // namespace nicnodes
