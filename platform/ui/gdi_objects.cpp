/*
 * Keeps fonts, device contexts and system-colour overrides in one mutex-guarded process-wide table
 * so that text can be measured without drawing. GetDC and CreateFontIndirectW draw handles from
 * one shared counter, SelectObject records which font a context holds, and GetTextMetricsW and
 * GetTextExtentPoint32W turn that font's description into a fixed cell through CellOf. GetSysColor
 * prefers overrides from SetSysColor and otherwise falls back to DefaultColour.
 */
#include "ui/gdi_objects.h"

#include "win32/errors.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Objects {
    std::mutex mutex;
    std::map<HFONT, LOGFONTW> fonts;
    std::map<HDC, HFONT> contexts;  // the font selected into each, null: the system font
    std::map<int, COLORREF> colours;
    // Fonts and contexts take handles from this one counter, so a font and a context never share a
    // value within a run.
    uintptr_t next = 0x20000;
};

Objects& TheObjects()
{
    static Objects o;
    return o;
}

// A light theme: white windows, grey button faces.
COLORREF DefaultColour(int index) { return index == COLOR_WINDOW ? 0x00FFFFFF : 0x00F0F0F0; }

// The system font's cell, when no font of ours is selected.
constexpr LONG kSystemFontWidth = 7;
constexpr LONG kSystemFontHeight = 16;

// The cell of the font selected into the context (lock held); false for a
// context GetDC did not give.
bool CellOf(Objects& o, HDC dc, LONG* width, LONG* height)
{
    // Only contexts still held from GetDC are measured; released or foreign handles fail.
    const auto context = o.contexts.find(dc);
    if (context == o.contexts.end()) return false;
    *width = kSystemFontWidth;
    *height = kSystemFontHeight;
    // A context whose font has been deleted no longer finds it here and falls back to the system
    // cell.
    const auto font = o.fonts.find(context->second);
    if (font != o.fonts.end()) {
        // The sign of a height or width is ignored; only its magnitude sizes the cell.
        const LONG h = font->second.lfHeight < 0 ? -font->second.lfHeight : font->second.lfHeight;
        const LONG w = font->second.lfWidth < 0 ? -font->second.lfWidth : font->second.lfWidth;
        if (h > 0) *height = h;
        *width = w > 0 ? w : h > 0 ? (h + 1) / 2 : kSystemFontWidth;
    }
    return true;
}

}  // namespace

HDC GetDC(HWND)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    auto dc = reinterpret_cast<HDC>(o.next);
    // Handles step by 4 and are not reused, so a released context stays unknown.
    o.next += 4;
    // A new context holds no font, so it measures with the system cell.
    o.contexts[dc] = nullptr;
    return dc;
}

int ReleaseDC(HWND, HDC dc)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    // Returns 1 only for a live context, so a second release of the same handle gives 0.
    return o.contexts.erase(dc) ? 1 : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    const auto context = o.contexts.find(dc);
    const auto font = static_cast<HFONT>(object);
    // Refuses an unknown context or a handle not among the fonts; a null object is accepted and
    // returns the context to the system font, so a null result means either a refusal or no
    // earlier font.
    if (context == o.contexts.end() || (font && !o.fonts.count(font))) return nullptr;
    const HFONT before = context->second;
    context->second = font;
    return before;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    LONG width = 0;
    LONG height = 0;
    if (!metrics || !CellOf(o, dc, &width, &height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = height;
    // A quarter of the height goes below the baseline: 16 splits into ascent 12 and descent 4, 13
    // into 10 and 3.
    metrics->tmAscent = height - height / 4;
    metrics->tmDescent = height / 4;
    metrics->tmAveCharWidth = width;
    metrics->tmMaxCharWidth = width;
    metrics->tmWeight = FW_NORMAL;
    metrics->tmLastChar = 0xFFFF;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    LONG width = 0;
    LONG height = 0;
    // A zero length with null text is accepted and measures 0 wide.
    if (!size || length < 0 || (length > 0 && !text) || !CellOf(o, dc, &width, &height)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The product is taken in 64 bits and clamped to the largest LONG, so a huge width times a
    // huge length cannot wrap negative.
    const long long cx = static_cast<long long>(width) * length;
    size->cx = cx > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(cx);
    size->cy = height;
    return TRUE;
}

HFONT CreateFontIndirectW(const LOGFONTW* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    auto font = reinterpret_cast<HFONT>(o.next);
    o.next += 4;
    // The description is stored by value, so the caller's struct need not outlive the call.
    o.fonts[font] = *description;
    return font;
}

BOOL DeleteObject(HGDIOBJ object)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    // Contexts still holding the deleted font keep its handle and then measure with the system
    // cell.
    return o.fonts.erase(static_cast<HFONT>(object)) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    auto it = o.fonts.find(static_cast<HFONT>(object));
    if (it == o.fonts.end()) return 0;
    // A null buffer asks for the size needed, the full LOGFONTW.
    if (!buffer) return sizeof(LOGFONTW);
    // Copies the smaller of the buffer size and the struct: a size of 10 copies the first 10 bytes
    // and returns 10.
    int n = size < static_cast<int>(sizeof(LOGFONTW)) ? size : static_cast<int>(sizeof(LOGFONTW));
    if (n <= 0) return 0;
    std::memcpy(buffer, &it->second, static_cast<size_t>(n));
    return n;
}

COLORREF GetSysColor(int index)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    auto it = o.colours.find(index);
    return it == o.colours.end() ? DefaultColour(index) : it->second;
}

namespace winsim {

size_t LiveFontCount()
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    return o.fonts.size();
}

void SetSysColor(int index, COLORREF colour)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    o.colours[index] = colour;
}

void ResetSysColors()
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    o.colours.clear();
}

}  // namespace winsim
