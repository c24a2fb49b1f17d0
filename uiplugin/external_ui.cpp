#include "uiplugin/external_ui.h"

#include <vector>

#include "uiplugin/sibling_files.h"
#include "uiplugin/writable_folder.h"
#include "vessa/vessa_exports.h"
#include "win32/files.h"
#include "win32/sync.h"

namespace {

constexpr DWORD kInterfaceVersion = 2;
constexpr DWORD kHelpIdChars = 1024;
// A longer identifier than this is taken for none rather than allocated.
constexpr LONG kLongestHelpId = 32767;
constexpr LONG kRefused = 1;

// Pages of this process that hold the library.
LONG g_libraryLoadCount = 0;

template <typename F>
F Export(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<F>(GetProcAddress(module, name)) : nullptr;
}

// A whole copy: a plain file (not a link to the original, which would load
// the original's instance) of the original's size.
bool IsCompleteCopy(const std::u16string& original, const std::u16string& copy)
{
    WIN32_FILE_ATTRIBUTE_DATA from{};
    WIN32_FILE_ATTRIBUTE_DATA to{};
    if (!GetFileAttributesExW(original.c_str(), GetFileExInfoStandard, &from) ||
        !GetFileAttributesExW(copy.c_str(), GetFileExInfoStandard, &to))
        return false;
    return !(to.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
           to.nFileSizeHigh == from.nFileSizeHigh && to.nFileSizeLow == from.nFileSizeLow;
}

// Copies the library into the new temporary file (first keeping links as
// links, then following them); false, with the file deleted, when no
// attempt gave a whole copy.  A failed attempt's file goes before the next
// one: a link left in its place would refuse the plain copy.
bool CopyLibrary(const std::u16string& library, const std::u16string& copy)
{
    for (DWORD flags : {COPY_FILE_COPY_SYMLINK, DWORD{0}}) {
        if (CopyFileExW(library.c_str(), copy.c_str(), nullptr, nullptr, nullptr, flags) &&
            IsCompleteCopy(library, copy))
            return true;
        DeleteFileW(copy.c_str());
    }
    return false;
}

void SetLibraryPath(SheetContext* context, const std::u16string& path)
{
    const size_t n = std::min(path.size(), kSheetPathChars - 1);
    path.copy(context->libraryPath, n);
    context->libraryPath[n] = u'\0';
}

}  // namespace

void LoadExternalUi(HANDLE printer, HWND page, SheetContext* context, SettingsRecord* record, PaperState* paperState,
                    bool readOnly)
{
    if (!context) return;
    if (context->libraryModule) UnloadExternalUi(context);
    if (!GetSiblingFilePath(kSiblingLibrary, context->libraryPath, kSheetPathChars - 1)) return;
    context->counted = 1;
    if (InterlockedIncrement(&g_libraryLoadCount) > 1) {
        // Another page holds the library: this page gets an instance of its
        // own from a copy.  Only a whole copy is loaded; else the original.
        const std::u16string copy = MakeTempFileName(printer);
        if (!copy.empty() && CopyLibrary(context->libraryPath, copy)) {
            SetLibraryPath(context, copy);
            context->temporaryCopy = 1;
        }
    }
    context->libraryModule = LoadLibraryW(context->libraryPath);
    auto embed = Export<PFN_EmbedExtern>(context->libraryModule, "EmbedExtern");
    if (embed && embed(page, context->ppdFileName, context->printerName, kInterfaceVersion, kSettingsRecordSize,
                       record ? record->bytes : nullptr, sizeof(PaperState), reinterpret_cast<BYTE*>(paperState),
                       readOnly ? 1 : 0))
        return;
    UnloadExternalUi(context);
}

void UnloadExternalUi(SheetContext* context)
{
    if (!context) return;
    if (context->libraryModule) {
        if (auto unembed = Export<PFN_UnembedExternal>(context->libraryModule, "UnembedExternal")) unembed();
        FreeLibrary(context->libraryModule);
        context->libraryModule = nullptr;
    }
    if (context->temporaryCopy) {
        DeleteFileW(context->libraryPath);
        context->libraryPath[0] = u'\0';
        context->temporaryCopy = 0;
    }
    if (context->counted) {
        InterlockedDecrement(&g_libraryLoadCount);
        context->counted = 0;
    }
}

LONG ExternalApplyVerdict(const SheetContext* context, SettingsRecord* record, PaperState* paperState)
{
    auto apply = Export<PFN_ExternalApply>(context ? context->libraryModule : nullptr, "ExternalApply");
    if (!apply) return kRefused;
    return apply(kSettingsRecordSize, record->bytes, sizeof(PaperState), reinterpret_cast<BYTE*>(paperState));
}

std::u16string GetExternalHelpId(const SheetContext* context)
{
    auto getHelpId =
        Export<PFN_GetCurrentHelpIdentifier>(context ? context->libraryModule : nullptr, "GetCurrentHelpIdentifier");
    if (!getHelpId) return {};
    std::vector<WCHAR> buffer(kHelpIdChars, u'\0');
    LONG length = getHelpId(buffer.data(), kHelpIdChars);
    if (length > kLongestHelpId) return {};
    if (length >= static_cast<LONG>(kHelpIdChars)) {
        buffer.assign(static_cast<size_t>(length) + 1, u'\0');
        length = getHelpId(buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    if (length < 0) return {};
    // The text as far as the buffer holds it, whatever the library claimed.
    size_t n = 0;
    while (n < buffer.size() && buffer[n]) ++n;
    return std::u16string(buffer.data(), n);
}
