// The C consumer run as its own process on the built-in server: what it reads in place from the
// records after one create and two updates.
#include "hostpath/ScratchRoot.h"
#include "hwsim/Machine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

class ConsumerTest : public ORN::ScratchRootTest {};

std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    status = pclose(p);
    return out;
}

TEST_F(ConsumerTest, ACProgramReadsTheRecordsInPlace) {
    hwsim::install(std::string(ORN_SOURCE_ROOT) + "/sim/default.json");
    int status = -1;
    const std::string out = run("ORN_ROOT='" + root_ + "' ORN_LOG='" + root_ + "/orn.log' " SAS_C_CONSUMER, status);
    EXPECT_EQ(status, 0) << out;
    for (const char* line : {"root condition 3\n", "hba 0 type 9 \"Slot 3\" condition 3 firmware 16.0.11.0\n",
                             "logical 1 level 3 condition 2 /dev/sg0 members 2 spares 0\n",
                             "logical 2 level 5 condition 2 /dev/sg1 members 4 spares 1\n",
                             "\"Port 1I Box 1 Bay 8\" serial WBN08L4K status 3 role 4 wear 1\n",
                             "\"Port 1I Box 1 Bay 10\" serial PHYG9120027X960C status 2 role 4 wear 4\n",
                             "box 1 \"Port 1I Box 1\" condition 2\n", "tape 5 \"Device 5\" VT LTO-8 HH SAS\n", "freed\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
}

}  // namespace
