// An owning COM interface pointer: holds one reference and releases it when
// it is reset, reassigned or destroyed.
#pragma once

#include <type_traits>
#include <utility>

#include "com/com.h"

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : p_(other.p_) { AddRefHeld(); }
    ComPtr(ComPtr&& other) noexcept : p_(other.Detach()) {}
    // From a pointer to a derived interface, whose reference it takes over.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ComPtr(ComPtr<U>&& other) noexcept : p_(other.Detach())
    {
    }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(p_, other.p_);
        return *this;
    }

    // Takes over a reference the caller already holds (a new object's first).
    void Attach(T* p)
    {
        Reset();
        p_ = p;
    }
    // Gives up the reference without releasing it.
    T* Detach() { return std::exchange(p_, nullptr); }
    void Reset()
    {
        if (T* held = std::exchange(p_, nullptr)) held->Release();
    }

    // What `source` answers for `iid` (nothing when it answers nothing),
    // holding the reference the answer brings.
    HRESULT QueryFrom(IUnknown* source, REFIID iid)
    {
        Reset();
        void* answer = nullptr;
        const HRESULT hr = source ? source->QueryInterface(iid, &answer) : E_POINTER;
        if (SUCCEEDED(hr)) p_ = static_cast<T*>(answer);
        return hr;
    }

    // The out-parameter of a call that hands over a reference.
    void** Put()
    {
        Reset();
        return reinterpret_cast<void**>(&p_);
    }

    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    void AddRefHeld()
    {
        if (p_) p_->AddRef();
    }

    T* p_ = nullptr;
};
