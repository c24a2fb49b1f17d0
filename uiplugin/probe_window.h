// The hidden window that counts the settings-change broadcasts
// (WM_WININICHANGE) arriving while the driver stores its DEVMODE.
#pragma once

#include "ui/winuser.h"
#include "win32/win32.h"

// Reset to 0 before each CPSFUNC_SET_RESULT; raised by the probe window.
extern LONG ChangeCounter;

// A hidden top-level "Static" window whose procedure is ProbeWindowProc;
// null when it cannot be created.
HWND CreateProbeWindow();
LRESULT ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Takes up to 100 of the window's pending messages, which delivers the
// broadcasts sent to it; whether the change counter is not 0.  False for no
// window.
bool PumpProbeMessages(HWND window);
