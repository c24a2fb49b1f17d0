/*
 * Implements DualString's moves and its setters. Each setter clears the holder, then sizes and
 * converts the text into the other encoding in two calls. It installs both forms only after the
 * conversion succeeded and both copies exist, so the holder has both forms or neither. Moves hand
 * over both pointers and null the source.
 */
#include "base/dual_string.h"

#include "win32/unicode.h"

#include <cstring>
#include <utility>

namespace {

// Counts the units before the terminator.
size_t WideLength(const WCHAR* text)
{
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

}  // namespace

DualString::DualString(DualString&& other) noexcept
    : utf8(std::exchange(other.utf8, nullptr)), utf16(std::exchange(other.utf16, nullptr))
{
}

DualString& DualString::operator=(DualString&& other) noexcept
{
    if (this != &other) {
        // The holder's own forms are freed before the other's are taken, so they are not leaked.
        ClearDualString(this);
        utf8 = std::exchange(other.utf8, nullptr);
        utf16 = std::exchange(other.utf16, nullptr);
    }
    return *this;
}

DualString::~DualString() { ClearDualString(this); }

void ClearDualString(DualString* holder)
{
    delete[] holder->utf8;
    delete[] holder->utf16;
    holder->utf8 = nullptr;
    holder->utf16 = nullptr;
}

void SetDualStringUtf8(DualString* holder, const char* text)
{
    ClearDualString(holder);
    if (!text) return;
    // A length of -1 makes the count include the terminator, so `wide` is the array size; "" gives
    // 1.
    int wide = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (wide <= 0) return;
    WCHAR* converted = new WCHAR[static_cast<size_t>(wide)];
    // A second result that differs from the first counts as failure; the array is freed and the
    // holder stays empty.
    if (MultiByteToWideChar(CP_UTF8, 0, text, -1, converted, wide) != wide) {
        delete[] converted;
        return;
    }
    size_t bytes = std::strlen(text) + 1;
    char* copy = new char[bytes];
    std::memcpy(copy, text, bytes);
    // Both forms are set only here, after every step has succeeded.
    holder->utf16 = converted;
    holder->utf8 = copy;
}

void SetDualStringUtf16(DualString* holder, const WCHAR* text)
{
    ClearDualString(holder);
    if (!text) return;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return;
    char* converted = new char[static_cast<size_t>(bytes)];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, converted, bytes, nullptr, nullptr) != bytes) {
        delete[] converted;
        return;
    }
    // The +1 copies the terminator as well.
    size_t units = WideLength(text) + 1;
    WCHAR* copy = new WCHAR[units];
    std::memcpy(copy, text, units * sizeof(WCHAR));
    holder->utf8 = converted;
    holder->utf16 = copy;
}
