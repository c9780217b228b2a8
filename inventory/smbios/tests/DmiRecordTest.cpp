// Decoding of single records, built byte by byte: string lookup, length tests, text tables and
// the maker's layouts.
#include "TestSupport.h"

#include <initializer_list>

using namespace smbiostest;

namespace {

// One structure: a formatted area of `length` bytes (zero-filled), then its string set.
struct Rec {
    // `length` has to be at least 4, because the header bytes are written without a range check.
    // The handle is stored low byte first, so each Rec has the handle 0x1234.
    Rec(uint8_t type, uint8_t length) : b(length, 0) {
        b[0] = type;
        b[1] = length;
        b[2] = 0x34;
        b[3] = 0x12;
    }
    // vector::at() throws when a byte lies outside the declared formatted area, so a wrong offset
    // in a test fails loudly and does not spill into the strings. Returning *this allows the
    // chained calls below.
    Rec& at(size_t offset, std::initializer_list<unsigned> bytes) {
        for (unsigned v : bytes) b.at(offset++) = static_cast<uint8_t>(v);
        return *this;
    }
    // Low byte first: 300 is stored as 0x2C 0x01.
    Rec& word(size_t offset, unsigned v) { return at(offset, {v & 0xFF, v >> 8}); }
    // Replaces the whole set. Fields refer to these texts by position starting at 1, and 0 stands
    // for no string.
    Rec& str(std::initializer_list<const char*> texts) {
        strings.assign(texts.begin(), texts.end());
        return *this;
    }
    // Each string brings its own zero and one more closes the set, so {"M"} becomes 'M', 0, 0. An
    // empty set still needs two zeros, hence the extra one.
    Bytes bytes() const {
        Bytes out = b;
        for (const auto& s : strings) {
            out.insert(out.end(), s.begin(), s.end());
            out.push_back(0);
        }
        if (strings.empty()) out.push_back(0);
        out.push_back(0);
        return out;
    }
    // Goes past the factory of SmBios, so the type number given to Rec and the class T have to be
    // matched by hand, and decode() has to be called here.
    template <class T> T decoded() const {
        Bytes all = bytes();
        DmiElement header(all.data(), all.size());
        T r(header);
        r.decode();
        return r;
    }
    // The formatted area alone; the strings are added by bytes(). Tests that write b[...] directly
    // lose the range check of at() and must bound their index themselves.
    Bytes b;
    std::vector<std::string> strings;
};

// The reference is not const because print() is not a const method. GoogleTest permits one stdout
// capture at a time, so calls must not be nested.
template <class T> std::string printed(T& r) {
    testing::internal::CaptureStdout();
    r.print();
    return testing::internal::GetCapturedStdout();
}

// ------------------------------------------------------------------ base record
TEST(DmiElementTest, StringLookupFollowsTheStringSet) {
    Rec r(200, 6);
    // The tab, 0x7F and 0xC3 are each expected back as a dot. The string of three blanks returns
    // unchanged, which shows that the lookup itself does not trim.
    r.str({"one", "two\tx\x7f\xc3", "   "});
    Bytes all = r.bytes();
    DmiElement e(all.data(), all.size());
    struct {
        unsigned index;
        const char* text;
    } cases[] = {{0, "Undefined"}, {1, "one"}, {2, "two.x.."}, {3, "   "}, {4, "Undefined"}, {255, "Undefined"}};
    // Number 0 and numbers past the last string give the same "Undefined" text, not an empty one.
    for (auto& c : cases) EXPECT_STREQ(e._toString(static_cast<unsigned char>(c.index)), c.text) << c.index;
    EXPECT_EQ(e.name, "Unknown");
    EXPECT_EQ(e.handle, 0x1234);
}

TEST(DmiElementTest, EmptyAndCutStringSets) {
    // The set consists of two zero bytes here, so already string 1 is missing.
    Bytes none = Rec(200, 6).bytes();
    DmiElement empty(none.data(), none.size());
    EXPECT_STREQ(empty._toString(1), "Undefined");

    // A copy cut inside its strings still answers within itself.
    Bytes cut = Rec(200, 4).str({"abcdef", "gh"}).bytes();
    // Seven bytes are the 4 formatted ones plus "abc". String 1 therefore ends at the edge of the
    // copy and not at a zero, and string 2 starts beyond it.
    DmiElement partial(cut.data(), 7);
    EXPECT_STREQ(partial._toString(1), "abc");
    EXPECT_STREQ(partial._toString(2), "Undefined");

    // A copy that ends before its formatted area does: no strings, fields read 0.
    Bytes sys = Rec(1, 27).at(4, {1, 2, 3, 4}).at(8, {0xAA}).str({"M", "P", "V", "S"}).bytes();
    // The length byte still says 27, so decode() fills the fields, but just 6 bytes exist. The
    // string number at offset 4 is present without any strings behind it, and the 0xAA at offset 8
    // is out of reach, so the uuid reads as zeros.
    DmiElement shortCopy(sys.data(), 6);
    DmiSystem s(shortCopy);
    s.decode();
    EXPECT_EQ(s.manufacturer, "Undefined");
    EXPECT_EQ(s.uuid, "00000000-0000-0000-0000-000000000000");
}

TEST(DmiElementTest, TrimRemovesOnlyBlanks) {
    // Blanks inside the text stay, a text of blanks becomes empty, and a tab counts as text: "\tx
    // " loses its last character only.
    struct {
        const char* in;
        const char* out;
    } cases[] = {{"  a b  ", "a b"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\tx ", "\tx"}};
    for (auto& c : cases) {
        std::string s = c.in;
        DmiElement::trim(s);
        EXPECT_EQ(s, c.out) << '"' << c.in << '"';
    }
}

// ------------------------------------------------------------------ standard records
TEST(DmiRecordTest, SystemFieldsFollowTheLength) {
    // The first three groups are printed with their bytes reversed: 4e 49 52 4f comes out as
    // 4F52494E. The remaining bytes keep their order.
    const uint8_t uuid[16] = {0x4e, 0x49, 0x52, 0x4f, 0x56, 0x2d, 0x43, 0x54, 0x32, 0x36, 0x34, 0x30, 0x4b, 0x37, 0x51, 0x00};
    struct {
        uint8_t length;
        const char* uuid;
        const char* sku;
        const char* family;
    } cases[] = {{8, "", "", ""},
                 {25, "4F52494E-2D56-5443-3236-34304B375100", "Undefined", ""},
                 {26, "4F52494E-2D56-5443-3236-34304B375100", "Undefined", ""},
                 {27, "4F52494E-2D56-5443-3236-34304B375100", "SKU", "FAM"}};
    for (auto& c : cases) {
        Rec r(1, c.length);
        // The third number is 0, which is why the version is expected as "Undefined" while its
        // neighbours carry texts.
        r.at(4, {1, 2, 0, 3});
        // Writes past the range check of at(), so the loop is bounded by the formatted length too:
        // at length 8 it stores nothing, at 25 all 16 bytes fit in offsets 8 to 23.
        for (size_t i = 0; i < 16 && 8 + i < c.length; ++i) r.b[8 + i] = uuid[i];
        if (c.length > 24) r.at(24, {6});
        // At length 26 byte 25 stays zero, so the sku is string 0 and reads "Undefined"; the
        // family stays empty until the length reaches 27.
        if (c.length >= 27) r.at(25, {4, 5});
        r.str({" Maker ", "Product", "Serial", "SKU", "FAM"});
        auto s = r.decoded<DmiSystem>();
        SCOPED_TRACE(c.length);
        EXPECT_EQ(s.manufacturer, "Maker");
        EXPECT_EQ(s.productName, "Product");
        EXPECT_EQ(s.version, "Undefined");
        EXPECT_EQ(s.serialNumber, "Serial");
        EXPECT_EQ(s.uuid, c.uuid);
        EXPECT_EQ(s.sku, c.sku);
        EXPECT_EQ(s.family, c.family);
        EXPECT_EQ(s.wakeupType, c.length >= 25 ? 6 : 0);
    }
    // One byte below the shortest accepted form: the manufacturer keeps its empty default and is
    // not even "Undefined", although its string number is present.
    EXPECT_EQ(Rec(1, 7).at(4, {1}).str({"M"}).decoded<DmiSystem>().manufacturer, "");
}

TEST(DmiRecordTest, UuidByteOrderFollowsTheVersionField) {
    // b14 and b15 are bytes 6 and 7 of the UUID, where the version digit sits. When the high half
    // of b14 is 1, the text follows the stored order, as with 0x11 0xD0 giving 11D0. In the other
    // rows the first three groups are reversed, so 0xD0 0x11 gives 11D0 as well, and so does the
    // all-zero pair get the reversed form.
    struct {
        uint8_t b14, b15;
        const char* text;
    } cases[] = {{0xD0, 0x11, "33221100-5544-11D0-8899-AABBCCDDEEFF"},
                 {0x11, 0xD0, "00112233-4455-11D0-8899-AABBCCDDEEFF"},
                 {0x00, 0x00, "33221100-5544-0000-8899-AABBCCDDEEFF"},
                 {0x11, 0xF1, "00112233-4455-11F1-8899-AABBCCDDEEFF"},
                 {0x11, 0xD1, "00112233-4455-11D1-8899-AABBCCDDEEFF"},
                 {0xD1, 0x11, "33221100-5544-11D1-8899-AABBCCDDEEFF"}};
    for (auto& c : cases) {
        Rec r(1, 27);
        r.at(8, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, c.b14, c.b15, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF});
        EXPECT_EQ(r.decoded<DmiSystem>().uuid, c.text);
    }
}

TEST(DmiRecordTest, ProcessorFamilyStatusAndUpgradeTexts) {
    // Family 254 sends the reader to the 16-bit family2 at offset 40, which needs a length of 42.
    // An unlisted family2 such as 999 is kept but leaves the text "family2Indicator"; at length 41
    // it is not read at all. With another family, such as 179, family2 stays 0 even though the
    // bytes are there.
    struct {
        uint8_t length, family;
        unsigned family2;
        const char* text;
        unsigned keptFamily2;
    } cases[] = {{42, 254, 280, "ARM", 280},
                 {42, 254, 500, "Video Processor", 500},
                 {42, 254, 999, "family2Indicator", 999},
                 {41, 254, 280, "family2Indicator", 0},
                 {42, 255, 280, "", 0},
                 {42, 22, 0, "Undefined", 0},
                 {42, 179, 179, "Intel(R) Xeon(R)", 0},
                 {26, 1, 0, "Other", 0}};
    for (auto& c : cases) {
        Rec r(4, c.length);
        r.at(6, {c.family});
        if (c.length >= 42) r.word(40, c.family2);
        auto p = r.decoded<DmiProcessor>();
        SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.length));
        EXPECT_EQ(p.processorFamilyStr, c.text);
        EXPECT_EQ(p.processorFamily2, c.keptFamily2);
    }
    // Bit 6 of the status byte is the populated flag and the low three bits are the status: 0x41
    // is populated with status 1. The unlisted statuses 5 and 7 are stored as 0 with an empty
    // text. Upgrade 45 is treated the same way, whereas upgrade 0 yields "Undefined".
    struct {
        uint8_t status, upgrade;
        bool populated;
        unsigned cpuStatus;
        const char* statusText;
        unsigned kept;
        const char* upgradeText;
    } states[] = {{0x41, 44, true, 1, "Enabled", 44, "Socket LGA1356-3"},
                  {0x45, 45, true, 0, "", 0, ""},
                  {0x04, 6, false, 4, "Idle, waiting to be enabled", 6, "None"},
                  {0x07, 0, false, 0, "", 0, "Undefined"}};
    for (auto& c : states) {
        auto p = Rec(4, 26).at(24, {c.status, c.upgrade}).decoded<DmiProcessor>();
        EXPECT_EQ(p.socketPopulated, c.populated);
        EXPECT_EQ(p.cpuStatus, c.cpuStatus);
        EXPECT_EQ(p.cpuStatusStr, c.statusText);
        EXPECT_EQ(p.processorUpgrade, c.kept);
        EXPECT_EQ(p.processorUpgradeStr, c.upgradeText);
    }
    // A record of 35 bytes is too short for the core and thread counts, which then keep their
    // default of 0xFF and not 0.
    auto shortOne = Rec(4, 35).at(35 - 1, {0}).decoded<DmiProcessor>();
    EXPECT_EQ(shortOne.coreCount, 0xFF);
    EXPECT_EQ(shortOne.threadCount, 0xFF);
}

