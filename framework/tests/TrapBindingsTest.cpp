#include "CmpiCpp.h"
#include "framework/ORNUtil.h"
#include "framework/TrapVarbind.h"
#include "UtilCimom.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace CmpiCpp;
using namespace ORN;

namespace {

class TrapBindingsTest : public UtilCimom {
protected:
    CmpiInstance instance() {
        CmpiBroker b(ORNUtil::getBroker());
        return makeCmpiInstance(b, makeCmpiObjectPath(b, "root/vtq", "ORN_UtilTestIndication"));
    }
    cimom::CallScope scope_;
};

TEST_F(TrapBindingsTest, HeaderAndClassBindingsGoToTheListAndTheInstance) {
    CmpiInstance inst = instance();
    TrapBindings trap(inst);
    trap.addHeader(3034, 12);
    trap.addOctetString("nrvDaCtrlrHwLocation", enterpriseOid({3, 2, 2, 1, 1, 20, 2}), std::string(60, 'L'));
    trap.addInteger("nrvDaLogDrvCtlrIndex", enterpriseOid({3, 2, 3, 1, 1, 1, 2, 1}), 2);
    trap.addShortInteger("nrvDaPhyDrvFailureCode", enterpriseOid({3, 2, 5, 1, 1, 55, 2, 9}), 0x1234);

    const auto& b = trap.bindings();
    ASSERT_EQ(b.size(), 6u);
    const std::string host = ORNUtil::getHostName();
    EXPECT_EQ(trap.oidTexts()[0], oidToString(enterpriseOid({0, 3034})));
    EXPECT_EQ(b[0].oidLength, 9);
    EXPECT_EQ(b[1].oidLength, 11);
    EXPECT_EQ(trap.oidTexts()[1], oidToString(enterpriseOid({11, 2, 11, 1})));
    EXPECT_EQ(trap.oidTexts()[2], "1.3.6.1.2.1.1.5");
    EXPECT_EQ(b[2].type, VARBIND_OCTET_STRING);
    EXPECT_EQ(b[2].valueLength, octetStringValueLength(host.size() > 47 ? 47 : host.size()));
    EXPECT_EQ(b[3].valueLength, 48);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(b[3].value)), 47u);
    EXPECT_EQ(b[5].valueLength, 2);

    EXPECT_EQ(inst.getProperty("TrapID").getType(), CMPI_sint32);
    EXPECT_EQ(inst.getProperty("TrapID").getSint32(), 3034);
    EXPECT_EQ(inst.getProperty("nrvHoTrapFlags").getSint32(), 12);
    EXPECT_EQ(inst.getProperty("sysName").getString(), host);
    EXPECT_EQ(inst.getProperty("nrvDaCtrlrHwLocation").getString(), std::string(60, 'L'));  // the whole text
    EXPECT_EQ(inst.getProperty("nrvDaPhyDrvFailureCode").getSint32(), 0x1234);
}

TEST_F(TrapBindingsTest, IndicationOids) {
    CmpiArray withTrap = makeIndicationOIDs(7, {"E.0.3034", "", "", "x"});
    ASSERT_EQ(withTrap.getSize(), 7u);
    EXPECT_EQ(withTrap.getType(), CMPI_string);
    EXPECT_EQ(withTrap.getElementAt(0).getString(), "E.0.3034");
    EXPECT_EQ(withTrap.getElementAt(1).getString(), "");
    EXPECT_FALSE(withTrap.getElementAt(1).isNull());
    EXPECT_EQ(withTrap.getElementAt(3).getString(), "x");
    for (unsigned i = 4; i < 7; ++i) EXPECT_TRUE(withTrap.getElementAt(i).isNull()) << i;

    CmpiArray none = makeNoTrapIndicationOIDs(15);
    ASSERT_EQ(none.getSize(), 15u);
    EXPECT_EQ(none.getElementAt(0).getString(), "-1");
    for (unsigned i = 1; i < 15; ++i) EXPECT_TRUE(none.getElementAt(i).isNull()) << i;
}

}  // namespace
