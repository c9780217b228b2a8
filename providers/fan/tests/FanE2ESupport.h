// The fan plug-in's end-to-end fixture: the shared support with the fan registrations.
#pragma once

#include "support/PluginE2E.h"

#include "hwsim/Machine.h"

#include <gtest/gtest.h>

namespace fane2e {

using json = nlohmann::json;
using e2e::Cli;
using e2e::countLines;
using e2e::defaultMachine;
using e2e::eventIds;
using e2e::inQuotes;
using e2e::jsonLines;
using e2e::loadAndSubscribe;
using e2e::slurp;
using e2e::trapIds;

class FanE2ETest : public e2e::PluginTest {
protected:
    FanE2ETest() : PluginTest({"fanprovider"}) {}
};

}  // namespace fane2e
