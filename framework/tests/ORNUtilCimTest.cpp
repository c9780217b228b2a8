#include "CmpiCpp.h"
#include "logcore/Logger.h"
#include "framework/FirmwareIdentity.h"
#include "framework/ORNUtil.h"
#include "UtilCimom.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace CmpiCpp;
using ORN::ORNUtil;

namespace {

// Objects are made through the loaded plug-in's broker, outside any request.
class ORNUtilCimTest : public UtilCimom {
protected:
    CmpiBroker broker() const { return CmpiBroker(ORNUtil::getBroker()); }
    cimom::CallScope scope_;
};

TEST_F(ORNUtilCimTest, StandardPaths) {
    ASSERT_NE(ORNUtil::getBroker(), nullptr);
    const std::string host = ORNUtil::getHostName();
    EXPECT_EQ(ORNUtil::getComputerSystemPath().str(),
              "//" + host + "/root/vtq:ORN_ComputerSystem.CreationClassName=\"ORN_ComputerSystem\",Name=\"" + host + "\"");
    struct Chassis {
        CmpiObjectPath path;
        const char* tag;
    } chassis[] = {{ORNUtil::getChassisPath(), "1"},
                   {ORNUtil::getChassisPath(7), "7"},
                   {ORNUtil::getChassisPath(1234), "123"},
                   {ORNUtil::getChassisPath(255), "255"}};
    for (const Chassis& c : chassis) {
        EXPECT_EQ(c.path.getClassName().str(), "ORN_ComputerSystemChassis");
        EXPECT_EQ(c.path.getHost().str(), host);
        EXPECT_EQ(c.path.getKey("Tag").getString(), c.tag);
        EXPECT_EQ(c.path.getKey("CreationClassName").getString(), "ORN_ComputerSystemChassis");
    }
    struct Pci {
        int segment, bus, device, function;
        const char* id;
    } pci[] = {{2, 0x3a, 0, 1, "VTQ:ORN_PCIDevice:0000:3a:00.1"},
               {0, 0x5, 16, 0, "VTQ:ORN_PCIDevice:0000:05:16.0"},
               {0, 0x1ab, 3, 7, "VTQ:ORN_PCIDevice:0000:1ab:03.7"}};
    for (const Pci& p : pci) {
        CmpiObjectPath path = ORNUtil::getPCIDevicePath(p.segment, p.bus, p.device, p.function);
        EXPECT_EQ(path.getKey("DeviceID").getString(), p.id);
        EXPECT_EQ(path.getKey("SystemName").getString(), host);
        EXPECT_EQ(path.getKey("SystemCreationClassName").getString(), "ORN_ComputerSystem");
        EXPECT_EQ(path.getKeyCount(), 4u);
    }
}

TEST_F(ORNUtilCimTest, GetArgChecksPresenceAndType) {
    CmpiArgs args = makeCmpiArgs(broker());
    args.addArg("ClassName", std::string("ORN_FanCollection"));
    args.addArg("Status", static_cast<CMPIUint16>(3));
    EXPECT_EQ(ORNUtil::getArg(args, "Status", CMPI_uint16).getUint16(), 3);
    struct Case {
        const char* name;
        unsigned short type;
        const char* message;
    } cases[] = {
        {"Missing", CMPI_string, "Argument 'Missing' not present"},
        {"ClassName", CMPI_uint16, "Argument 'ClassName' has bad type string, expecting uint16"},
        {"Status", CMPI_uint32, "Argument 'Status' has bad type uint16, expecting uint32"},
    };
    for (const Case& c : cases) {
        try {
            ORNUtil::getArg(args, c.name, c.type);
            ADD_FAILURE() << c.name;
        } catch (const CmpiStatus& s) {
            EXPECT_EQ(s.rc(), CMPI_RC_ERR_INVALID_PARAMETER);
            EXPECT_EQ(s.getMessage(), c.message);
        }
    }
}

TEST_F(ORNUtilCimTest, InstanceIdKeys) {
    auto path = [this](std::vector<std::pair<const char*, CmpiData>> keys) {
        CmpiObjectPath p = makeCmpiObjectPath(broker(), "root/vtq", "ORN_X");
        for (auto& k : keys) p.addKey(k.first, k.second);
        return p;
    };
    struct Case {
        CmpiObjectPath path;
        bool found;
        const char* value;
    } cases[] = {
        {path({{"InstanceID", CmpiData("VTQ:1")}}), true, "VTQ:1"},
        {path({{"InstanceID", CmpiData("VTQ:1")}, {"Other", CmpiData("x")}}), false, ""},
        {path({{"Name", CmpiData("x")}}), false, ""},
        {path({{"InstanceID", CmpiData(static_cast<CMPIUint32>(5))}}), false, ""},
        {path({}), false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(ORNUtil::getInstanceID(c.path, out), c.found) << c.path.str();
        EXPECT_EQ(out, c.value);
    }
}

TEST_F(ORNUtilCimTest, TextToByteArray) {
    CmpiArray a = ORNUtil::stringToUint8Array(std::string("AB\x01\xff", 4));
    ASSERT_EQ(a.getSize(), 4u);
    EXPECT_EQ(a.getType(), CMPI_uint8);
    EXPECT_EQ(a.getElementAt(0).getUint8(), 'A');
    EXPECT_EQ(a.getElementAt(2).getUint8(), 1);
    EXPECT_EQ(a.getElementAt(3).getUint8(), 0xff);
    EXPECT_EQ(ORNUtil::stringToUint8Array("").getSize(), 0u);
}

struct InstanceOnly : CmpiInstanceProvider {
    const CMPIBroker* getBroker() override { return nullptr; }
};

TEST_F(ORNUtilCimTest, ProviderCasts) {
    InstanceOnly provider;
    EXPECT_EQ(ORN::asInstanceProvider(&provider), &provider);
    struct Case {
        CmpiProvider* (*cast)(CmpiProvider*);
        const char* message;
    } cases[] = {
        {[](CmpiProvider* p) -> CmpiProvider* { return ORN::asMethodProvider(p); }, "Not a method provider"},
        {[](CmpiProvider* p) -> CmpiProvider* { return ORN::asAssociationProvider(p); }, "Not an association provider"},
        {[](CmpiProvider* p) -> CmpiProvider* { return ORN::asIndicationProvider(p); }, "Not an indication provider"},
    };
    for (const Case& c : cases) {
        for (CmpiProvider* p : {static_cast<CmpiProvider*>(&provider), static_cast<CmpiProvider*>(nullptr)}) {
            try {
                c.cast(p);
                ADD_FAILURE() << c.message;
            } catch (const CmpiStatus& s) {
                EXPECT_EQ(s.rc(), 100);
                EXPECT_EQ(s.getMessage(), c.message);
            }
        }
    }
    EXPECT_THROW(ORN::asInstanceProvider(nullptr), CmpiStatus);
}

TEST_F(ORNUtilCimTest, SystemUuidFromTheAdapter) {
    Logger log("test");
    EXPECT_EQ(ORNUtil::getSystemUUID(log), "4f52494e-2d56-5443-3236-34304b375100");
    hwsim::set("/system/adapter/readFails", true);
    EXPECT_EQ(ORNUtil::getSystemUUID(log), "");
    hwsim::set("/system/adapter/missing", true);
    EXPECT_EQ(ORNUtil::getSystemUUID(log), "");
}

// The version parts come only from a valid version text and only where the class asks for them.
TEST_F(ORNUtilCimTest, FirmwareVersionParts) {
    struct Case {
        std::optional<std::string> version;
        bool parts;
        std::vector<std::string> versionProperties;
        int major, minor;
    } cases[] = {
        {std::nullopt, true, {}, 0, 0},
        {"2.71", false, {"VersionString"}, 0, 0},
        {"2.71", true, {"VersionString", "MajorVersion", "MinorVersion"}, 2, 71},
        {"2.7a", true, {"VersionString"}, 0, 0},
        {"", true, {"VersionString"}, 0, 0},
    };
    for (const Case& c : cases) {
        CmpiInstance instance = makeCmpiInstance(broker(), makeCmpiObjectPath(broker(), "root/vtq", "ORN_X"));
        ORN::addFirmwareIdentity(instance, {"VTQ:ORN_X:0", "X firmware", "OK", "X", "X", "Part", c.version, c.parts,
                                            "X Firmware"});
        const std::string what = c.version.value_or("(none)") + (c.parts ? " with parts" : "");
        std::vector<std::string> found;
        for (unsigned i = 0; i < instance.getPropertyCount(); ++i) {
            const std::string name = instance.getPropertyAt(i).first.str();
            if (name.find("Version") != std::string::npos) found.push_back(name);
        }
        EXPECT_EQ(found, c.versionProperties) << what;
        if (c.major == 0) continue;
        EXPECT_EQ(instance.getProperty("MajorVersion").getType(), CMPI_uint16) << what;
        EXPECT_EQ(instance.getProperty("MajorVersion").getUint16(), c.major) << what;
        EXPECT_EQ(instance.getProperty("MinorVersion").getUint16(), c.minor) << what;
    }
}

}  // namespace
