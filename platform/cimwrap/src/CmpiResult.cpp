/*
 * Carries a provider's answers to the broker. Typed method values are first wrapped in a CmpiData
 * and then go one of two ways: an unnamed value is the method's return value and ends in
 * returnData, a named one is an output argument and ends in addArg. Object paths and instances
 * have result classes of their own. The raw classes check their handle before the call and turn a
 * refusal by the broker into a thrown CmpiStatus.
 */
#include "Internal.h"

namespace CmpiCpp {

// Each typed form hands its value, with the CIM type of its C++ type, to the CmpiData form.
void CmpiMethodResult::deliver(unsigned char v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(signed char v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(unsigned short v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(short v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(unsigned int v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(int v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(unsigned long long v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(long long v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(float v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(double v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(bool v) { deliver(CmpiData(v)); }
// Needed beside the bool and std::string forms: a pointer converts to bool by a standard
// conversion, which C++ prefers to building a std::string, so a literal would otherwise arrive as
// true.
void CmpiMethodResult::deliver(const char* v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(const std::string& v) { deliver(CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiObjectPath& v) { deliver(CmpiData(v)); }

void CmpiMethodResult::deliver(const CmpiName& n, unsigned char v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, signed char v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, unsigned short v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, short v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, unsigned int v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, int v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, unsigned long long v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, long long v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, float v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, double v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, bool v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, const char* v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, const std::string& v) { deliver(n, CmpiData(v)); }
void CmpiMethodResult::deliver(const CmpiName& n, const CmpiObjectPath& v) { deliver(n, CmpiData(v)); }

// A missing result gives CMPI_RC_ERR_INVALID_HANDLE, a null path CMPI_RC_ERR_INVALID_PARAMETER;
// both are caught before the broker is called.
void CmpiRawObjectPathResult::deliver(const CmpiObjectPath& path) {
    if (!result_) detail::throwNullHandle("result");
    if (path.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "null object path delivered");
    CmpiStatus::check(result_->ft->returnObjectPath(result_, path.toCMPI()));
}

void CmpiRawInstanceResult::deliver(const CmpiInstance& instance) {
    if (!result_) detail::throwNullHandle("result");
    if (instance.isNull()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "null instance delivered");
    CmpiStatus::check(result_->ft->returnInstance(result_, instance.toCMPI()));
}

// Sets the method's return value. It needs result_ alone, so it also works for a result that was
// made without output arguments.
void CmpiRawMethodResult::deliver(const CmpiData& value) {
    if (!result_) detail::throwNullHandle("result");
    // Must stay a named local until the call is over, since ptr() can point into v itself. For the
    // number 5 it points at v.value.
    const detail::In v = detail::in(value);
    CmpiStatus::check(result_->ft->returnData(result_, v.ptr(), v.type));
}

void CmpiRawMethodResult::deliver(const CmpiName& name, const CmpiData& value) {
    // A missing argument list is reported as a plain failure that names the argument, not as an
    // invalid handle.
    if (!out_) throw CmpiStatus(CMPI_RC_ERR_FAILED, "no output arguments for " + name.str());
    const detail::In v = detail::in(value);
    CmpiStatus::check(out_->ft->addArg(out_, name.c_str(), v.ptr(), v.type));
}

}  // namespace CmpiCpp
