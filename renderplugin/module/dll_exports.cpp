// The only entry points of vessa_ps.dll: the driver's rendering half finds
// them by name.
#include "psdriver/oem_common.h"
#include "renderplugin/oem_class_factory.h"
#include "win32/sync.h"

// A missing out pointer answers E_OUTOFMEMORY, as the driver expects of us.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv) return E_OUTOFMEMORY;
    return ServeClassObject<IOemPS>(CLSID_OEMRENDER, clsid, riid, ppv);
}

// Live objects do not keep the module; only LockServer locks do.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return InterlockedCompareExchange(&ServerLockCount, 0, 0) == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
