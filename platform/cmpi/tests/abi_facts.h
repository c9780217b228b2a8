/* What the ABI probes print, as X-macro lists the probes share:
 * - ORN_ABI_<type>(M) expands M(type, member) for each member of a structure, in declaration
 *   order; ORN_ABI_TYPES(S) expands S(type, isUnion) for each structure;
 * - ORN_ABI_SCALARS(S) expands S(type) for each scalar and enumeration type;
 * - ORN_ABI_NUMBERS(N) and ORN_ABI_TEXTS(T) expand N(name) / T(name) for each constant that
 *   both header sets define; ORN_ABI_OWN_NUMBERS(N) the ones only platform/cmpi defines.
 * AbiProbeTest checks that these lists name every member and constant of platform/cmpi. */
#ifndef ORN_CMPI_ABI_FACTS_H
#define ORN_CMPI_ABI_FACTS_H

#define ORN_ABI_CMPIValuePtr(M) \
    M(CMPIValuePtr, ptr) \
    M(CMPIValuePtr, length)

#define ORN_ABI_CMPIValue(M) \
    M(CMPIValue, boolean) \
    M(CMPIValue, char16) \
    M(CMPIValue, uint8) \
    M(CMPIValue, uint16) \
    M(CMPIValue, uint32) \
    M(CMPIValue, uint64) \
    M(CMPIValue, sint8) \
    M(CMPIValue, sint16) \
    M(CMPIValue, sint32) \
    M(CMPIValue, sint64) \
    M(CMPIValue, real32) \
    M(CMPIValue, real64) \
    M(CMPIValue, inst) \
    M(CMPIValue, ref) \
    M(CMPIValue, args) \
    M(CMPIValue, filter) \
    M(CMPIValue, Enum) \
    M(CMPIValue, array) \
    M(CMPIValue, string) \
    M(CMPIValue, chars) \
    M(CMPIValue, dateTime) \
    M(CMPIValue, dataPtr) \
    M(CMPIValue, Byte) \
    M(CMPIValue, Short) \
    M(CMPIValue, Int) \
    M(CMPIValue, Long) \
    M(CMPIValue, Float) \
    M(CMPIValue, Double)

#define ORN_ABI_CMPIData(M) \
    M(CMPIData, type) \
    M(CMPIData, state) \
    M(CMPIData, value)

#define ORN_ABI_CMPIStatus(M) \
    M(CMPIStatus, rc) \
    M(CMPIStatus, msg)

#define ORN_ABI_CMPIBroker(M) \
    M(CMPIBroker, hdl) \
    M(CMPIBroker, bft) \
    M(CMPIBroker, eft) \
    M(CMPIBroker, xft) \
    M(CMPIBroker, mft)

#define ORN_ABI_CMPIBrokerFT(M) \
    M(CMPIBrokerFT, brokerCapabilities) \
    M(CMPIBrokerFT, brokerVersion) \
    M(CMPIBrokerFT, brokerName) \
    M(CMPIBrokerFT, prepareAttachThread) \
    M(CMPIBrokerFT, attachThread) \
    M(CMPIBrokerFT, detachThread) \
    M(CMPIBrokerFT, deliverIndication) \
    M(CMPIBrokerFT, enumerateInstanceNames) \
    M(CMPIBrokerFT, getInstance) \
    M(CMPIBrokerFT, createInstance) \
    M(CMPIBrokerFT, modifyInstance) \
    M(CMPIBrokerFT, deleteInstance) \
    M(CMPIBrokerFT, execQuery) \
    M(CMPIBrokerFT, enumerateInstances) \
    M(CMPIBrokerFT, associators) \
    M(CMPIBrokerFT, associatorNames) \
    M(CMPIBrokerFT, references) \
    M(CMPIBrokerFT, referenceNames) \
    M(CMPIBrokerFT, invokeMethod) \
    M(CMPIBrokerFT, setProperty) \
    M(CMPIBrokerFT, getProperty)

