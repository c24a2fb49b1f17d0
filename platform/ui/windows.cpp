/*
 * Implements window classes and windows over the shared table in window_state.h. Each call takes
 * StateLock, finds the record and reads or changes it. Calls that reach a window procedure
 * (CreateWindowExW, DestroyWindow, and text through WM_SETTEXT and WM_GETTEXT) release the lock
 * before SendMessageW and look the record up again afterwards, because the procedure may have
 * changed or destroyed the window in the meantime.
 */
#include "ui/window_state.h"

#include "win32/errors.h"

#include <algorithm>
#include <cstring>

using winsim::ui::FindWindowRecord;
using winsim::ui::FoldClassName;
using winsim::ui::StateLock;
using winsim::ui::TheState;
using winsim::ui::Window;
using winsim::ui::WindowClass;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;

// The screen position of the window's top-left corner (lock held).
POINT ScreenOrigin(const Window* w)
{
    // Each window keeps its rectangle relative to its parent, so the screen position is the sum of
    // the left and top edges up the chain. A tree at (10,10) in a page at (10,20) in a sheet at
    // (100,200) starts at (120,230).
    POINT origin{w->local.left, w->local.top};
    for (HWND p = w->parent; p;) {
        const Window* parent = FindWindowRecord(p);
        // A missing ancestor ends the walk, and the sum so far is returned.
        if (!parent) break;
        origin.x += parent->local.left;
        origin.y += parent->local.top;
        p = parent->parent;
    }
    return origin;
}

// The list the window stands in among its siblings (lock held).
std::vector<HWND>* SiblingsOf(const Window* w)
{
    if (!w->parent) return &TheState().topLevel;
    Window* parent = FindWindowRecord(w->parent);
    // Null when the parent record is already gone; callers then skip the sibling work.
    return parent ? &parent->children : nullptr;
}

void CopyText(const std::u16string& text, LPWSTR buffer, size_t size, size_t* copied)
{
    // size must be at least 1; callers check this. At most size - 1 characters are copied, so
    // "Quorvane" with size 5 gives "Quor" and 4.
    size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = u'\0';
    *copied = n;
}

}  // namespace

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpszClassName[0] || windowClass->cbWndExtra < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Guard hold(StateLock());
    auto& classes = TheState().classes;
    std::u16string key = FoldClassName(windowClass->lpszClassName);
    // Class names clash regardless of case, because the key is folded.
    if (classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    WindowClass wc;
    wc.name = windowClass->lpszClassName;
    wc.proc = windowClass->lpfnWndProc;
    wc.windowExtra = windowClass->cbWndExtra;
    wc.instance = windowClass->hInstance;
    classes[key] = wc;
    // The atom is 0xC000 plus the class count after insertion, and that count includes the
    // predefined classes.
    return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    Guard hold(StateLock());
    auto& classes = TheState().classes;
    auto it = className ? classes.find(FoldClassName(className)) : classes.end();
    // Predefined classes cannot be unregistered and are reported as not existing. The instance
    // argument is ignored.
    if (it == classes.end() || it->second.system) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    classes.erase(it);
    return TRUE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    HWND handle = nullptr;
    {
        Guard hold(StateLock());
        auto& state = TheState();
        auto cls = className ? state.classes.find(FoldClassName(className)) : state.classes.end();
        if (cls == state.classes.end()) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        const bool child = (style & WS_CHILD) != 0;
        if (child && !parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        // FindWindowRecord has already set ERROR_INVALID_WINDOW_HANDLE.
        if (parent && !FindWindowRecord(parent)) return nullptr;
        // A default x also resets y, and a default width brings the default height, so y and
        // height are ignored in those cases.
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) {
            width = kDefaultWidth;
            height = kDefaultHeight;
        }
        auto w = std::make_shared<Window>();
        handle = reinterpret_cast<HWND>(state.nextHandle);
        // Handles start at 0x10010 and step by 2, so none is ever null.
        state.nextHandle += 2;
        w->handle = handle;
        w->className = cls->second.name;
        w->proc = cls->second.proc;
        w->text = windowName ? windowName : u"";
        w->style = style;
        w->exStyle = exStyle;
        w->local = RECT{x, y, x + width, y + height};
        w->instance = instance;
        w->extra.assign(static_cast<size_t>(cls->second.windowExtra), 0);
        w->thread = std::this_thread::get_id();
        if (child) {
            w->parent = parent;
            // For a child, the menu argument is its control id; for a top-level window the parent
            // argument becomes its owner.
            w->id = reinterpret_cast<LONG_PTR>(menu);
            FindWindowRecord(parent)->children.push_back(handle);
        } else {
            w->owner = parent;
            state.topLevel.push_back(handle);
        }
        state.windows[handle] = std::move(w);
    }
    // The lock is released by now, so procedures that handle WM_NCCREATE and WM_CREATE can call
    // back into any window call.
    CREATESTRUCTW create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                         windowName, className, exStyle};
    LPARAM createParam = reinterpret_cast<LPARAM>(&create);
    // Creation fails if WM_NCCREATE returns zero or WM_CREATE returns -1. DefWindowProcW returns
    // TRUE for the first and 0 for the second, so a plain procedure lets it through.
    if (!SendMessageW(handle, WM_NCCREATE, 0, createParam) || SendMessageW(handle, WM_CREATE, 0, createParam) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    // A procedure may have destroyed the window during creation, so the handle is returned only if
    // the window still exists.
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    std::vector<HWND> owned;
    {
        Guard hold(StateLock());
        Window* w = FindWindowRecord(window);
        if (!w) return FALSE;
        // A nested call, for example from a WM_DESTROY handler or from an owner that is being torn
        // down, returns TRUE without repeating any step.
        if (w->destroying) return TRUE;
        w->destroying = true;
        for (const auto& [handle, other] : TheState().windows) {
            if (other->owner == window) owned.push_back(handle);
        }
    }
    // Owned windows are destroyed completely first, then the window gets WM_DESTROY, then its
    // children are destroyed, and only then does it get WM_NCDESTROY. The record stays in the
    // table throughout, so procedures can still read text and slots.
    for (HWND o : owned) DestroyWindow(o);
    SendMessageW(window, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        Guard hold(StateLock());
        // The children list is copied because each child's destruction removes that child from it.
        if (Window* w = FindWindowRecord(window)) children = w->children;
    }
    for (HWND child : children) DestroyWindow(child);
    SendMessageW(window, WM_NCDESTROY, 0, 0);
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    // The window's procedure may already have removed the record; the call still counts as
    // success.
    if (!w) return TRUE;
    if (std::vector<HWND>* siblings = SiblingsOf(w))
        siblings->erase(std::remove(siblings->begin(), siblings->end(), window), siblings->end());
    // Messages still queued for the handle are dropped, so none is delivered to a window that no
    // longer exists.
    winsim::ui::ForgetQueuedMessages(window);
    TheState().windows.erase(window);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    Guard hold(StateLock());
    return TheState().windows.count(window) ? TRUE : FALSE;
}

