// Timers on a clock of the window system's own, which tests and the text
// front end move forward: when the clock passes a timer's time, one
// WM_TIMER is posted to its window (a timer that falls due several times
// while its message waits posts no second one, as on Windows).
#pragma once

#include "ui/winuser.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

extern "C" {
// Only window timers (a window and an id, no procedure) exist here; setting
// an id again restarts it.
WINSIM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc);
WINSIM_API BOOL KillTimer(HWND window, UINT_PTR id);
}

namespace winsim {
WINSIM_API void AdvanceUiClock(DWORD milliseconds);
WINSIM_API ULONGLONG UiClockNow();
WINSIM_API size_t ActiveTimerCount();
// Forgets every timer; the clock goes on.
WINSIM_API void ResetTimers();
}  // namespace winsim
