#include "base/text_field.h"

#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

// The number of bytes a lead byte needs from its own position on.
size_t SequenceLength(unsigned char b)
{
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

}  // namespace

char* CopyUtf8Field(char* destination, const char* source)
{
    if (!destination) return destination;
    if (!source) {
        std::memset(destination, 0, kUtf8FieldSize);
        return destination;
    }
    constexpr size_t kMax = kUtf8FieldSize - 1;
    size_t written = 0;
    if (IsValidUtf8(source)) {
        while (written < kMax && source[written]) {
            unsigned char b = static_cast<unsigned char>(source[written]);
            // A continuation byte has length 1 and follows a lead that fitted.
            if (written + SequenceLength(b) > kMax) break;
            destination[written] = source[written];
            ++written;
        }
    } else {
        for (; written < kMax && source[written]; ++written) {
            unsigned char b = static_cast<unsigned char>(source[written]);
            destination[written] = b >= 0x80 ? '?' : source[written];
        }
    }
    std::memset(destination + written, 0, kUtf8FieldSize - written);
    return destination;
}

void CopyTextField(char* destination, const char* source, size_t n)
{
    if (destination == source || !destination || n == 0) return;
    if (!source) {
        std::memset(destination, 0, n);
        return;
    }
    // The bytes the copy reads: the text up to n - 1 bytes, and its
    // terminator when that comes first.  Only when they lie inside the field
    // would writing the field change the text; a source right behind or
    // before the field (adjacent fields) is copied.
    size_t length = strnlen(source, n - 1);
    size_t read = length < n - 1 ? length + 1 : length;
    uintptr_t d = reinterpret_cast<uintptr_t>(destination);
    uintptr_t s = reinterpret_cast<uintptr_t>(source);
    if (s < d + n && d < s + read) {
        std::memset(destination, 0, n);
        return;
    }
    std::memcpy(destination, source, length);
    std::memset(destination + length, 0, n - length);
}