HWND GetParent(HWND window)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    if (!w) return nullptr;
    // A child reports its parent, and a popup reports its owner. An owned overlapped window
    // reports null, although GW_OWNER still returns its owner.
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND GetWindow(HWND window, UINT relation)
{
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    if (!w) return nullptr;
    switch (relation) {
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER:
        return w->owner;
    case GW_HWNDNEXT: {
        std::vector<HWND>* siblings = SiblingsOf(w);
        if (!siblings) return nullptr;
        auto it = std::find(siblings->begin(), siblings->end(), window);
        // Siblings are kept in creation order, so the next window is the one created after this
        // one.
        return (it == siblings->end() || it + 1 == siblings->end()) ? nullptr : *(it + 1);
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName)
{
    Guard hold(StateLock());
    const std::vector<HWND>* list = &TheState().topLevel;
    if (parent) {
        Window* p = FindWindowRecord(parent);
        if (!p) return nullptr;
        list = &p->children;
    }
    auto it = list->begin();
    if (childAfter) {
        it = std::find(list->begin(), list->end(), childAfter);
        // A childAfter that is not in the list ends the search with null rather than starting from
        // the beginning.
        if (it == list->end()) return nullptr;
        ++it;
    }
    const std::u16string wantedClass = className ? FoldClassName(className) : u"";
    for (; it != list->end(); ++it) {
        const Window* w = FindWindowRecord(*it);
        // Class names match regardless of case; window text must match exactly. A null class or
        // text matches anything.
        if (!w || (className && FoldClassName(w->className) != wantedClass) || (windowName && w->text != windowName))
            continue;
        return *it;
    }
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Guard hold(StateLock());
    Window* d = FindWindowRecord(dialog);
    if (!d) return nullptr;
    // Only direct children are searched, and the first one with the id wins.
    for (HWND child : d->children) {
        const Window* c = FindWindowRecord(child);
        if (c && c->id == id) return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    // Only child windows have control ids; any other window gives 0.
    return (w && (w->style & WS_CHILD)) ? static_cast<int>(w->id) : 0;
}

int GetClassNameW(HWND window, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    if (!w) return 0;
    size_t copied = 0;
    // The class name is cut to the buffer, so "SysTreeView32" with size 8 gives "SysTree" and 7.
    CopyText(w->className, buffer, static_cast<size_t>(size), &copied);
    return static_cast<int>(copied);
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        break;
    }
    // Any other index is a byte offset into the class extra bytes, and the whole value must fit.
    // With 16 extra bytes and an 8-byte LONG_PTR, offsets 0 to 8 work and 9 fails.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR value = 0;
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    if (!w) return 0;
    // The old value is read first, through a nested lock on the same recursive mutex, so it can be
    // returned after the change.
    LONG_PTR previous = GetWindowLongPtrW(window, index);
    switch (index) {
    case GWLP_WNDPROC:
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT:
        // A child's parent cannot be changed this way; the call still reports success.
        if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
        break;
    case GWLP_ID:
        w->id = value;
        break;
    case GWL_STYLE:
        w->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    default:
        if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w->extra.size())
            return 0;  // GetWindowLongPtrW set the error
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        break;
    }
    // Success clears the last error, so a caller can tell an old value of 0 from a failure.
    SetLastError(ERROR_SUCCESS);
    return previous;
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    if (!w || !rect) {
        if (w) SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    POINT origin = ScreenOrigin(w);
    *rect = RECT{origin.x, origin.y, origin.x + (w->local.right - w->local.left),
                 origin.y + (w->local.bottom - w->local.top)};
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    if (!w || !rect) {
        if (w) SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = RECT{0, 0, w->local.right - w->local.left, w->local.bottom - w->local.top};
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    if (!w) return FALSE;
    RECT& r = w->local;
    // Negative sizes are rejected only when the size is being changed. The insert-after argument
    // is ignored.
    if (!(flags & SWP_NOSIZE) && (width < 0 || height < 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(flags & SWP_NOMOVE)) {
        LONG dx = x - r.left, dy = y - r.top;
        // Moving shifts both corners, so the size is kept.
        r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }
    if (!(flags & SWP_NOSIZE)) {
        // Resizing keeps the top-left corner where it is.
        r.right = r.left + width;
        r.bottom = r.top + height;
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    if (!w) return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    // Any command other than SW_HIDE shows the window. The previous visibility is returned.
    if (command == SW_HIDE)
        w->style &= ~WS_VISIBLE;
    else
        w->style |= WS_VISIBLE;
    return wasVisible;
}

BOOL IsWindowVisible(HWND window)
{
    Guard hold(StateLock());
    for (HWND h = window; h;) {
        const Window* w = FindWindowRecord(h);
        // A window counts as visible only if it and every ancestor have WS_VISIBLE set. A missing
        // record counts as hidden.
        if (!w || !(w->style & WS_VISIBLE)) return FALSE;
        h = w->parent;
    }
    // Reached only when the walk ended at a window with no parent, or when window was null from
    // the start.
    return window ? TRUE : FALSE;
}

BOOL EnableWindow(HWND window, BOOL enable)
{
    Guard hold(StateLock());
    Window* w = FindWindowRecord(window);
    if (!w) return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    // The previous disabled state is returned, not the previous enabled state.
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window)
{
    Guard hold(StateLock());
    const Window* w = FindWindowRecord(window);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

BOOL SetWindowTextW(HWND window, LPCWSTR text)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text goes through WM_SETTEXT, so the window's procedure can refuse or change it; with
    // DefWindowProcW, null stores an empty text.
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND window, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    // The buffer is emptied first, so it holds a valid empty string even if the procedure writes
    // nothing.
    buffer[0] = u'\0';
    return static_cast<int>(
        SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) { return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)); }

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // Returning TRUE lets CreateWindowExW continue to WM_CREATE.
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_SETTEXT: {
        Guard hold(StateLock());
        Window* w = FindWindowRecord(window);
        if (!w) return FALSE;
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        w->text = text ? text : u"";
        return TRUE;
    }
    case WM_GETTEXT: {
        auto buffer = reinterpret_cast<LPWSTR>(lParam);
        // wParam is the buffer size in characters, including the zero.
        if (!buffer || wParam == 0) return 0;
        Guard hold(StateLock());
        const Window* w = FindWindowRecord(window);
        if (!w) return 0;
        size_t copied = 0;
        CopyText(w->text, buffer, wParam, &copied);
        return static_cast<LRESULT>(copied);
    }
    case WM_GETTEXTLENGTH: {
        Guard hold(StateLock());
        const Window* w = FindWindowRecord(window);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null procedure answers 0 without calling anything.
    return proc ? proc(window, message, wParam, lParam) : 0;
}
