// A table generated from a machine description reads back with the description's values, for a
// small machine of this test's own and for the built-in server.
#include "TestSupport.h"

#include "hwsim/Machine.h"

#include <filesystem>
#include <map>

using namespace smbiostest;
using hwsim::smbios::jsonNumber;

namespace {

json items(const json& section, const char* key) {
    if (!section.contains(key)) return json::array();
    return section[key].is_array() ? section[key] : json::array({section[key]});
}

// Checks a field only where the description gives it.
#define EXPECT_NUM(obj, key, actual)                                                  \
    do {                                                                              \
        if ((obj).contains(key)) { EXPECT_EQ(static_cast<uint64_t>(actual), jsonNumber((obj)[key])) << key; } \
    } while (0)

// A string field: trimmed, and "Undefined" when the description leaves it empty.
std::string expectedText(const json& obj, const char* key) {
    std::string s = obj.value(key, std::string());
    DmiElement::trim(s);
    return s.empty() ? "Undefined" : s;
}
#define EXPECT_TEXT(obj, key, actual)                                    \
    do {                                                                 \
        if ((obj).contains(key)) { EXPECT_EQ(actual, expectedText(obj, key)) << key; } \
    } while (0)

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}

class MachineReadBack : public ScratchTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        machine = loadJson(sourcePath(GetParam()));
        sec = machine["smbios"];
        hwsim::installJson(machine);
        ASSERT_TRUE(std::filesystem::exists(nodePath()));
        ASSERT_EQ(reader.scan(), 0);
    }
    json machine, sec;
    Logger log{"test"};
    Probe reader{log};
};

TEST_P(MachineReadBack, EntryPointAndRecordCount) {
    unsigned major = 0, minor = 0;
    ASSERT_EQ(sscanf(sec["version"].get<std::string>().c_str(), "%u.%u", &major, &minor), 2);
    EXPECT_EQ(reader.major, major);
    EXPECT_EQ(reader.minor, minor);
    EXPECT_EQ(reader.structureCount, reader.recordCount() + 1);  // every structure but the end
}

