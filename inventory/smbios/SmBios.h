// SmBios: reads the hypervisor's SMBIOS node ("/vmfs/devices/char/mem/smbios", a 2.1 entry point
// of 31 bytes followed by the structure table), builds one record object per structure and
// answers lookups by type. It keeps no state beyond its own object: make one, scan(), read the
// records, destroy it. Records and every pointer a getter hands out stay valid until the next
// scan() or the object's destruction.
#pragma once

#include "DmiElement.h"
#include "DmiRecords.h"
#include "DmiVTQRecords.h"
#include "logcore/Logger.h"

#include <cstdint>
#include <memory>
#include <vector>

class SmBios {
public:
    explicit SmBios(Logger& logger);
    ~SmBios();
    SmBios(const SmBios&) = delete;
    SmBios& operator=(const SmBios&) = delete;

    // 0 success (also for an empty table), 1 node unreadable, 3 a structure of length 3 or less,
    // 4 no anchor, 5 entry point checksum or intermediate anchor failed.
    int scan();
    void print();

    // The last record of the type in table order, or null.
    DmiBios* getDmiBios();
    DmiSystem* getDmiSystem();
    DmiBaseBoard* getDmiBaseBoard();
    DmiChassis* getDmiChassis();
    DmiOemStrings* getDmiOemStrings();
    DmiVTQRedundantROM* getVTQRedundantROM();
    DmiVTQServerSystemId* getVTQServerSystemId();
    DmiVTQCorvaneSystemInfo* getVTQCorvaneSystemInfo();
    DmiVTQRackLocation* getVTQRackLocation();
    DmiVTQMacInfo* getVTMacInfo();
    DmiVTQBladePortMap* getVTQBladePortMap();
    DmiVTQTPMStatus* getVTQTPMStatus();
    DmiVTQVirtualID* getVTVirtualID();

    // Clear the vector, then append every record of the type in table order.
    void getChassisArray(std::vector<DmiChassis*>& out);
    void getProcessors(std::vector<DmiProcessor*>& out);
    void getCaches(std::vector<DmiCache*>& out);
    void getSystemSlots(std::vector<DmiSystemSlot*>& out);
    void getPhysMemoryArrays(std::vector<DmiPhysMemoryArray*>& out);
    void getMemoryDevices(std::vector<DmiMemoryDevice*>& out);
    void getMemoryArrayMappedAddresses(std::vector<DmiMemoryArrayMappedAddress*>& out);
    void getMemoryDeviceMappedAddresses(std::vector<DmiMemoryDeviceMappedAddress*>& out);
    void getSystemPowerSupplies(std::vector<DmiSystemPowerSupply*>& out);
    void getVTCPUInfo(std::vector<DmiVTQCPUInfo*>& out);
    void getVTQDIMMLocations(std::vector<DmiVTQDIMMLocation*>& out);
    void getVTQCRU64Info(std::vector<DmiVTQCRU64Info*>& out);
    void getVTQVersionIndicator(std::vector<DmiVTQVersionIndicator*>& out);
    void getVTQFeatureSupport(std::vector<DmiVTQFeatureSupport*>& out);
    void getVTQPowerSupplyInfo(std::vector<DmiVTQPowerSupplyInfo*>& out);
    void getVTQDIMMAttributes(std::vector<DmiVTQDIMMAttributes*>& out);
    void getVTQI2CDeviceInfo(std::vector<DmiVTQI2CDeviceInfo*>& out);

protected:
    DmiElement* _find(unsigned char type);
    int _dmiElementFactory(DmiElement& header, unsigned short version);
    // 8-bit sum of the bytes; 0 means the checksum passes.
    int _checksum(unsigned char const* bytes, unsigned int length);
    void _deleteElements();
    std::unique_ptr<unsigned char[]> _getSMBiosMemoryHeader(unsigned int& length);
    // The table area (the node from byte 31); the address and length announced by the entry point
    // do not move it. `bytesRead` receives the number of bytes read.
    std::unique_ptr<unsigned char[]> _getSMBiosMemoryTables(unsigned long address, unsigned int length,
                                                            unsigned int& bytesRead);

    std::vector<std::unique_ptr<DmiElement>> records;
    bool found = false;
    Logger logger;
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t version = 0;
    uint16_t structureCount = 0;

private:
    template <class T> void collect(unsigned char type, std::vector<T*>& out);
};

// Reads up to 65536 bytes of the node at `path` after dropping its first `skip` bytes. Null when
// the node cannot be opened or yields no byte; otherwise the buffer (65536 bytes) and the number
// of bytes read in *length.
std::unique_ptr<unsigned char[]> get_sm_bios_memory_helper(char const* path, unsigned int* length, int skip);
