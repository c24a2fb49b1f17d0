// The UI plug-in's class factory: makes IOemUI objects for the driver.
#pragma once

#include "com/com.h"

// LockServer locks held on this module; only they keep it loaded.
extern LONG ServerLockCount;

class IOemCF final : public IClassFactory {
public:
    IOemCF() = default;
    IOemCF(const IOemCF&) = delete;
    IOemCF& operator=(const IOemCF&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Returns the count it decremented.
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    ~IOemCF() = default;

    LONG refCount = 1;
};
