// IUnknown for a COM class that implements one interface (and that
// interface's ancestors): QueryInterface answers IUnknown and the ids of the
// class's interface table, AddRef and Release keep an atomic count, and the
// last Release deletes the object.
//
//   class Helper final : public ComObject<Helper, IPrintOemDriverPS> {
//   public:
//       static constexpr const IID* kInterfaces[] = {&IID_IPrintOemDriverPS};
//       ...
//   private:
//       friend ComObject;
//       ~Helper() = default;
//   };
//
// A class that answers an id of its table only in some states also defines
// `bool Offers(REFIID riid) const`.  Live objects do not keep their module
// loaded: only a factory's LockServer does.
#pragma once

#include <atomic>

#include "com/com.h"

template <class Derived, class Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || InTable(riid)) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }

    // Returns the count it decremented, never one read from a deleted object.
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = --references_;
        if (count == 0) delete static_cast<Derived*>(this);
        return static_cast<ULONG>(count);
    }

    // The current count, for a host that shows it to its tests.
    LONG References() const { return references_.load(); }

protected:
    // The object starts with the one reference its maker holds.
    ComObject() = default;
    ~ComObject() = default;

    // Every id of the table, unless the class says otherwise.
    bool Offers(REFIID) const { return true; }

private:
    bool InTable(REFIID riid) const
    {
        for (const IID* iid : Derived::kInterfaces)
            if (IsEqualIID(riid, *iid)) return static_cast<const Derived*>(this)->Offers(riid);
        return false;
    }

    std::atomic<LONG> references_{1};
};
