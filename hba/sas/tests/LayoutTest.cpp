// The records are the consumer's interface: each field at the offset its width list gives, the
// records packed to their sizes.
#include "sas/SasAdapter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Pointer members take their width from the target, so the offsets expected here move with it: the
// seven leading pointers of SasHba put hbaIndex at 56 where a pointer has 8 bytes and at 28 where
// it has 4. A literal 8 in the tables would tie them to one pointer size.
constexpr size_t P = sizeof(void*);

// One row of an expected layout. The offset comes from the compiler and the width from the
// hand-written table, so the two are independent and a changed member shows as a disagreement
// between them.
struct Field {
    const char* name;
    size_t offset;  // offsetof in the record
    // Not compared with the member's own sizeof. A member of another size shows up one step later,
    // in the offset of the next field or, for the last field, in the record size.
    size_t width;   // the width the interface gives
};

// Each field starts where the one before it ends; the record ends after the last.
void expectPacked(const char* record, size_t size, const std::vector<Field>& fields) {
    // Running sum of the widths so far, which is the offset the next field must have if no padding
    // lies between them.
    size_t at = 0;
    for (const Field& f : fields) {
        // EXPECT rather than ASSERT, so the loop goes on after a mismatch. The sum follows the
        // table and not the real offsets, so one member that is too wide makes the fields after it
        // fail as well; the first name reported is the one next to the change.
        EXPECT_EQ(f.offset, at) << record << "." << f.name;
        at += f.width;
    }
    // Catches what no offset can show: padding after the last field, or a last field of another
    // width.
    EXPECT_EQ(size, at) << record << " size";
}

// A macro because offsetof and the printed name both need the member as a token. Rows must stand
// in declaration order, since expectPacked adds the widths up in the order given.
#define F(T, m, w) Field{#m, offsetof(T, m), w}

TEST(SasLayout, RootRecord) {
    using T = SasHbaList;
    // With 8-byte pointers the sums are 0, 8, 12, 13, 16, 17, 21 and 22, with a size of 23. The
    // 4-byte options field lands on 17, where natural alignment would never put it, so losing the
    // packing fails here.
    expectPacked("SasHbaList", sizeof(T),
                 {F(T, hbaList, P), F(T, pollInterval, 4), F(T, condition, 1), F(T, settings, 3), F(T, reserved, 1),
                  F(T, options, 4), F(T, firstPassDone, 1), F(T, useLocationService, 1)});
}

TEST(SasLayout, Hba) {
    using T = SasHba;
    // The text fields have odd widths (17, 17, 83, 81, 25), so numbers after them lie unaligned:
    // with 8-byte pointers driverMajor is at 398, deviceCounter at 431, and the record ends at
    // 455.
    expectPacked("SasHba", sizeof(T),
                 {F(T, next, P), F(T, handle, P), F(T, phyDrvList, P), F(T, logDrvList, P), F(T, boxList, P),
                  F(T, expanderList, P), F(T, tapeDrvList, P), F(T, hbaIndex, 4), F(T, pciSegment, 2), F(T, pciBus, 1),
                  F(T, pciDevice, 1), F(T, pciFunction, 1), F(T, location, 128), F(T, pciSlot, 1), F(T, hbaType, 1),
                  F(T, controllerCondition, 1), F(T, condition, 1), F(T, controllerStatusCondition, 1),
                  F(T, reserved1, 2), F(T, firmwareVersion, 17), F(T, biosVersion, 17), F(T, serialNumber, 83),
                  F(T, driverName, 81), F(T, driverMajor, 2), F(T, driverMinor, 2), F(T, driverBuild, 2),
                  F(T, driverRelease, 2), F(T, driverVersion, 25), F(T, deviceCounter, 4), F(T, boxCounter, 4),
                  F(T, options, 4), F(T, discoveredAfterFirstPass, 1), F(T, pollInterval, 4), F(T, reserved2, 7)});
}

TEST(SasLayout, LogicalDrive) {
    using T = SasLogicalDrive;
    expectPacked("SasLogicalDrive", sizeof(T),
                 {F(T, next, P), F(T, hbaIndex, 4), F(T, number, 4), F(T, capacity, 4), F(T, stripeSize, 4),
                  F(T, rebuildingDevice, 4), F(T, rebuildProgress, 1), F(T, raidLevel, 1), F(T, condition, 1),
                  F(T, reserved1, 1), F(T, hbaLocation, 128), F(T, osDevice, 13), F(T, status, 1),
                  F(T, dataDrives, 68), F(T, spareDrives, 68), F(T, reserved2, 2)});
    // The table above shows only that each of the two list fields spans 68 bytes. This ties the
    // type itself to that width, which fits a 4-byte count and sixteen 4-byte numbers (4 + 64).
    EXPECT_EQ(sizeof(SasDriveNumberList), 68u);
}

