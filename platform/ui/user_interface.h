// The person in front of the screen.  Message boxes, the open-file dialog,
// the wait cursor and every modal loop's wait for input go to the one
// UserInterface set for the process: the text front end for a person, a
// recording fake for tests (recording_user.h).  Without one, message boxes
// answer IDOK, file dialogs are cancelled and modal loops end.
#pragma once

#include "ui/winuser.h"

#include <string>

// Message box styles and answers.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The open-file dialog.
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;  // pairs of texts, each ending in a zero, then a zero
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;  // in: the initial name; out: the chosen path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};

#define IDC_ARROW (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(32512)))
#define IDC_WAIT (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(32514)))

extern "C" {
WINSIM_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// False when the user cancels or the chosen path does not fit the buffer.
WINSIM_API BOOL GetOpenFileNameW(OPENFILENAMEW* request);
// Only the system cursors IDC_ARROW and IDC_WAIT exist here.
WINSIM_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
WINSIM_API HCURSOR SetCursor(HCURSOR cursor);
}

namespace winsim {

struct FileRequest {
    HWND owner;
    std::u16string initialName;
    std::u16string defaultExtension;
    std::u16string filter;  // the filter pairs, zeros shown as "|"
    DWORD flags;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    virtual int MessageBox(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) = 0;
    // False when the user cancels.
    virtual bool ChooseFile(const FileRequest& request, std::u16string* path) = 0;
    virtual void CursorChanged(bool waiting) = 0;
    // A modal loop found no message for `modal`: the user does one thing to
    // it (or lets time pass).  False when the user is gone: the loop ends as
    // if cancelled.
    virtual bool WaitForInput(HWND modal) = 0;
};

WINSIM_API void SetUserInterface(UserInterface* user);
WINSIM_API UserInterface* GetUserInterface();

}  // namespace winsim
