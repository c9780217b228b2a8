// Test seam of the platform identification: forgets the SMBIOS facts, so the next platform test
// scans again. Not for use while other threads run platform tests.
#pragma once

namespace ORN::platformid {

void resetScan();

}  // namespace ORN::platformid
