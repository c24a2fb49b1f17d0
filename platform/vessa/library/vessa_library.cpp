// The stand-in for the settings library vessa.dll (see vessa/vessa_control.h
// for what it does).  Built twice: in full, and as the older library that
// lacks ExternalApply and GetCurrentHelpIdentifier (VESSA_STANDIN_MINIMAL).
#include <cstring>
#include <string>
#include <vector>

#include "ui/winuser.h"
#include "vessa/vessa_control.h"
#include "vessa/vessa_exports.h"
#include "win32/modules.h"

// C linkage and default visibility keep the exports under their plain names, so the host finds
// each one by name with GetProcAddress.
#define VESSA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// This copy's own state: every loaded copy of the file has its own.
HINSTANCE g_module = nullptr;
// The copies of the record and the paper state taken at EmbedExtern; ExternalApply edits them and
// checks the sizes it is given against theirs.
std::vector<BYTE> g_record;
std::vector<BYTE> g_paperState;
bool g_readOnly = false;
// The child window this copy put in the page; null when there is none.
HWND g_window = nullptr;

// The journal keeps at most this many leading record bytes: a 5154-byte record gives 16, an 8-byte
// one gives 8.
constexpr size_t kRecordStartBytes = 16;

winsim::vessa::Call NewCall(const char* function, const BYTE* record, DWORD recordSize)
{
    winsim::vessa::Call call;
    call.function = function;
    // Each loaded copy has its own g_record, so its address tells the copies apart in the journal.
    call.instance = reinterpret_cast<uintptr_t>(&g_record);
    char16_t path[MAX_PATH] = {};
    GetModuleFileNameW(g_module, path, MAX_PATH);
    call.libraryPath = path;
    call.readOnly = g_readOnly ? 1 : 0;
    if (record) call.recordStart.assign(record, record + std::min<size_t>(recordSize, kRecordStartBytes));
    return call;
}

void DropWindow()
{
    if (g_window) DestroyWindow(g_window);
    g_window = nullptr;
}

}  // namespace

VESSA_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    // Kept for GetModuleFileNameW in the journal and as the instance of the child window.
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

VESSA_EXPORT BYTE EmbedExtern(HWND page, LPCWSTR ppdFileName, LPCWSTR printerName, DWORD interfaceVersion,
                              DWORD recordSize, BYTE* record, DWORD paperStateSize, BYTE* paperState, BYTE readOnly)
{
    g_readOnly = readOnly != 0;
    winsim::vessa::Call call = NewCall("EmbedExtern", record, recordSize);
    call.ppdFileName = ppdFileName ? ppdFileName : u"";
    call.printerName = printerName ? printerName : u"";
    call.sizes[0] = interfaceVersion;
    call.sizes[1] = recordSize;
    call.sizes[2] = paperStateSize;
    const winsim::vessa::Script script = winsim::vessa::CurrentScript();
    // Zero, leaving the copies and the window untouched, when the page is not a window or a buffer
    // is null; otherwise the scripted result decides.
    call.result = IsWindow(page) && record && paperState ? script.embedResult : 0;
    if (call.result) {
        g_record.assign(record, record + recordSize);
        g_paperState.assign(paperState, paperState + paperStateSize);
        // A second embed replaces the earlier child window instead of leaving it in the page.
        DropWindow();
        RECT client{};
        // Client rectangles start at (0, 0), so right and bottom are the page's width and height,
        // and the child covers the whole page.
        GetClientRect(page, &client);
        g_window = CreateWindowExW(0, u"Static", u"vessa", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                                   page, nullptr, g_module, nullptr);
    }
    winsim::vessa::RecordCall(call);
    return static_cast<BYTE>(call.result);
}

VESSA_EXPORT void UnembedExternal()
{
    winsim::vessa::RecordCall(NewCall("UnembedExternal", nullptr, 0));
    DropWindow();
    // After this the copies are empty, so ExternalApply refuses any non-zero size.
    g_record.clear();
    g_paperState.clear();
}

#ifndef VESSA_STANDIN_MINIMAL

VESSA_EXPORT LONG ExternalApply(DWORD recordSize, BYTE* record, DWORD paperStateSize, BYTE* paperState)
{
    winsim::vessa::Call call = NewCall("ExternalApply", record, recordSize);
    call.sizes[1] = recordSize;
    call.sizes[2] = paperStateSize;
    const winsim::vessa::Script script = winsim::vessa::CurrentScript();
    // The sizes must equal those of the copies kept at EmbedExtern.
    if (!record || !paperState || recordSize != g_record.size() || paperStateSize != g_paperState.size()) {
        call.result = 1;  // nothing embedded, or buffers of another layout
    } else {
        call.result = script.applyVerdict;
        // Read-only pages and empty change lists skip the editor; otherwise a missing editor or a
        // failing one turns the verdict into a refusal.
        if (!g_readOnly && !script.changes.empty() &&
            (!script.editor || !script.editor(g_record.data(), g_record.size(), g_paperState.data(),
                                              g_paperState.size(), script.changes)))
            call.result = 1;
        // The copies are written back whatever the verdict is.
        std::memcpy(record, g_record.data(), recordSize);
        std::memcpy(paperState, g_paperState.data(), paperStateSize);
    }
    winsim::vessa::RecordCall(call);
    return call.result;
}

VESSA_EXPORT LONG GetCurrentHelpIdentifier(LPWSTR buffer, DWORD size)
{
    winsim::vessa::Call call = NewCall("GetCurrentHelpIdentifier", nullptr, 0);
    call.sizes[1] = size;
    const winsim::vessa::Script script = winsim::vessa::CurrentScript();
    if (!script.helpId) {
        call.result = -1;
    } else {
        const std::u16string& id = *script.helpId;
        call.result = static_cast<LONG>(id.size());
        // The terminator needs one more character: a 5-character identifier is copied only when
        // size is 6 or more, yet its length is returned either way.
        if (buffer && size > id.size()) {
            std::copy(id.begin(), id.end(), buffer);
            buffer[id.size()] = u'\0';
        }
    }
    winsim::vessa::RecordCall(call);
    return call.result;
}

#endif
