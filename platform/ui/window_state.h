// The window table behind the window and message calls: classes, windows
// and the per-thread message queues, under one lock.  Procedures are never
// called with the lock held, so that they can call back into any window
// call; callers copy what they need out of a record before they call one.
#pragma once

#include "ui/winuser.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace winsim::ui {

struct WindowClass {
    std::u16string name;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    bool system = false;  // predefined; survives ResetWindows
};

struct Window {
    HWND handle = nullptr;
    std::u16string className;
    WNDPROC proc = nullptr;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT local{};                // in the parent's client coordinates, or the screen's
    HWND parent = nullptr;       // of a child window
    HWND owner = nullptr;        // of a top-level window
    std::vector<HWND> children;  // in creation order
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;
    std::thread::id thread;
    bool destroying = false;
};

// A message waiting for its thread.  Sent messages of a broadcast keep
// their text here until delivery.
struct QueuedMessage {
    MSG msg{};
    std::shared_ptr<std::u16string> text;
};

struct ThreadQueue {
    std::deque<QueuedMessage> sent;
    std::deque<QueuedMessage> posted;
};

struct State {
    std::map<std::u16string, WindowClass> classes;  // by folded name
    std::map<HWND, std::shared_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // in creation order
    std::map<std::thread::id, ThreadQueue> queues;
    std::map<int, int> metrics;
    uintptr_t nextHandle = 0x10010;
};

std::recursive_mutex& StateLock();
// Call with the lock held.
State& TheState();
Window* FindWindowRecord(HWND window);  // null, with ERROR_INVALID_WINDOW_HANDLE
std::u16string FoldClassName(const std::u16string& name);

// The procedure that receives the window's messages, or null.
WNDPROC WindowProcOf(HWND window);
// Drops every message queued for the window.
void ForgetQueuedMessages(HWND window);

// The procedure of the predefined dialog class: calls the dialog procedure
// and answers with its DWLP_MSGRESULT.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winsim::ui
