/*
 * Holds the process-wide window table and the recursive lock that guards it. The table is built on
 * first use with the predefined classes already registered. FindWindowRecord and
 * ForgetQueuedMessages do not lock, so callers hold StateLock around them. The lock is recursive
 * so that a call holding it can reach another call that takes it again, as SetWindowLongPtrW does
 * through GetWindowLongPtrW.
 */
#include "ui/window_state.h"

#include "ui/controls.h"

#include "win32/errors.h"

namespace winsim::ui {
namespace {

// The classes every process has.  The standard controls have their own
// procedures (controls.h); the others keep their text through
// DefWindowProcW; the dialog class runs a dialog procedure.
struct PredefinedClass {
    const char16_t* name;
    WNDPROC proc;
    int windowExtra;
};
constexpr PredefinedClass kPredefinedClasses[] = {
    {u"#32770", DialogWindowProc, DLGWINDOWEXTRA},
    {u"Static", StaticWindowProc, 0},
    {u"Button", ButtonWindowProc, 0},
    {u"Edit", EditWindowProc, 0},
    {u"ListBox", DefWindowProcW, 0},
    {u"ComboBox", ComboBoxWindowProc, 0},
    {u"ScrollBar", DefWindowProcW, 0},
    {u"SysTreeView32", DefWindowProcW, 0},
    {u"SysListView32", ListViewWindowProc, 0},
};

void AddPredefinedClasses(State& state)
{
    for (const PredefinedClass& c : kPredefinedClasses) {
        WindowClass wc;
        wc.name = c.name;
        wc.proc = c.proc;
        wc.windowExtra = c.windowExtra;
        wc.system = true;
        // Each class is keyed by its folded name, so "static" and "STATIC" reach the same entry,
        // while wc.name keeps the spelling that GetClassNameW returns.
        state.classes[FoldClassName(c.name)] = wc;
    }
}

}  // namespace

std::recursive_mutex& StateLock()
{
    static std::recursive_mutex lock;
    return lock;
}

State& TheState()
{
    // The lambda runs once, on the first call, so every later lookup already sees the predefined
    // classes.
    static State state = [] {
        State s;
        AddPredefinedClasses(s);
        return s;
    }();
    return state;
}

Window* FindWindowRecord(HWND window)
{
    auto& windows = TheState().windows;
    auto it = windows.find(window);
    if (it == windows.end()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

std::u16string FoldClassName(const std::u16string& name)
{
    std::u16string folded = name;
    for (char16_t& c : folded) {
        // Only ASCII A to Z is folded; every other character must match exactly.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return folded;
}

WNDPROC WindowProcOf(HWND window)
{
    std::lock_guard<std::recursive_mutex> hold(StateLock());
    Window* w = FindWindowRecord(window);
    return w ? w->proc : nullptr;
}

void ForgetQueuedMessages(HWND window)
{
    for (auto& [thread, queue] : TheState().queues) {
        for (auto* list : {&queue.sent, &queue.posted}) {
            for (auto it = list->begin(); it != list->end();) {
                // erase returns the element after the one removed, so the iterator moves on by
                // itself only when nothing was erased.
                it = it->msg.hwnd == window ? list->erase(it) : it + 1;
            }
        }
    }
}

}  // namespace winsim::ui

namespace winsim {

size_t WindowCount()
{
    std::lock_guard<std::recursive_mutex> hold(ui::StateLock());
    return ui::TheState().windows.size();
}

void ResetWindows()
{
    std::lock_guard<std::recursive_mutex> hold(ui::StateLock());
    ui::State& state = ui::TheState();
    state.windows.clear();
    state.topLevel.clear();
    state.queues.clear();
    // Clearing metrics drops the values a test set. nextHandle is not reset, so windows made after
    // a reset get handles that were never used before.
    state.metrics.clear();
    for (auto it = state.classes.begin(); it != state.classes.end();)
        it = it->second.system ? std::next(it) : state.classes.erase(it);
}

}  // namespace winsim