#define ORN_ABI_CMPIBrokerEncFT(M) \
    M(CMPIBrokerEncFT, ftVersion) \
    M(CMPIBrokerEncFT, newInstance) \
    M(CMPIBrokerEncFT, newObjectPath) \
    M(CMPIBrokerEncFT, newArgs) \
    M(CMPIBrokerEncFT, newString) \
    M(CMPIBrokerEncFT, newArray) \
    M(CMPIBrokerEncFT, newDateTime) \
    M(CMPIBrokerEncFT, newDateTimeFromBinary) \
    M(CMPIBrokerEncFT, newDateTimeFromChars) \
    M(CMPIBrokerEncFT, newSelectExp) \
    M(CMPIBrokerEncFT, classPathIsA) \
    M(CMPIBrokerEncFT, toString) \
    M(CMPIBrokerEncFT, isOfType) \
    M(CMPIBrokerEncFT, getType) \
    M(CMPIBrokerEncFT, getMessage) \
    M(CMPIBrokerEncFT, logMessage) \
    M(CMPIBrokerEncFT, trace) \
    M(CMPIBrokerEncFT, newCMPIError) \
    M(CMPIBrokerEncFT, openMessageFile) \
    M(CMPIBrokerEncFT, closeMessageFile) \
    M(CMPIBrokerEncFT, getMessage2)

#define ORN_ABI_CMPIBrokerExtFT(M) \
    M(CMPIBrokerExtFT, ftVersion) \
    M(CMPIBrokerExtFT, resolveFileName) \
    M(CMPIBrokerExtFT, newThread) \
    M(CMPIBrokerExtFT, joinThread) \
    M(CMPIBrokerExtFT, exitThread) \
    M(CMPIBrokerExtFT, cancelThread) \
    M(CMPIBrokerExtFT, threadSleep) \
    M(CMPIBrokerExtFT, threadOnce) \
    M(CMPIBrokerExtFT, createThreadKey) \
    M(CMPIBrokerExtFT, destroyThreadKey) \
    M(CMPIBrokerExtFT, getThreadSpecific) \
    M(CMPIBrokerExtFT, setThreadSpecific) \
    M(CMPIBrokerExtFT, newMutex) \
    M(CMPIBrokerExtFT, destroyMutex) \
    M(CMPIBrokerExtFT, lockMutex) \
    M(CMPIBrokerExtFT, unlockMutex) \
    M(CMPIBrokerExtFT, newCondition) \
    M(CMPIBrokerExtFT, destroyCondition) \
    M(CMPIBrokerExtFT, condWait) \
    M(CMPIBrokerExtFT, timedCondWait) \
    M(CMPIBrokerExtFT, signalCondition)

#define ORN_ABI_CMPIBrokerMemFT(M) \
    M(CMPIBrokerMemFT, ftVersion) \
    M(CMPIBrokerMemFT, mark) \
    M(CMPIBrokerMemFT, release) \
    M(CMPIBrokerMemFT, cmpiMalloc) \
    M(CMPIBrokerMemFT, cmpiCalloc) \
    M(CMPIBrokerMemFT, cmpiRealloc) \
    M(CMPIBrokerMemFT, cmpiStrDup) \
    M(CMPIBrokerMemFT, cmpiFree) \
    M(CMPIBrokerMemFT, freeInstance) \
    M(CMPIBrokerMemFT, freeObjectPath) \
    M(CMPIBrokerMemFT, freeArgs) \
    M(CMPIBrokerMemFT, freeString) \
    M(CMPIBrokerMemFT, freeArray) \
    M(CMPIBrokerMemFT, freeDateTime) \
    M(CMPIBrokerMemFT, freeSelectExp)

#define ORN_ABI_CMPIContext(M) \
    M(CMPIContext, hdl) \
    M(CMPIContext, ft)

