// Property sheets in wizard mode and their pages.
//
// A page's window is made from its dialog resource when the page is first
// shown, and kept until the sheet ends (its controls with it).  The sheet's
// buttons are Button windows of the sheet (ID_WIZBACK, ID_WIZNEXT,
// ID_WIZFINISH, IDCANCEL) that the user clicks; PSM_SETWIZBUTTONS (posted by
// pages, so it takes effect when the queue is pumped) enables them, and
// Finish takes Next's place when asked for.  Next and Back ask the page:
// 0 goes to the neighbouring page, -1 stays, any other value is the
// template id of the page to show.  The interior pages' header title and
// subtitle are static texts of the sheet (ID_WIZHEADERTITLE and
// ID_WIZHEADERSUBTITLE), hidden on exterior pages.
#pragma once

#include "mfc/controls.h"
#include "ui/prsht.h"

#include <string>
#include <vector>

constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;
constexpr WPARAM PSBTN_BACK = 0;
constexpr WPARAM PSBTN_NEXT = 1;
constexpr WPARAM PSBTN_FINISH = 2;
constexpr WPARAM PSBTN_CANCEL = 5;

constexpr DWORD PSP_USEHICON = 0x00000002;
constexpr DWORD PSP_HIDEHEADER = 0x00000800;
constexpr DWORD PSP_USEHEADERTITLE = 0x00001000;
constexpr DWORD PSP_USEHEADERSUBTITLE = 0x00002000;
constexpr DWORD PSH_USEHICON = 0x00000002;
constexpr DWORD PSH_WIZARD97 = 0x01000000;
constexpr DWORD PSH_WATERMARK = 0x00008000;
constexpr DWORD PSH_HEADER = 0x00080000;

constexpr int ID_WIZBACK = 0x3023;
constexpr int ID_WIZNEXT = 0x3024;
constexpr int ID_WIZFINISH = 0x3025;
constexpr int ID_WIZHEADERTITLE = 0x3030;
constexpr int ID_WIZHEADERSUBTITLE = 0x3031;

using HPALETTE = struct HPALETTE__*;
constexpr UINT WM_GETICON = 0x007F;
constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// What the sheet needs of a page (the framework's PROPSHEETPAGE).
struct PageDescription {
    DWORD dwFlags = 0;
    UINT templateId = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    std::u16string title;
    std::u16string headerTitle;
    std::u16string headerSubTitle;
};

// What the sheet is made with (the framework's PROPSHEETHEADER).
struct SheetDescription {
    DWORD dwFlags = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    UINT nStartPage = 0;
    HBITMAP hbmWatermark = nullptr;
    HBITMAP hbmHeader = nullptr;
};

class CPropertySheet;

class CPropertyPage : public CWnd {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    ~CPropertyPage() override;

    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    virtual BOOL OnWizardFinish() { return TRUE; }
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnTimer(UINT_PTR) {}
    virtual void OnDestroy() {}
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // The sheet the page is in, or null.
    CPropertySheet* GetSheet() const { return sheet_; }

    PageDescription m_psp;

private:
    friend class CPropertySheet;
    // Makes the page's window from its dialog resource; false when the
    // resource is missing.
    bool Create(CPropertySheet* sheet);
    static INT_PTR PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public CWnd {
public:
    // A Wizard97 sheet with a watermark and a header picture.
    CPropertySheet(const std::u16string& caption, CWnd* parent, UINT selectPage, HBITMAP watermark, HPALETTE palette,
                   HBITMAP header);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return active_; }
    void SetWizardButtons(DWORD flags) { PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(flags)); }
    void PressButton(WPARAM button) { SendMessage(PSM_PRESSBUTTON, button, 0); }
    std::u16string GetCaption() const { return caption_; }

    // Shows the sheet and runs until it ends: ID_WIZFINISH or IDCANCEL.
    virtual INT_PTR DoModal();

    SheetDescription m_psh;

protected:
    // Fills m_pageDescriptions from the pages, in page order, before the
    // sheet is shown.
    virtual void BuildPropPageArray();
    std::vector<PageDescription> m_pageDescriptions;
    HFONT SheetFont() const { return font_.GetSafeHandle(); }

private:
    static LRESULT SheetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateSheetWindow();
    void OnButton(int id);
    void SetActivePage(int index);
    void Navigate(LRESULT result, int step);
    void ApplyWizardButtons(DWORD flags);
    void End(INT_PTR result);
    int IndexOfTemplate(UINT templateId) const;

    std::u16string caption_;
    std::vector<CPropertyPage*> pages_;
    int active_ = -1;
    bool ended_ = false;
    INT_PTR result_ = IDCANCEL;
    CFont font_;
};