TEST(DmiRecordTest, CacheSizesAndConfiguration) {
    // The configuration word is 0x02A9: level bits 1, socketed (0x08), external (0x20), enabled
    // (0x80) and operation mode 2 in bits 8 and 9. The top bit of a size selects units of 64 KB,
    // so 0x8010 is 16 * 64 while 0x0010 is 16.
    auto big = Rec(7, 19).word(5, 0x0281 | 0x0008 | 0x0020).word(7, 0x8010).word(9, 0x0010).word(11, 0x0022).decoded<DmiCache>();
    EXPECT_EQ(big.maxSize, 16u * 64);
    EXPECT_EQ(big.installedSize, 16u);
    EXPECT_EQ(big.cachOpModeStr, "Varies");
    EXPECT_EQ(big.cacheLocationStr, "External");
    EXPECT_TRUE(big.enabledAtBoot);
    EXPECT_TRUE(big.socketed);
    EXPECT_EQ(big.cacheLevel, 1);
    // Bits 1 and 5 of 0x0022 add one word each, and each word brings its own trailing blank.
    EXPECT_EQ(big.supportedSramTypeStr, "Unknown Synchronous ");
    // Values outside the tables do not fall back alike: the error correction text is empty, while
    // the other two read "Undefined".
    auto plain = Rec(7, 19).at(16, {7, 6, 15}).decoded<DmiCache>();
    EXPECT_EQ(plain.errorCorrectionTypeStr, "");
    EXPECT_EQ(plain.systemCacheTypeStr, "Undefined");
    EXPECT_EQ(plain.associativityStr, "Undefined");
    EXPECT_EQ(plain.cachOpModeStr, "Write Through");
}

