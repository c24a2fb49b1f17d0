#include "setup/launcher/launch_x64_build.h"

#include "base/system_library.h"
#include "setup/launcher/run_embedded_x64_build.h"
#include "setup/wizard/message_boxes.h"

namespace {

using Wow64DisableWow64FsRedirectionFn = BOOL(PVOID*);

}  // namespace

DWORD LaunchX64Build(HMODULE program)
{
    {
        ScopedSystemLibrary kernel32(u"kernel32.dll");
        if (auto* disable = kernel32.Find<Wow64DisableWow64FsRedirectionFn>("Wow64DisableWow64FsRedirection")) {
            PVOID previous = nullptr;
            disable(&previous);
        }
    }
    DWORD exitCode = 0;
    HRSRC build = FindResourceW(program, MAKEINTRESOURCEW(kX64BuildResourceId), RT_RCDATA);
    const DWORD error = build ? RunEmbeddedX64Build(program, build, &exitCode) : GetLastError();
    if (error == ERROR_SUCCESS) return exitCode;
    ShowSystemError(nullptr, error);
    return error;
}
