// The CmpiCpp object binding over CMPI: include this one header.
#pragma once

#include "CmpiCpp/CmpiFwd.h"
#include "CmpiCpp/CmpiStatus.h"
#include "CmpiCpp/CmpiName.h"
#include "CmpiCpp/CmpiBroker.h"
#include "CmpiCpp/CmpiData.h"
#include "CmpiCpp/CmpiObjectPath.h"
#include "CmpiCpp/CmpiInstance.h"
#include "CmpiCpp/CmpiArray.h"
#include "CmpiCpp/CmpiDateTime.h"
#include "CmpiCpp/CmpiArgs.h"
#include "CmpiCpp/CmpiContext.h"
#include "CmpiCpp/CmpiEnumeration.h"
#include "CmpiCpp/CmpiResult.h"
#include "CmpiCpp/CmpiProvider.h"
#include "CmpiCpp/CmpiMBService.h"