TEST_P(MachineReadBack, IdentityRecords) {
    const json& b = sec["bios"];
    DmiBios* bios = reader.getDmiBios();
    ASSERT_NE(bios, nullptr);
    EXPECT_TEXT(b, "vendor", bios->vendor);
    EXPECT_TEXT(b, "version", bios->version);
    EXPECT_TEXT(b, "releaseDate", bios->releaseDate);
    EXPECT_NUM(b, "startingSegment", bios->address);
    EXPECT_NUM(b, "romSizeKB", bios->romSize);
    uint64_t ch = jsonNumber(b["characteristics"]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bios->characteristics[i], static_cast<uint8_t>(ch >> (8 * i)));
    EXPECT_NUM(b, "extension1", bios->extensionCharacteristics1);
    EXPECT_NUM(b, "extension2", bios->extensionCharacteristics2);
    EXPECT_EQ(bios->uefi, (jsonNumber(b["extension2"]) & 0x08) != 0);
    EXPECT_NUM(b, "biosMajorRelease", bios->systemBiosMajorRelease);
    EXPECT_NUM(b, "biosMinorRelease", bios->systemBiosMinorRelease);
    EXPECT_NUM(b, "ecMajorRelease", bios->ecFirmwareMajorRelease);
    EXPECT_NUM(b, "ecMinorRelease", bios->ecFirmwareMinorRelease);

    const json& y = sec["system"];
    DmiSystem* sys = reader.getDmiSystem();
    ASSERT_NE(sys, nullptr);
    EXPECT_TEXT(y, "manufacturer", sys->manufacturer);
    EXPECT_TEXT(y, "productName", sys->productName);
    EXPECT_TEXT(y, "version", sys->version);
    EXPECT_TEXT(y, "serialNumber", sys->serialNumber);
    EXPECT_EQ(sys->uuid, upper(y["uuid"]));
    EXPECT_NUM(y, "wakeupType", sys->wakeupType);
    EXPECT_TEXT(y, "sku", sys->sku);
    EXPECT_TEXT(y, "family", sys->family);

    const json& bb = sec["baseboard"];
    DmiBaseBoard* board = reader.getDmiBaseBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TEXT(bb, "manufacturer", board->manufacturer);
    EXPECT_TEXT(bb, "productName", board->productName);
    EXPECT_TEXT(bb, "serialNumber", board->serialNumber);
    EXPECT_TEXT(bb, "assetTag", board->assetTag);
    EXPECT_TEXT(bb, "locationInChassis", board->locationInChassis);
    EXPECT_NUM(bb, "featureFlags", board->featureFlags);
    EXPECT_NUM(bb, "boardType", board->boardType);

    std::vector<DmiChassis*> chassis;
    reader.getChassisArray(chassis);
    json cs = items(sec, "chassis");
    ASSERT_EQ(chassis.size(), cs.size());
    EXPECT_EQ(board->chassisHandle, chassis[0]->handle);
    EXPECT_EQ(reader.getDmiChassis(), chassis.back());
    for (size_t i = 0; i < cs.size(); ++i) {
        const json& c = cs[i];
        DmiChassis* r = chassis[i];
        EXPECT_NUM(c, "type", r->chassisType);
        EXPECT_TEXT(c, "manufacturer", r->manufacturer);
        EXPECT_TEXT(c, "version", r->version);
        EXPECT_TEXT(c, "serialNumber", r->serialNumber);
        EXPECT_TEXT(c, "assetTag", r->assetTagNumber);
        EXPECT_NUM(c, "bootUpState", r->bootUpState);
        EXPECT_NUM(c, "powerSupplyState", r->powerSupplyState);
        EXPECT_NUM(c, "thermalState", r->thermalState);
        EXPECT_NUM(c, "securityState", r->securityState);
        EXPECT_NUM(c, "oemInformation", r->oemInformation);
        EXPECT_TEXT(c, "sku", r->skuNumber);
    }

    std::string productId;
    for (const json& s : sec["oemStrings"]) {
        std::string t = s;
        size_t at = t.find("Product ID: ");
        if (at != std::string::npos) productId = t.substr(at + 12);
    }
    ASSERT_NE(reader.getDmiOemStrings(), nullptr);
    EXPECT_EQ(reader.getDmiOemStrings()->productId, productId);
}

