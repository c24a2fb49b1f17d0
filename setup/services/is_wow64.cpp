#include "setup/services/is_wow64.h"

#include "base/once_cache.h"
#include "base/system_library.h"

namespace {

using IsWow64ProcessFn = BOOL(HANDLE, BOOL*);

OnceCache<bool> g_wow64;

}  // namespace

bool IsWow64()
{
    return *FillOnce(g_wow64, [](bool& wow64) {
        BOOL answer = FALSE;
        ScopedSystemLibrary kernel(u"kernel32.dll");
        // The call's own result is not looked at: a failed call leaves the
        // answer false.
        if (auto* isWow64Process = kernel.Find<IsWow64ProcessFn>("IsWow64Process"))
            isWow64Process(GetCurrentProcess(), &answer);
        wow64 = answer != FALSE;
        return true;
    });
}

void ResetIsWow64ForTest() { g_wow64.ready.store(false); }
