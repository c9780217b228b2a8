// Fixture of the RAID element tests: a scratch root with a small simulated machine read through
// the real adapter (two controllers: the embedded one with a serial, a card in PCI slot 6), an
// in-process broker, controllers of the test's own, and builders of the value records the tests
// store as consumer snapshots.
#pragma once

#include "adapter/tests/RaidTestSupport.h"
#include "cimwrap/tests/FakeBroker.h"
#include "framework/CimArrays.h"
#include "framework/ORNUtil.h"
#include "physloc/ORNPhysloc.h"
#include "logcore/Logger.h"

#include <CmpiCpp/CmpiArgs.h>
#include <CmpiCpp/CmpiArray.h>
#include <CmpiCpp/CmpiBroker.h>
#include <CmpiCpp/CmpiData.h>
#include <CmpiCpp/CmpiInstance.h>
#include <CmpiCpp/CmpiObjectPath.h>
#include <CmpiCpp/CmpiStatus.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace raidelementstest {

using json = nlohmann::json;

// The default machine's platform with two small controllers: the embedded one (serial
// QRC2640A71) with drives 0-2, a mirror of 0 and 1 and 2 as its spare, and the card in PCI slot 6
// (serial QRC2711B05) with two drives in one RAID 1 volume.
inline json smallMachine() {
    json m = raidtest::defaultMachine();
    json& c = m["raid"]["controllers"];
    json& a = c[0];
    a["drives"] = json::array({a["drives"][0], a["drives"][1], a["drives"][2]});
    a["volumes"] = json::array({{{"number", 0}, {"label", "System"}, {"raid", "1"}, {"drives", {0, 1}}, {"spares", {2}}}});
    a.erase("licences");
    json& b = c[1];
    b["drives"] = json::array({b["drives"][0], b["drives"][1]});
    b["volumes"] = json::array({{{"number", 0}, {"label", "Archive"}, {"raid", "1"}, {"drives", {0, 1}}}});
    return m;
}

// A location of kind `kind` (byte 0) with slot byte `slot` (byte 2) and every other byte 0xFF.
inline physloc_t location(uint8_t kind, uint8_t slot = 0xFF) {
    physloc_t l;
    for (auto& b : l.byte) b = 0xFF;
    l.byte[0] = kind;
    l.byte[2] = slot;
    return l;
}

inline QuorraControllerData controllerData(const std::string& serial, const physloc_t& where = BMC_physloc_NULL) {
    QuorraControllerData d;
    d.setControllerSerialNumber(serial);
    d.setPhysloc(where);
    return d;
}

inline QuorraLogicalDisk volume(const std::string& serial, int32_t status = 2, bool spare = true) {
    QuorraLogicalDisk v;
    v.setSerialNumber(serial);
    v.setStatus(static_cast<QuorraLogicalDiskStatusEnum>(status));
    v.setAtLeastOneSpareAvailable(spare);
    v.setBlockSize(512);
    v.setTotalBlocks(2048);
    return v;
}

inline QuorraPhysicalPath path(const std::string& port, uint32_t box) {
    QuorraPhysicalPath p;
    p.setPort(port);
    p.setBoxNumber(box);
    p.setStatus(QR_PATH_ACTIVE);
    return p;
}

inline QuorraPhysicalDisk disk(const std::string& serial, int32_t box, int32_t bay, int32_t status = 1,
                               const std::string& model = "QH1200 SAS 12G", const std::string& port = "1I") {
    QuorraPhysicalDisk d;
    d.setSerialNumber(serial);
    d.setModel(model);
    d.setEnclosureBoxNumber(box);
    d.setBox(box);
    d.setBay(bay);
    d.setPort(port);
    d.setStatus(static_cast<QuorraPhysicalDiskStatusEnum>(status));
    d.setPaths({path(port, static_cast<uint32_t>(box))});
    d.setLastAllPhysicalPaths({path(port, static_cast<uint32_t>(box))});
    d.setBlockSize(512);
    d.setTotalBlocks(4096);
    d.setRemainingBlocks(1024);
    return d;
}