TEST(DmiRecordTest, ChassisTypeDropsTheLockBit) {
    // The top bit is the lock flag: 0x9D without it is 0x1D, or 29. For 30 the number is kept and
    // just the text falls back.
    struct {
        uint8_t type;
        unsigned value;
        const char* text;
    } cases[] = {{0x9D, 29, "Blade Enclosure"}, {0x17, 23, "Rack Mount Chassis"}, {0x9E, 30, "Undefined"}};
    for (auto& c : cases) {
        // Offsets 9 to 12 hold the boot-up, power supply, thermal and security states. 7 and 6 lie
        // past the end of the boot-up and security tables, while 6 is still a listed power supply
        // state.
        auto ch = Rec(3, 22).at(5, {c.type}).at(9, {7, 6, 3, 6}).decoded<DmiChassis>();
        EXPECT_EQ(ch.chassisType, c.value);
        EXPECT_EQ(ch.chassisTypeStr, c.text);
        EXPECT_EQ(ch.bootUpStateStr, "Undefined");
        EXPECT_EQ(ch.powerSupplyStateStr, "Non-recoverable");
        EXPECT_EQ(ch.securityStateStr, "Undefined");
    }
    // Byte 5 is present, yet at length 12 its text stays empty: the length of the whole record
    // decides, not the offset of the field.
    EXPECT_EQ(Rec(3, 12).at(5, {0x17}).decoded<DmiChassis>().chassisTypeStr, "");
    // The SKU string follows the contained elements.
    auto withElements = Rec(3, 28).at(19, {2, 3}).at(27, {1}).str({"SKU-9"}).decoded<DmiChassis>();
    // Byte 19 announces 2 elements and byte 20 their size of 3, so they fill offsets 21 to 26 and
    // the string number of the SKU is at 27, the last byte of the record.
    EXPECT_EQ(withElements.skuNumber, "SKU-9");
}

