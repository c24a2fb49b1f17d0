/*
 * Implements a headless common property sheet that a driver drives through the static Function,
 * which accepts a handle only if it names a live sheet and then lets Call dispatch and record the
 * service. Added pages live in a deque. A page added while the sheet is open gets its window at
 * once; otherwise Open creates every page window, sizes the sheet to the largest page and
 * activates page 0. Host calls such as Activate, Apply, Cancel, Help and Close send PSHNOTIFY
 * notifications to property pages and invoke tree pages' callbacks. SheetDialogProc tracks each
 * page's changed flag from PSM_CHANGED and PSM_UNCHANGED.
 */
#include "ui/com_prop_sheet.h"

#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/resources.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace winsim {
namespace {

// Where pages sit inside the sheet, and the room around them.
constexpr int kPageLeft = 7;
constexpr int kPageTop = 30;
// Open sizes the sheet to the widest and tallest page client area plus these margins, so pages of
// 200 by 150 give a sheet of 214 by 230.
constexpr int kSheetExtraWidth = 14;
constexpr int kSheetExtraHeight = 80;
// Where a tree page's tree view starts.
constexpr int kTreeMargin = 10;

// Guards both the live-sheet registry and the page-handle counter, which all sheets share.
std::mutex g_mutex;
// Page handles step by 4 from here, so the first page handle is 0x50004, and handles stay distinct
// across all sheets.
uintptr_t g_nextPage = 0x50000;

// Registry of constructed, not yet destroyed sheets; Function rejects any handle not found here
// with ERROR_INVALID_HANDLE.
std::set<const ComPropSheet*>& LiveSheets()
{
    static std::set<const ComPropSheet*> sheets;
    return sheets;
}

HANDLE NextPageHandle()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_nextPage += 4;
    return reinterpret_cast<HANDLE>(g_nextPage);
}

// A page is a child of the sheet without a frame of its own.
void MakeChildPage(DialogTemplate& t)
{
    // WS_VISIBLE is stripped as well, so every page starts hidden and only the active one is
    // shown.
    t.style &= ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
    t.style |= WS_CHILD | DS_CONTROL;
    t.exStyle |= WS_EX_CONTROLPARENT;
}

// Only these two answers stop Apply; PSNRET_NOERROR or any other value lets it go on to the next
// page.
bool IsRefusal(LRESULT answer) { return answer == PSNRET_INVALID || answer == PSNRET_INVALID_NOCHANGEPAGE; }

}  // namespace

// The sheet's handle is its own address, which Function checks against the registry before casting
// it back.
ComPropSheet::ComPropSheet(std::u16string caption) : handle_(this), caption_(std::move(caption))
{
    std::lock_guard<std::mutex> hold(g_mutex);
    LiveSheets().insert(this);
}

ComPropSheet::~ComPropSheet()
{
    // Page and sheet windows are destroyed before deregistration, so calls through the handle fail
    // only once the windows are gone.
    Close();
    std::lock_guard<std::mutex> hold(g_mutex);
    LiveSheets().erase(this);
}

LONG_PTR ComPropSheet::Function(HANDLE sheet, UINT function, LPARAM lParam1, LPARAM lParam2)
{
    // The lock covers only the lookup; the service itself runs without holding g_mutex.
    auto* self = static_cast<ComPropSheet*>(sheet);
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        if (!LiveSheets().count(self)) {
            SetLastError(ERROR_INVALID_HANDLE);
            return ERR_CPSUI_GETLASTERROR;
        }
    }
    return self->Call(function, lParam1, lParam2);
}

LONG_PTR ComPropSheet::Call(UINT function, LPARAM lParam1, LPARAM lParam2)
{
    LONG_PTR result;
    switch (function) {
    case CPSFUNC_ADD_PROPSHEETPAGEW:
        result = AddPropertyPage(reinterpret_cast<const PROPSHEETPAGEW*>(lParam1));
        break;
    case CPSFUNC_ADD_PCOMPROPSHEETUIW:
        result = AddTreePage(reinterpret_cast<const COMPROPSHEETUI*>(lParam1), reinterpret_cast<DWORD*>(lParam2));
        break;
    case CPSFUNC_SET_RESULT:
        result = SetResult(reinterpret_cast<HANDLE>(lParam1), static_cast<LRESULT>(lParam2));
        break;
    default:
        SetLastError(ERROR_NOT_SUPPORTED);
        result = ERR_CPSUI_GETLASTERROR;
        break;
    }
    // Every call that reaches here is recorded with its result, unsupported functions and failures
    // included.
    calls_.push_back(SheetCall{function, lParam1, lParam2, result});
    return result;
}

