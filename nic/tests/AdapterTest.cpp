// The Ethernet data adapter: grouping ports into adapters, filling the records, refreshing them
// and telling when the interface set changed.
#include "NicTestSupport.h"

#include "nicadapter/EthernetMRA.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace nictest;

namespace {

struct PortView {
    std::string name;
    uint16_t number;
};

struct AdapterView {
    unsigned controller;
    std::string location;
    std::vector<PortView> ports;
};

class AdapterTest : public NicTest {
protected:
    void SetUp() override {
        NicTest::SetUp();
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        _ethdata.clear();
        _ipv4Addr.clear();
        _ipv6Addr.clear();
    }
    void TearDown() override {
        mra.reset();
        EXPECT_EQ(pNetMRI, nullptr);
        NicTest::TearDown();
    }

    EthernetMRA& build() {
        mra.reset();
        mra.reset(ethernetMRAFactory(log));
        return *mra;
    }
    std::vector<EthernetAdapterDataObject> adapters() {
        std::vector<EthernetAdapterDataObject> out;
        EthernetAdapterDataObject a;
        for (int rc = mra->getFirstData(false, a); rc == 0; rc = mra->getNextData(false, a)) out.push_back(a);
        return out;
    }
    std::vector<AdapterView> views() {
        std::vector<AdapterView> out;
        for (const EthernetAdapterDataObject& a : adapters()) {
            AdapterView v;
            a.getControllerNumber(v.controller);
            a.getPhysLocStr(v.location);
            for (const EthernetPort& p : a.getPorts()) {
                PortView pv;
                p.getOsDeviceName(pv.name);
                p.getPortNumber(pv.number);
                v.ports.push_back(pv);
            }
            out.push_back(v);
        }
        return out;
    }
    static void expectViews(const std::vector<AdapterView>& got, const std::vector<AdapterView>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t a = 0; a < want.size(); ++a) {
            SCOPED_TRACE("adapter " + std::to_string(a + 1));
            EXPECT_EQ(got[a].controller, want[a].controller);
            EXPECT_EQ(got[a].location, want[a].location);
            ASSERT_EQ(got[a].ports.size(), want[a].ports.size());
            for (size_t p = 0; p < want[a].ports.size(); ++p) {
                EXPECT_EQ(got[a].ports[p].name, want[a].ports[p].name);
                EXPECT_EQ(got[a].ports[p].number, want[a].ports[p].number);
            }
        }
    }
    // Interfaces of the classic family at these PCI addresses.
    static json classicNics(const std::vector<std::pair<std::string, std::string>>& list) {
        json out = json::array();
        for (const auto& [name, address] : list) out.push_back(nic(name, address));
        return out;
    }

    std::unique_ptr<EthernetMRA> mra;
};

TEST_F(AdapterTest, GroupsBySlotOrByEmbeddedDevice) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1"),
                                 pciNic("0000:03:00.0", 0x14E4, 0x1657, "vmnic2"),
                                 pciNic("0000:5c:00.0", 0x14E4, 0x16A2, "vmnic3"),
                                 pciNic("0000:5d:00.0", 0x14E4, 0x16A2, "vmnic4"),
                                 pciNic("0000:86:00.0", 0x14E4, 0x16A2, "vmnic5"),
                                 pciNic("0000:86:00.1", 0x14E4, 0x16A2, "vmnic6")}),
                    json::array({slotRecord(3, 0x5c), slotRecord(3, 0x5d), slotRecord(4, 0x86)}),
                    classicNics({{"vmnic0", "0000:02:00.0"},
                                 {"vmnic1", "0000:02:00.1"},
                                 {"vmnic2", "0000:03:00.0"},
                                 {"vmnic3", "0000:5c:00.0"},
                                 {"vmnic4", "0000:5d:00.0"},
                                 {"vmnic5", "0000:86:00.0"},
                                 {"vmnic6", "0000:86:00.1"}})));
    build();
    expectViews(views(), {
                             {1, "FF-FF-FF-FF-FF-00-01-88", {{"vmnic0", 1}, {"vmnic1", 2}}},
                             {2, "FF-FF-FF-FF-FF-00-02-88", {{"vmnic2", 1}}},
                             // one slot, two buses: one adapter
                             {3, "FF-FF-FF-FF-FF-03-FF-85", {{"vmnic3", 1}, {"vmnic4", 2}}},
                             {4, "FF-FF-FF-FF-FF-04-FF-85", {{"vmnic5", 1}, {"vmnic6", 2}}},
                         });
    for (const EthernetAdapterDataObject& a : adapters()) {
        ORN::operationalStatus status;
        a.getAdapterStatus(status);
        EXPECT_EQ(status, ORN::OPSTATUS_OK);
    }
}