TEST(DmiRecordTest, BaseBoardAssetTagNeedsTheLongerForm) {
    // The number of the asset tag sits at offset 8, just past the end of this 8-byte record.
    auto shortBoard = Rec(2, 8).at(4, {1, 2, 3, 4}).str({"M", "P", "V", "S"}).decoded<DmiBaseBoard>();
    EXPECT_EQ(shortBoard.assetTag, "");
    auto board = Rec(2, 15).at(4, {1, 2, 3, 4, 5}).at(13, {14}).str({"M", "P", "V", "S", "Tag"}).decoded<DmiBaseBoard>();
    EXPECT_EQ(board.assetTag, "Tag");
    EXPECT_EQ(board.boardTypeStr, "Undefined");
}

TEST(DmiRecordTest, SystemSlotKeepsItsDesignationAndOwnTypeAndLength) {
    // Offsets 5 and 8 hold the slot's own type and length, here 0xB6 and 3. They are different
    // things from the structure type 9 and the structure length 17 in the header.
    auto slot = Rec(9, 17).at(4, {1, 0xB6, 0x0D, 4, 3}).word(9, 300).at(11, {0x04, 0x02}).word(13, 1).at(15, {0x12, 0x08})
                    .str({" Slot 1 "})
                    .decoded<DmiSystemSlot>();
    // The blanks around the designation are kept, unlike in the trimmed strings of the system
    // record.
    EXPECT_EQ(slot.designation, " Slot 1 ");
    EXPECT_EQ(slot.type, 0xB6);
    EXPECT_EQ(slot.length, 3);
    // DmiSystemSlot hides both base members, so the header values need the qualified name. Lookups
    // by type in SmBios depend on the base member still being 9.
    EXPECT_EQ(slot.DmiElement::type, 9);
    EXPECT_EQ(slot.DmiElement::length, 17);
    EXPECT_EQ(slot.id, 300);
    EXPECT_EQ(slot.characteristics2, 0x02);
    EXPECT_EQ(slot.segmentGroupNum, 1);
    EXPECT_EQ(slot.busNum, 0x12);
    EXPECT_EQ(slot.devFuncNum, 0x08);
    // The record ends before offset 13, so the segment and bus numbers keep 255, which can be told
    // apart from a real bus 0.
    auto old = Rec(9, 13).at(5, {0xA5}).decoded<DmiSystemSlot>();
    EXPECT_EQ(old.busNum, 255);
    EXPECT_EQ(old.segmentGroupNum, 255);
}

TEST(DmiRecordTest, OemStringsProductId) {
    // The label may stand anywhere in a string, as in "Part Product ID: 777". Blanks around the
    // value are dropped, and with several matches the last one wins, so 1 followed by 2 gives 2.
    struct {
        std::vector<const char*> strings;
        const char* productId;
    } cases[] = {{{"a", "b", "Product ID: 123456-B21"}, "123456-B21"},
                 {{"Part Product ID: 777"}, "777"},
                 {{"Product ID: 1", "none", "Product ID: 2"}, "2"},
                 {{"  Product ID: 5  "}, "5"},
                 {{"nothing here"}, ""}};
    for (auto& c : cases) {
        Rec r(11, 5);
        // Byte 4 is the number of strings and has to agree with the set assigned on the next line,
        // which bypasses str() because that takes an initializer list.
        r.at(4, {static_cast<unsigned>(c.strings.size())});
        r.strings.assign(c.strings.begin(), c.strings.end());
        EXPECT_EQ(r.decoded<DmiOemStrings>().productId, c.productId);
    }
}

TEST(DmiRecordTest, MemoryArrayLocationUsesTheStandardCodes) {
    // The codes form two separate runs, and the rows take the last code of each, 10 and 0xA3, as
    // well as the first one past it, 11 and 0xA4.
    struct {
        unsigned location;
        const char* text;
    } cases[] = {{3, "System board or Motherboard"}, {10, "NuBus"}, {0xA0, "PC-98/C20 add on card"},
                 {0xA3, "PC-98/Local bus add on card"}, {11, "Undefined"}, {0xA4, "Undefined"}};
    for (auto& c : cases) EXPECT_EQ(Rec(16, 23).at(4, {c.location}).decoded<DmiPhysMemoryArray>().locationStr, c.text);
    // The extended capacity takes 8 bytes from offset 15, low byte first. The 1 is its fifth byte,
    // hence 1 << 32. A length of 22 cuts off the last byte, and the field is then left at 0 and
    // not read in part.
    auto ext = Rec(16, 23).at(15, {0, 0, 0, 0, 1}).decoded<DmiPhysMemoryArray>();
    EXPECT_EQ(ext.extMaxCapacity, 1ull << 32);
    EXPECT_EQ(Rec(16, 22).at(15, {0, 0, 0, 0, 1}).decoded<DmiPhysMemoryArray>().extMaxCapacity, 0u);
}

