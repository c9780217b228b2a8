// Result sinks: a provider hands each answer value to its sink with deliver().
#pragma once

#include "CmpiData.h"

#include <string>

namespace CmpiCpp {

class CmpiResult {
public:
    CmpiResult() = default;
    virtual ~CmpiResult() = default;

protected:
    CmpiResult(const CmpiResult&) = default;
    CmpiResult& operator=(const CmpiResult&) = default;
};

class CmpiObjectPathResult : public CmpiResult {
public:
    CmpiObjectPathResult() = default;
    ~CmpiObjectPathResult() override = default;
    virtual void deliver(const CmpiObjectPath& path) = 0;
};

class CmpiInstanceResult : public CmpiResult {
public:
    CmpiInstanceResult() = default;
    ~CmpiInstanceResult() override = default;
    virtual void deliver(const CmpiInstance& instance) = 0;
};

// A method's return value (unnamed forms) and its output arguments (named forms). Each typed
// form delivers the value with the CIM type of its C++ type; by default it goes to the
// CmpiData form of the same kind, so a sink needs to implement only those two.
class CmpiMethodResult : public CmpiResult {
public:
    CmpiMethodResult() = default;
    ~CmpiMethodResult() override = default;

    virtual void deliver(const CmpiData& value) = 0;
    virtual void deliver(unsigned char value);       // uint8
    virtual void deliver(signed char value);         // sint8
    virtual void deliver(unsigned short value);      // uint16
    virtual void deliver(short value);               // sint16
    virtual void deliver(unsigned int value);        // uint32
    virtual void deliver(int value);                 // sint32
    virtual void deliver(unsigned long long value);  // uint64
    virtual void deliver(long long value);           // sint64
    virtual void deliver(float value);               // real32
    virtual void deliver(double value);              // real64
    virtual void deliver(bool value);                // boolean
    virtual void deliver(const char* value);         // string
    virtual void deliver(const std::string& value);  // string
    virtual void deliver(const CmpiObjectPath& value);  // ref

    virtual void deliver(const CmpiName& name, const CmpiData& value) = 0;
    virtual void deliver(const CmpiName& name, unsigned char value);
    virtual void deliver(const CmpiName& name, signed char value);
    virtual void deliver(const CmpiName& name, unsigned short value);
    virtual void deliver(const CmpiName& name, short value);
    virtual void deliver(const CmpiName& name, unsigned int value);
    virtual void deliver(const CmpiName& name, int value);
    virtual void deliver(const CmpiName& name, unsigned long long value);
    virtual void deliver(const CmpiName& name, long long value);
    virtual void deliver(const CmpiName& name, float value);
    virtual void deliver(const CmpiName& name, double value);
    virtual void deliver(const CmpiName& name, bool value);
    virtual void deliver(const CmpiName& name, const char* value);
    virtual void deliver(const CmpiName& name, const std::string& value);
    virtual void deliver(const CmpiName& name, const CmpiObjectPath& value);

    // uint64_t and int64_t are long on this platform; they go to the 64-bit forms.
    void deliver(unsigned long value) { deliver(static_cast<unsigned long long>(value)); }
    void deliver(long value) { deliver(static_cast<long long>(value)); }
    void deliver(const CmpiName& name, unsigned long value) { deliver(name, static_cast<unsigned long long>(value)); }
    void deliver(const CmpiName& name, long value) { deliver(name, static_cast<long long>(value)); }
};

// Sinks over the object manager's raw result, as the provider glue hands them to providers.
class CmpiRawObjectPathResult final : public CmpiObjectPathResult {
public:
    explicit CmpiRawObjectPathResult(const CMPIResult* result) : result_(result) {}
    void deliver(const CmpiObjectPath& path) override;

private:
    const CMPIResult* result_;
};

class CmpiRawInstanceResult final : public CmpiInstanceResult {
public:
    explicit CmpiRawInstanceResult(const CMPIResult* result) : result_(result) {}
    void deliver(const CmpiInstance& instance) override;

private:
    const CMPIResult* result_;
};

// Unnamed values go to the result (returnData), named ones to the output arguments (addArg).
class CmpiRawMethodResult final : public CmpiMethodResult {
public:
    CmpiRawMethodResult(const CMPIResult* result, CMPIArgs* out) : result_(result), out_(out) {}
    using CmpiMethodResult::deliver;
    void deliver(const CmpiData& value) override;
    void deliver(const CmpiName& name, const CmpiData& value) override;

private:
    const CMPIResult* result_;
    CMPIArgs* out_;
};

}  // namespace CmpiCpp