#define ORN_ABI_CMPIContextFT(M) \
    M(CMPIContextFT, ftVersion) \
    M(CMPIContextFT, release) \
    M(CMPIContextFT, clone) \
    M(CMPIContextFT, getEntry) \
    M(CMPIContextFT, getEntryAt) \
    M(CMPIContextFT, getEntryCount) \
    M(CMPIContextFT, addEntry)

#define ORN_ABI_CMPIResult(M) \
    M(CMPIResult, hdl) \
    M(CMPIResult, ft)

#define ORN_ABI_CMPIResultFT(M) \
    M(CMPIResultFT, ftVersion) \
    M(CMPIResultFT, release) \
    M(CMPIResultFT, clone) \
    M(CMPIResultFT, returnData) \
    M(CMPIResultFT, returnInstance) \
    M(CMPIResultFT, returnObjectPath) \
    M(CMPIResultFT, returnDone) \
    M(CMPIResultFT, returnError)

#define ORN_ABI_CMPIError(M) \
    M(CMPIError, hdl) \
    M(CMPIError, ft)

#define ORN_ABI_CMPIErrorFT(M) \
    M(CMPIErrorFT, ftVersion) \
    M(CMPIErrorFT, release) \
    M(CMPIErrorFT, clone) \
    M(CMPIErrorFT, getErrorType) \
    M(CMPIErrorFT, getOtherErrorType) \
    M(CMPIErrorFT, getOwningEntity) \
    M(CMPIErrorFT, getMessageID) \
    M(CMPIErrorFT, getMessage) \
    M(CMPIErrorFT, getPerceivedSeverity) \
    M(CMPIErrorFT, getProbableCause) \
    M(CMPIErrorFT, getProbableCauseDescription) \
    M(CMPIErrorFT, getRecommendedActions) \
    M(CMPIErrorFT, getErrorSource) \
    M(CMPIErrorFT, getErrorSourceFormat) \
    M(CMPIErrorFT, getOtherErrorSourceFormat) \
    M(CMPIErrorFT, getCIMStatusCode) \
    M(CMPIErrorFT, getCIMStatusCodeDescription) \
    M(CMPIErrorFT, getMessageArguments) \
    M(CMPIErrorFT, setErrorType) \
    M(CMPIErrorFT, setOtherErrorType) \
    M(CMPIErrorFT, setProbableCauseDescription) \
    M(CMPIErrorFT, setRecommendedActions) \
    M(CMPIErrorFT, setErrorSource) \
    M(CMPIErrorFT, setErrorSourceFormat) \
    M(CMPIErrorFT, setOtherErrorSourceFormat) \
    M(CMPIErrorFT, setCIMStatusCodeDescription) \
    M(CMPIErrorFT, setMessageArguments)

#define ORN_ABI_CMPIInstance(M) \
    M(CMPIInstance, hdl) \
    M(CMPIInstance, ft)

#define ORN_ABI_CMPIInstanceFT(M) \
    M(CMPIInstanceFT, ftVersion) \
    M(CMPIInstanceFT, release) \
    M(CMPIInstanceFT, clone) \
    M(CMPIInstanceFT, getProperty) \
    M(CMPIInstanceFT, getPropertyAt) \
    M(CMPIInstanceFT, getPropertyCount) \
    M(CMPIInstanceFT, setProperty) \
    M(CMPIInstanceFT, getObjectPath) \
    M(CMPIInstanceFT, setPropertyFilter) \
    M(CMPIInstanceFT, setObjectPath) \
    M(CMPIInstanceFT, setPropertyWithOrigin)

#define ORN_ABI_CMPIObjectPath(M) \
    M(CMPIObjectPath, hdl) \
    M(CMPIObjectPath, ft)