TEST(DmiRecordTest, MappedAddressExtendedFieldsNeedTheirLength) {
    // The start address fills offsets 19 to 26 and the end address 27 to 34, so both need 35
    // bytes. At 34 the start address would still fit but is dropped along with the end.
    auto with = Rec(20, 35).at(19, {1, 0, 0, 0, 0, 0, 0, 0, 2}).decoded<DmiMemoryDeviceMappedAddress>();
    EXPECT_EQ(with.extendedStartingAddress, 1u);
    EXPECT_EQ(with.extendedEndingAddress, 2u);
    auto without = Rec(20, 34).at(19, {1}).decoded<DmiMemoryDeviceMappedAddress>();
    EXPECT_EQ(without.extendedStartingAddress, 0u);
    // The same rule for type 19: two 8-byte addresses from offset 15 end at 30, which takes a
    // length of 31.
    auto array = Rec(19, 31).at(15, {5}).decoded<DmiMemoryArrayMappedAddress>();
    EXPECT_EQ(array.extStartingAddress, 5u);
    EXPECT_EQ(Rec(19, 30).at(15, {5}).decoded<DmiMemoryArrayMappedAddress>().extStartingAddress, 0u);
}

TEST(DmiRecordTest, SystemPowerSupplyNeedsTwentyBytes) {
    // Offset 4 is not a string number; the seven numbers run from 5 to 11. The input current probe
    // handle at 20 fills the last two of the 22 bytes.
    auto p = Rec(39, 22).at(4, {1, 1, 2, 3, 4, 5, 6, 7}).word(12, 800).word(20, 0xBEEF)
                 .str({"Loc", "Name", "Maker", "SN", "AT", "PN", "Rev"})
                 .decoded<DmiSystemPowerSupply>();
    EXPECT_EQ(p.location, "Loc");
    EXPECT_EQ(p.revisionLevel, "Rev");
    EXPECT_EQ(p.maxPowerCapacity, 800);
    EXPECT_EQ(p.inputCurrentProbeHandle, 0xBEEF);
    // At 19 bytes the location stays empty although its number at offset 5 is present.
    EXPECT_EQ(Rec(39, 19).at(5, {1}).str({"Loc"}).decoded<DmiSystemPowerSupply>().location, "");
}

TEST(DmiRecordTest, MemoryDeviceLengthSteps) {
    Rec r(17, 40);
    // In the standard, size 0x7FFF refers to the 32-bit extended size at offset 28, whose bytes 0,
    // 0, 1, 0 make 0x10000. The rank is the low half of the byte at 27, so 0x32 gives 2.
    r.word(12, 0x7FFF).at(16, {1, 2}).at(23, {3, 4, 5, 6, 0x32}).at(28, {0, 0, 1, 0}).word(32, 2666).word(38, 1200);
    r.str({"DIMM 1", "BANK", "Maker", "SN", "AT", "PN"});
    auto d = r.decoded<DmiMemoryDevice>();
    EXPECT_EQ(d.deviceLocator, "DIMM 1");
    EXPECT_EQ(d.partNumber, "PN");
    EXPECT_EQ(d.rank, 2);
    EXPECT_EQ(d.extSize, 0x10000u);
    EXPECT_EQ(d.configuredVoltage, 1200);
    // The record ends just before the byte with the rank. The manufacturer number at 23 is read,
    // and the rank keeps 0.
    Rec s(17, 27);
    s.at(23, {3}).str({"x", "y", "Maker"});
    auto older = s.decoded<DmiMemoryDevice>();
    EXPECT_EQ(older.manufacturer, "Maker");
    EXPECT_EQ(older.rank, 0);
    EXPECT_EQ(Rec(17, 22).at(16, {1}).str({"x"}).decoded<DmiMemoryDevice>().deviceLocator, "");
}

// ------------------------------------------------------------------ the maker's records
TEST(DmiVTQRecordTest, ServerSystemIdOnlyInItsExactLength) {
    auto id = Rec(195, 5).at(4, {1}).str({"  SSID-1 "}).decoded<DmiVTQServerSystemId>();
    EXPECT_EQ(id.serverSystemIdStr, "SSID-1");
    EXPECT_EQ(id.serverIdStringHandle, 1);
    // A longer record is refused as well as a shorter one: with 6 bytes even the string number
    // stays 0.
    auto longer = Rec(195, 6).at(4, {1}).str({"SSID-1"}).decoded<DmiVTQServerSystemId>();
    EXPECT_EQ(longer.serverSystemIdStr, "");
    EXPECT_EQ(longer.serverIdStringHandle, 0);
}