TEST_P(MachineReadBack, ProcessorsAndCaches) {
    std::vector<DmiProcessor*> procs;
    std::vector<DmiCache*> caches;
    std::vector<DmiVTQCPUInfo*> infos;
    reader.getProcessors(procs);
    reader.getCaches(caches);
    reader.getVTCPUInfo(infos);
    json ps = items(sec, "processors");
    ASSERT_EQ(procs.size(), ps.size());
    size_t cacheIndex = 0, infoIndex = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        const json& p = ps[i];
        DmiProcessor* r = procs[i];
        SCOPED_TRACE(r->socketDesignation);
        EXPECT_TEXT(p, "socket", r->socketDesignation);
        EXPECT_NUM(p, "type", r->processorType);
        EXPECT_NUM(p, "family", r->processorFamily);
        if (r->processorFamily == 254) {
            EXPECT_NUM(p, "family2", r->processorFamily2);
        }
        EXPECT_TEXT(p, "manufacturer", r->processorManufacturer);
        EXPECT_TEXT(p, "version", r->processorVersion);
        EXPECT_NUM(p, "voltage", r->voltage);
        EXPECT_NUM(p, "externalClock", r->externalClock);
        EXPECT_NUM(p, "maxSpeed", r->maxSpeed);
        EXPECT_NUM(p, "currentSpeed", r->currentSpeed);
        EXPECT_NUM(p, "populated", r->socketPopulated);
        EXPECT_NUM(p, "status", r->cpuStatus);
        EXPECT_EQ(r->processorUpgrade, jsonNumber(p["upgrade"]) <= 44 ? jsonNumber(p["upgrade"]) : 0u);
        EXPECT_TEXT(p, "serialNumber", r->serialNumber);
        EXPECT_TEXT(p, "assetTag", r->assetTag);
        EXPECT_TEXT(p, "partNumber", r->partNumber);
        EXPECT_NUM(p, "coreCount", r->coreCount);
        EXPECT_NUM(p, "coreEnabled", r->coreEnabled);
        EXPECT_NUM(p, "threadCount", r->threadCount);
        EXPECT_NUM(p, "characteristics", r->characteristics);
        if (p.contains("id")) {
            Bytes id(r->processorId, r->processorId + 8);
            char text[32];
            snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X %02X %02X", id[0], id[1], id[2], id[3], id[4],
                     id[5], id[6], id[7]);
            EXPECT_EQ(text, p["id"].get<std::string>());
        }
        uint16_t byLevel[3] = {0xFFFF, 0xFFFF, 0xFFFF};
        for (const json& c : items(p, "caches")) {
            ASSERT_LT(cacheIndex, caches.size());
            DmiCache* k = caches[cacheIndex++];
            uint64_t level = jsonNumber(c["level"]);
            byLevel[level - 1] = k->handle;
            EXPECT_TEXT(c, "socket", k->socketDesignation);
            EXPECT_EQ(k->cacheLevel, level - 1);
            EXPECT_NUM(c, "maxSizeKB", k->maxSize);
            EXPECT_NUM(c, "installedSizeKB", k->installedSize);
            EXPECT_NUM(c, "operationalMode", k->cachOpMode);
            EXPECT_NUM(c, "socketed", k->socketed);
            EXPECT_NUM(c, "location", k->cacheLocation);
            EXPECT_NUM(c, "enabled", k->enabledAtBoot);
            EXPECT_NUM(c, "supportedSramType", k->supportedSramType);
            EXPECT_NUM(c, "currentSramType", k->currentSramType);
            EXPECT_NUM(c, "speed", k->cacheSpeed);
            EXPECT_NUM(c, "errorCorrection", k->errorCorrectionType);
            EXPECT_NUM(c, "systemCacheType", k->systemCacheType);
            EXPECT_NUM(c, "associativity", k->associativity);
        }
        EXPECT_EQ(r->l1CacheHandle, byLevel[0]);
        EXPECT_EQ(r->l2CacheHandle, byLevel[1]);
        EXPECT_EQ(r->l3CacheHandle, byLevel[2]);
        if (p.contains("cpuInfo")) {
            ASSERT_LT(infoIndex, infos.size());
            const json& c = p["cpuInfo"];
            DmiVTQCPUInfo* k = infos[infoIndex++];
            EXPECT_EQ(k->type4Handle, r->handle);
            EXPECT_NUM(c, "apicId", k->apicId);
            EXPECT_NUM(c, "oemStatus", k->oemStatus);
            EXPECT_NUM(c, "slot", k->physSlotDesignator);
            EXPECT_NUM(c, "socket", k->physSocketDesignator);
            EXPECT_NUM(c, "maxWattage", k->processorMaxWattage);
        }
    }
    EXPECT_EQ(cacheIndex, caches.size());
    EXPECT_EQ(infoIndex, infos.size());
}

TEST_P(MachineReadBack, SystemSlots) {
    std::vector<DmiSystemSlot*> slots;
    reader.getSystemSlots(slots);
    json ss = items(sec, "systemSlots");
    ASSERT_EQ(slots.size(), ss.size());
    for (size_t i = 0; i < ss.size(); ++i) {
        const json& s = ss[i];
        DmiSystemSlot* r = slots[i];
        EXPECT_EQ(r->designation, s["designation"].get<std::string>());
        EXPECT_NUM(s, "type", r->type);
        EXPECT_NUM(s, "dataBusWidth", r->busDataWidth);
        EXPECT_NUM(s, "currentUsage", r->currentUsage);
        EXPECT_NUM(s, "length", r->length);
        EXPECT_NUM(s, "id", r->id);
        EXPECT_NUM(s, "characteristics1", r->characteristics1);
        EXPECT_NUM(s, "characteristics2", r->characteristics2);
        EXPECT_NUM(s, "segment", r->segmentGroupNum);
        EXPECT_NUM(s, "bus", r->busNum);
        EXPECT_NUM(s, "devfn", r->devFuncNum);
        if (s.contains("device")) {
            EXPECT_EQ(r->devFuncNum, (jsonNumber(s["device"]) << 3) | jsonNumber(s["function"]));
        }
    }
}

