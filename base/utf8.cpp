/*
 * Checks UTF-8 structure against a lead-byte table and wraps the system conversions for
 * zero-terminated texts. Before converting, it filters the argument combinations and clamps the
 * capacity to what an int holds.
 */
#include "base/utf8.h"

#include "win32/unicode.h"

namespace {

// Number of continuation bytes after a lead byte, or -1 for a byte that
// cannot start a character.
int ContinuationCount(unsigned char b)
{
    if (b < 0x80) return 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms; 0xF5 and
    // above fall through to -1.
    if (b >= 0xC2 && b <= 0xDF) return 1;
    if (b >= 0xE0 && b <= 0xEF) return 2;
    if (b >= 0xF0 && b <= 0xF4) return 3;
    return -1;
}

bool CheckArguments(const void* destination, const void* source, size_t capacity)
{
    if (!source) return false;
    // A null destination is allowed only as a size query, with capacity 0.
    if (!destination) return capacity == 0;
    return capacity != 0;
}

int ClampCapacity(size_t capacity) { return capacity > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(capacity); }

}  // namespace

bool IsValidUtf8(const char* text)
{
    if (!text) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int more = ContinuationCount(*p++);
        if (more < 0) return false;
        for (; more > 0; --more, ++p) {
            if (*p < 0x80 || *p > 0xBF) return false;  // also the terminator
        }
    }
    return true;
}

int Utf8ToUtf16(WCHAR* destination, const char* source, size_t capacity)
{
    if (!CheckArguments(destination, source, capacity)) return 0;
    // The length -1 makes the conversion include the terminator, both in what it reads and in what
    // it counts.
    return MultiByteToWideChar(CP_UTF8, 0, source, -1, destination, ClampCapacity(capacity));
}

int Utf16ToUtf8(char* destination, const WCHAR* source, size_t capacity)
{
    if (!CheckArguments(destination, source, capacity)) return 0;
    return WideCharToMultiByte(CP_UTF8, 0, source, -1, destination, ClampCapacity(capacity), nullptr, nullptr);
}