TEST(DmiVTQRecordTest, LengthTestsOfTheSmallRecords) {
    // The processor number is at offset 8 and needs a length of 9; here the record ends just
    // before it.
    EXPECT_EQ(Rec(202, 8).word(4, 0x1100).at(6, {0xFF, 3}).str({"x"}).decoded<DmiVTQDIMMLocation>().processorNumber, 0);
    auto dimm = Rec(202, 9).word(4, 0x1100).at(6, {0xFF, 3, 2}).decoded<DmiVTQDIMMLocation>();
    EXPECT_EQ(dimm.processorNumber, 2);
    EXPECT_EQ(dimm.type17Handle, 0x1100);
    EXPECT_EQ(dimm.boardNumber, 0xFF);
    // The 16-bit handle at 4 is complete in 6 bytes and still not taken, so a record that is too
    // short yields nothing even for fields it contains.
    EXPECT_EQ(Rec(202, 6).word(4, 0x1100).decoded<DmiVTQDIMMLocation>().type17Handle, 0);

    EXPECT_EQ(Rec(196, 9).decoded<DmiVTQCorvaneSystemInfo>().bootModeIndicator, 0);
    EXPECT_EQ(Rec(196, 11).at(10, {0x5A}).decoded<DmiVTQCorvaneSystemInfo>().bootModeIndicator, 0x5A);
    // Both lengths include offset 16, so the value is there in either case. Just the length of 20
    // makes decode() take it.
    EXPECT_EQ(Rec(219, 19).at(16, {3}).decoded<DmiVTQFeatureSupport>().iCRU, 0);
    EXPECT_EQ(Rec(219, 20).at(16, {3}).decoded<DmiVTQFeatureSupport>().iCRU, 3);
    EXPECT_EQ(Rec(224, 4).decoded<DmiVTQTPMStatus>().status, 0);
    EXPECT_EQ(Rec(224, 5).at(4, {2}).decoded<DmiVTQTPMStatus>().status, 2);
    EXPECT_EQ(Rec(197, 9).word(4, 0x400).decoded<DmiVTQCPUInfo>().type4Handle, 0);
    EXPECT_EQ(Rec(197, 12).word(4, 0x400).word(10, 150).decoded<DmiVTQCPUInfo>().processorMaxWattage, 150);
    // The flag byte is set, but a 6-byte record leaves it unread. In the 10-byte form the string
    // numbers are at 5, 6 and 9.
    EXPECT_FALSE(Rec(193, 6).at(4, {1}).decoded<DmiVTQRedundantROM>().available);
    auto rom = Rec(193, 10).at(4, {1, 1, 2}).at(9, {3}).str({"d1", "d2", "fw"}).decoded<DmiVTQRedundantROM>();
    EXPECT_TRUE(rom.available);
    EXPECT_EQ(rom.firmwareVersion, "fw");

    Rec rack(204, 11);
    // Offset 4 onwards: four string numbers, the two bay counts 16 and 2, then the number of the
    // serial string. The number for OvoBMCIPaddress would be at 11, so this record stops one byte
    // short of it.
    rack.at(4, {1, 2, 3, 4, 16, 2, 5}).str({"R", "E", "M", "B", "SN", "10.0.0.1"});
    EXPECT_EQ(rack.decoded<DmiVTQRackLocation>().OvoBMCIPaddress, "");
    Rec rack12(204, 12);
    rack12.at(4, {1, 2, 3, 4, 16, 2, 5, 6}).str({"R", "E", "M", "B", "SN", "10.0.0.1"});
    auto r12 = rack12.decoded<DmiVTQRackLocation>();
    EXPECT_EQ(r12.OvoBMCIPaddress, "10.0.0.1");
    EXPECT_EQ(r12.enclosureSerialNumber, "SN");
    EXPECT_EQ(r12.enclosureSystemBayQuantity, 16);
    // One byte less than the 11-byte form, and not even the rack name is read.
    EXPECT_EQ(Rec(204, 10).at(4, {1}).str({"R"}).decoded<DmiVTQRackLocation>().rackName, "");
}

TEST(DmiVTQRecordTest, MacAddressCountFollowsTheLength) {
    // An address of 6 bytes starts at offset 6 and then at every eighth byte. Length 20 holds
    // those at 6 and 14, as 14 + 6 is exactly 20; 12 holds one and 11 none. Length 4, which ends
    // before the first offset, must not wrap around to a huge count.
    struct {
        uint8_t length;
        size_t count;
    } cases[] = {{20, 2}, {11, 0}, {12, 1}, {4, 0}};
    for (auto& c : cases) {
        Rec r(209, c.length);
        // The last byte of each address is its own offset, so finding 14 (0x0E) in the second one
        // proves the step of 8.
        for (size_t i = 6; i + 6 <= c.length; i += 8) r.at(i, {0x02, 0, 0, 0, 0, static_cast<unsigned>(i)});
        auto m = r.decoded<DmiVTQMacInfo>();
        EXPECT_EQ(m.numberOfMacAddresses, c.count);
        // ASSERT ends the test on a mismatch, which keeps the indexing below inside the vector.
        ASSERT_EQ(m.macAddresses.size(), c.count);
        if (c.count == 2) {
            EXPECT_EQ(m.macAddresses[1].bytes[5], 14);
            EXPECT_NE(printed(m).find("   MAC[1] = 02:00:00:00:00:0E\n"), std::string::npos);
        }
    }
}