TEST_F(AdapterTest, AFurtherPortKeepsItsAdaptersEmbeddedNumber) {
    // Listing order vmnic0, vmnic1, vmnic2: the second port of the first adapter comes after the
    // second adapter's first.
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic2"),
                                 pciNic("0000:03:00.0", 0x14E4, 0x1657, "vmnic1")}),
                    json::array(),
                    classicNics({{"vmnic0", "0000:02:00.0"}, {"vmnic1", "0000:03:00.0"}, {"vmnic2", "0000:02:00.1"}})));
    build();
    expectViews(views(), {
                             {1, "FF-FF-FF-FF-FF-00-01-88", {{"vmnic0", 1}, {"vmnic2", 2}}},
                             {2, "FF-FF-FF-FF-FF-00-02-88", {{"vmnic1", 1}}},
                         });
}

TEST_F(AdapterTest, PartitionablePlatformGroupsByWholeSlotAndLooksUpPartNumbers) {
    auto fn = [](const std::string& address, unsigned vendor, unsigned device, unsigned subDevice,
                 const std::string& vmk, const std::string& parent) {
        return pciNic(address, vendor, device, vmk, {{"subDeviceId", hex(subDevice)}, {"parent", parent}});
    };
    json functions = json::array({rootPort("0000:40:00.0"), fn("0000:41:00.0", 0x8086, 0x37D2, 0x22FE, "vmnic0", "0000:40:00.0"),
                                  fn("0000:41:00.1", 0x8086, 0x37D2, 0x22FE, "vmnic1", "0000:40:00.0"),
                                  rootPort("0000:50:00.0"), fn("0000:51:00.0", 0x14E4, 0x1657, 0x1234, "vmnic2", "0000:50:00.0")});
    json slots = json::array({slotRecord(1, 0x40, 0, "1/3/1/5/2"), slotRecord(2, 0x50, 0, "2/3/1/5/2")});
    install(machine(functions, slots,
                    classicNics({{"vmnic0", "0000:41:00.0"}, {"vmnic1", "0000:41:00.1"}, {"vmnic2", "0000:51:00.0"}}),
                    true));
    logcore::Capture capture;
    build();
    expectViews(views(), {
                             {1, "01-00-03-01-05-02-FF-84", {{"vmnic0", 1}, {"vmnic1", 2}}},
                             {2, "02-00-03-01-05-02-FF-84", {{"vmnic2", 1}}},
                         });
    std::vector<EthernetAdapterDataObject> list = adapters();
    std::string part;
    unsigned subVendor = 0, subDevice = 0;
    list[0].getpartNumber(part);
    list[0].getsubVendorId(subVendor);
    list[0].getsubDeviceId(subDevice);
    EXPECT_EQ(part, "P51191-B21") << "the table's last entry";
    EXPECT_EQ(subVendor, 0x1D9Au);
    EXPECT_EQ(subDevice, 0x22FEu);
    EXPECT_TRUE(capture.contains(" Found partnumber..partnumberkeystr is 808637d21d9a22fe and partNumber is P51191-B21,"));
    list[1].getpartNumber(part);
    EXPECT_EQ(part, "");
    EXPECT_TRUE(capture.contains(
        " PartNumber Not found...key doesnot exist..partnumberkeystr is 14e416571d9a1234 and partNumber is  "));
}

TEST_F(AdapterTest, OrdinaryServerLooksUpNoPartNumber) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x8086, 0x37D2, "vmnic0", {{"subDeviceId", "0x22fe"}})}),
                    json::array(), classicNics({{"vmnic0", "0000:02:00.0"}})));
    logcore::Capture capture;
    build();
    std::vector<EthernetAdapterDataObject> list = adapters();
    ASSERT_EQ(list.size(), 1u);
    std::string part = "x";
    unsigned subVendor = 1, subDevice = 1, vendor = 0;
    list[0].getpartNumber(part);
    list[0].getsubVendorId(subVendor);
    list[0].getsubDeviceId(subDevice);
    list[0].getVendorId(vendor);
    EXPECT_EQ(part, "");
    EXPECT_EQ(subVendor, 0u);
    EXPECT_EQ(subDevice, 0u);
    EXPECT_EQ(vendor, 0x8086u);
    for (const std::string& m : capture.messages()) EXPECT_EQ(m.find("PartNumber"), std::string::npos) << m;
}

