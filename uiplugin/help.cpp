/*
 * Finds the help file beside the plug-in and drives HTML Help through the context, which keeps the
 * loaded module, its HtmlHelpW entry and the initialize cookie across calls. The first show loads
 * and initializes. Each show builds the path, with the library's current topic appended. A close
 * uninitializes and frees everything, leaving the context ready for a fresh load.
 */
#include "uiplugin/help.h"

#include <string>
#include <vector>

#include "base/system_library.h"
#include "uiplugin/external_ui.h"
#include "uiplugin/sibling_files.h"

namespace {

// A file shorter than 2 bytes, including one whose size comes back as zero, counts as unusable.
constexpr ULONGLONG kSmallestHelpFile = 2;

}  // namespace

bool FindUsableHelpFile(LPWSTR buffer, DWORD size)
{
    return GetSiblingFilePath(kSiblingHelpFile, buffer, size) && GetFileSizeOrZero(buffer) >= kSmallestHelpFile;
}

void ShowHelp(SheetContext* context, HWND window, UINT command)
{
    if (!context) return;
    std::vector<WCHAR> helpFile(kSheetPathChars, u'\0');
    // One character less than the zero-filled buffer is offered, so the last WCHAR stays NUL.
    if (!FindUsableHelpFile(helpFile.data(), kSheetPathChars - 1)) return;
    // A close never loads HTML Help just to unload it again.
    if (!context->helpModule && command != kCloseHelp) {
        // From the system folder only: a library of that name beside the
        // document or on the search path is never loaded.
        context->helpModule = LoadSystemLibrary(u"hhctrl.ocx", 0);
        context->helpFunction = context->helpModule
                                    ? reinterpret_cast<HTMLHELPW>(GetProcAddress(context->helpModule, "HtmlHelpW"))
                                    : nullptr;
        if (context->helpFunction)
            context->helpFunction(window, nullptr, HH_INITIALIZE, reinterpret_cast<DWORD_PTR>(&context->helpCookie));
    }
    if (context->helpFunction) {
        std::u16string path(helpFile.data());
        if (command == kShowHelpTopic) {
            const std::u16string topic = GetExternalHelpId(context);
            // Example: topic "a.htm" gives "<help file>::/a.htm", the path syntax for a page
            // inside the compiled help file.
            if (!topic.empty()) path += u"::/" + topic;
        }
        context->helpFunction(window, path.c_str(), command, 0);
    }
    // The close command has already gone through above; only then are the uninitialize and the
    // free safe.
    if (command == kCloseHelp && context->helpModule) {
        if (context->helpFunction) context->helpFunction(window, nullptr, HH_UNINITIALIZE, context->helpCookie);
        context->helpFunction = nullptr;
        FreeSystemLibrary(context->helpModule);
        context->helpModule = nullptr;
        context->helpCookie = 0;
    }
}
