// Forward declarations of the CmpiCpp binding's classes.
#pragma once

#include <cmpi/cmpi.h>

namespace CmpiCpp {

class CmpiStatus;
class CmpiName;
class CmpiBroker;
class CmpiContext;
class CmpiData;
class CmpiString;
class CmpiArray;
class CmpiDateTime;
class CmpiArgs;
class CmpiInstance;
class CmpiObjectPath;
class CmpiEnumeration;
class CmpiResult;
class CmpiObjectPathResult;
class CmpiInstanceResult;
class CmpiMethodResult;
class CmpiProvider;
class CmpiInstanceProvider;
class CmpiAssociationProvider;
class CmpiMethodProvider;
class CmpiIndicationProvider;
class CmpiMBService;

}  // namespace CmpiCpp