#define ORN_ABI_CMPIObjectPathFT(M) \
    M(CMPIObjectPathFT, ftVersion) \
    M(CMPIObjectPathFT, release) \
    M(CMPIObjectPathFT, clone) \
    M(CMPIObjectPathFT, setNameSpace) \
    M(CMPIObjectPathFT, getNameSpace) \
    M(CMPIObjectPathFT, setHostname) \
    M(CMPIObjectPathFT, getHostname) \
    M(CMPIObjectPathFT, setClassName) \
    M(CMPIObjectPathFT, getClassName) \
    M(CMPIObjectPathFT, addKey) \
    M(CMPIObjectPathFT, getKey) \
    M(CMPIObjectPathFT, getKeyAt) \
    M(CMPIObjectPathFT, getKeyCount) \
    M(CMPIObjectPathFT, setNameSpaceFromObjectPath) \
    M(CMPIObjectPathFT, setHostAndNameSpaceFromObjectPath) \
    M(CMPIObjectPathFT, getClassQualifier) \
    M(CMPIObjectPathFT, getPropertyQualifier) \
    M(CMPIObjectPathFT, getMethodQualifier) \
    M(CMPIObjectPathFT, getParameterQualifier) \
    M(CMPIObjectPathFT, toString)

#define ORN_ABI_CMPIArgs(M) \
    M(CMPIArgs, hdl) \
    M(CMPIArgs, ft)

#define ORN_ABI_CMPIArgsFT(M) \
    M(CMPIArgsFT, ftVersion) \
    M(CMPIArgsFT, release) \
    M(CMPIArgsFT, clone) \
    M(CMPIArgsFT, addArg) \
    M(CMPIArgsFT, getArg) \
    M(CMPIArgsFT, getArgAt) \
    M(CMPIArgsFT, getArgCount)

#define ORN_ABI_CMPIString(M) \
    M(CMPIString, hdl) \
    M(CMPIString, ft)

#define ORN_ABI_CMPIStringFT(M) \
    M(CMPIStringFT, ftVersion) \
    M(CMPIStringFT, release) \
    M(CMPIStringFT, clone) \
    M(CMPIStringFT, getCharPtr)

#define ORN_ABI_CMPIArray(M) \
    M(CMPIArray, hdl) \
    M(CMPIArray, ft)

#define ORN_ABI_CMPIArrayFT(M) \
    M(CMPIArrayFT, ftVersion) \
    M(CMPIArrayFT, release) \
    M(CMPIArrayFT, clone) \
    M(CMPIArrayFT, getSize) \
    M(CMPIArrayFT, getSimpleType) \
    M(CMPIArrayFT, getElementAt) \
    M(CMPIArrayFT, setElementAt)

#define ORN_ABI_CMPIEnumeration(M) \
    M(CMPIEnumeration, hdl) \
    M(CMPIEnumeration, ft)

#define ORN_ABI_CMPIEnumerationFT(M) \
    M(CMPIEnumerationFT, ftVersion) \
    M(CMPIEnumerationFT, release) \
    M(CMPIEnumerationFT, clone) \
    M(CMPIEnumerationFT, getNext) \
    M(CMPIEnumerationFT, hasNext) \
    M(CMPIEnumerationFT, toArray)

#define ORN_ABI_CMPIDateTime(M) \
    M(CMPIDateTime, hdl) \
    M(CMPIDateTime, ft)

#define ORN_ABI_CMPIDateTimeFT(M) \
    M(CMPIDateTimeFT, ftVersion) \
    M(CMPIDateTimeFT, release) \
    M(CMPIDateTimeFT, clone) \
    M(CMPIDateTimeFT, getBinaryFormat) \
    M(CMPIDateTimeFT, getStringFormat) \
    M(CMPIDateTimeFT, isInterval)

#define ORN_ABI_CMPISelectExp(M) \
    M(CMPISelectExp, hdl) \
    M(CMPISelectExp, ft)

#define ORN_ABI_CMPISelectExpFT(M) \
    M(CMPISelectExpFT, ftVersion) \
    M(CMPISelectExpFT, release) \
    M(CMPISelectExpFT, clone) \
    M(CMPISelectExpFT, evaluate) \
    M(CMPISelectExpFT, getString) \
    M(CMPISelectExpFT, getDOC) \
    M(CMPISelectExpFT, getCOD) \
    M(CMPISelectExpFT, evaluateUsingAccessor)