TEST_P(MachineReadBack, MemoryAndDimmPlacement) {
    std::vector<DmiPhysMemoryArray*> arrays;
    std::vector<DmiMemoryDevice*> devices;
    std::vector<DmiMemoryArrayMappedAddress*> arrayRanges;
    std::vector<DmiMemoryDeviceMappedAddress*> deviceRanges;
    std::vector<DmiVTQDIMMLocation*> locations;
    std::vector<DmiVTQDIMMAttributes*> attributes;
    reader.getPhysMemoryArrays(arrays);
    reader.getMemoryDevices(devices);
    reader.getMemoryArrayMappedAddresses(arrayRanges);
    reader.getMemoryDeviceMappedAddresses(deviceRanges);
    reader.getVTQDIMMLocations(locations);
    reader.getVTQDIMMAttributes(attributes);
    const std::map<unsigned, std::pair<unsigned, unsigned>> attributeFlags = {
        {0x05, {2, 0}}, {0x09, {2, 0}}, {0x0D, {2, 1}}};

    json as = items(sec, "memoryArrays");
    ASSERT_EQ(arrays.size(), as.size());
    size_t d = 0, l = 0, t = 0;
    uint64_t installedKB = 0;
    for (size_t i = 0; i < as.size(); ++i) {
        const json& a = as[i];
        EXPECT_NUM(a, "location", arrays[i]->location);
        EXPECT_NUM(a, "use", arrays[i]->use);
        EXPECT_NUM(a, "errorCorrection", arrays[i]->memoryErrCorrection);
        EXPECT_NUM(a, "maxCapacityKB", arrays[i]->maxCapacity);
        EXPECT_NUM(a, "slots", arrays[i]->numberOfMemoryDevices);
        for (const json& m : items(a, "devices")) {
            ASSERT_LT(d, devices.size());
            DmiMemoryDevice* r = devices[d++];
            SCOPED_TRACE(r->deviceLocator);
            uint64_t mb = jsonNumber(m["sizeMB"]);
            installedKB += mb * 1024;
            EXPECT_EQ(r->physMemoryArrayHandle, arrays[i]->handle);
            EXPECT_EQ(r->size, mb >= 0x7FFF ? 0x7FFFu : mb);
            EXPECT_EQ(r->extSize, mb >= 0x7FFF ? mb : 0u);
            EXPECT_TEXT(m, "locator", r->deviceLocator);
            EXPECT_TEXT(m, "bank", r->bankLocator);
            EXPECT_NUM(m, "formFactor", r->formFactor);
            EXPECT_NUM(m, "type", r->memoryType);
            EXPECT_NUM(m, "typeDetail", r->memoryTypeDetails);
            EXPECT_NUM(m, "speed", r->speed);
            EXPECT_TEXT(m, "manufacturer", r->manufacturer);
            EXPECT_TEXT(m, "serialNumber", r->serialNumber);
            EXPECT_TEXT(m, "assetTag", r->assetTag);
            EXPECT_TEXT(m, "partNumber", r->partNumber);
            EXPECT_NUM(m, "rank", r->rank);
            EXPECT_NUM(m, "configuredSpeed", r->cfgdMemClockSpeed);
            EXPECT_NUM(m, "minimumVoltage", r->minimumVoltage);
            EXPECT_NUM(m, "maximumVoltage", r->maximumVoltage);
            EXPECT_NUM(m, "configuredVoltage", r->configuredVoltage);
            if (m.contains("dimmLocation")) {
                ASSERT_LT(l, locations.size());
                const json& loc = m["dimmLocation"];
                DmiVTQDIMMLocation* k = locations[l++];
                EXPECT_EQ(k->type17Handle, r->handle);
                EXPECT_NUM(loc, "board", k->boardNumber);
                EXPECT_NUM(loc, "dimm", k->dimmNumber);
                EXPECT_EQ(k->processorNumber, loc.contains("processor") ? jsonNumber(loc["processor"]) : 0u);
            }
            if (m.contains("dimmAttributes")) {
                ASSERT_LT(t, attributes.size());
                const json& at = m["dimmAttributes"];
                DmiVTQDIMMAttributes* k = attributes[t++];
                EXPECT_EQ(k->Type17Handle, r->handle);
                auto flags = attributeFlags.at(static_cast<unsigned>(jsonNumber(at["flags"])));
                EXPECT_EQ(k->VTMemvex, flags.first);
                EXPECT_EQ(k->lrDimm, flags.second);
                EXPECT_NUM(at, "minimumVoltage", k->DIMMminVoltage);
                EXPECT_NUM(at, "configuredVoltage", k->DIMMconfiguredVoltage);
            }
        }
    }
    EXPECT_EQ(d, devices.size());
    EXPECT_EQ(l, locations.size());
    EXPECT_EQ(t, attributes.size());

    // The address ranges cover the installed modules once each, without gaps.
    uint64_t mappedKB = 0;
    for (auto* r : arrayRanges) mappedKB += uint64_t(r->endingAddress) - r->startingAddress + 1;
    EXPECT_EQ(mappedKB, installedKB);
    uint64_t deviceKB = 0;
    for (auto* r : deviceRanges) {
        auto dev = std::find_if(devices.begin(), devices.end(), [&](auto* m) { return m->handle == r->memDeviceHandle; });
        ASSERT_NE(dev, devices.end());
        uint64_t kb = uint64_t(r->endingAddress) - r->startingAddress + 1;
        EXPECT_EQ(kb, ((*dev)->size == 0x7FFF ? (*dev)->extSize : (*dev)->size) * 1024ull);
        deviceKB += kb;
    }
    EXPECT_EQ(deviceKB, installedKB);
}

