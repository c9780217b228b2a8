// Ownership of the CMPI objects behind the binding's value classes.
//
// Everything the object manager hands a plug-in belongs to the MI call that got it and goes when
// that call returns: a request's path, instance, arguments and context, every object inside a
// value a getter answers (getKey, getKeyAt, getProperty, getPropertyAt, getArg, getArgAt,
// getElementAt, getEntry, getNext, an instance's path). A wrapper (CmpiObjectPath, CmpiInstance,
// CmpiArray, CmpiDateTime, CmpiArgs, CmpiEnumeration, and CmpiData for the objects in its value)
// holds either
// - an object it owns, given back with release() when the last wrapper sharing it goes. Factories
//   and up-calls keep a clone of what the broker makes (taken while it is new, before anything is
//   set on it), except newInstance: an instance is built on the broker's own object of the call
//   (CmpiInstance.h). Copies share the object and see each other's changes: a write never clones
//   an object of our own;
// - an object it borrows from the current call. It is never released here. Every copy or move of
//   the wrapper clones it (a copy may be kept past the call), and a change clones it first, so the
//   broker's own object never changes.
// So any wrapper that is copied or moved into a member, a container or a static outlives the call
// safely, but for the elements of an array that it holds by pointer (CmpiArray::setElementAt):
// those are the broker's, of the call that set them. CmpiContext only borrows (see CmpiContext.h);
// texts are copied into std::string.
#pragma once

#include "CmpiStatus.h"

#include <atomic>
#include <memory>
#include <utility>

namespace CmpiCpp::detail {

// Gives one CMPI object back with its release() when destroyed. `memo` is what a wrapper type
// keeps about the object (a path's text), shared by every wrapper of it; `broker` the broker that
// made it, where known (an array makes its string elements with it).
struct Holder {
    void* ptr;
    void (*releaseFn)(void*);
    mutable std::atomic<std::shared_ptr<const void>> memo;
    const CMPIBroker* broker = nullptr;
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
void releaseObject(void* p) {
    T* t = static_cast<T*>(p);
    if (t->ft && t->ft->release) t->ft->release(t);
}
template <class T>
T* cloneObject(const T* p) {
    CMPIStatus st{CMPI_RC_OK, nullptr};
    T* c = (p->ft && p->ft->clone) ? p->ft->clone(p, &st) : nullptr;
    if (!c || st.rc != CMPI_RC_OK) {
        if (c && c->ft && c->ft->release) c->ft->release(c);
        throwFailed(st, "clone");
    }
    return c;
}
// A clone of `p` with the holder that releases it.
template <class T>
Keep keepClone(const T* p) {
    T* c = cloneObject(p);
    try {
        return std::make_shared<Holder>(c, &releaseObject<T>);
    } catch (...) {
        releaseObject<T>(c);
        throw;
    }
}

template <class T>
class Ref {
public:
    Ref() = default;

    // Takes over an object of our own (a clone).
    static Ref adopt(T* p) {
        Ref r;
        if (!p) return r;
        try {
            r.keep_ = std::make_shared<Holder>(p, &releaseObject<T>);
        } catch (...) {
            releaseObject<T>(p);
            throw;
        }
        r.p_ = p;
        return r;
    }
    static Ref borrow(const T* p) {
        Ref r;
        r.p_ = const_cast<T*>(p);
        return r;
    }
    // Shares `owner` when it holds this very object, else borrows the object.
    static Ref of(const T* p, const Keep& owner) {
        Ref r = borrow(p);
        if (p && owner && owner->ptr == p) r.keep_ = owner;
        return r;
    }

    Ref(const Ref& o) : p_(o.p_), keep_(o.keep_) {
        if (p_ && !keep_) ownClone();
    }
    // A borrowed object is cloned here too: the wrapper it moves into may outlive the call.
    Ref(Ref&& o) : p_(o.p_), keep_(o.keep_ ? std::move(o.keep_) : Keep()) {
        if (p_ && !keep_) ownClone();
        else o.p_ = nullptr;
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            Ref copy(o);
            swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& o) {
        if (this != &o) {
            Ref moved(std::move(o));
            swap(moved);
        }
        return *this;
    }

    T* get() const { return p_; }
    bool null() const { return p_ == nullptr; }
    bool owned() const { return keep_ && keep_->ptr == p_; }
    // The holder of an object of our own (null for a borrowed one).
    const Keep& keep() const { return keep_; }

    // The object to change: our own one as it is (shared with every copy), a borrowed one cloned.
    T* writable() {
        if (!p_) throwNull();
        if (!owned()) ownClone();
        return p_;
    }

private:
    void ownClone() {
        keep_ = keepClone(p_);
        p_ = static_cast<T*>(keep_->ptr);
    }
    void swap(Ref& o) noexcept {
        std::swap(p_, o.p_);
        keep_.swap(o.keep_);
    }
    [[noreturn]] static void throwNull() { throw CmpiStatus(CMPI_RC_ERR_INVALID_HANDLE, "null CMPI object"); }

    T* p_ = nullptr;
    Keep keep_;
};

}  // namespace CmpiCpp::detail
