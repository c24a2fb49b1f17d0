#include "win32/wow64.h"

#include "win32/errors.h"
#include "win32/modules.h"

namespace {

[[maybe_unused]] const bool g_exported = [] {
    winsim::RegisterSystemModule(u"kernel32.dll", {{"IsWow64Process", reinterpret_cast<void*>(&IsWow64Process)}});
    return true;
}();

}  // namespace

BOOL IsWow64Process(HANDLE hProcess, BOOL* Wow64Process)
{
    if (!hProcess || !Wow64Process) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *Wow64Process = FALSE;
    return TRUE;
}