TEST_P(MachineReadBack, PowerSupplies) {
    std::vector<DmiSystemPowerSupply*> psus;
    std::vector<DmiVTQPowerSupplyInfo*> frus;
    reader.getSystemPowerSupplies(psus);
    reader.getVTQPowerSupplyInfo(frus);
    json ps = items(sec, "powerSupplies");
    ASSERT_EQ(psus.size(), ps.size());
    size_t f = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        const json& p = ps[i];
        DmiSystemPowerSupply* r = psus[i];
        EXPECT_NUM(p, "group", r->powerUnitGroup);
        EXPECT_TEXT(p, "location", r->location);
        EXPECT_TEXT(p, "deviceName", r->deviceName);
        EXPECT_TEXT(p, "manufacturer", r->manufacturer);
        EXPECT_TEXT(p, "serialNumber", r->serialNumber);
        EXPECT_TEXT(p, "assetTag", r->assetTagNumber);
        EXPECT_TEXT(p, "modelPartNumber", r->modelPartNumber);
        EXPECT_TEXT(p, "revision", r->revisionLevel);
        EXPECT_NUM(p, "maxPowerW", r->maxPowerCapacity);
        EXPECT_NUM(p, "characteristics", r->powerSupplyCharacteristics);
        if (p.contains("fru")) {
            ASSERT_LT(f, frus.size());
            const json& x = p["fru"];
            DmiVTQPowerSupplyInfo* k = frus[f++];
            EXPECT_TEXT(x, "manufacturer", k->manufacturer);
            EXPECT_TEXT(x, "revision", k->revisionLevel);
            EXPECT_NUM(x, "accessMethod", k->fruAccessMethod);
            EXPECT_EQ(k->fruAccessMethodStr, DmiVTQPowerSupplyInfo::getFruAccessMethodStr(k->fruAccessMethod));
            EXPECT_NUM(x, "bus", k->fruI2CBusNumber);
            EXPECT_NUM(x, "address", k->fruI2CAddess);
        }
    }
    EXPECT_EQ(f, frus.size());
}

