// The fan plug-in's end-to-end fixture: the shared support with the fan registrations.
#pragma once

#include "support/PluginE2E.h"

#include "hwsim/Machine.h"

#include <gtest/gtest.h>

namespace fane2e {

using json = nlohmann::json;
using namespace e2e;

class FanE2ETest : public e2e::PluginTest {
protected:
    FanE2ETest() : PluginTest({"fanprovider"}) {}
};

}  // namespace fane2e
