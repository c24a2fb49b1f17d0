#include "ui/gdi_objects.h"

#include "win32/errors.h"

#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Objects {
    std::mutex mutex;
    std::map<HFONT, LOGFONTW> fonts;
    std::map<int, COLORREF> colours;
    uintptr_t next = 0x20000;
};

Objects& TheObjects()
{
    static Objects o;
    return o;
}

// A light theme: white windows, grey button faces.
COLORREF DefaultColour(int index) { return index == COLOR_WINDOW ? 0x00FFFFFF : 0x00F0F0F0; }

}  // namespace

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
    o.fonts[font] = *description;
    return font;
}

BOOL DeleteObject(HGDIOBJ object)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    return o.fonts.erase(static_cast<HFONT>(object)) ? TRUE : FALSE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    Objects& o = TheObjects();
    std::lock_guard<std::mutex> hold(o.mutex);
    auto it = o.fonts.find(static_cast<HFONT>(object));
    if (it == o.fonts.end()) return 0;
    if (!buffer) return sizeof(LOGFONTW);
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