TEST_P(MachineReadBack, MakerRecords) {
    const json& o = sec["oem"];
    if (o.contains("redundantRom")) {
        const json& x = o["redundantRom"];
        DmiVTQRedundantROM* r = reader.getVTQRedundantROM();
        ASSERT_NE(r, nullptr);
        EXPECT_NUM(x, "available", r->available);
        EXPECT_TEXT(x, "releaseDate", r->releaseDate);
        EXPECT_TEXT(x, "bootBlockDate", r->bootBlockDate);
        EXPECT_TEXT(x, "firmwareVersion", r->firmwareVersion);
    }
    ASSERT_NE(reader.getVTQServerSystemId(), nullptr);
    EXPECT_EQ(reader.getVTQServerSystemId()->serverSystemIdStr, expectedText(o, "serverSystemId"));
    if (o.contains("corvaneSystemInfo")) {
        ASSERT_NE(reader.getVTQCorvaneSystemInfo(), nullptr);
        EXPECT_NUM(o["corvaneSystemInfo"], "bootModeIndicator", reader.getVTQCorvaneSystemInfo()->bootModeIndicator);
    }
    if (o.contains("rackLocation")) {
        const json& x = o["rackLocation"];
        DmiVTQRackLocation* r = reader.getVTQRackLocation();
        ASSERT_NE(r, nullptr);
        EXPECT_TEXT(x, "rackName", r->rackName);
        EXPECT_TEXT(x, "enclosureName", r->enclosureName);
        EXPECT_TEXT(x, "enclosureModel", r->enclosureModel);
        EXPECT_TEXT(x, "enclosureSystemBay", r->enclosureSystemBay);
        EXPECT_NUM(x, "bayQuantity", r->enclosureSystemBayQuantity);
        EXPECT_NUM(x, "baysConsumed", r->enclosureSystemBaysConsumed);
        EXPECT_TEXT(x, "enclosureSerialNumber", r->enclosureSerialNumber);
        EXPECT_TEXT(x, "bmcIpAddress", r->OvoBMCIPaddress);
    }
    if (o.contains("macInfo")) {
        DmiVTQMacInfo* r = reader.getVTMacInfo();
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->macAddresses.size(), o["macInfo"].size());
        for (size_t i = 0; i < r->macAddresses.size(); ++i) {
            const unsigned char* m = r->macAddresses[i].bytes;
            char text[20];
            snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4], m[5]);
            EXPECT_EQ(text, o["macInfo"][i]["mac"].get<std::string>());
        }
    }
    if (o.contains("cru64")) {
        std::vector<DmiVTQCRU64Info*> cru;
        reader.getVTQCRU64Info(cru);
        ASSERT_EQ(cru.size(), 1u);
        EXPECT_TRUE(cru[0]->isVTQCRU());
        EXPECT_NUM(o["cru64"], "physAddress", cru[0]->physAddr);
        EXPECT_NUM(o["cru64"], "physLength", cru[0]->physLength);
        EXPECT_NUM(o["cru64"], "physOffset", cru[0]->physOffset);
    }
    std::vector<DmiVTQVersionIndicator*> versions;
    reader.getVTQVersionIndicator(versions);
    json vs = items(o, "versionIndicators");
    ASSERT_EQ(versions.size(), vs.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        EXPECT_NUM(vs[i], "firmwareType", versions[i]->fwTypeIndicator);
        EXPECT_NUM(vs[i], "format", versions[i]->versionFormat);
    }
    if (o.contains("featureSupport")) {
        std::vector<DmiVTQFeatureSupport*> f;
        reader.getVTQFeatureSupport(f);
        ASSERT_EQ(f.size(), 1u);
        EXPECT_NUM(o["featureSupport"], "iCRU", f[0]->iCRU);
    }
    if (o.contains("bladePortMap")) {
        DmiVTQBladePortMap* r = reader.getVTQBladePortMap();
        ASSERT_NE(r, nullptr);
        EXPECT_NUM(o["bladePortMap"], "tableVersion", r->GbXTableVersion);
        ASSERT_EQ(r->GbXConnEntries.size(), o["bladePortMap"]["connectors"].size());
        EXPECT_EQ(r->GbXConnEntries[0].bytes[0], 0x21);
        EXPECT_EQ(r->GbXConnEntries[1].bytes[15], 0x01);
    }
    if (o.contains("tpmStatus")) {
        ASSERT_NE(reader.getVTQTPMStatus(), nullptr);
        EXPECT_NUM(o["tpmStatus"], "status", reader.getVTQTPMStatus()->status);
    }
    std::vector<DmiVTQI2CDeviceInfo*> i2c;
    reader.getVTQI2CDeviceInfo(i2c);
    json is = items(o, "i2cDevices");
    ASSERT_EQ(i2c.size(), is.size());
    for (size_t i = 0; i < is.size(); ++i) {
        EXPECT_NUM(is[i], "deviceType", i2c[i]->deviceType);
        bool detailed = i2c[i]->deviceType == 0;
        EXPECT_EQ(i2c[i]->megacellVersion, detailed ? jsonNumber(is[i]["megacellVersion"]) : 0u);
        EXPECT_EQ(i2c[i]->info, detailed ? jsonNumber(is[i]["info"]) : 0u);
    }
}

