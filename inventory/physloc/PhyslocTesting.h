// Test seam of the physical-location service: its reference counts, and a way to give back the
// holds that the PCI-tuple conversion keeps for the life of the process.
#pragma once

namespace ORN::physloc_testing {

struct Refcounts {
    int pci;
    int bmc;
    bool pciKeptForProcess;
    bool bmcKeptForProcess;
};

Refcounts refcounts();
// Drops the process-long holds (and closes what no reference keeps open any more).
void releaseProcessHolds();

}  // namespace ORN::physloc_testing
