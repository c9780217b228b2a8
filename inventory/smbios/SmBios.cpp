/*
 * Turns the SMBIOS node into typed record objects. scan() reads the node twice: once from its
 * start to find and check the entry point, and once from byte 31 for the structure table. It then
 * measures each structure together with its strings and hands it to _dmiElementFactory(), which
 * picks the class by type number, decodes the record and appends it to `records`. The getters
 * search that vector and cast without a check, so the type numbers they pass have to agree with
 * the cases of the factory.
 */
#include "SmBios.h"

#include "hostpath/HostPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Both the buffer size and the upper bound of one read. The entry point announces the table length
// in 16 bits, so at most 65535 bytes, and a whole table fits.
constexpr unsigned kReadSize = 65536;
constexpr unsigned kEntryPointSize = 31;
// Shortest entry point length byte accepted: the 2.1 layout is 0x1F bytes, and some firmware
// announces 0x1E; anything shorter would leave fields the reader uses outside the checksum.
constexpr unsigned kMinEntryPointLength = 0x1E;
const char kNode[] = "/vmfs/devices/char/mem/smbios";

// Reads until `want` bytes or end of file; the number of bytes read.
size_t readFully(int fd, unsigned char* into, size_t want) {
    // One read() may deliver less than asked, hence the loop. An interrupted call is repeated; end
    // of file and a real error both end the loop, and the caller sees either as a short count.
    size_t got = 0;
    while (got < want) {
        ssize_t n = read(fd, into + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// Built from single bytes, so neither alignment nor the byte order of the host matters: 0x34 0x12
// gives 0x1234.
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// The upper half is widened before the shift; as a promoted int, a half of 0x8000 or more would be
// shifted into the sign bit.
uint32_t le32(const unsigned char* p) { return le16(p) | (static_cast<uint32_t>(le16(p + 2)) << 16); }

}  // namespace

// On success the caller owns the buffer. `length` may be null and is written on success alone, so
// a caller that reads it after a failure must have set it beforehand.
std::unique_ptr<unsigned char[]> get_sm_bios_memory_helper(char const* path, unsigned int* length, int skip) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto buffer = std::make_unique<unsigned char[]>(kReadSize);
    // The skipped bytes are read whole, so that the buffer starts exactly where the caller expects.
    size_t toSkip = skip > 0 ? static_cast<size_t>(skip) : 0;
    // The skipped part goes through the same buffer in steps of at most 65536 bytes; for a skip of
    // 31 that is one round. A node that ends inside the skipped part counts as a failure.
    while (toSkip > 0) {
        size_t step = std::min<size_t>(toSkip, kReadSize);
        if (readFully(fd, buffer.get(), step) != step) {
            close(fd);
            return nullptr;
        }
        toSkip -= step;
    }
    // The buffer still holds skipped bytes at this point. Clearing it makes everything after the
    // last byte read zero.
    memset(buffer.get(), 0, kReadSize);
    size_t got = readFully(fd, buffer.get(), kReadSize);
    close(fd);
    if (got == 0) return nullptr;
    if (length) *length = static_cast<unsigned int>(got);
    return buffer;
}

SmBios::SmBios(Logger& log) : logger(log) {
    logger.appendLogSource(":");
    logger.appendLogSource("SmBiosMRI");
    logger.info("cxtor()");
}

SmBios::~SmBios() {
    _deleteElements();
    logger.info("dxtor()");
}

void SmBios::_deleteElements() { records.clear(); }

// The sum is cut to 8 bits at each step, so the result lies between 0 and 255: 0xF0, 0x0F and 0x01
// add up to 0x100 and give 0.
int SmBios::_checksum(unsigned char const* bytes, unsigned int length) {
    unsigned char sum = 0;
    for (unsigned int i = 0; i < length; ++i) sum = static_cast<unsigned char>(sum + bytes[i]);
    return sum;
}

// Asks for a full buffer and not just 31 bytes, which lets scan() look for the anchor further into
// the node.
std::unique_ptr<unsigned char[]> SmBios::_getSMBiosMemoryHeader(unsigned int& length) {
    return get_sm_bios_memory_helper(ORN::hostPath(kNode).c_str(), &length, 0);
}

std::unique_ptr<unsigned char[]> SmBios::_getSMBiosMemoryTables(unsigned long, unsigned int, unsigned int& bytesRead) {
    // The helper leaves the count alone when it fails, so it is zeroed here first.
    bytesRead = 0;
    return get_sm_bios_memory_helper(ORN::hostPath(kNode).c_str(), &bytesRead, kEntryPointSize);
}

int SmBios::scan() {
    // Old records go before anything can fail, so a failed scan leaves no stale ones. The version
    // fields and structureCount are overwritten only after the checksums pass; until then they may
    // hold values of an earlier scan, and `found` tells whether they count.
    _deleteElements();
    found = false;

    unsigned int headerLength = 0;
    std::unique_ptr<unsigned char[]> header = _getSMBiosMemoryHeader(headerLength);
    if (!header) {
        logger.error("_getSMBiosMemory() failed!");
        return 1;
    }
    logger.info("return memory from _getSMBiosMemory() is valid Smbios len:%d ", static_cast<int>(headerLength));

    const unsigned char* ep = nullptr;
    unsigned offset = 0;
    // Tries every fourth byte. The bound keeps 31 bytes available from each candidate, which the
    // fixed offsets read through `ep` rely on: with 40 bytes read, offsets 0, 4 and 8 are tried,
    // and 12 is not because 12 + 31 is 43.
    for (; offset + kEntryPointSize <= headerLength; offset += 4) {
        if (memcmp(header.get() + offset, "_SM_", 4) == 0) {
            ep = header.get() + offset;
            break;
        }
    }
    if (!ep) {
        logger.error("SmBios anchor string not found!");
        return 4;
    }
    logger.info("SmBios Anchor string found at offset: %d %c%c%c%c", static_cast<int>(offset), ep[0], ep[1], ep[2],
                ep[3]);

    // The first checksum covers the length the entry point announces, which must lie inside the
    // bytes read and cover at least the fields used below.
    unsigned epLength = ep[5];
    // The order of the tests matters: the announced length is bounded before _checksum() runs over
    // it. The second sum covers bytes 16 to 30, so with an announced length of 0x1E the last byte
    // is still checked by that one.
    bool valid = epLength >= kMinEntryPointLength && offset + epLength <= headerLength &&
                 _checksum(ep, epLength) == 0 && memcmp(ep + 16, "_DMI_", 5) == 0 && _checksum(ep + 16, 15) == 0;
    if (!valid) {
        logger.error("Smbios checksum compute fail!");
        return 5;
    }
    logger.info("Smbios checksum pass");
    // Set before the table is read, so print() can show the version and the announced count even
    // when the table then fails.
    found = true;
    major = ep[6];
    minor = ep[7];
    // Major number in the high byte, minor in the low one: 2.7 becomes 0x0207.
    version = static_cast<uint16_t>((major << 8) + minor);
    unsigned tableLength = le16(ep + 22);
    unsigned long tableAddress = le32(ep + 24);
    structureCount = le16(ep + 28);
    logger.info("major:%d minor:%d table Len:%d #ofStructs:%d", major, minor, static_cast<int>(tableLength),
                structureCount);
    logger.info("starting address of tables: %lu ", tableAddress);
    // `ep` points into this buffer and dangles from here on. Whatever is needed from the entry
    // point has to be copied out above.
    header.reset();

    unsigned int tableRead = 0;
    std::unique_ptr<unsigned char[]> table = _getSMBiosMemoryTables(tableAddress, tableLength, tableRead);
    if (!table) {
        // A null table can mean an unreadable node or one with no byte after the entry point. If
        // the entry point announces no structures or no bytes, that is an empty table and a
        // success.
        if (structureCount == 0 || tableLength == 0) return 0;
        logger.error("_getSMBiosMemory() failed!");
        return 1;
    }

    // Every read below stays inside both the announced table and the bytes actually read.
    const size_t limit = std::min<size_t>(tableLength, tableRead);
    size_t pos = 0;
    // Four bytes are the type, the length and the 16-bit handle, the least needed to look at a
    // structure. `pos` never passes `limit`, because `next` is either `limit` or p + 2 with p + 1
    // below it, so the unsigned subtraction cannot wrap.
    for (unsigned walked = 0; structureCount != 0 && walked < structureCount && limit - pos >= 4; ++walked) {
        unsigned char* s = table.get() + pos;
        DmiElement head(s);
        // The length counts the four header bytes, so a smaller value is impossible and gives no
        // way to find the next structure. Records built so far stay in place and `found` stays
        // true despite the error code.
        if (head.length <= 3) {
            logger.error("error bad len in dmiElement");
            return 3;
        }
        // The end marker gets no record, so `records` can be shorter than structureCount.
        if (head.type == 127) {
            logger.info("dmi end of table found");
            break;
        }
        size_t formattedEnd = pos + head.length;
        // The formatted area is cut off, so nothing is decoded from it and the walk ends. The scan
        // still returns 0 with the records before it.
        if (formattedEnd > limit) {
            logger.error("DMI handle 0x%04x runs past the end of the table, skipped", head.handle);
            break;
        }
        // The search for the two closing zeros starts after the formatted area, where zero pairs
        // are ordinary field values. With 6 formatted bytes and the string "a", the zeros are
        // bytes 7 and 8, p stops at 7 and the next structure starts at 9; without strings they are
        // bytes 6 and 7 and it starts at 8.
        size_t p = formattedEnd;
        while (p + 1 < limit && (table[p] != 0 || table[p + 1] != 0)) ++p;
        bool closed = p + 1 < limit;
        size_t next = closed ? p + 2 : limit;

        // The element is given the strings as well as the formatted area, but nothing of the next
        // structure. `table` is freed when scan() returns, so no record may keep a pointer into
        // it.
        DmiElement whole(s, next - pos);
        _dmiElementFactory(whole, version);
        // Relies on the factory appending a record on every call, unknown types included.
        logger.info("DMI handle 0x%04x is %s", records.back()->handle, records.back()->name.c_str());
        if (!closed) {
            logger.warn("DMI handle 0x%04x: string set runs past the end of the table", head.handle);
            break;
        }
        pos = next;
    }
    return 0;
}

// Each case ties a type number to a class, and the getters depend on that pairing. A new class
// needs a case here and a getter with the same number. The version argument is not used.
int SmBios::_dmiElementFactory(DmiElement& header, unsigned short) {
    std::unique_ptr<DmiElement> r;
    switch (header.type) {
    case 0: r = std::make_unique<DmiBios>(header); break;
    case 1: r = std::make_unique<DmiSystem>(header); break;
    case 2: r = std::make_unique<DmiBaseBoard>(header); break;
    case 3: r = std::make_unique<DmiChassis>(header); break;
    case 4: r = std::make_unique<DmiProcessor>(header); break;
    case 5: r = std::make_unique<DmiMemoryController>(header); break;
    case 6: r = std::make_unique<DmiMemoryModule>(header); break;
    case 7: r = std::make_unique<DmiCache>(header); break;
    case 8: r = std::make_unique<DmiPortConnector>(header); break;
    case 9: r = std::make_unique<DmiSystemSlot>(header); break;
    case 10: r = std::make_unique<DmiOnBoardDevice>(header); break;
    case 11: r = std::make_unique<DmiOemStrings>(header); break;
    case 12: r = std::make_unique<DmiSystemConfigOptions>(header); break;
    case 13: r = std::make_unique<DmiBiosLanguageOptions>(header); break;
    case 14: r = std::make_unique<DmiGroupAssociations>(header); break;
    case 15: r = std::make_unique<DmiSystemEventLog>(header); break;
    case 16: r = std::make_unique<DmiPhysMemoryArray>(header); break;
    case 17: r = std::make_unique<DmiMemoryDevice>(header); break;
    case 18: r = std::make_unique<DmiMemoryErrors32>(header); break;
    case 19: r = std::make_unique<DmiMemoryArrayMappedAddress>(header); break;
    case 20: r = std::make_unique<DmiMemoryDeviceMappedAddress>(header); break;
    case 21: r = std::make_unique<DmiBuiltInPointingDevice>(header); break;
    case 22: r = std::make_unique<DmiPortableBattery>(header); break;
    case 23: r = std::make_unique<DmiSystemReset>(header); break;
    case 24: r = std::make_unique<DmiHardwareSecurity>(header); break;
    case 25: r = std::make_unique<DmiSystemPowerControl>(header); break;
    case 26: r = std::make_unique<DmiVoltageProbe>(header); break;
    case 27: r = std::make_unique<DmiCoolingDevice>(header); break;
    case 28: r = std::make_unique<DmiTemperatureProbe>(header); break;
    case 29: r = std::make_unique<DmiElectricalCurrentProbe>(header); break;
    case 30: r = std::make_unique<DmiOOBRemoteAccess>(header); break;
    case 31: r = std::make_unique<DmiBootIntegrityServiceEntryPoint>(header); break;
    case 32: r = std::make_unique<DmiSystemBoot>(header); break;
    case 33: r = std::make_unique<DmiMemoryErrors64>(header); break;
    case 34: r = std::make_unique<DmiMgmtDevice>(header); break;
    case 35: r = std::make_unique<DmiMgmtDeviceComponent>(header); break;
    case 36: r = std::make_unique<DmiMgmtDeviceThresholdData>(header); break;
    case 37: r = std::make_unique<DmiMemoryChannel>(header); break;
    case 38: r = std::make_unique<DmiIPMIDevice>(header); break;
    case 39: r = std::make_unique<DmiSystemPowerSupply>(header); break;
    case 126: r = std::make_unique<DmiInactive>(header); break;
    case 193: r = std::make_unique<DmiVTQRedundantROM>(header); break;
    case 195: r = std::make_unique<DmiVTQServerSystemId>(header); break;
    case 196: r = std::make_unique<DmiVTQCorvaneSystemInfo>(header); break;
    case 197: r = std::make_unique<DmiVTQCPUInfo>(header); break;
    case 202: r = std::make_unique<DmiVTQDIMMLocation>(header); break;
    case 204: r = std::make_unique<DmiVTQRackLocation>(header); break;
    case 209: r = std::make_unique<DmiVTQMacInfo>(header); break;
    case 212: r = std::make_unique<DmiVTQCRU64Info>(header); break;
    case 216: r = std::make_unique<DmiVTQVersionIndicator>(header); break;
    case 219: r = std::make_unique<DmiVTQFeatureSupport>(header); break;
    case 222: r = std::make_unique<DmiVTQBladePortMap>(header); break;
    case 224: r = std::make_unique<DmiVTQTPMStatus>(header); break;
    case 226: r = std::make_unique<DmiVTQVirtualID>(header); break;
    case 230: r = std::make_unique<DmiVTQPowerSupplyInfo>(header); break;
    case 232: r = std::make_unique<DmiVTQDIMMAttributes>(header); break;
    case 234: r = std::make_unique<DmiVTQI2CDeviceInfo>(header); break;
    // Unlisted types are kept as plain base records, so print() covers them and their place in
    // table order is preserved.
    default: r = std::make_unique<DmiElement>(header); r->name = "Unknown"; break;
    }
    // The virtual decode() runs on the finished object, and before it is stored, so `records`
    // holds decoded entries.
    r->decode();
    records.push_back(std::move(r));
    return 0;
}

// Goes through the whole vector and does not stop at the first hit: of two type 3 records,
// getDmiChassis() returns the later one while getChassisArray() returns both.
DmiElement* SmBios::_find(unsigned char type) {
    DmiElement* last = nullptr;
    for (auto& r : records)
        if (r->type == type) last = r.get();
    return last;
}

// `type` is read through the base pointer on purpose. DmiSystemSlot has a `type` member of its own
// that hides the structure type, so comparing after the cast would test the wrong field. The
// pointers put into `out` remain owned by `records`.
template <class T> void SmBios::collect(unsigned char type, std::vector<T*>& out) {
    out.clear();
    for (auto& r : records)
        if (r->type == type) out.push_back(static_cast<T*>(r.get()));
}

void SmBios::print() {
    if (!found) {
        printf("SMBIOS not found!\n");
        return;
    }
    printf("SMBIOS %u.%u present\n", major, minor);
    // This is the count the entry point announced, not the number of records that follow.
    printf("%u structures found\n", structureCount);
    printf("====================\n\n");
    for (auto& r : records) {
        r->print();
        printf("\n");
    }
}

// In these getters the class must be the one the factory creates for the number. The compiler
// accepts any record class here, so a wrong number would show up only as wrong memory reads.
DmiBios* SmBios::getDmiBios() { return static_cast<DmiBios*>(_find(0)); }
DmiSystem* SmBios::getDmiSystem() { return static_cast<DmiSystem*>(_find(1)); }
DmiBaseBoard* SmBios::getDmiBaseBoard() { return static_cast<DmiBaseBoard*>(_find(2)); }
DmiChassis* SmBios::getDmiChassis() { return static_cast<DmiChassis*>(_find(3)); }
DmiOemStrings* SmBios::getDmiOemStrings() { return static_cast<DmiOemStrings*>(_find(11)); }
DmiVTQRedundantROM* SmBios::getVTQRedundantROM() { return static_cast<DmiVTQRedundantROM*>(_find(193)); }
DmiVTQServerSystemId* SmBios::getVTQServerSystemId() { return static_cast<DmiVTQServerSystemId*>(_find(195)); }
DmiVTQCorvaneSystemInfo* SmBios::getVTQCorvaneSystemInfo() {
    return static_cast<DmiVTQCorvaneSystemInfo*>(_find(196));
}
DmiVTQRackLocation* SmBios::getVTQRackLocation() { return static_cast<DmiVTQRackLocation*>(_find(204)); }
DmiVTQMacInfo* SmBios::getVTMacInfo() { return static_cast<DmiVTQMacInfo*>(_find(209)); }
DmiVTQBladePortMap* SmBios::getVTQBladePortMap() { return static_cast<DmiVTQBladePortMap*>(_find(222)); }
DmiVTQTPMStatus* SmBios::getVTQTPMStatus() { return static_cast<DmiVTQTPMStatus*>(_find(224)); }
DmiVTQVirtualID* SmBios::getVTVirtualID() { return static_cast<DmiVTQVirtualID*>(_find(226)); }

// T is deduced from the vector, so here too nothing but the number links the call to the factory
// case. With no matching record the vector comes back empty.
void SmBios::getChassisArray(std::vector<DmiChassis*>& out) { collect(3, out); }
void SmBios::getProcessors(std::vector<DmiProcessor*>& out) { collect(4, out); }
void SmBios::getCaches(std::vector<DmiCache*>& out) { collect(7, out); }
void SmBios::getSystemSlots(std::vector<DmiSystemSlot*>& out) { collect(9, out); }
void SmBios::getPhysMemoryArrays(std::vector<DmiPhysMemoryArray*>& out) { collect(16, out); }
void SmBios::getMemoryDevices(std::vector<DmiMemoryDevice*>& out) { collect(17, out); }
void SmBios::getMemoryArrayMappedAddresses(std::vector<DmiMemoryArrayMappedAddress*>& out) { collect(19, out); }
void SmBios::getMemoryDeviceMappedAddresses(std::vector<DmiMemoryDeviceMappedAddress*>& out) { collect(20, out); }
void SmBios::getSystemPowerSupplies(std::vector<DmiSystemPowerSupply*>& out) { collect(39, out); }
void SmBios::getVTCPUInfo(std::vector<DmiVTQCPUInfo*>& out) { collect(197, out); }
void SmBios::getVTQDIMMLocations(std::vector<DmiVTQDIMMLocation*>& out) { collect(202, out); }
void SmBios::getVTQCRU64Info(std::vector<DmiVTQCRU64Info*>& out) { collect(212, out); }
void SmBios::getVTQVersionIndicator(std::vector<DmiVTQVersionIndicator*>& out) { collect(216, out); }
void SmBios::getVTQFeatureSupport(std::vector<DmiVTQFeatureSupport*>& out) { collect(219, out); }
void SmBios::getVTQPowerSupplyInfo(std::vector<DmiVTQPowerSupplyInfo*>& out) { collect(230, out); }
void SmBios::getVTQDIMMAttributes(std::vector<DmiVTQDIMMAttributes*>& out) { collect(232, out); }
void SmBios::getVTQI2CDeviceInfo(std::vector<DmiVTQI2CDeviceInfo*>& out) { collect(234, out); }