TEST_F(AdapterTest, PciNamesAndMtus) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0", {{"revision", "0x05"}}),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1")}),
                    json::array(),
                    json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic1", "0000:02:00.1"),
                                 // its bus text names a function the PCI list does not have
                                 nic("vmnic2", "0000:77:00.0", {{"family", "classic"}})})));
    write("/etc/vmware/pci.ids", "14e4  Broadcom Inc.\n\t1657  NetXtreme BCM5719\n");
    {
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        _ethdata = {{"vmnic1", 9000}, {"vmnic7", 1500}, {"vmnic0", 1500}};
    }
    build();
    std::vector<EthernetAdapterDataObject> list = adapters();
    ASSERT_EQ(list.size(), 2u);
    std::string model, manufacturer, version, product;
    EXPECT_EQ(list[0].getModel(model), 0);
    EXPECT_EQ(model, "Broadcom Inc. NetXtreme BCM5719");
    EXPECT_EQ(list[0].getManufacturer(manufacturer), 0);
    EXPECT_EQ(manufacturer, "Broadcom Inc.");
    EXPECT_EQ(list[0].getHardwareVersion(version), 0);
    EXPECT_EQ(version, "01") << "each port overwrites the adapter's texts; the last port's function is 02:00.1";
    unsigned device = 0;
    list[0].getDeviceId(device);
    EXPECT_EQ(device, 0x1657u);
    EXPECT_EQ(list[0].getPorts()[0].getPortPciProductStr(product), 0);
    EXPECT_EQ(product, model);
    uint64_t mtu = 0;
    EXPECT_EQ(list[0].getPorts()[0].getPortMaxFrameSize(mtu), 0);
    EXPECT_EQ(mtu, 1500u);
    EXPECT_EQ(list[0].getPorts()[1].getPortMaxFrameSize(mtu), 0);
    EXPECT_EQ(mtu, 9000u);

    // No names for the function: the texts stay unavailable and the MTU getter fails.
    model = "untouched";
    EXPECT_EQ(list[1].getModel(model), 1);
    EXPECT_EQ(model, "untouched");
    EXPECT_EQ(list[1].getManufacturer(manufacturer), 1);
    EXPECT_EQ(list[1].getPorts()[0].getPortPciProductStr(product), 1);
    mtu = 7;
    EXPECT_EQ(list[1].getPorts()[0].getPortMaxFrameSize(mtu), 1);
    EXPECT_EQ(mtu, 7u);
    unsigned vendor = 1;
    list[1].getVendorId(vendor);
    EXPECT_EQ(vendor, 0u);
    std::string driver;
    EXPECT_EQ(list[1].getDriverName(driver), 0);
    EXPECT_EQ(driver, "drv");
}

