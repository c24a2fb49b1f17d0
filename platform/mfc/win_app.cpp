/*
 * Implements the application object and the services around it. The constructor makes the newest
 * CWinApp the one that AfxGetApp returns. AfxWinMain loads the name from the string resource if
 * none was given, then runs InitInstance and ExitInstance. Profile values are kept in an .ini file
 * whose path is built from the configuration folder, the registry key and the application name, so
 * SetRegistryKey and a name must come before any profile call. Message boxes and the open-file
 * dialog take the main window as owner.
 */
#include "mfc/win_app.h"

#include "mfc/resources.h"
#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/messages.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/printable_text.h"
#include "win32/profile.h"
#include "win32/simulation.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Set by each constructor, so a later CWinApp replaces an earlier one; the destructor clears it
// only while it still points at the object going away.
CWinApp* g_app = nullptr;

// A program goes on without the profile values it could not write, as on
// Windows; the user is told once, so that it is no surprise that they are
// not remembered.
void TellProfileNotWritten(const std::string& file, DWORD error)
{
    static std::once_flag told;
    // call_once reports only the first failure in the process; later failures, for any file, print
    // nothing.
    std::call_once(told, [&] {
        std::fprintf(stderr, "profile values cannot be written to %s: %s (error %u); they are not kept\n",
                     winsim::PrintableHostText(file).c_str(),
                     winsim::PrintableUtf8(winsim::SystemMessageText(error)).c_str(), static_cast<unsigned>(error));
    });
}

}  // namespace

CWinApp::CWinApp(const char16_t* appName)
{
    // A null name leaves m_appName empty, which is the signal AfxWinMain uses to load
    // AFX_IDS_APP_TITLE.
    if (appName) m_appName = appName;
    m_hInstance = GetModuleHandleW(nullptr);
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

void CWinApp::SetRegistryKey(const std::u16string& company) { m_registryKey = company; }

std::u16string CWinApp::ProfilePath() const
{
    const std::string folder = winsim::SimulatedConfigDir();
    // An empty path means no profile: GetProfileString then returns the default and
    // WriteProfileString returns FALSE.
    if (m_registryKey.empty() || folder.empty()) return {};
    // For example, key "Co" and name "App" give "<folder>\Co\App.ini", with the host folder turned
    // into a Windows path.
    return winsim::WindowsPathFromHost(folder) + u"\\" + m_registryKey + u"\\" + m_appName + u".ini";
}

std::u16string CWinApp::GetProfileString(const std::u16string& section, const std::u16string& entry,
                                         const std::u16string& defaultValue) const
{
    const std::u16string path = ProfilePath();
    if (path.empty()) return defaultValue;
    // A cut-short value comes back as size - 1 characters, so the buffer doubles until n + 1 <
    // size. A 300-character value gives 255 at 256, then 300 at 512. A value of exactly 255
    // characters also costs a second round.
    for (DWORD size = 256;; size *= 2) {
        std::vector<WCHAR> buffer(size, u'\0');
        const DWORD n = GetPrivateProfileStringW(section.c_str(), entry.c_str(), defaultValue.c_str(), buffer.data(),
                                                 size, path.c_str());
        if (n + 1 < size) return std::u16string(buffer.data(), n);
    }
}

BOOL CWinApp::WriteProfileString(const std::u16string& section, const std::u16string& entry,
                                 const std::u16string& value)
{
    const std::u16string path = ProfilePath();
    if (path.empty()) return FALSE;
    const std::string file = winsim::HostPathFromWindows(path);
    std::error_code made;
    // The folders are made first because writing the profile does not create them. An error is
    // only recorded in `made`, and the write is still tried.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), made);
    if (WritePrivateProfileStringW(section.c_str(), entry.c_str(), value.c_str(), path.c_str())) return TRUE;
    // The folder that could not be made says more than the file not found in it.
    const DWORD error = made ? winsim::Win32ErrorFromErrno(made.value(), ERROR_WRITE_FAULT) : GetLastError();
    TellProfileNotWritten(file, error);
    // Set last so the caller's GetLastError sees the chosen code, not whatever the report left
    // behind.
    SetLastError(error);
    return FALSE;
}

HICON CWinApp::LoadIcon(UINT id) const { return LoadIconW(m_hInstance, MAKEINTRESOURCEW(id)); }

CWinApp* AfxGetApp() { return g_app; }

// Null before any CWinApp exists or after it is destroyed.
HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    // With no application object nothing runs and the result is -1.
    if (!app) return -1;
    if (app->m_appName.empty()) {
        WCHAR name[256];
        // LoadStringW returns 0 when the resource is missing, which leaves the name empty; a
        // longer title is cut to fit the 256-character buffer.
        const int n = LoadStringW(app->m_hInstance, AFX_IDS_APP_TITLE, name, 256);
        app->m_appName.assign(name, static_cast<size_t>(n > 0 ? n : 0));
    }
    // ExitInstance runs after InitInstance whatever the latter returns, and its value is the
    // program's result.
    app->InitInstance();
    return app->ExitInstance();
}

int AfxMessageBox(const std::u16string& text, UINT type)
{
    CWinApp* app = AfxGetApp();
    // The dialog is owned by the main window when there is one. The caption is the application
    // name, or empty when no application exists.
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    return MessageBoxW(owner, text.c_str(), app ? app->m_appName.c_str() : u"", type);
}

CWaitCursor::CWaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }
// Restores the standard arrow, not whatever cursor was shown before.
CWaitCursor::~CWaitCursor() { SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

CFileDialog::CFileDialog(BOOL, const std::u16string& defaultExtension, const std::u16string& fileName, DWORD flags,
                         const std::u16string& filter, CWnd* parent)
    : defaultExtension_(defaultExtension), fileName_(fileName), flags_(flags), filter_(filter),
      owner_(parent ? parent->m_hWnd : nullptr)
{
}

INT_PTR CFileDialog::DoModal()
{
    // "a|b||" becomes "a\0b\0\0", as the system takes it.
    std::u16string filter = filter_;
    for (char16_t& c : filter) {
        if (c == u'|') c = u'\0';
    }
    // Together with c_str's own terminator, this extra null ends the list with two nulls even when
    // the filter lacks the closing "||". For example, "a|b" becomes "a\0b\0\0".
    filter.push_back(u'\0');
    std::vector<WCHAR> file(4096, u'\0');
    // The starting name is cut to 4095 characters so the last element of the buffer stays null.
    fileName_.copy(file.data(), fileName_.size() < file.size() - 1 ? fileName_.size() : file.size() - 1);
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner_;
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = file.data();
    request.nMaxFile = static_cast<DWORD>(file.size());
    request.Flags = flags_;
    request.lpstrDefExt = defaultExtension_.empty() ? nullptr : defaultExtension_.c_str();
    // A cancel and a dialog failure both give IDCANCEL, and path_ keeps its earlier value.
    if (!GetOpenFileNameW(&request)) return IDCANCEL;
    path_ = file.data();
    return IDOK;
}
