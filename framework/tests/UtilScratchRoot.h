// A scratch host root per test: every fixed path of the code under test lands below it.
#pragma once

#include "ScratchRoot.h"

using UtilScratchRoot = ORN::ScratchRootTest;