LONG_PTR ComPropSheet::AddPropertyPage(const PROPSHEETPAGEW* description)
{
    // A fault registered under this name makes the add fail with 0 before the description is
    // checked or stored.
    if (CallFails("CPSFUNC_ADD_PROPSHEETPAGEW")) return 0;
    // Only descriptions sized from version 1 through version 4 are accepted.
    if (!description || description->dwSize < PROPSHEETPAGEW_V1_SIZE || description->dwSize > PROPSHEETPAGEW_V4_SIZE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Page& page = pages_.emplace_back();
    // Only dwSize bytes are copied, so for a version-3 description the later fields keep their
    // zero value from the new entry.
    std::memcpy(&page.description, description, description->dwSize);
    page.handle = NextPageHandle();
    // The title is copied into the entry and pszTitle is pointed at the copy. WM_INITDIALOG then
    // sees a title that outlives the caller's buffer, or an empty one without PSP_USETITLE.
    if ((description->dwFlags & PSP_USETITLE) && description->pszTitle) page.title = description->pszTitle;
    page.description.pszTitle = page.title.c_str();
    // On failure the entry is removed, so its handle is never returned, and error_ holds the
    // reason.
    if (IsOpen() && !CreatePageWindow(page)) {
        pages_.pop_back();
        return 0;
    }
    return reinterpret_cast<LONG_PTR>(page.handle);
}

LONG_PTR ComPropSheet::AddTreePage(const COMPROPSHEETUI* tree, DWORD* pagesAdded)
{
    if (CallFails("CPSFUNC_ADD_PCOMPROPSHEETUIW")) return 0;
    // cbSize must match exactly; an item pointer is required only when the item count is non-zero.
    if (!tree || tree->cbSize != sizeof(COMPROPSHEETUI) || (tree->cOptItem && !tree->pOptItem)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Page& page = pages_.emplace_back();
    page.isTree = true;
    // The structure is copied, but its item and callback pointers still refer to the caller's
    // memory.
    page.tree = *tree;
    page.handle = NextPageHandle();
    if (tree->pOptItemName) page.title = tree->pOptItemName;
    if (IsOpen() && !CreatePageWindow(page)) {
        pages_.pop_back();
        return 0;
    }
    if (pagesAdded) *pagesAdded = 1;
    return reinterpret_cast<LONG_PTR>(page.handle);
}

LONG_PTR ComPropSheet::SetResult(HANDLE page, LRESULT result)
{
    auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.handle == page; });
    if (it == pages_.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERR_CPSUI_GETLASTERROR;
    }
    // Without a handler the call answers 1 for any known page.
    return onSetResult_ ? onSetResult_(page, result) : 1;
}

bool ComPropSheet::CreatePageWindow(Page& page)
{
    const size_t index = static_cast<size_t>(&page - &pages_.front());
    if (page.isTree) {
        // A tree page is a 400 by 400 plain dialog holding a 100 by 100 tree view; it counts as
        // created only when both windows exist.
        page.window = CreateWindowExW(WS_EX_CONTROLPARENT, u"#32770", page.title.c_str(), WS_CHILD | DS_CONTROL,
                                      kPageLeft, kPageTop, 400, 400, window_, nullptr, page.tree.hInstCaller, nullptr);
        return page.window && CreateWindowExW(0, u"SysTreeView32", u"", WS_CHILD, kTreeMargin, kTreeMargin, 100, 100,
                                              page.window, nullptr, nullptr, nullptr);
    }
    const PROPSHEETPAGEW& d = page.description;
    DialogTemplate t;
    bool parsed = false;
    if (d.dwFlags & PSP_DLGINDIRECT) {
        // An indirect template carries no size: its page vouches for it.
        parsed = ReadDialogTemplate(d.pResource, SIZE_MAX, &t);
    } else if (HRSRC found = FindResourceW(d.hInstance, d.pszTemplate, RT_DIALOG)) {
        // A resource template is read within its resource size.
        parsed =
            ReadDialogTemplate(LockResource(LoadResource(d.hInstance, found)), SizeofResource(d.hInstance, found), &t);
    }
    if (!parsed) {
        error_ = "page " + std::to_string(index) + ": no dialog template";
        return false;
    }
    MakeChildPage(t);
    // The template's origin is dropped but its size kept, so units {10,20,110,100} become
    // {0,0,100,80}, and the page is placed at the page offset below.
    t.units = RECT{0, 0, t.units.right - t.units.left, t.units.bottom - t.units.top};
    // The creation parameter is the sheet's copy of the description, so the dialog receives the
    // copied title.
    page.window = CreateDialogFromTemplate(d.hInstance, t, window_, d.pfnDlgProc, reinterpret_cast<LPARAM>(&d));
    if (!page.window) {
        error_ = "page " + std::to_string(index) + ": the dialog was not created";
        return false;
    }
    SetWindowPos(page.window, nullptr, kPageLeft, kPageTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return true;
}

bool ComPropSheet::Open()
{
    // An already open sheet answers false and leaves error_ untouched.
    if (IsOpen()) return false;
    error_.clear();
    window_ = CreateWindowExW(0, u"#32770", caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
                              0, 0, nullptr, nullptr, nullptr, nullptr);
    if (!window_) {
        error_ = "the sheet window was not created";
        return false;
    }
    // The static dialog procedure finds the sheet through DWLP_USER.
    SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&SheetDialogProc));
    LONG width = 0, height = 0;
    for (Page& page : pages_) {
        if (!CreatePageWindow(page)) {
            // The failing page's message is kept across teardown, and every window already
            // created, sheet included, is destroyed.
            const std::string error = error_;
            Close();
            error_ = error;
            return false;
        }
        RECT r{};
        GetClientRect(page.window, &r);
        width = std::max(width, r.right);
        height = std::max(height, r.bottom);
    }
    SetWindowPos(window_, nullptr, 0, 0, width + kSheetExtraWidth, height + kSheetExtraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // Opening always starts on page 0.
    active_ = 0;
    if (!pages_.empty()) {
        Page& first = pages_.front();
        ShowWindow(first.window, SW_SHOW);
        if (first.isTree)
            TreeCallback(first, CPSUICB_REASON_SETACTIVE);
        else
            Notify(0, PSN_SETACTIVE);
    }
    return true;
}

