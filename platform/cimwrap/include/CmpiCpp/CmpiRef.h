// Ownership of the CMPI objects behind the binding's value classes.
//
// A wrapper holds either
// - an object it owns (a clone, which outlives the broker's call; the binding clones what
//   factories and up-calls answer, since those go with the call): given back with release()
//   when the last wrapper sharing it goes;
// - an object of its container (a getter's result), kept valid by holding the container;
// - an object of the current call (a request's path, instance or arguments), valid for the call.
// Copies share owned and contained objects and clone call-scoped ones, so a copy may be kept
// after the call. A change goes to an object of the wrapper's own: shared or borrowed objects
// are cloned first, so the original and other copies never change.
#pragma once

#include "CmpiStatus.h"

#include <memory>
#include <utility>

namespace CmpiCpp::detail {

// Gives one CMPI object back with its release() when destroyed.
struct Holder {
    void* ptr;
    void (*releaseFn)(void*);
    Holder(void* p, void (*r)(void*)) : ptr(p), releaseFn(r) {}
    ~Holder() {
        if (ptr && releaseFn) releaseFn(ptr);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
};
using Keep = std::shared_ptr<Holder>;

[[noreturn]] void throwFailed(const CMPIStatus& st, const char* what);

template <class T>
class Ref {
public:
    Ref() = default;

    static Ref adopt(T* p) {
        Ref r;
        r.p_ = p;
        if (p) r.keep_ = std::make_shared<Holder>(p, &releaseObject);
        return r;
    }
    static Ref borrow(const T* p, Keep container = {}) {
        Ref r;
        r.p_ = const_cast<T*>(p);
        r.keep_ = std::move(container);
        return r;
    }

    Ref(const Ref& o) : p_(o.p_), keep_(o.keep_) {
        if (p_ && !keep_) *this = adopt(cloneObject(p_));
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)), keep_(std::move(o.keep_)) {}
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Ref copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            p_ = std::exchange(o.p_, nullptr);
            keep_ = std::move(o.keep_);
        }
        return *this;
    }

    T* get() const { return p_; }
    bool null() const { return p_ == nullptr; }
    bool owned() const { return keep_ && keep_->ptr == p_; }
    // What keeps this object valid (null for a call-scoped object); a child passes it on.
    const Keep& keep() const { return keep_; }

    // The object, made the wrapper's own first when it is shared or borrowed.
    T* writable() {
        if (!p_) throwNull();
        if (!(owned() && keep_.use_count() == 1)) *this = adopt(cloneObject(p_));
        return p_;
    }

private:
    static void releaseObject(void* p) {
        T* t = static_cast<T*>(p);
        if (t->ft && t->ft->release) t->ft->release(t);
    }
    static T* cloneObject(const T* p) {
        CMPIStatus st{CMPI_RC_OK, nullptr};
        T* c = (p->ft && p->ft->clone) ? p->ft->clone(p, &st) : nullptr;
        if (!c) throwFailed(st, "clone");
        return c;
    }
    [[noreturn]] static void throwNull() { throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "null CMPI object"); }

    T* p_ = nullptr;
    Keep keep_;
};

}  // namespace CmpiCpp::detail
