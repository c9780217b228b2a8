// The broker cimom hands every plug-in, for a program that builds CMPI objects on it by hand (in a
// cimom::CallScope, which frees them as the end of a request would), such as a benchmark setting
// a request against building the same objects directly.
#pragma once

typedef struct _CMPIBroker CMPIBroker;

namespace cimom {

const CMPIBroker* pluginBroker();

}  // namespace cimom