#define ORN_ABI_CMPISelectCond(M) \
    M(CMPISelectCond, hdl) \
    M(CMPISelectCond, ft)

#define ORN_ABI_CMPISelectCondFT(M) \
    M(CMPISelectCondFT, ftVersion) \
    M(CMPISelectCondFT, release) \
    M(CMPISelectCondFT, clone) \
    M(CMPISelectCondFT, getCountAndType) \
    M(CMPISelectCondFT, getSubCondAt)

#define ORN_ABI_CMPISubCond(M) \
    M(CMPISubCond, hdl) \
    M(CMPISubCond, ft)

#define ORN_ABI_CMPISubCondFT(M) \
    M(CMPISubCondFT, ftVersion) \
    M(CMPISubCondFT, release) \
    M(CMPISubCondFT, clone) \
    M(CMPISubCondFT, getCount) \
    M(CMPISubCondFT, getPredicateAt) \
    M(CMPISubCondFT, getPredicate)

#define ORN_ABI_CMPIPredicate(M) \
    M(CMPIPredicate, hdl) \
    M(CMPIPredicate, ft)

#define ORN_ABI_CMPIPredicateFT(M) \
    M(CMPIPredicateFT, ftVersion) \
    M(CMPIPredicateFT, release) \
    M(CMPIPredicateFT, clone) \
    M(CMPIPredicateFT, getData) \
    M(CMPIPredicateFT, evaluateUsingAccessor)

#define ORN_ABI_CMPIInstanceMI(M) \
    M(CMPIInstanceMI, hdl) \
    M(CMPIInstanceMI, ft)

#define ORN_ABI_CMPIInstanceMIFT(M) \
    M(CMPIInstanceMIFT, ftVersion) \
    M(CMPIInstanceMIFT, miVersion) \
    M(CMPIInstanceMIFT, miName) \
    M(CMPIInstanceMIFT, cleanup) \
    M(CMPIInstanceMIFT, enumerateInstanceNames) \
    M(CMPIInstanceMIFT, enumerateInstances) \
    M(CMPIInstanceMIFT, getInstance) \
    M(CMPIInstanceMIFT, createInstance) \
    M(CMPIInstanceMIFT, modifyInstance) \
    M(CMPIInstanceMIFT, deleteInstance) \
    M(CMPIInstanceMIFT, execQuery)

#define ORN_ABI_CMPIAssociationMI(M) \
    M(CMPIAssociationMI, hdl) \
    M(CMPIAssociationMI, ft)

#define ORN_ABI_CMPIAssociationMIFT(M) \
    M(CMPIAssociationMIFT, ftVersion) \
    M(CMPIAssociationMIFT, miVersion) \
    M(CMPIAssociationMIFT, miName) \
    M(CMPIAssociationMIFT, cleanup) \
    M(CMPIAssociationMIFT, associators) \
    M(CMPIAssociationMIFT, associatorNames) \
    M(CMPIAssociationMIFT, references) \
    M(CMPIAssociationMIFT, referenceNames)

#define ORN_ABI_CMPIMethodMI(M) \
    M(CMPIMethodMI, hdl) \
    M(CMPIMethodMI, ft)

#define ORN_ABI_CMPIMethodMIFT(M) \
    M(CMPIMethodMIFT, ftVersion) \
    M(CMPIMethodMIFT, miVersion) \
    M(CMPIMethodMIFT, miName) \
    M(CMPIMethodMIFT, cleanup) \
    M(CMPIMethodMIFT, invokeMethod)

#define ORN_ABI_CMPIIndicationMI(M) \
    M(CMPIIndicationMI, hdl) \
    M(CMPIIndicationMI, ft)

