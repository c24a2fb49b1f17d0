/*
 * Routes message boxes, the open-file dialog and cursor changes to the UserInterface last stored
 * with SetUserInterface. It keeps that pointer in an atomic so any thread can read it. Each call
 * loads it first and gives a fixed answer when none is set.
 */
#include "ui/user_interface.h"

#include "win32/errors.h"

#include <atomic>

namespace {

std::atomic<winsim::UserInterface*> g_user{nullptr};
std::atomic<HCURSOR> g_cursor{nullptr};

// The cursor handles are the resource numbers themselves, so LoadCursorW needs no table and
// SetCursor can compare against kWait directly.
const auto kArrow = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(32512));
const auto kWait = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(32514));

// "a\0b\0\0" as "a|b|".
std::u16string FilterText(LPCWSTR filter)
{
    std::u16string out;
    if (!filter) return out;
    // Each step jumps past one text and its zero. The loop stops at the empty text that begins at
    // the final zero, so "a\0b\0\0" yields exactly two pieces.
    for (const WCHAR* p = filter; *p; p += std::char_traits<char16_t>::length(p) + 1) {
        out += p;
        out += u'|';
    }
    return out;
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    winsim::UserInterface* user = g_user.load();
    if (!user) return IDOK;
    return user->MessageBox(owner, text ? text : u"", caption ? caption : u"Error", type);
}

BOOL GetOpenFileNameW(OPENFILENAMEW* request)
{
    if (!request || !request->lpstrFile || request->nMaxFile == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    winsim::UserInterface* user = g_user.load();
    winsim::FileRequest r{request->hwndOwner, request->lpstrFile, request->lpstrDefExt ? request->lpstrDefExt : u"",
                          FilterText(request->lpstrFilter), request->Flags};
    std::u16string path;
    // The path needs room for its zero as well: a 15-character path fails with nMaxFile 15 and
    // fits with 16. A cancel leaves the last error untouched.
    if (!user || !user->ChooseFile(r, &path) || path.size() + 1 > request->nMaxFile) return FALSE;
    path.copy(request->lpstrFile, path.size());
    request->lpstrFile[path.size()] = u'\0';
    const size_t slash = path.rfind(u'\\');
    // For "C:\dir\file.txt" the last backslash is at 6, so nFileOffset is 7, and the dot at 11
    // gives nFileExtension 12. A dot before the offset, as in "C:\a.b\file", gives 0.
    request->nFileOffset = static_cast<WORD>(slash == std::u16string::npos ? 0 : slash + 1);
    const size_t dot = path.rfind(u'.');
    request->nFileExtension =
        static_cast<WORD>(dot == std::u16string::npos || dot < request->nFileOffset ? 0 : dot + 1);
    return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name)
{
    if (instance) return nullptr;
    const auto id = reinterpret_cast<uintptr_t>(name);
    return id == 32512 ? kArrow : id == 32514 ? kWait : nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous = g_cursor.exchange(cursor);
    // Setting the same cursor twice does not notify the interface.
    if (previous != cursor) {
        if (winsim::UserInterface* user = g_user.load()) user->CursorChanged(cursor == kWait);
    }
    return previous;
}

namespace winsim {

void SetUserInterface(UserInterface* user) { g_user.store(user); }
UserInterface* GetUserInterface() { return g_user.load(); }

}  // namespace winsim
