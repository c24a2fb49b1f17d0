// A DLL for the loader's tests: counts its DllMain calls, reports process
// detach to a recorder the test installs, and refuses to attach when the
// environment asks it to.
#include "win32/types.h"

#include <cstdlib>

namespace {
int g_attaches = 0;
HINSTANCE g_instance = nullptr;
void (*g_detachRecorder)(HINSTANCE) = nullptr;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == 1) {
        if (std::getenv("WINSIM_TEST_MODULE_REFUSE")) return FALSE;
        ++g_attaches;
        g_instance = instance;
    } else if (reason == 0 && g_detachRecorder) {
        g_detachRecorder(instance);
    }
    return TRUE;
}

__attribute__((visibility("default"))) int TestModuleAttaches() { return g_attaches; }
__attribute__((visibility("default"))) HINSTANCE TestModuleInstance() { return g_instance; }
__attribute__((visibility("default"))) void TestModuleOnDetach(void (*recorder)(HINSTANCE))
{
    g_detachRecorder = recorder;
}
}
