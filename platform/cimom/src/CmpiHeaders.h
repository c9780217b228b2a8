// The CMPI interface cimom is built on: platform/cmpi, or with ORN_CIMOM_STANDARD_CMPI the CMPI
// standard's own headers, so that a layout or calling difference between the two fails the
// plug-ins (built on platform/cmpi) the way it fails them in another object manager. Only names
// both define are used here.
#pragma once

#ifdef ORN_CIMOM_STANDARD_CMPI
#include <cmpidt.h>
#include <cmpift.h>
#else
#include <cmpi/cmpi.h>
#endif