TEST(DmiVTQRecordTest, BladePortMapEntriesAndTheirDisplay) {
    // Entries of 16 bytes follow the 6 bytes of header and table version. Of the remaining 31
    // bytes one whole entry is used and the other 15 are ignored.
    Rec r(222, 37);
    // Two bytes per port. 0x21 0x85 is mezz port 1, connection 2, offset 5 and double wide through
    // the top bit. The next three pairs have connection 15, 5 and 0, which print as embedded
    // device, reserved value and not connected.
    r.word(4, 0x0102).at(6, {0x21, 0x85, 0xF0, 0x02, 0x50, 0x03, 0x05, 0x00});
    auto map = r.decoded<DmiVTQBladePortMap>();
    EXPECT_EQ(map.GbXTableVersion, 0x0102);
    ASSERT_EQ(map.GbXConnEntries.size(), 1u);
    EXPECT_EQ(map.GbXConnEntries[0].connection(0), 2u);
    std::string out = printed(map);
    EXPECT_NE(out.find(" GbXConnector 0 portMap[0]:\n   MEZZ Port Number   1\n   Switch Port Connects to MEZZ# 2\n"
                       "   Port Offset from SVB bay   5\n   Bay Width:  Double Wide\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(" GbXConnector 0 portMap[1]:\n   MEZZ Port Number   0\n"
                       "   Switch Port Connects to Embedded Device on Virtual MEZZ\n"),
              std::string::npos);
    EXPECT_NE(out.find(" GbXConnector 0 portMap[2]:\n   MEZZ Port Number   0\n   Reserved Value\n"), std::string::npos);
    EXPECT_NE(out.find(" GbXConnector 0 portMap[3]:\n   MEZZ Port Number   1\n   Not Connected\n"
                       "   Port Offset from SVB bay   0\n   Bay Width:  Single Wide\n"),
              std::string::npos);
    EXPECT_NE(out.find("   GbXConnectorEntries Count  : 1\n"), std::string::npos);
    // Five bytes end inside the table version, so there is no entry to read.
    EXPECT_TRUE(Rec(222, 5).decoded<DmiVTQBladePortMap>().GbXConnEntries.empty());
}

TEST(DmiVTQRecordTest, VersionIndicatorText) {
    // For type 2 in format 1, a low byte with its top bit set is a boot loader, with the version
    // in the high byte: 0x81 0x05 gives 1 and 5. A low byte without that bit is itself the
    // version, or the high byte if the low one is 0. A high byte with the top bit set is no
    // version and empties the whole text, as 0x82 0x94 shows. In format 3 the text comes from four
    // words and a build byte, replacing the string for type 4.
    struct {
        const char* name;
        unsigned fwType, format;
        // The first two bytes form versionData, low byte first: 0x81 0x05 is 0x0581.
        std::vector<unsigned> data;  // from offset 9
        const char* text;
        unsigned versionData;
    } cases[] = {
        {"string only", 4, 1, {0, 0, 0, 0}, "S7", 0},
        {"boot loader and version", 2, 1, {0x81, 0x05}, "BL 0x1Version 0x5", 0x0581},
        {"boot loader 0x82", 2, 1, {0x82, 0x14}, "BL 0x2Version 0x14", 0x1482},
        {"no version", 2, 1, {0x00, 0x85}, "", 0x8500},
        {"low byte version", 2, 1, {0x00, 0x0C}, "Version 0xc", 0x0C00},
        {"zero low byte, zero high byte", 2, 1, {0x00, 0x00, 0x01}, "", 0},
        {"plain version", 2, 1, {0x23, 0x00}, "Version 0x23", 0x0023},
        {"boot loader with a bad version", 2, 1, {0x82, 0x94}, "", 0x9482},
        {"four words and a build", 9, 3, {4, 0, 1, 0, 0x23, 0, 0x10, 0, 0x15}, "4.1.23.10.5", 0},
        {"string replaced by the words", 4, 3, {4, 0, 1, 0, 0x23, 0, 0x10, 0, 0x15}, "4.1.23.10.5", 0x0004},
    };
    for (auto& c : cases) {
        Rec r(216, 23);
        // Offset 7 is the string number and offset 8 the format, which selects how the bytes from
        // 9 on are read.
        r.word(4, c.fwType).at(7, {1, c.format});
        for (size_t i = 0; i < c.data.size(); ++i) r.b[9 + i] = static_cast<uint8_t>(c.data[i]);
        r.str({" S7 "});
        auto v = r.decoded<DmiVTQVersionIndicator>();
        EXPECT_EQ(v.versionString, c.text) << c.name;
        EXPECT_EQ(v.versionData, c.versionData) << c.name;
    }
    // The string number stays 0 here; the two parts come from the data bytes and are kept without
    // their "0x".
    auto split = Rec(216, 23).word(4, 2).at(8, {1, 0x81, 0x05}).decoded<DmiVTQVersionIndicator>();
    EXPECT_EQ(split.bootLoaderVersion, "1");
    EXPECT_EQ(split.versionNumber, "5");
    // One byte short of 23, so even the type indicator at offset 4 stays 0.
    EXPECT_EQ(Rec(216, 22).word(4, 4).decoded<DmiVTQVersionIndicator>().fwTypeIndicator, 0);
    EXPECT_EQ(ConvertToString(0x1F), "1f");
    EXPECT_EQ(ConvertToString(0), "0");
    // The parts are hexadecimal without padding, and the build byte 0x15 contributes its low four
    // bits, 5.
    EXPECT_EQ(ConvertToSPSVersion(4, 1, 0x23, 0x10, 0x15), "4.1.23.10.5");
}