TEST_F(AdapterTest, DriverSettingsIntoPorts) {
    struct Case {
        const char* what;
        json nicData;
        EthPortStateEnum state;
        ORN::operationalStatus status;
        uint64_t speed;
        EthPortTypeEnum type;
        bool fullDuplex;
        size_t capabilities, enabled;
    } cases[] = {
        {"gigabit copper", {{"speed", 1000}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK, 1000000000ull,
         ETH_PORT_TYPE_1000BASET, true, 0, 0},
        {"gigabit fibre", {{"speed", 1000}, {"port", 3}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK, 1000000000ull,
         ETH_PORT_TYPE_OTHER, true, 0, 0},
        {"100 Gb/s", {{"speed", 100000}, {"duplex", "half"}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK,
         100000000000ull, ETH_PORT_TYPE_NOT_SET, false, 0, 0},
        {"speed unknown", {{"speed", "unknown"}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK, 0, ETH_PORT_TYPE_NOT_SET,
         true, 0, 0},
        {"link down", {{"link", "down"}}, ETH_PORT_STATE_DISABLED, ORN::OPSTATUS_ERROR, 0, ETH_PORT_TYPE_NOT_SET, false,
         0, 0},
        {"wake-on-LAN", {{"wolSupported", 0x20}, {"wolEnabled", 0x20}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK,
         1000000000ull, ETH_PORT_TYPE_1000BASET, true, 1, 1},
        {"wake-on-LAN off", {{"wolSupported", 0x20}}, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK, 1000000000ull,
         ETH_PORT_TYPE_1000BASET, true, 1, 0},
        // Unknown link: the port stays in the state the first refresh gives an unknown link.
        {"link unreadable", {{"inject", {{"GLINK", 5}}}}, ETH_PORT_STATE_INITIAL, ORN::OPSTATUS_UNKNOWN, 0,
         ETH_PORT_TYPE_NOT_SET, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0")}), json::array(),
                        json::array({nic("vmnic0", "0000:02:00.0", c.nicData)})));
        build();
        std::vector<EthernetAdapterDataObject> list = adapters();
        ASSERT_EQ(list.size(), 1u);
        const EthernetPort& p = list[0].getPorts()[0];
        EthPortStateEnum state;
        ORN::operationalStatus status;
        EthPortTypeEnum type;
        EthPortLinkEnum link;
        uint64_t speed = 99, supported = 99;
        bool full = !c.fullDuplex;
        p.getPortState(state);
        p.getPortStatus(status);
        p.getPortType(type);
        p.getPortLinkType(link);
        p.getPortSpeed(speed);
        p.getPortSupportedSpeed(supported);
        p.getFullDuplex(full);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(speed, c.speed);
        EXPECT_EQ(supported, c.speed ? c.speed : 99u);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(link, ETH_LINK_ETHERNET);
        EXPECT_EQ(full, c.fullDuplex);
        EXPECT_EQ(p.getCapabilities().size(), c.capabilities);
        EXPECT_EQ(p.getEnabledCapabilities().size(), c.enabled);
        if (c.capabilities) {
            EXPECT_EQ(p.getCapabilities()[0], ETH_CAPABILITY_WAKE_ON_LAN);
        }
        uint32_t irq = 5;
        EXPECT_EQ(p.getIRQNumber(irq), 1);
        std::string mac;
        EXPECT_EQ(p.getPermanentAddress(mac), 0);
        EXPECT_EQ(p.getNetworkAddresses(), std::vector<std::string>{mac});
    }
}

TEST_F(AdapterTest, TheSecondPortOfAnOlderMellanoxFunctionJoinsItsAdapter) {
    // One function drives two ports; the hypervisor's NIC list names the second.
    json mellanox = pciNic("0000:d8:00.0", 0x15B3, 0x1007, "vmnic8",
                           {{"module", "nmlx4_core"}, {"nicPorts", json::array({"vmnic8", "vmnic9"})}});
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"), mellanox}),
                    json::array({slotRecord(5, 0xd8)}),
                    json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic8", "0000:d8:00.0"),
                                 nic("vmnic9", "0000:d8:00.0", {{"link", "down"}})})));
    build();
    expectViews(views(), {
                             {1, "FF-FF-FF-FF-FF-00-01-88", {{"vmnic0", 1}}},
                             {2, "FF-FF-FF-FF-FF-05-FF-85", {{"vmnic8", 1}, {"vmnic9", 2}}},
                         });
    EthPortStateEnum state;
    adapters()[1].getPorts()[1].getPortState(state);
    EXPECT_EQ(state, ETH_PORT_STATE_DISABLED);
}

TEST_F(AdapterTest, VirtualPortNumbersOfAPartitionedAdapter) {
    json functions = json::array(), interfaces = json::array();
    for (int f = 0; f < 8; ++f) {
        std::string address = "0000:10:00." + std::to_string(f);
        functions.push_back(pciNic(address, 0x14E4, 0x16A2, "vmnic" + std::to_string(f)));
        interfaces.push_back(nic("vmnic" + std::to_string(f), address));
    }
    functions.push_back(pciNic("0000:20:00.1", 0x14E4, 0x1657, "vmnic8"));
    interfaces.push_back(nic("vmnic8", "0000:20:00.1"));
    install(machine(functions, json::array(), interfaces));
    build();
    std::vector<EthernetAdapterDataObject> list = adapters();
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].getPorts().size(), 8u);
    std::vector<uint16_t> numbers;
    for (const EthernetPort& p : list[0].getPorts()) {
        uint16_t v;
        p.getVirtualPortNumber(v);
        numbers.push_back(v);
    }
    EXPECT_EQ(numbers, (std::vector<uint16_t>{1, 1, 2, 2, 3, 3, 4, 4}));
    uint16_t v = 9;
    list[1].getPorts()[0].getVirtualPortNumber(v);
    EXPECT_EQ(v, 0u);
}

