/*
 * Asks kernel32's IsWow64Process once per process and keeps the answer in a OnceCache that a test
 * may clear.
 */
#include "setup/services/is_wow64.h"

#include "base/once_cache.h"
#include "base/system_library.h"

namespace {

OnceCache<bool> g_wow64;

}  // namespace

bool IsWow64()
{
    const bool* answer = FillOnce(g_wow64, [](bool& wow64) {
        LibraryHolder kernel(LoadSystemLibrary(u"kernel32.dll", 0));
        BOOL result = FALSE;
        if (auto isWow64Process = kernel.Find<BOOL(HANDLE, BOOL*)>("IsWow64Process")) {
            // The call's return value is ignored; only the flag it writes counts.
            isWow64Process(GetCurrentProcess(), &result);
        }
        wow64 = result != FALSE;
        return true;
    });
    return answer && *answer;
}

void ResetIsWow64ForTest() { g_wow64.ready.store(false); }
