// The class factory of an in-process COM server that makes one class of
// object: `ClassFactory<IOemPS>` and `ClassFactory<IOemUI>` are the plug-ins'
// `IOemCF`.  The object class starts with one reference, which the factory
// hands over through QueryInterface and then drops.
#pragma once

#include <new>

#include "com/com.h"
#include "win32/sync.h"

// LockServer locks held on the module; only they keep it loaded.  Each
// plug-in module defines its own.
extern LONG ServerLockCount;

template <class Object>
class ClassFactory final : public IClassFactory {
public:
    ClassFactory() = default;
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *ppv = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refCount)); }

    // Returns the count it decremented, never one read from a deleted object.
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG count = InterlockedDecrement(&refCount);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        Object* object = new (std::nothrow) Object;
        if (!object)
            return E_OUTOFMEMORY;
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        if (lock)
            InterlockedIncrement(&ServerLockCount);
        else
            InterlockedDecrement(&ServerLockCount);
        return S_OK;
    }

private:
    ~ClassFactory() = default;

    LONG refCount = 1;
};