TEST_F(AdapterTest, EveryHostAddressLandsOnTheFirstPortBuilt) {
    json m = machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                  pciNic("0000:5c:00.0", 0x14E4, 0x1657, "vmnic1")}),
                     json::array({slotRecord(3, 0x5c)}),
                     classicNics({{"vmnic0", "0000:02:00.0"}, {"vmnic1", "0000:5c:00.0"}}));
    m["nics"]["dhcpLeases"] = json::array(
        {{{"name", "dhclient-vmk1.leases"}, {"text", "lease {\n  interface \"vmk1\";\n  fixed-address 10.0.0.2;\n}\n"}}});
    install(m);
    {
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        _ipv4Addr = {{"vmk0", 9, {"10.0.0.1", "255.0.0.0", ""}},
                     {"vmk1", 9, {"10.0.0.2", "255.0.0.0", ""}},
                     {"vmk2", 9, {"10.0.0.3", "255.0.0.0", ""}}};
        _ipv6Addr = {{"vmk0", 9, {"2001:db8::1", 64, ""}}};
    }
    build();
    {
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        EXPECT_TRUE(_ipv4Addr.empty());
        EXPECT_TRUE(_ipv6Addr.empty());
    }
    std::vector<EthernetAdapterDataObject> list = adapters();
    ASSERT_EQ(list.size(), 2u);
    std::vector<ipv4alias_t> v4 = list[0].getPorts()[0].getIPv4Addresses();
    ASSERT_EQ(v4.size(), 3u);
    EXPECT_EQ(v4[0].ifName, "vmk0");
    EXPECT_EQ(v4[1].addr.ipAddress, "10.0.0.2");
    std::vector<int> origins;
    for (const ipv4alias_t& a : v4) origins.push_back(a.addressOrigin);
    EXPECT_EQ(origins, (std::vector<int>{3, 4, 3}));
    std::vector<ipv6alias_t> v6 = list[0].getPorts()[0].getIPv6Addresses();
    ASSERT_EQ(v6.size(), 1u);
    EXPECT_EQ(v6[0].addr.prefixLength, 64);
    EXPECT_EQ(v6[0].addressOrigin, 3);
    EXPECT_TRUE(list[1].getPorts()[0].getIPv4Addresses().empty());

    // A refresh keeps the addresses while the provider hands over none, and takes new ones whole.
    mra->updateAll();
    EXPECT_EQ(adapters()[0].getPorts()[0].getIPv4Addresses().size(), 3u);
    {
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        _ipv4Addr = {{"vmk5", 0, {"192.168.0.9", "255.255.255.0", ""}}};
    }
    mra->updateAll();
    std::vector<ipv4alias_t> now = adapters()[0].getPorts()[0].getIPv4Addresses();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].addr.ipAddress, "192.168.0.9");
    EXPECT_EQ(adapters()[0].getPorts()[0].getIPv6Addresses().size(), 1u);
}

TEST_F(AdapterTest, RefreshReportsLinkChangesAndCopiesStayAsTheyWere) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1")}),
                    json::array(), classicNics({{"vmnic0", "0000:02:00.0"}, {"vmnic1", "0000:02:00.1"}})));
    build();
    EXPECT_EQ(mra->ethEventDetected(), 0);
    EthernetAdapterDataObject before;
    ASSERT_EQ(mra->getFirstData(false, before), 0);

    hwsim::set("/nics/interfaces/1/link", "down");
    EXPECT_EQ(mra->updateAll(), 0);
    EXPECT_EQ(mra->ethEventDetected(), 1);
    EthernetAdapterDataObject after;
    ASSERT_EQ(mra->getFirstData(false, after), 0);
    struct Expect {
        const EthernetAdapterDataObject* record;
        EthPortStateEnum state;
        ORN::operationalStatus status;
        uint64_t speed;
    } expects[] = {
        {&before, ETH_PORT_STATE_ENABLED, ORN::OPSTATUS_OK, 1000000000ull},
        {&after, ETH_PORT_STATE_DISABLED, ORN::OPSTATUS_ERROR, 0},
    };
    for (const Expect& e : expects) {
        const EthernetPort& p = e.record->getPorts()[1];
        EthPortStateEnum state;
        ORN::operationalStatus status;
        uint64_t speed = 5, supported = 5;
        p.getPortState(state);
        p.getPortStatus(status);
        p.getPortSpeed(speed);
        p.getPortSupportedSpeed(supported);
        EXPECT_EQ(state, e.state);
        EXPECT_EQ(status, e.status);
        EXPECT_EQ(speed, e.speed);
        EXPECT_EQ(supported, e.speed ? e.speed : 5u);
    }

    EXPECT_EQ(mra->updateAll(), 0);
    EXPECT_EQ(mra->ethEventDetected(), 0) << "the same state again is no event";
    hwsim::set("/nics/interfaces/1/link", "up");
    hwsim::set("/nics/interfaces/1/speed", 10000);
    mra->updateAll();
    EXPECT_EQ(mra->ethEventDetected(), 1);
    uint64_t speed = 0;
    adapters()[0].getPorts()[1].getPortSpeed(speed);
    EXPECT_EQ(speed, 10000000000ull);
}

