/*
 * Reads a module's string table and icon groups through the resource calls. A string is found by
 * locating the block of sixteen that holds it, then walking that block's counted UTF-16 strings
 * and copying the chosen one, truncated to fit the caller's buffer.
 */
#include "mfc/resources.h"

#include "ui/resource_writer.h"
#include "win32/errors.h"

#include <cstring>

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size)
{
    if (!buffer || size <= 0) return 0;
    buffer[0] = u'\0';
    // String ids are stored sixteen to a block, numbered id/16 + 1; for 0xE000 that is block
    // 0xE01, entry 0.
    HRSRC block =
        FindResourceW(instance, MAKEINTRESOURCEW(static_cast<WORD>((id >> 4) + 1)), MAKEINTRESOURCEW(RT_STRING_ID));
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, block)));
    const DWORD bytes = SizeofResource(instance, block);
    if (!data) return 0;
    // Sixteen counted strings; walk to the one asked for within the block.
    size_t at = 0;
    for (UINT i = 0; i <= (id & 15); ++i) {
        WORD count;
        if (at + sizeof count > bytes) return 0;
        std::memcpy(&count, data + at, sizeof count);
        at += sizeof count;
        if (at + count * sizeof(WCHAR) > bytes) return 0;
        if (i == (id & 15)) {
            // With size 5 and a count of 10, four characters are copied and the fifth slot takes
            // the terminator.
            const int n = count < size - 1 ? count : size - 1;
            std::memcpy(buffer, data + at, static_cast<size_t>(n) * sizeof(WCHAR));
            buffer[n] = u'\0';
            return n;
        }
        at += count * sizeof(WCHAR);
    }
    return 0;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC group = FindResourceW(instance, name, MAKEINTRESOURCEW(RT_GROUP_ICON_ID));
    return reinterpret_cast<HICON>(group);
}
