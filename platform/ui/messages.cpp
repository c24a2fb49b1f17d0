#include "ui/window_state.h"

#include "win32/errors.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

using winsim::ui::FindWindowRecord;
using winsim::ui::QueuedMessage;
using winsim::ui::StateLock;
using winsim::ui::TheState;
using winsim::ui::Window;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// A screen of 1920 by 1080 pixels with a 40-pixel task bar: the full-screen
// client height leaves the task bar and a caption out.
struct DefaultMetric {
    int index;
    int value;
};
constexpr DefaultMetric kDefaultMetrics[] = {
    {SM_CXSCREEN, 1920},
    {SM_CYSCREEN, 1080},
    {SM_CXVSCROLL, 17},
    {SM_CXFULLSCREEN, 1920},
    {SM_CYFULLSCREEN, 1017},
    {SM_CXVIRTUALSCREEN, 1920},
};

// The PeekMessageW filter for messages posted without a window.
HWND ThreadMessagesOnly() { return reinterpret_cast<HWND>(static_cast<intptr_t>(-1)); }

// Queues a sent or posted message for the thread that owns the window (lock
// held); false when the window does not exist.
bool QueueFor(HWND window, QueuedMessage entry, bool sent)
{
    const Window* w = FindWindowRecord(window);
    if (!w)
        return false;
    auto& queue = TheState().queues[w->thread];
    (sent ? queue.sent : queue.posted).push_back(std::move(entry));
    return true;
}

QueuedMessage MakeEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    QueuedMessage entry;
    entry.msg = MSG{window, message, wParam, lParam, 0, POINT{0, 0}};
    return entry;
}

// Every top-level window gets the message: directly when the calling thread
// owns it, as a sent message for its own thread otherwise.
void Broadcast(UINT message, WPARAM wParam, LPARAM lParam, const std::shared_ptr<std::u16string>& text,
               bool fromOutside)
{
    std::vector<HWND> direct;
    {
        Guard hold(StateLock());
        const auto self = std::this_thread::get_id();
        for (HWND window : TheState().topLevel) {
            const Window* w = FindWindowRecord(window);
            if (!w)
                continue;
            if (!fromOutside && w->thread == self) {
                direct.push_back(window);
                continue;
            }
            QueuedMessage entry = MakeEntry(window, message, wParam, lParam);
            entry.text = text;
            if (text)
                entry.msg.lParam = reinterpret_cast<LPARAM>(entry.text->c_str());
            QueueFor(window, std::move(entry), true);
        }
    }
    for (HWND window : direct)
        SendMessageW(window, message, wParam, lParam);
}

bool Matches(const MSG& msg, HWND window, UINT first, UINT last)
{
    if (window == ThreadMessagesOnly() ? msg.hwnd != nullptr : (window && msg.hwnd != window))
        return false;
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

// Delivers the sent messages waiting for the calling thread, one at a time,
// so that a procedure may send or broadcast again.
void DeliverSentMessages()
{
    const auto self = std::this_thread::get_id();
    for (;;) {
        QueuedMessage entry;
        {
            Guard hold(StateLock());
            auto it = TheState().queues.find(self);
            if (it == TheState().queues.end() || it->second.sent.empty())
                return;
            entry = std::move(it->second.sent.front());
            it->second.sent.pop_front();
        }
        SendMessageW(entry.msg.hwnd, entry.msg.message, entry.msg.wParam, entry.msg.lParam);
    }
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == HWND_BROADCAST) {
        Broadcast(message, wParam, lParam, nullptr, false);
        return 0;
    }
    WNDPROC proc = winsim::ui::WindowProcOf(window);
    return proc ? proc(window, message, wParam, lParam) : 0;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Guard hold(StateLock());
    if (window == HWND_BROADCAST) {
        for (HWND w : TheState().topLevel)
            QueueFor(w, MakeEntry(w, message, wParam, lParam), false);
        return TRUE;
    }
    if (!window) {
        TheState().queues[std::this_thread::get_id()].posted.push_back(MakeEntry(nullptr, message, wParam, lParam));
        return TRUE;
    }
    return QueueFor(window, MakeEntry(window, message, wParam, lParam), false) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { PostMessageW(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0); }

BOOL PeekMessageW(LPMSG message, HWND window, UINT first, UINT last, UINT remove)
{
    if (!message) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DeliverSentMessages();
    Guard hold(StateLock());
    auto it = TheState().queues.find(std::this_thread::get_id());
    if (it == TheState().queues.end())
        return FALSE;
    auto& posted = it->second.posted;
    for (auto entry = posted.begin(); entry != posted.end(); ++entry) {
        if (!Matches(entry->msg, window, first, last))
            continue;
        *message = entry->msg;
        if (remove & PM_REMOVE)
            posted.erase(entry);
        return TRUE;
    }
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message || !message->hwnd)
        return 0;
    return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}

int GetSystemMetrics(int index)
{
    {
        Guard hold(StateLock());
        auto it = TheState().metrics.find(index);
        if (it != TheState().metrics.end())
            return it->second;
    }
    for (const DefaultMetric& m : kDefaultMetrics) {
        if (m.index == index)
            return m.value;
    }
    return 0;
}

namespace winsim {

void SetSystemMetric(int index, int value)
{
    Guard hold(StateLock());
    TheState().metrics[index] = value;
}

void SendSystemBroadcast(UINT message, WPARAM wParam, const char16_t* text)
{
    Broadcast(message, wParam, 0, text ? std::make_shared<std::u16string>(text) : nullptr, true);
}

}  // namespace winsim
// clang-format on