TEST_F(AdapterTest, CountersOfAPortSample) {
    json n = nic("vmnic0", "0000:02:00.0");
    n["statistics"] = json::array({json::array({"rx_octets", 0x100000005ull}), json::array({"tx_octets", 7}),
                                   json::array({"rx_fcs_errors", 0x200000003ull}), json::array({"tx_deferred", 4})});
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0")}), json::array(), json::array({n})));
    time_t before = ORN::hostTime();
    build();
    ethStats_st s;
    ASSERT_EQ(adapters()[0].getPorts()[0].getEthStats(s), 0);
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.bytesReceived, 0x100000005ull) << "byte counters in full";
    EXPECT_EQ(s.bytesTransmitted, 7u);
    EXPECT_EQ(s.fcsErrors, 3u) << "error counters as their low 32 bits";
    EXPECT_EQ(s.deferredTransmissions, 4u);
    EXPECT_EQ(s.osDeviceName, "vmnic0");
    EXPECT_GE(s.sampleTime, before);
    EXPECT_LE(s.sampleTime, ORN::hostTime());
}

TEST_F(AdapterTest, ReloadCheck) {
    auto base = [] {
        return machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                    pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1"),
                                    pciNic("0000:02:00.2", 0x14E4, 0x1657, "vmnic2"),
                                    pciNic("0000:37:00.0", 0x10DF, 0x0720, "vmnic6")}),
                       json::array(),
                       json::array({nic("vmnic0", "0000:02:00.0"), nic("vmnic1", "0000:02:00.1"),
                                    nic("vmnic6", "0000:37:00.0")}));
    };
    const std::string driverDir = "/vmfs/devices/char/vmkdriver/";
    struct Case {
        const char* what;
        void (*atBuild)(json&);
        void (*change)(AdapterTest&, const std::string&);
        bool reload;
        const char* log;
    } cases[] = {
        {"nothing changed", [](json&) {}, [](AdapterTest&, const std::string&) {}, false, nullptr},
        {"a vmnic added",
         [](json&) {},
         [](AdapterTest&, const std::string&) { hwsim::set("/nics/interfaces/3", nic("vmnic2", "0000:02:00.2")); },
         true, "New os device name: 'vmnic2' was detected, reload ORNEthernetPortProvider."},
        {"a vmnic removed",
         [](json&) {},
         [](AdapterTest&, const std::string&) { hwsim::erase("/nics/interfaces/1"); },
         true, "Os device name: 'vmnic1' seemd to be removed, reload ORNEthernetPortProvider."},
        {"the listing comes in another order",
         [](json&) {},
         [](AdapterTest&, const std::string& dir) {
             std::filesystem::remove(ORN::hostPath(dir + "vmnic0"));
             std::ofstream(ORN::hostPath(dir + "vmnic0")).close();
         },
         false, nullptr},
        {"a node that stays unopenable",
         [](json& m) { m["nics"]["interfaces"][1]["inject"] = {{"open", 6}}; },
         [](AdapterTest&, const std::string&) {},
         false, nullptr},
        {"an entry that is no interface appears",
         [](json&) {},
         [](AdapterTest&, const std::string& dir) { std::ofstream(ORN::hostPath(dir + ".vmnic9")).close(); },
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json m = base();
        c.atBuild(m);
        install(m);
        build();
        c.change(*this, driverDir);
        logcore::Capture capture;
        EXPECT_EQ(mra->forceReload(), c.reload);
        EXPECT_EQ(mra->forceReload(), c.reload) << "asked again";
        if (c.log) {
            EXPECT_TRUE(capture.contains(c.log));
        }
        mra.reset();
    }
}