TEST_P(MachineReadBack, EveryRecordDumps) {
    testing::internal::CaptureStdout();
    reader.print();
    std::string out = testing::internal::GetCapturedStdout();
    for (size_t i = 0; i < reader.recordCount(); ++i)
        EXPECT_NE(out.find(reader.record(i)->name + " (type: " + std::to_string(reader.record(i)->type) + ")"),
                  std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Machines, MachineReadBack,
                         ::testing::Values("inventory/smbios/tests/small-machine.json", "sim/default.json"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Small" : "Default"); });

// ------------------------------------------------------------------ values worth naming
class MachineTable : public ScratchTest {
protected:
    json machine;
    Logger log{"test"};
};

TEST_F(MachineTable, VersionStringsAndVirtualIdOfTheSmallMachine) {
    Logger l("test");
    machine = loadJson(sourcePath("inventory/smbios/tests/small-machine.json"));
    writeNode(hwsim::smbios::encodeNode(machine["smbios"]));
    SmBios s(l);
    ASSERT_EQ(s.scan(), 0);
    std::vector<DmiVTQVersionIndicator*> v;
    s.getVTQVersionIndicator(v);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0]->versionString, "Boot ROM 1.0");
    EXPECT_EQ(v[1]->versionString, "BL 0x1Version 0x5");
    EXPECT_EQ(v[2]->versionString, "Version 0xc");
    EXPECT_EQ(v[3]->versionString, "4.1.23.10.5");
    ASSERT_NE(s.getVTVirtualID(), nullptr);
    EXPECT_EQ(s.getVTVirtualID()->serialNumber, "VSN123");
    EXPECT_EQ(s.getVTVirtualID()->uuid, "44332211-6655-11D0-8899-AABBCCDDEEFF");
    std::vector<DmiChassis*> chassis;
    s.getChassisArray(chassis);
    EXPECT_EQ(chassis[0]->chassisTypeStr, "Blade");
    EXPECT_EQ(s.getDmiChassis()->chassisTypeStr, "Blade Enclosure");
    std::vector<DmiSystemSlot*> slots;
    s.getSystemSlots(slots);
    EXPECT_EQ(slots[0]->designation, "  Mezz 1 ");
    std::vector<DmiPhysMemoryArray*> arrays;
    s.getPhysMemoryArrays(arrays);
    EXPECT_EQ(arrays[0]->locationStr, "PC-98/C24 add on card");
}

TEST_F(MachineTable, TheBuiltInServer) {
    Logger l("test");
    machine = loadJson(sourcePath("sim/default.json"));
    writeNode(hwsim::smbios::encodeNode(machine["smbios"]));
    SmBios s(l);
    ASSERT_EQ(s.scan(), 0);

    // The table carries the identity the machine's system section gives.
    const json& identity = machine["system"];
    DmiSystem* sys = s.getDmiSystem();
    ASSERT_NE(sys, nullptr);
    EXPECT_EQ(sys->manufacturer, identity["manufacturer"]);
    EXPECT_EQ(sys->productName, identity["productName"]);
    EXPECT_EQ(sys->serialNumber, identity["serialNumber"]);
    EXPECT_EQ(sys->sku, identity["skuNumber"]);
    EXPECT_EQ(sys->uuid, upper(identity["uuid"]));
    EXPECT_EQ(s.getDmiOemStrings()->productId, identity["productId"]);
    EXPECT_EQ(sys->family, "ProServ");
    EXPECT_EQ(s.getDmiChassis()->chassisTypeStr, "Rack Mount Chassis");

    std::vector<DmiProcessor*> procs;
    s.getProcessors(procs);
    EXPECT_EQ(procs.size(), 2u);
    std::vector<DmiMemoryDevice*> dimms;
    s.getMemoryDevices(dimms);
    EXPECT_EQ(dimms.size(), 16u);
    EXPECT_EQ(std::count_if(dimms.begin(), dimms.end(), [](auto* d) { return d->size != 0; }), 8);
    std::vector<DmiVTQDIMMLocation*> locations;
    s.getVTQDIMMLocations(locations);
    ASSERT_EQ(locations.size(), 16u);
    EXPECT_EQ(locations[0]->boardNumber, 0xFF);
    EXPECT_EQ(locations[0]->processorNumber, 1);
    EXPECT_EQ(locations[15]->processorNumber, 2);
    EXPECT_EQ(locations[15]->dimmNumber, 8);

    std::vector<DmiVTQVersionIndicator*> v;
    s.getVTQVersionIndicator(v);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0]->versionString, "U30 v2.90 (03/08/2024)");
    EXPECT_EQ(v[1]->versionString, "BL 0x2Version 0x14");
    EXPECT_EQ(v[2]->versionString, "4.1.23.10.5");
    std::vector<DmiVTQI2CDeviceInfo*> i2c;
    s.getVTQI2CDeviceInfo(i2c);
    ASSERT_FALSE(i2c.empty());
    EXPECT_EQ(i2c[0]->deviceType, 0);
    EXPECT_EQ(i2c[0]->info & 1, 1);
}

