// The class factory of an in-process COM server that makes one class of
// object: `ClassFactory<IOemPS>` and `ClassFactory<IOemUI>` are the plug-ins'
// `IOemCF`.  The object class starts with one reference, which the factory
// hands over through QueryInterface and then drops.
#pragma once

#include <new>

#include "com/com.h"
#include "com/com_object.h"
#include "win32/sync.h"

// LockServer locks held on the module; only they keep it loaded.  Each
// module that serves a class defines its own.
extern LONG ServerLockCount;

template <class Object>
class ClassFactory final : public ComObject<ClassFactory<Object>, IClassFactory> {
public:
    static constexpr const IID* kInterfaces[] = {&IID_IClassFactory};

    ClassFactory() = default;

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        Object* object = new (std::nothrow) Object;
        if (!object) return E_OUTOFMEMORY;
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
    friend ComObject<ClassFactory<Object>, IClassFactory>;
    ~ClassFactory() = default;
};

// DllGetClassObject of a module that serves the one class `served` with
// objects of `Object`; `ppv` is not null.
template <class Object>
HRESULT ServeClassObject(REFCLSID served, REFCLSID clsid, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    if (!IsEqualCLSID(clsid, served)) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new (std::nothrow) ClassFactory<Object>;
    if (!factory) return E_OUTOFMEMORY;
    const HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}
