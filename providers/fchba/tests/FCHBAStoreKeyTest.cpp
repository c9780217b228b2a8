// The data store keys of the FC ports are their whole path texts, host included: the host name
// the framework gives when none can be read holds blanks, which the store keeps escaped.
#include "framework/IncludedFilter.h"

#include "evsieve/ORNEVFilters.h"
#include "hostpath/ScratchRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(FCHBAStoreKey, APathOnTheUnknownHostIsOneStoreLine) {
    ORN::ScratchRoot root;
    std::filesystem::create_directories(root.path() + "/etc/cim");
    Logger log("test");
    const std::string key =
        "//Host Name Not Defined!/root/vtq:ORN_FCHBAFCPort.CreationClassName=\"ORN_FCHBAFCPort\",DeviceID=\"VTQ:"
        "200000109B8E4CA0-10:00:00:10:9B:8E:4C:A0\",SystemCreationClassName=\"ORN_FCHBAComputerSystem\",SystemName="
        "\"200000109B8E4CA0\"";
    const ORN::IncludedFilter::Area area{256, ORN::ORNEVFilters::getFcEVFilter, ORN::ORNEVFilters::setFcEVFilter,
                                         "setFcEVfilter"};
    {
        ORN::IncludedFilter included(area);
        included.openStore("ORNFCHBA");
        included.reconcile(log, key, 0);
        EXPECT_EQ(included.stored(log, key), std::optional<bool>(true));
        EXPECT_TRUE(included.write(log, key, 0, true, false));
    }
    std::ifstream in(root.path() + "/etc/cim/ORNFCHBA.txt");
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1) << file;
    EXPECT_EQ(file.find("Host Name"), std::string::npos) << "the blanks are escaped: " << file;
    ORN::IncludedFilter again(area);
    again.openStore("ORNFCHBA");
    EXPECT_EQ(again.stored(log, key), std::optional<bool>(false));
}

}  // namespace