TEST_F(AdapterTest, NoNicDataGivesNoAdapters) {
    install(machine(json::array({pciNic("0000:00:17.0", 0x8086, 0xa182, "vmhba1", {{"class", "0x0106"}})}),
                    json::array(), json::array()));
    logcore::Capture capture;
    build();
    EXPECT_TRUE(capture.contains("EthernetMRI ERROR!  No network data retrieved!!!"));
    EthernetAdapterDataObject a;
    EXPECT_EQ(mra->getFirstData(false, a), 2);
    EXPECT_EQ(mra->getNextData(false, a), 2);
    EXPECT_EQ(mra->updateAll(), 0);
    EXPECT_EQ(mra->ethEventDetected(), 0);
    EXPECT_FALSE(mra->forceReload());
}

TEST_F(AdapterTest, OneAdapterListThenTheEnd) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0")}), json::array(),
                    classicNics({{"vmnic0", "0000:02:00.0"}})));
    build();
    EthernetAdapterDataObject a;
    EXPECT_EQ(mra->getFirstData(false, a), 0);
    EXPECT_EQ(mra->getNextData(false, a), 2);
    EXPECT_EQ(mra->getFirstData(true, a), 0) << "the first record again";
}

TEST_F(AdapterTest, WithoutTheProbeEveryInterfaceIsNotFound) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0")}), json::array(),
                    classicNics({{"vmnic0", "0000:02:00.0"}})));
    build();
    EthernetPort copy = adapters()[0].getPorts()[0];
    mra.reset();
    {
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        EXPECT_EQ(pNetMRI, nullptr);
        EXPECT_EQ(pEth, nullptr);
    }
    EXPECT_TRUE(copy.refresh()) << "state and status fall back to unknown";
    ethStats_st s;
    EXPECT_EQ(copy.getEthStats(s), 1);
    uint64_t speed = 1;
    EXPECT_EQ(copy.getPortSpeed(speed), 1);
    ORN::operationalStatus status;
    copy.getPortStatus(status);
    EXPECT_EQ(status, ORN::OPSTATUS_UNKNOWN);

    pcidev_t pci;
    Logger l("x");
    lspciData names(pci, l);
    EXPECT_EQ(names.refresh(), 1);
    ethtoolData settings("vmnic0");
    EXPECT_EQ(settings.refresh(), 0);
    EXPECT_EQ(settings.link, "no");
}

TEST_F(AdapterTest, PortCopiesRefreshFromSeveralThreads) {
    install(machine(json::array({pciNic("0000:02:00.0", 0x14E4, 0x1657, "vmnic0"),
                                 pciNic("0000:02:00.1", 0x14E4, 0x1657, "vmnic1")}),
                    json::array(), classicNics({{"vmnic0", "0000:02:00.0"}, {"vmnic1", "0000:02:00.1"}})));
    build();
    std::vector<EthernetPort> copies = adapters()[0].getPorts();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&copies, t] {
            EthernetPort mine = copies[t % 2];
            for (int k = 0; k < 20; ++k) mine.refresh();
        });
    }
    for (int k = 0; k < 10; ++k) mra->updateAll();
    for (std::thread& t : threads) t.join();
    ethStats_st s;
    EXPECT_EQ(adapters()[0].getPorts()[1].getEthStats(s), 0);
}

