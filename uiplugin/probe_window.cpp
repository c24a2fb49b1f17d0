/*
 * Counts WM_WININICHANGE messages in a global through a hidden window. CreateProbeWindow makes a
 * plain Static window and replaces its procedure with ProbeWindowProc; PumpProbeMessages removes
 * up to kMostMessages pending messages, so that sent broadcasts are delivered, and then reads the
 * counter.
 */
#include "uiplugin/probe_window.h"

#include "uiplugin/module_handle.h"
#include "win32/sync.h"

LONG ChangeCounter = 0;

namespace {

constexpr int kMostMessages = 100;

}  // namespace

HWND CreateProbeWindow()
{
    HWND window = CreateWindowExW(0, u"Static", u"", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, ModuleHandle, nullptr);
    if (window) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProbeWindowProc));
    return window;
}

LRESULT ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_WININICHANGE:
        InterlockedIncrement(&ChangeCounter);
        return 0;
    case WM_DESTROY:
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool PumpProbeMessages(HWND window)
{
    if (!window) return false;
    MSG message;
    for (int i = 0; i < kMostMessages && PeekMessageW(&message, window, 0, 0, PM_REMOVE); ++i) {}
    // Exchanging 0 for 0 reads the counter atomically without changing it.
    return InterlockedCompareExchange(&ChangeCounter, 0, 0) != 0;
}
