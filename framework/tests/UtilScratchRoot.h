// A scratch host root per test: every fixed path of the code under test lands below it.
#pragma once

#include "hostpath/ScratchRoot.h"

using UtilScratchRoot = ORN::ScratchRootTest;