TEST_F(AdapterTest, RecordDefaultsAndAccessors) {
    EthernetPort port(log);
    uint64_t speed = 7, supported = 7;
    EXPECT_EQ(port.getPortSpeed(speed), 1);
    EXPECT_EQ(speed, 0u) << "the speed getter zeroes its argument";
    EXPECT_EQ(port.getPortSupportedSpeed(supported), 1);
    EXPECT_EQ(supported, 7u) << "the supported-speed getter leaves it";
    ethStats_st s;
    EXPECT_EQ(port.getEthStats(s), 1);
    route_t r;
    EXPECT_EQ(port.getDefaultGateway(r), 1);
    std::string name = "x";
    EXPECT_EQ(port.getOsDeviceName(name), 1);
    EXPECT_EQ(name, "x");
    port.addNetworkAddress("AA");
    port.addNetworkAddress("AA");
    port.addNetworkAddress("BB");
    EXPECT_EQ(port.getNetworkAddresses(), (std::vector<std::string>{"AA", "BB"}));
    port.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
    port.addCapabilities(ETH_CAPABILITY_WAKE_ON_LAN);
    EXPECT_EQ(port.getCapabilities().size(), 2u);
    {
        logcore::Capture capture;
        testing::internal::CaptureStdout();
        EXPECT_EQ(port.dropNetworkAddress("AA"), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_TRUE(capture.contains("need to delete AA"));
        EXPECT_EQ(port.getNetworkAddresses().size(), 2u) << "nothing is removed";
    }

    EthernetAdapterDataObject adapter(log);
    std::string text = "keep", location;
    for (auto getter : {&EthernetAdapterDataObject::getModel, &EthernetAdapterDataObject::getManufacturer,
                        &EthernetAdapterDataObject::getHardwareVersion, &EthernetAdapterDataObject::getFirmwareVersion,
                        &EthernetAdapterDataObject::getDriverName, &EthernetAdapterDataObject::getDriverVersion}) {
        EXPECT_EQ((adapter.*getter)(text), 1);
        EXPECT_EQ(text, "keep");
    }
    EXPECT_EQ(adapter.getpartNumber(text), 0);
    EXPECT_EQ(text, "");
    adapter.getPhysLocStr(location);
    EXPECT_EQ(location, "FF-FF-FF-FF-FF-FF-FF-88");
    unsigned controller = 0, ports = 9;
    adapter.getControllerNumber(controller);
    adapter.getNumberOfPorts(ports);
    EXPECT_EQ(controller, 255u);
    EXPECT_EQ(ports, 0u);
    EthernetPort out;
    EXPECT_EQ(adapter.getPort(0, out), 1);
    adapter.setModel("Model X");
    EXPECT_EQ(adapter.getModel(text), 0);
    EXPECT_EQ(text, "Model X");
}

TEST_F(AdapterTest, DefaultMachine) {
    json m = defaultMachine();
    install(m);
    {
        // What the provider's up-calls hand over.
        std::lock_guard<std::recursive_mutex> lock(nicadapterMutex());
        for (const json& p : m["nics"]["ethernetPorts"])
            _ethdata.push_back({p["ElementName"].get<std::string>(), p["ActiveMaximumTransmissionUnit"].get<uint64_t>()});
        for (const json& e : m["nics"]["hostEndpoints"]) {
            if (e["ProtocolIFType"] == 4096)
                _ipv4Addr.push_back({e["Name"], 0, {e["IPv4Address"], e["SubnetMask"], ""}});
            else
                _ipv6Addr.push_back({e["Name"], 0, {e["IPv6Address"], e["PrefixLength"].get<uint16_t>(), ""}});
        }
    }
    testing::internal::CaptureStdout();
    build();
    expectViews(views(), {
                             {1, "FF-FF-FF-FF-FF-00-01-88", {{"vmnic0", 1}, {"vmnic1", 2}, {"vmnic2", 3}, {"vmnic3", 4}}},
                             {2, "FF-FF-FF-FF-FF-02-FF-85", {{"vmnic6", 1}, {"vmnic7", 2}}},
                             {3, "FF-FF-FF-FF-FF-05-FF-85", {{"vmnic8", 1}, {"vmnic9", 2}}},
                         });
    std::vector<EthernetAdapterDataObject> list = adapters();
    std::string model, driver;
    list[1].getModel(model);
    list[1].getDriverName(driver);
    EXPECT_EQ(model, "Emulex Corporation Veltron Ethernet 10Gb 2-port 554SFP+ Adapter");
    EXPECT_EQ(driver, "elxnet");
    list[2].getModel(model);
    list[2].getDriverName(driver);
    EXPECT_EQ(model, "Mellanox Technologies Veltron Ethernet 10/40Gb 2-port 546SFP+ Adapter");
    EXPECT_EQ(driver, "nmlx4_en");
    const EthernetPort& first = list[0].getPorts()[0];
    std::vector<ipv4alias_t> v4 = first.getIPv4Addresses();
    ASSERT_EQ(v4.size(), 2u);
    EXPECT_EQ(v4[0].addressOrigin, ETH_ADDRESS_ORIGIN_STATIC);
    EXPECT_EQ(v4[1].addressOrigin, ETH_ADDRESS_ORIGIN_DHCP) << v4[1].addr.ipAddress;
    EXPECT_EQ(first.getIPv6Addresses().size(), 1u);
    uint64_t mtu = 0;
    list[0].getPorts()[2].getPortMaxFrameSize(mtu);
    EXPECT_EQ(mtu, 9000u);
    for (const EthernetAdapterDataObject& a : list) {
        for (const EthernetPort& p : a.getPorts()) {
            std::string name;
            p.getOsDeviceName(name);
            ethStats_st s;
            EXPECT_EQ(p.getEthStats(s), 0) << name;
            EXPECT_GT(s.bytesReceived, 0u) << name;
        }
    }
    EXPECT_FALSE(mra->forceReload());
    mra->updateAll();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing goes to standard output";
}

}  // namespace