#define ORN_ABI_CMPIIndicationMIFT(M) \
    M(CMPIIndicationMIFT, ftVersion) \
    M(CMPIIndicationMIFT, miVersion) \
    M(CMPIIndicationMIFT, miName) \
    M(CMPIIndicationMIFT, cleanup) \
    M(CMPIIndicationMIFT, authorizeFilter) \
    M(CMPIIndicationMIFT, mustPoll) \
    M(CMPIIndicationMIFT, activateFilter) \
    M(CMPIIndicationMIFT, deActivateFilter) \
    M(CMPIIndicationMIFT, enableIndications) \
    M(CMPIIndicationMIFT, disableIndications)

#define ORN_ABI_TYPES(S) \
    S(CMPIValuePtr, 0) \
    S(CMPIValue, 1) \
    S(CMPIData, 0) \
    S(CMPIStatus, 0) \
    S(CMPIBroker, 0) \
    S(CMPIBrokerFT, 0) \
    S(CMPIBrokerEncFT, 0) \
    S(CMPIBrokerExtFT, 0) \
    S(CMPIBrokerMemFT, 0) \
    S(CMPIContext, 0) \
    S(CMPIContextFT, 0) \
    S(CMPIResult, 0) \
    S(CMPIResultFT, 0) \
    S(CMPIError, 0) \
    S(CMPIErrorFT, 0) \
    S(CMPIInstance, 0) \
    S(CMPIInstanceFT, 0) \
    S(CMPIObjectPath, 0) \
    S(CMPIObjectPathFT, 0) \
    S(CMPIArgs, 0) \
    S(CMPIArgsFT, 0) \
    S(CMPIString, 0) \
    S(CMPIStringFT, 0) \
    S(CMPIArray, 0) \
    S(CMPIArrayFT, 0) \
    S(CMPIEnumeration, 0) \
    S(CMPIEnumerationFT, 0) \
    S(CMPIDateTime, 0) \
    S(CMPIDateTimeFT, 0) \
    S(CMPISelectExp, 0) \
    S(CMPISelectExpFT, 0) \
    S(CMPISelectCond, 0) \
    S(CMPISelectCondFT, 0) \
    S(CMPISubCond, 0) \
    S(CMPISubCondFT, 0) \
    S(CMPIPredicate, 0) \
    S(CMPIPredicateFT, 0) \
    S(CMPIInstanceMI, 0) \
    S(CMPIInstanceMIFT, 0) \
    S(CMPIAssociationMI, 0) \
    S(CMPIAssociationMIFT, 0) \
    S(CMPIMethodMI, 0) \
    S(CMPIMethodMIFT, 0) \
    S(CMPIIndicationMI, 0) \
    S(CMPIIndicationMIFT, 0)

#define ORN_ABI_SCALARS(S) \
    S(CMPIBoolean) \
    S(CMPIChar16) \
    S(CMPIUint8) \
    S(CMPIUint16) \
    S(CMPIUint32) \
    S(CMPIUint64) \
    S(CMPISint8) \
    S(CMPISint16) \
    S(CMPISint32) \
    S(CMPISint64) \
    S(CMPIReal32) \
    S(CMPIReal64) \
    S(CMPIType) \
    S(CMPIValueState) \
    S(CMPICount) \
    S(CMPIFlags) \
    S(CMPIVersion) \
    S(CMPI_THREAD_KEY_TYPE) \
    S(CMPIrc) \
    S(CMPIPredOp) \
    S(CMPISeverity) \
    S(CMPILevel) \
    S(CMPIErrorType) \
    S(CMPIErrorSeverity) \
    S(CMPIErrorProbableCause) \
    S(CMPIErrorSrcFormat)

