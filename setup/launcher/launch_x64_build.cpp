/*
 * Under WOW64 the 32-bit program runs the 64-bit build it carries as RCDATA 101 of its own module,
 * after turning off file-system redirection for this thread. A failure to find or run it is shown
 * in one ownerless message box, and the error is returned to the caller.
 */
#include "setup/launcher/launch_x64_build.h"

#include "base/system_library.h"
#include "setup/launcher/run_embedded_x64_build.h"
#include "setup/wizard/message_boxes.h"
#include "win32/messages.h"

namespace {

using Wow64DisableWow64FsRedirectionFn = BOOL(PVOID*);

}  // namespace

DWORD LaunchX64Build(HMODULE program, DWORD* exitCode)
{
    {
        ScopedSystemLibrary kernel32(u"kernel32.dll");
        // Looked up at run time: where kernel32 has no such export, redirection is left as it is.
        // The previous state is not restored here.
        if (auto* disable = kernel32.Find<Wow64DisableWow64FsRedirectionFn>("Wow64DisableWow64FsRedirection")) {
            PVOID previous = nullptr;
            disable(&previous);
        }
    }
    std::u16string folder;
    HRSRC build = FindResourceW(program, MAKEINTRESOURCEW(kX64BuildResourceId), RT_RCDATA);
    // When the resource is missing, `folder` stays empty and the box shows the system's text
    // alone.
    const DWORD error = build ? RunEmbeddedX64Build(program, build, exitCode, &folder) : GetLastError();
    if (error == ERROR_SUCCESS) return error;
    // The folder too: a missing one, or one mounted noexec, is the usual cause.
    if (const std::u16string text = winsim::SystemMessageText(error); !text.empty())
        ShowErrorMessage(nullptr, text + u"\r\n" + folder);
    return error;
}
