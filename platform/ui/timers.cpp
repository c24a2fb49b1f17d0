/*
 * Keeps window timers on a clock that only AdvanceUiClock moves. SetTimer adds a timer keyed by
 * window and id, or restarts one. Each advance drops the timers of windows that are gone and moves
 * due timers to their next time. It then posts one WM_TIMER per due timer, and the clock's mutex
 * guards all of this shared state.
 */
#include "ui/timers.h"

#include "win32/errors.h"

#include <mutex>
#include <vector>

namespace {

struct Timer {
    HWND window;
    UINT_PTR id;
    UINT period;
    ULONGLONG due;
};

struct Clock {
    std::mutex mutex;
    ULONGLONG now = 0;
    std::vector<Timer> timers;
};

Clock& TheClock()
{
    static Clock c;
    return c;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    if (!window || proc || !IsWindow(window)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Clock& c = TheClock();
    std::lock_guard<std::mutex> hold(c.mutex);
    // An elapse of 0 becomes 1, so the timer falls due on the next advance and the modulo below
    // never divides by zero.
    const UINT period = elapse == 0 ? 1 : elapse;
    for (Timer& t : c.timers) {
        if (t.window == window && t.id == id) {
            t.period = period;
            t.due = c.now + period;
            return id;
        }
    }
    c.timers.push_back({window, id, period, c.now + period});
    return id;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> hold(c.mutex);
    for (auto it = c.timers.begin(); it != c.timers.end(); ++it) {
        if (it->window == window && it->id == id) {
            c.timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

namespace winsim {

void AdvanceUiClock(DWORD milliseconds)
{
    std::vector<std::pair<HWND, UINT_PTR>> post;
    {
        Clock& c = TheClock();
        std::lock_guard<std::mutex> hold(c.mutex);
        c.now += milliseconds;
        for (auto it = c.timers.begin(); it != c.timers.end();) {
            if (!IsWindow(it->window)) {
                it = c.timers.erase(it);
                continue;
            }
            if (it->due <= c.now) {
                post.push_back({it->window, it->id});
                // Due times keep their phase: a period of 100 due at 100, advanced to 350, is 250
                // late, posts one message and next falls due at 400.
                const ULONGLONG late = c.now - it->due;
                it->due = c.now + it->period - late % it->period;
            }
            ++it;
        }
    }
    // Posting happens after the clock mutex is released.
    for (const auto& [window, id] : post) {
        MSG waiting;
        // No second message is posted when the first WM_TIMER waiting for the window carries this
        // id.
        if (PeekMessageW(&waiting, window, WM_TIMER, WM_TIMER, PM_NOREMOVE) && waiting.wParam == id) continue;
        PostMessageW(window, WM_TIMER, id, 0);
    }
}

ULONGLONG UiClockNow()
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.now;
}

size_t ActiveTimerCount()
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.timers.size();
}

void ResetTimers()
{
    Clock& c = TheClock();
    std::lock_guard<std::mutex> hold(c.mutex);
    c.timers.clear();
}

}  // namespace winsim
