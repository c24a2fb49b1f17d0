// The only entry points of vessa_ui.dll: the driver's UI half finds them by
// name.
#include "psdriver/oem_common.h"
#include "uiplugin/module_handle.h"
#include "uiplugin/oem_class_factory.h"
#include "uiplugin/page_templates.h"
#include "win32/modules.h"
#include "win32/sync.h"

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    return ServeClassObject<IOemUI>(CLSID_OEMUI, clsid, riid, ppv);
}

// Live objects do not keep the module; only LockServer locks do.
extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return InterlockedCompareExchange(&ServerLockCount, 0, 0) == 0 ? S_OK : S_FALSE;
}

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // The dialog resources, which a resource compiler would put into the
    // module's file, are handed to the loader.
    if (reason == DLL_PROCESS_ATTACH) {
        ModuleHandle = instance;
        winsim::RegisterModuleResources(instance, OwnPageResources());
    } else if (reason == DLL_PROCESS_DETACH) {
        winsim::UnregisterModuleResources(instance);
    }
    return TRUE;
}