LRESULT ComPropSheet::Notify(size_t page, UINT code, LPARAM lParam)
{
    // Tree pages and pages without a window are never notified and answer 0, so Activate and Apply
    // treat them as accepting PSN_KILLACTIVE.
    if (page >= pages_.size() || pages_[page].isTree || !pages_[page].window) return 0;
    PSHNOTIFY notify{{window_, 0, code}, lParam};
    return SendMessageW(pages_[page].window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

bool ComPropSheet::Activate(size_t page)
{
    // Activating the page that is already active still sends PSN_KILLACTIVE and then PSN_SETACTIVE
    // to it.
    if (!IsOpen() || page >= pages_.size()) return false;
    // A non-zero answer keeps the current page shown and active_ unchanged.
    if (Notify(active_, PSN_KILLACTIVE) != 0) return false;
    ShowWindow(pages_[active_].window, SW_HIDE);
    active_ = page;
    ShowWindow(pages_[page].window, SW_SHOW);
    if (pages_[page].isTree)
        TreeCallback(pages_[page], CPSUICB_REASON_SETACTIVE);
    else
        Notify(page, PSN_SETACTIVE);
    return true;
}

void ComPropSheet::PressHelp()
{
    if (IsOpen()) Notify(active_, PSN_HELP);
}

void ComPropSheet::PressHelpKey()
{
    // Unlike PressHelp, this goes straight to the active window, tree pages included.
    if (IsOpen() && !pages_.empty()) SendMessageW(pages_[active_].window, WM_HELP, 0, 0);
}

ComPropSheet::ApplyResult ComPropSheet::Apply(bool closing)
{
    if (!IsOpen()) return ApplyResult::Refused;
    // Pages are applied in order and the first refusal stops the loop, so earlier pages have
    // already applied. Answers from tree callbacks are ignored.
    if (Notify(active_, PSN_KILLACTIVE) != 0) return ApplyResult::KeptByKillActive;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].isTree)
            TreeCallback(pages_[i], CPSUICB_REASON_APPLYNOW);
        else if (IsRefusal(Notify(i, PSN_APPLY, closing ? TRUE : FALSE)))
            return ApplyResult::Refused;
    }
    return ApplyResult::Applied;
}

void ComPropSheet::Cancel()
{
    // Tree pages get nothing, and the sheet stays open.
    for (size_t i = 0; IsOpen() && i < pages_.size(); ++i) Notify(i, PSN_RESET);
}

void ComPropSheet::Close()
{
    if (!IsOpen()) return;
    // Page entries are kept with their window pointers cleared, so a later Open recreates their
    // windows.
    for (Page& page : pages_) {
        if (page.window) DestroyWindow(page.window);
        page.window = nullptr;
    }
    DestroyWindow(window_);
    window_ = nullptr;
}

LONG ComPropSheet::TreeCallback(Page& page, WORD reason)
{
    // Without a callback nothing is called and the action is CPSUICB_ACTION_NONE.
    if (!page.tree.pfnCallBack) return CPSUICB_ACTION_NONE;
    CPSUICBPARAM param{};
    param.cbSize = sizeof param;
    param.Reason = reason;
    param.hDlg = page.window;
    param.pOptItem = page.tree.pOptItem;
    param.cOptItem = page.tree.cOptItem;
    // The current item is always the first one, or null for a tree without items.
    param.pCurItem = page.tree.pOptItem;
    param.UserData = page.tree.UserData;
    param.Result = CPSUI_OK;
    return page.tree.pfnCallBack(&param);
}

INT_PTR ComPropSheet::SheetDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    // Other messages are left unhandled. wParam names the reporting page window, and a window that
    // matches no page changes nothing.
    if (message != PSM_CHANGED && message != PSM_UNCHANGED) return FALSE;
    auto* self = reinterpret_cast<ComPropSheet*>(GetWindowLongPtrW(window, DWLP_USER));
    for (Page& page : self->pages_) {
        if (page.window == reinterpret_cast<HWND>(wParam)) page.changed = message == PSM_CHANGED;
    }
    return TRUE;
}

}  // namespace winsim