// ------------------------------------------------------------------ the writer in the simulated machine
TEST_F(MachineTable, TheNodeFollowsTheMachine) {
    json m = loadJson(sourcePath("inventory/smbios/tests/small-machine.json"));
    hwsim::installJson(m);
    {
        SmBios s(log);
        ASSERT_EQ(s.scan(), 0);
        EXPECT_EQ(s.getDmiSystem()->serialNumber, "TST0001");
    }
    hwsim::set("/smbios/system/serialNumber", "TST0002");
    {
        SmBios s(log);
        ASSERT_EQ(s.scan(), 0);
        EXPECT_EQ(s.getDmiSystem()->serialNumber, "TST0002");
    }
    hwsim::set("/smbios/present", false);
    EXPECT_FALSE(std::filesystem::exists(nodePath()));
    EXPECT_EQ(SmBios(log).scan(), 1);

    hwsim::set("/smbios/present", true);
    EXPECT_TRUE(std::filesystem::exists(nodePath()));
    logcore::Capture capture;
    hwsim::set("/smbios/system/uuid", "not-a-uuid");
    EXPECT_FALSE(std::filesystem::exists(nodePath()));
    EXPECT_EQ(capture.count("cannot write the SMBIOS node: bad hex text: not-a-uuid"), 1u);

    hwsim::erase("/smbios");
    EXPECT_FALSE(std::filesystem::exists(nodePath()));
}

}  // namespace
