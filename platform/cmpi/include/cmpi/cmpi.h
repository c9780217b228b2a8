/* The CMPI 2.0 interface in one include. */
#ifndef ORN_CMPI_CMPI_H
#define ORN_CMPI_CMPI_H

#include "cmpios.h"
#include "cmpidt.h"
#include "cmpift.h"
#include "cmpimi.h"
#include "cmpimacs.h"

#endif /* ORN_CMPI_CMPI_H */