TEST(SasLayout, PhysicalDrive) {
    using T = SasPhysicalDrive;
    // The address appears twice, as 8 raw bytes and as text 17 wide, enough for 16 hex digits and
    // the terminator.
    expectPacked("SasPhysicalDrive", sizeof(T),
                 {F(T, next, P),           F(T, hbaIndex, 4),       F(T, deviceNumber, 4),   F(T, capacityMiB, 4),
                  F(T, usedReallocs, 4),   F(T, reserved1, 2),      F(T, status, 1),         F(T, smartStatus, 1),
                  F(T, condition, 1),      F(T, role, 1),           F(T, speed, 1),          F(T, connector, 1),
                  F(T, placement, 1),      F(T, phyId, 1),          F(T, interfaceType, 1),  F(T, hbaLocation, 128),
                  F(T, location, 81),      F(T, model, 41),         F(T, firmware, 9),       F(T, serialNumber, 41),
                  F(T, osDevice, 12),      F(T, sasAddressText, 17), F(T, blockLength, 4),   F(T, blockCount, 4),
                  F(T, ssdState, 1),       F(T, ssdWear, 1),        F(T, powerOnHours, 4),   F(T, enduranceUsed, 4),
                  F(T, remainingHours, 4), F(T, workloadLogSupported, 1), F(T, wearOutLimit, 1), F(T, reserved2, 2),
                  F(T, pollCountdown, 4),  F(T, smartSupport, 1),   F(T, carrierValueA, 1),  F(T, carrierValueB, 1),
                  F(T, carrierAuth, 1),    F(T, carrierSlot, 1),    F(T, throughExpander, 1), F(T, ssdInvalid, 1),
                  F(T, reserved3, 5),      F(T, sasAddress, 8),     F(T, position, 8),       F(T, seen, 1),
                  F(T, bayNumber, 1),      F(T, configOnly, 1),     F(T, reserved4, 5)});
}

TEST(SasLayout, Box) {
    using T = SasBox;
    // Filler is declared as named members (reserved, fixed, spare) and needs a row like the
    // others; leaving one out would shift the expected offset of each field after it.
    expectPacked("SasBox", sizeof(T),
                 {F(T, next, P),          F(T, position, 8),        F(T, arraySlot, 1),       F(T, announced, 1),
                  F(T, reserved1, 1),     F(T, boxNumber, 1),       F(T, fixed1a, 1),         F(T, product, 17),
                  F(T, revision, 8),      F(T, vendor, 9),          F(T, fanStatus, 1),       F(T, condition, 1),
                  F(T, temperatureStatus, 1), F(T, fixed1b, 1),     F(T, powerSupplyStatus, 1), F(T, fixed1c, 1),
                  F(T, bayCount, 1),      F(T, fixed1d, 1),         F(T, fixed1e, 1),         F(T, fixed0, 1),
                  F(T, serialNumber, 24), F(T, fixed2a, 1),         F(T, fanCondition, 1),    F(T, fixed2b, 1),
                  F(T, temperatureCondition, 1), F(T, fixed2c, 1),  F(T, hbaIndex, 4),        F(T, hbaLocation, 128),
                  F(T, powerSupplyCondition, 1), F(T, fixed1f, 1),  F(T, reserved2, 1),       F(T, fixed3, 1),
                  F(T, portId, 4),        F(T, boxOnPort, 1),       F(T, reserved3, 3),       F(T, attachment, 1),
                  F(T, kind, 1),          F(T, reserved4, 2),       F(T, name, 64),           F(T, hostSasAddressText, 17),
                  F(T, arraySasAddressText, 17), F(T, managementAddress1, 64), F(T, managementAddress2, 64),
                  F(T, bayCarrierStatus, 1), F(T, bayStatus, 267),  F(T, sesSasAddress, 8),   F(T, sesSasAddressText, 17),
                  F(T, spare, 1),         F(T, explored, 1),        F(T, changed, 1),         F(T, reserved5, 4)});
}

TEST(SasLayout, ExpanderAndTape) {
    using E = SasExpander;
    // Two aliases, E and T, because both records are checked in one scope. With 8-byte pointers
    // the sizes come to 40 and 464.
    expectPacked("SasExpander", sizeof(E),
                 {F(E, next, P), F(E, deviceNumber, 4), F(E, position, 8), F(E, phyId, 1), F(E, portId, 1),
                  F(E, connectionRate, 1), F(E, targetProtocols, 1), F(E, sasAddress, 8), F(E, phyCount, 1),
                  F(E, explored, 1), F(E, inherited, 1), F(E, reserved, 5)});
    using T = SasTapeDrive;
    expectPacked("SasTapeDrive", sizeof(T),
                 {F(T, next, P), F(T, hbaIndex, 4), F(T, tapeNumber, 4), F(T, condition, 1), F(T, reserved1, 2),
                  F(T, status, 1), F(T, hbaLocation, 128), F(T, location, 81), F(T, model, 129), F(T, firmware, 5),
                  F(T, reserved2, 4), F(T, serialNumber, 65), F(T, sasAddressText, 17), F(T, reserved3, 7),
                  F(T, present, 1), F(T, reserved4, 7)});
}

TEST(SasLayout, HandleAndTable) {
    EXPECT_EQ(sizeof(SasHandle), 8u);
    EXPECT_EQ(offsetof(SasHandle, ioc), 4u) << "iocNum's second 32-bit field";
    EXPECT_EQ(sizeof(mapper), 10 * 8u);
    // Drives, boxes and expanders embed a position with width 8 in their tables, so a change of
    // this type moves the fields behind it in three records.
    EXPECT_EQ(sizeof(SasPosition), 8u);
}

}  // namespace
