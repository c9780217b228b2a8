// Fuzzes the SMBIOS reader: each input becomes the hypervisor's SMBIOS node below a scratch host
// root and is scanned, then every getter and every record's dump run over what was found.
// An input starting with 'T' is a bare structure table: it gets a valid entry point in front,
// so that the fuzzer spends its time in the structure walk rather than on checksums.
#include "hostpath/HostPath.h"
#include "smbios/SmBios.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char kNode[] = "/vmfs/devices/char/mem/smbios";
std::string nodeFile;

// Builds the 31-byte SMBIOS 2.x entry point, here version 2.8, and appends the table directly
// behind it at offset 31. Bytes that are not set below, the table address among them, stay zero.
std::vector<uint8_t> withEntryPoint(const uint8_t* table, size_t size) {
    std::vector<uint8_t> ep(31, 0);
    std::copy_n("_SM_", 4, ep.begin());
    ep[5] = 31;
    ep[6] = 2;
    ep[7] = 8;
    std::copy_n("_DMI_", 5, ep.begin() + 16);
    // The length field has 16 bits, so a larger table is declared as 0xFFFF while all of its bytes
    // are still appended. It is stored low byte first: 0x1234 becomes 0x34 in byte 22 and 0x12 in
    // byte 23.
    size_t length = std::min<size_t>(size, 0xFFFF);
    ep[22] = static_cast<uint8_t>(length);
    ep[23] = static_cast<uint8_t>(length >> 8);
    ep[28] = 0xFF;  // more structures than any input holds; the walk ends on its own
    ep[29] = 0xFF;
    // The inner checksum, over bytes 16 to 30, has to come first because its byte 21 is also part
    // of the outer sum. Each checksum byte is still zero while it is summed and then gets the
    // negated total: a sum of 0x2C stores 0xD4, and the two add up to 0x100, which is zero in
    // eight bits.
    uint8_t sum = 0;
    for (size_t i = 16; i < 31; ++i) sum = static_cast<uint8_t>(sum + ep[i]);
    ep[21] = static_cast<uint8_t>(-sum);
    sum = 0;
    for (size_t i = 0; i < 31; ++i) sum = static_cast<uint8_t>(sum + ep[i]);
    ep[4] = static_cast<uint8_t>(-sum);
    ep.insert(ep.end(), table, table + size);
    return ep;
}

template <class T> void touchAll(const std::vector<T*>& records) {
    for (T* r : records) r->print();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (ORN::hostRoot().empty()) {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz-smbios-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so `dir` holds the real
        // name afterwards.
        if (!mkdtemp(dir.data())) abort();
        ORN::setHostRoot(dir);
    }
    logcore::setQuiet(true);
    // The records' dumps would otherwise flood the output on every input; libFuzzer reports on
    // stderr and stays visible.
    if (!freopen("/dev/null", "w", stdout)) abort();
    // Resolved only after the host root is settled, and once for the process; each input then just
    // rewrites the file.
    nodeFile = ORN::hostPath(kNode);
    std::filesystem::create_directories(std::filesystem::path(nodeFile).parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size test comes first, so an empty input is never indexed and becomes an empty node. The
    // 'T' itself is dropped: an input of only "T" gives an entry point with an empty table.
    std::vector<uint8_t> node = size > 0 && data[0] == 'T' ? withEntryPoint(data + 1, size - 1)
                                                           : std::vector<uint8_t>(data, data + size);
    // Mode "wb" truncates the file, so a short input is not followed by the tail of a longer
    // earlier one. The close below flushes the data before the scan reads it.
    FILE* f = fopen(nodeFile.c_str(), "wb");
    if (!f) abort();
    fwrite(node.data(), 1, node.size(), f);
    fclose(f);

    Logger log("fuzz");
    SmBios s(log);
    s.scan();
    s.print();
    // The casts give the single-record getters one common type for the list; a getter yields null
    // when its record was not found, hence the test in the loop.
    for (DmiElement* r : {static_cast<DmiElement*>(s.getDmiBios()), static_cast<DmiElement*>(s.getDmiSystem()),
                          static_cast<DmiElement*>(s.getDmiBaseBoard()), static_cast<DmiElement*>(s.getDmiChassis()),
                          static_cast<DmiElement*>(s.getDmiOemStrings()), static_cast<DmiElement*>(s.getVTQRedundantROM()),
                          static_cast<DmiElement*>(s.getVTQServerSystemId()),
                          static_cast<DmiElement*>(s.getVTQCorvaneSystemInfo()),
                          static_cast<DmiElement*>(s.getVTQRackLocation()), static_cast<DmiElement*>(s.getVTMacInfo()),
                          static_cast<DmiElement*>(s.getVTQBladePortMap()), static_cast<DmiElement*>(s.getVTQTPMStatus()),
                          static_cast<DmiElement*>(s.getVTVirtualID())}) {
        if (r) {
            r->printRawData();
            // Tries every string number a byte can hold, including 0 and numbers beyond the
            // record's strings. The counter is wider than a byte because an unsigned char would
            // wrap from 255 to 0 and the loop would not end.
            for (unsigned i = 0; i < 256; ++i) r->_toString(static_cast<unsigned char>(i));
        }
    }
    // The vectors from here on hold pointers to the reader's own records, so they must be used
    // before the second scan at the end.
    std::vector<DmiChassis*> chassis;
    s.getChassisArray(chassis);
    std::vector<DmiProcessor*> processors;
    s.getProcessors(processors);
    std::vector<DmiCache*> caches;
    s.getCaches(caches);
    std::vector<DmiSystemSlot*> slots;
    s.getSystemSlots(slots);
    std::vector<DmiPhysMemoryArray*> arrays;
    s.getPhysMemoryArrays(arrays);
    std::vector<DmiMemoryDevice*> devices;
    s.getMemoryDevices(devices);
    std::vector<DmiMemoryArrayMappedAddress*> arrayRanges;
    s.getMemoryArrayMappedAddresses(arrayRanges);
    std::vector<DmiMemoryDeviceMappedAddress*> deviceRanges;
    s.getMemoryDeviceMappedAddresses(deviceRanges);
    std::vector<DmiSystemPowerSupply*> supplies;
    s.getSystemPowerSupplies(supplies);
    std::vector<DmiVTQCPUInfo*> cpuInfo;
    s.getVTCPUInfo(cpuInfo);
    std::vector<DmiVTQDIMMLocation*> dimms;
    s.getVTQDIMMLocations(dimms);
    std::vector<DmiVTQCRU64Info*> cru;
    s.getVTQCRU64Info(cru);
    std::vector<DmiVTQVersionIndicator*> versions;
    s.getVTQVersionIndicator(versions);
    std::vector<DmiVTQFeatureSupport*> features;
    s.getVTQFeatureSupport(features);
    std::vector<DmiVTQPowerSupplyInfo*> psuInfo;
    s.getVTQPowerSupplyInfo(psuInfo);
    std::vector<DmiVTQDIMMAttributes*> attributes;
    s.getVTQDIMMAttributes(attributes);
    std::vector<DmiVTQI2CDeviceInfo*> i2c;
    s.getVTQI2CDeviceInfo(i2c);
    touchAll(chassis);
    touchAll(slots);
    for (DmiVTQCRU64Info* c : cru) (void)c->isVTQCRU();
    // The sum is thrown away; reading the fields is the point, since it makes a sanitizer check
    // the memory behind them.
    for (DmiVTQDIMMLocation* d : dimms) (void)(d->processorNumber + d->boardNumber);
    // A second scan replaces every record the first one made.
    s.scan();
    return 0;
}