#define ORN_ABI_NUMBERS(N) \
    N(CMPIVersion100) \
    N(CMPIVersion200) \
    N(CMPICurrentVersion) \
    N(CMPI_VERSION) \
    N(CMPI_VER_100) \
    N(CMPI_VER_200) \
    N(CMPI_null) \
    N(CMPI_SIMPLE) \
    N(CMPI_boolean) \
    N(CMPI_char16) \
    N(CMPI_REAL) \
    N(CMPI_real32) \
    N(CMPI_real64) \
    N(CMPI_UINT) \
    N(CMPI_SINT) \
    N(CMPI_uint8) \
    N(CMPI_uint16) \
    N(CMPI_uint32) \
    N(CMPI_uint64) \
    N(CMPI_sint8) \
    N(CMPI_sint16) \
    N(CMPI_sint32) \
    N(CMPI_sint64) \
    N(CMPI_INTEGER) \
    N(CMPI_ENC) \
    N(CMPI_instance) \
    N(CMPI_ref) \
    N(CMPI_args) \
    N(CMPI_class) \
    N(CMPI_filter) \
    N(CMPI_enumeration) \
    N(CMPI_string) \
    N(CMPI_chars) \
    N(CMPI_dateTime) \
    N(CMPI_ptr) \
    N(CMPI_charsptr) \
    N(CMPI_ARRAY) \
    N(CMPI_SIMPLEA) \
    N(CMPI_booleanA) \
    N(CMPI_char16A) \
    N(CMPI_REALA) \
    N(CMPI_real32A) \
    N(CMPI_real64A) \
    N(CMPI_UINTA) \
    N(CMPI_uint8A) \
    N(CMPI_uint16A) \
    N(CMPI_uint32A) \
    N(CMPI_uint64A) \
    N(CMPI_SINTA) \
    N(CMPI_sint8A) \
    N(CMPI_sint16A) \
    N(CMPI_sint32A) \
    N(CMPI_sint64A) \
    N(CMPI_INTEGERA) \
    N(CMPI_ENCA) \
    N(CMPI_instanceA) \
    N(CMPI_refA) \
    N(CMPI_stringA) \
    N(CMPI_charsA) \
    N(CMPI_dateTimeA) \
    N(CMPI_charsptrA) \
    N(CMPI_keyInteger) \
    N(CMPI_keyString) \
    N(CMPI_keyBoolean) \
    N(CMPI_keyRef) \
    N(CMPI_goodValue) \
    N(CMPI_nullValue) \
    N(CMPI_keyValue) \
    N(CMPI_notFound) \
    N(CMPI_badValue) \
    N(CMPI_FLAG_LocalOnly) \
    N(CMPI_FLAG_DeepInheritance) \
    N(CMPI_FLAG_IncludeQualifiers) \
    N(CMPI_FLAG_IncludeClassOrigin) \
    N(CMPI_MB_BasicRead) \
    N(CMPI_MB_BasicWrite) \
    N(CMPI_MB_InstanceManipulation) \
    N(CMPI_MB_AssociationTraversal) \
    N(CMPI_MB_QueryExecution) \
    N(CMPI_MB_QueryNormalization) \
    N(CMPI_MB_BasicQualifierSupport) \
    N(CMPI_MB_Indications) \
    N(CMPI_MB_OSEncapsulationSupport) \
    N(CMPI_MB_Supports_MemEnhancements) \
    N(CMPI_MB_Supports_Extended_Error) \
    N(CMPI_MB_Class_0) \
    N(CMPI_MB_Class_1) \
    N(CMPI_MB_Class_2) \
    N(CMPI_MB_Supports_PropertyMI) \
    N(CMPI_MB_Supports_IndicationMI) \
    N(CMPI_MB_Supports_IndicationPolling) \
    N(CMPI_MB_Supports_QueryNormalization) \
    N(CMPI_MB_Supports_Qualifier) \
    N(CMPI_MB_Supports_Schema) \
    N(CMPI_RC_OK) \
    N(CMPI_RC_ERR_FAILED) \
    N(CMPI_RC_ERR_ACCESS_DENIED) \
    N(CMPI_RC_ERR_INVALID_NAMESPACE) \
    N(CMPI_RC_ERR_INVALID_PARAMETER) \
    N(CMPI_RC_ERR_INVALID_CLASS) \
    N(CMPI_RC_ERR_NOT_FOUND) \
    N(CMPI_RC_ERR_NOT_SUPPORTED) \
    N(CMPI_RC_ERR_CLASS_HAS_CHILDREN) \
    N(CMPI_RC_ERR_CLASS_HAS_INSTANCES) \
    N(CMPI_RC_ERR_INVALID_SUPERCLASS) \
    N(CMPI_RC_ERR_ALREADY_EXISTS) \
    N(CMPI_RC_ERR_NO_SUCH_PROPERTY) \
    N(CMPI_RC_ERR_TYPE_MISMATCH) \
    N(CMPI_RC_ERR_QUERY_LANGUAGE_NOT_SUPPORTED) \
    N(CMPI_RC_ERR_INVALID_QUERY) \
    N(CMPI_RC_ERR_METHOD_NOT_AVAILABLE) \
    N(CMPI_RC_ERR_METHOD_NOT_FOUND) \
    N(CMPI_RC_DO_NOT_UNLOAD) \
    N(CMPI_RC_NEVER_UNLOAD) \
    N(CMPI_RC_ERR_INVALID_HANDLE) \
    N(CMPI_RC_ERR_INVALID_DATA_TYPE) \
    N(CMPI_RC_ERROR_SYSTEM) \
    N(CMPI_RC_ERROR) \
    N(CMPI_PredOp_Equals) \
    N(CMPI_PredOp_NotEquals) \
    N(CMPI_PredOp_LessThan) \
    N(CMPI_PredOp_GreaterThanOrEquals) \
    N(CMPI_PredOp_GreaterThan) \
    N(CMPI_PredOp_LessThanOrEquals) \
    N(CMPI_PredOp_Isa) \
    N(CMPI_PredOp_NotIsa) \
    N(CMPI_PredOp_Like) \
    N(CMPI_PredOp_NotLike) \
    N(CMPI_SEV_ERROR) \
    N(CMPI_SEV_INFO) \
    N(CMPI_SEV_WARNING) \
    N(CMPI_DEV_DEBUG) \
    N(CMPI_LEV_INFO) \
    N(CMPI_LEV_WARNING) \
    N(CMPI_LEV_VERBOSE) \
    N(UnknownErrorType) \
    N(OtherErrorType) \
    N(CommunicationsError) \
    N(QualityOfServiceError) \
    N(SoftwareError) \
    N(HardwareError) \
    N(EnvironmentalError) \
    N(SecurityError) \
    N(OversubscriptionError) \
    N(Oversubscription_Error) \
    N(UnavailableResourceError) \
    N(UnsupportedOperationError) \
    N(ErrorSevUnknown) \
    N(ErrorSevLow) \
    N(ErrorSevMedium) \
    N(ErrorSevHigh) \
    N(ErrorSevFatal) \
    N(ErrorProbCauseUnknown) \
    N(ErrorProbCauseOther) \
    N(Adapter_Card_Error) \
    N(Application_Subsystem_Failure) \
    N(Bandwidth_Reduced) \
    N(Connection_Establishment_Error) \
    N(Communications_Protocol_Error) \
    N(Communications_Subsystem_Failure) \
    N(ConfigurationCustomization_Error) \
    N(Congestion) \
    N(Corrupt_Data) \
    N(CPU_Cycles_Limit_Exceeded) \
    N(CMPIErrSrcUnknown) \
    N(CMPIErrSrcOther) \
    N(CIMObjectHandle)

#define ORN_ABI_TEXTS(T) \
    T(CMPIInitNameSpace) \
    T(CMPIInvocationFlags) \
    T(CMPIPrincipal) \
    T(CMPIRole) \
    T(CMPIAcceptLanguage) \
    T(CMPIContentLanguage)

#define ORN_ABI_OWN_NUMBERS(N) \
    N(CMPI_RC_ENUM_MAX)

#endif /* ORN_CMPI_ABI_FACTS_H */