TEST(DmiVTQRecordTest, DimmAttributeFlags) {
    // The low two bits are translated and not copied: 0, 1, 2 and 3 become 1, 2, 0 and 3. lrDimm
    // is 1 when bits 2 and 3 are both set, as in 0x0D and 0x0C; bit 3 alone, as in 0x09, is not
    // enough.
    struct {
        unsigned flags, memvex, lrDimm;
    } cases[] = {{0x00, 1, 0}, {0x01, 2, 0}, {0x02, 0, 0}, {0x03, 3, 0}, {0x0D, 2, 1}, {0x09, 2, 0}, {0x0C, 1, 1}};
    for (auto& c : cases) {
        auto a = Rec(232, 14).word(4, 0x1101).at(6, {c.flags}).word(10, 1150).word(12, 1200).decoded<DmiVTQDIMMAttributes>();
        EXPECT_EQ(a.VTMemvex, c.memvex) << c.flags;
        EXPECT_EQ(a.lrDimm, c.lrDimm) << c.flags;
        EXPECT_EQ(a.DIMMconfiguredVoltage, 1200);
    }
    // The handle and the flags lie within these 11 bytes, but the record is too short as a whole
    // and keeps its defaults.
    auto shortOne = Rec(232, 11).word(4, 0x1101).at(6, {0x01}).decoded<DmiVTQDIMMAttributes>();
    EXPECT_EQ(shortOne.VTMemvex, 0);
    EXPECT_EQ(shortOne.Type17Handle, 0);
}

TEST(DmiVTQRecordTest, VirtualIdSerialEndsAtTheFirstBlank) {
    // The text is cut at the first blank without being trimmed first, so a leading blank leaves
    // nothing.
    struct {
        const char* serial;
        const char* kept;
    } cases[] = {{"VSN 123", "VSN"}, {"ABC", "ABC"}, {" lead", ""}};
    for (auto& c : cases) {
        Rec r(226, 21);
        // The UUID fills offsets 4 to 19. Its seventh byte is 0x11, so by the version rule of the
        // system record the groups are printed in stored order.
        r.at(4, {0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x11, 0xD0}).at(20, {1}).str({c.serial});
        auto v = r.decoded<DmiVTQVirtualID>();
        EXPECT_EQ(v.serialNumber, c.kept);
        EXPECT_EQ(v.uuid, "44332211-6655-11D0-0000-000000000000");
    }
}

TEST(DmiVTQRecordTest, I2CDeviceDetailsOnlyForTypeZero) {
    // Offset 7 is the device type, with the megacell version before it at 6 and the info byte at
    // 14. For type 3 those two stay 0 although their bytes are set, and print() leaves the version
    // line out.
    auto other = Rec(234, 16).at(6, {7, 3}).at(14, {1}).decoded<DmiVTQI2CDeviceInfo>();
    EXPECT_EQ(other.deviceType, 3);
    EXPECT_EQ(other.megacellVersion, 0);
    EXPECT_EQ(other.info, 0);
    EXPECT_EQ(printed(other).find("megacellVersion"), std::string::npos);
    auto battery = Rec(234, 16).at(6, {7, 0}).at(14, {0x81}).decoded<DmiVTQI2CDeviceInfo>();
    EXPECT_EQ(battery.megacellVersion, 7);
    EXPECT_EQ(battery.info, 0x81);
}

TEST(DmiVTQRecordTest, CruSignatureAndFruAccessMethods) {
    EXPECT_TRUE(Rec(212, 24).at(4, {'$', 'C', 'R', 'U'}).decoded<DmiVTQCRU64Info>().isVTQCRU());
    EXPECT_FALSE(Rec(212, 24).at(4, {'$', 'C', 'R', 'V'}).decoded<DmiVTQCRU64Info>().isVTQCRU());
    // The four characters are complete, but with 23 bytes nothing is decoded, the signature stays
    // 0 and the test for it fails.
    EXPECT_FALSE(Rec(212, 23).at(4, {'$', 'C', 'R', 'U'}).decoded<DmiVTQCRU64Info>().isVTQCRU());
    // 7 has no enumerator; the record still decodes its other fields, and only the text becomes
    // "Unknown".
    struct {
        unsigned method;
        const char* text;
    } cases[] = {{0, "FRU Not Present"}, {1, "IPMII2C"}, {2, "OVO"}, {7, "Unknown"}};
    for (auto& c : cases) {
        // Offsets 6 and 7 are string numbers, 8 is the access method, 9 the bus and 10 the device
        // address, which makes 11 the length that holds them all.
        auto p = Rec(230, 11).at(6, {1, 2, c.method, 3, 0xB0}).str({"Maker", "Rev"}).decoded<DmiVTQPowerSupplyInfo>();
        EXPECT_EQ(p.fruAccessMethodStr, c.text);
        EXPECT_EQ(p.fruI2CAddess, 0xB0);
        EXPECT_EQ(p.manufacturer, "Maker");
    }
    EXPECT_EQ(Rec(230, 9).at(6, {1}).str({"Maker"}).decoded<DmiVTQPowerSupplyInfo>().manufacturer, "");
}

}  // namespace
