// The common property-sheet UI's sheet, headless: what a printer driver's
// sheet function and its plug-ins add through pfnComPropSheet (property
// pages, tree pages of items, results), and the calls a host makes to open
// the sheet, move between pages, press Help, Apply, OK or Cancel, and close
// it.  Every service call is recorded.
//
// Order of the calls to the pages:
//   Open     the sheet window; each property page's dialog from its
//            template (WM_INITDIALOG with the sheet's copy of its
//            PROPSHEETPAGEW), a tree page's dialog with its tree view;
//            then the first page is activated
//   Help     PSN_HELP (the button) or WM_HELP (the key) to the active page
//   Activate PSN_KILLACTIVE to the active page (a non-zero answer keeps
//            it), PSN_SETACTIVE to the new one (a tree page's callback gets
//            CPSUICB_REASON_SETACTIVE instead)
//   Apply    PSN_KILLACTIVE to the active page, then PSN_APPLY to every
//            property page in order until one answers PSNRET_INVALID...;
//            tree pages' callbacks get CPSUICB_REASON_APPLYNOW
//   Cancel   PSN_RESET to every property page
//   Close    DestroyWindow of every page (WM_DESTROY), then of the sheet
#pragma once

#include "ui/compstui.h"
#include "ui/prsht.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace winsim {

// One call of pfnComPropSheet.
struct SheetCall {
    UINT function;
    LPARAM lParam1;
    LPARAM lParam2;
    LONG_PTR result;
};

class ComPropSheet {
public:
    // The owner's part in CPSFUNC_SET_RESULT: the page that reports and its
    // result; its answer is the call's.
    using SetResultHandler = std::function<LONG_PTR(HANDLE page, LRESULT result)>;

    struct Page {
        HANDLE handle = nullptr;
        bool isTree = false;
        PROPSHEETPAGEW description{};  // the sheet's copy; its title points at `title`
        std::u16string title;
        COMPROPSHEETUI tree{};  // a tree page's description
        HWND window = nullptr;
        bool changed = false;  // PSM_CHANGED since the last PSM_UNCHANGED
    };

    enum class ApplyResult { Applied, KeptByKillActive, Refused };

    explicit ComPropSheet(std::u16string caption = u"");
    ~ComPropSheet();  // closes the sheet when it is open
    ComPropSheet(const ComPropSheet&) = delete;
    ComPropSheet& operator=(const ComPropSheet&) = delete;

    HANDLE Handle() const { return handle_; }
    static LONG_PTR Function(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2);
    void OnSetResult(SetResultHandler handler) { onSetResult_ = std::move(handler); }

    bool Open();
    bool IsOpen() const { return window_ != nullptr; }
    HWND Window() const { return window_; }
    const std::deque<Page>& Pages() const { return pages_; }
    size_t ActivePage() const { return active_; }
    const std::vector<SheetCall>& Calls() const { return calls_; }
    const std::string& Error() const { return error_; }

    // PSN_KILLACTIVE to the active page, then PSN_SETACTIVE to this one.
    bool Activate(size_t page);
    // A notification to a page; the page's answer (its DWLP_MSGRESULT).
    LRESULT Notify(size_t page, UINT code, LPARAM lParam = 0);
    // The Help button (PSN_HELP) and the help key (WM_HELP) on the active
    // page.
    void PressHelp();
    void PressHelpKey();
    // closing: OK (the sheet closes afterwards) rather than Apply.
    ApplyResult Apply(bool closing);
    void Cancel();
    void Close();

private:
    LONG_PTR Call(UINT function, LPARAM lParam1, LPARAM lParam2);
    LONG_PTR AddPropertyPage(const PROPSHEETPAGEW* description);
    LONG_PTR AddTreePage(const COMPROPSHEETUI* tree, DWORD* pagesAdded);
    LONG_PTR SetResult(HANDLE page, LRESULT result);
    bool CreatePageWindow(Page& page);
    LONG TreeCallback(Page& page, WORD reason);
    static INT_PTR SheetDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE handle_;
    std::u16string caption_;
    std::deque<Page> pages_;  // stable: pages hold pointers into their entries
    std::vector<SheetCall> calls_;
    SetResultHandler onSetResult_;
    HWND window_ = nullptr;
    size_t active_ = 0;
    std::string error_;
};

}  // namespace winsim
