// com_ptr.h - an owning interface pointer for host code.
//
// A ComPtr holds exactly one reference to the interface it points at (or
// none when empty) and releases it when it goes. Pointers handed back by
// COM calls already carry their reference: take them with adopt() or by
// passing out() as the call's [out] slot. Borrowed pointers (arguments,
// members of another object) are taken with share(), which adds one.
#pragma once

#include "platform/com.h"

#include <cstddef>
#include <utility>

namespace host {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~ComPtr() { reset(); }
    ComPtr& operator=(ComPtr o) noexcept
    {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over the reference `p` carries.
    static ComPtr adopt(T* p)
    {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    // Adds a reference of its own to a borrowed `p`.
    static ComPtr share(T* p)
    {
        if (p)
            p->AddRef();
        return adopt(p);
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset()
    {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->Release();
        }
    }
    // The pointer with its reference, for a caller that keeps it.
    T* detach()
    {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    // The slot for an [out] argument; what was held is released first.
    T** out()
    {
        reset();
        return &p_;
    }
    void** out_void() { return reinterpret_cast<void**>(out()); }

    // Another interface of the same object; empty when it has none.
    template <class U> ComPtr<U> query(REFIID iid) const
    {
        ComPtr<U> r;
        if (p_)
            p_->QueryInterface(iid, r.out_void());
        return r;
    }

private:
    T* p_ = nullptr;
};

}  // namespace host
