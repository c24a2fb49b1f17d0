// The application object, the program's entry into it, and the small
// services the framework offers around it: profile values, the wait
// cursor, message boxes and the open-file dialog.
#pragma once

#include "mfc/wnd.h"

#include <string>

class CWinApp : public CCmdTarget {
public:
    // Without a name the framework takes the text of string resource
    // AFX_IDS_APP_TITLE when the program starts.
    explicit CWinApp(const char16_t* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Profile values then live under the company's key and the application
    // name: here a file <config folder>/<company>/<application>.ini, one
    // section per profile section.
    void SetRegistryKey(const std::u16string& company);
    std::u16string GetProfileString(const std::u16string& section, const std::u16string& entry,
                                    const std::u16string& defaultValue = u"") const;
    BOOL WriteProfileString(const std::u16string& section, const std::u16string& entry, const std::u16string& value);
    // The profile file, empty before SetRegistryKey or without a
    // configuration folder.
    std::u16string ProfilePath() const;
    HICON LoadIcon(UINT id) const;

    std::u16string m_appName;
    std::u16string m_registryKey;
    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
// Runs the program's one application object: InitInstance, and the message
// loop when that returns true (here nothing waits outside modal loops);
// returns ExitInstance's code.
int AfxWinMain();
int AfxMessageBox(const std::u16string& text, UINT type = MB_OK);

// The wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

class CFileDialog {
public:
    // The filter as the framework takes it: "text|pattern|...|" ending in "||".
    CFileDialog(BOOL openFileDialog, const std::u16string& defaultExtension, const std::u16string& fileName,
                DWORD flags, const std::u16string& filter, CWnd* parent = nullptr);
    INT_PTR DoModal();  // IDOK or IDCANCEL
    std::u16string GetPathName() const { return path_; }

private:
    std::u16string defaultExtension_;
    std::u16string fileName_;
    DWORD flags_;
    std::u16string filter_;
    HWND owner_;
    std::u16string path_;
};