inline QuorraEnclosure enclosure(uint32_t box, int32_t fan = 0x8001, int32_t temperature = 0x8009) {
    QuorraEnclosure e;
    e.setEnclosureBoxNumber(box);
    e.setBoxNumber(box);
    e.setFanStatus(static_cast<EnclosureFanStatusTypeEnum>(fan));
    e.setPowerSupplyStatus(static_cast<EnclosurePowerSupplyStatusTypeEnum>(0x8006));
    e.setTempSensorStatus(static_cast<EnclosureTempSensorStatusTypeEnum>(temperature));
    e.setQRPorts({"1I"});
    return e;
}

// The stops and blinks the controllers got, in order.
inline std::vector<json> blinkJournal() {
    std::vector<json> out;
    std::ifstream in(ctlrcmd::blinkJournalPath());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

class RaidElementsTest : public raidtest::RaidTest {
protected:
    void SetUp() override {
        raidtest::RaidTest::SetUp();
        ORN::ORNUtil::setBroker(CmpiCpp::CmpiBroker(fake_.cmpi()));
        install(smallMachine());
    }
    void TearDown() override {
        own_.clear();
        raidtest::RaidTest::TearDown();
    }

    // The small machine's two controllers, read through the adapter.
    std::vector<QuorraController*> readSmallMachine() {
        std::vector<QuorraController*> out;
        for (QuorraController* c = start(); c; c = adapter->getNextData(c)) out.push_back(c);
        return out;
    }
    // A controller of the test's own (never read: its node does not exist) with the given data.
    QuorraController* bareController(const QuorraControllerData& data) {
        own_.push_back(std::make_unique<QuorraController>(logger));
        own_.back()->setLastQRData(data);
        return own_.back().get();
    }

    static bool has(const CmpiCpp::CmpiInstance& i, const char* name) { return i.hasProperty(name); }
    static std::string text(const CmpiCpp::CmpiInstance& i, const char* name) {
        return i.hasProperty(name) ? i.getProperty(name).getString() : "<absent>";
    }
    static CMPIType type(const CmpiCpp::CmpiInstance& i, const char* name) {
        return i.hasProperty(name) ? i.getProperty(name).getType() : CMPI_null;
    }
    // The key names of a path, in order, and their values.
    static std::vector<std::pair<std::string, std::string>> keys(const CmpiCpp::CmpiObjectPath& p) {
        std::vector<std::pair<std::string, std::string>> out;
        for (unsigned i = 0; i < p.getKeyCount(); ++i) {
            auto k = p.getKeyAt(i);
            out.emplace_back(k.first.str(), k.second.getString());
        }
        return out;
    }
    static std::vector<uint16_t> uint16s(const CmpiCpp::CmpiInstance& i, const char* name) {
        std::vector<uint16_t> out;
        CmpiCpp::CmpiArray a = i.getProperty(name).getArray();
        for (unsigned n = 0; n < a.getSize(); ++n) out.push_back(a.getElementAt(n).getUint16());
        return out;
    }
    static std::vector<std::string> strings(const CmpiCpp::CmpiInstance& i, const char* name) {
        std::vector<std::string> out;
        CmpiCpp::CmpiArray a = i.getProperty(name).getArray();
        for (unsigned n = 0; n < a.getSize(); ++n) out.push_back(a.getElementAt(n).getString());
        return out;
    }
    // Method arguments: none, or "Duration" of the given value.
    CmpiCpp::CmpiArgs args() { return CmpiCpp::makeCmpiArgs(CmpiCpp::CmpiBroker(fake_.cmpi())); }
    template <class V>
    CmpiCpp::CmpiArgs durationArgs(V value) {
        CmpiCpp::CmpiArgs a = args();
        a.addArg("Duration", CmpiCpp::CmpiData(value));
        return a;
    }
    // The code and message of the CmpiStatus `f` throws; -1 when it throws none.
    template <class F>
    static std::pair<int, std::string> statusOf(F&& f) {
        try {
            f();
        } catch (const CmpiCpp::CmpiStatus& s) {
            return {static_cast<int>(s.rc()), s.msg()};
        }
        return {-1, ""};
    }

    // Ends the object manager's current call (what it made is freed) and starts the next.
    void nextCall() {
        call_.reset();
        call_.emplace();
    }

    fake::Broker fake_;
    std::optional<fake::Broker::CallScope> call_{std::in_place};
    std::vector<std::unique_ptr<QuorraController>> own_;
};

}  // namespace raidelementstest
