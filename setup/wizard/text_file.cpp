/*
 * Reads a text file into UTF-16 by matching a byte-order mark against its first bytes.
 * DetectTextEncoding reports the mark's kind, no mark, or unreadable when the file is empty,
 * cannot be opened or has under two bytes. ReadTextFile then rereads up to kMaxTextFileBytes,
 * skips the mark and decodes 2- or 4-byte units, or UTF-8 when the mark is UTF-8 or absent. Every
 * decoded text stops at its first zero.
 */
#include "setup/wizard/text_file.h"

#include "base/dual_string.h"
#include "win32/files.h"
#include "win32/handles.h"

#include <algorithm>
#include <vector>

namespace {

struct MarkRow {
    unsigned char bytes[4];
    size_t length;
    int kind;
};

// Longer marks first: FF FE 00 00 is UTF-32, FF FE alone UTF-16.
constexpr MarkRow kMarks[] = {
    {{0xEF, 0xBB, 0xBF, 0}, 3, kTextUtf8Mark},   {{0xFF, 0xFE, 0x00, 0x00}, 4, kTextUtf32Le},
    {{0xFF, 0xFE, 0, 0}, 2, kTextUtf16Le},       {{0xFE, 0xFF, 0, 0}, 2, kTextUtf16Be},
    {{0x00, 0x00, 0xFE, 0xFF}, 4, kTextUtf32Be},
};

// Gives 0 for kinds with no row, such as no mark, so nothing is skipped.
size_t MarkLength(int kind)
{
    for (const MarkRow& row : kMarks)
        if (row.kind == kind) return row.length;
    return 0;
}

// The file's size, or 0 when its status cannot be read.
unsigned long long FileSize(const std::u16string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    // Joins the two 32-bit halves into one 64-bit size.
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Up to `limit` bytes from the start of the file; false when it cannot be
// opened or read.
bool ReadStart(const std::u16string& path, size_t limit, std::vector<unsigned char>* bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bytes->assign(limit, 0);
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes->data(), static_cast<DWORD>(limit), &read, nullptr) != FALSE;
    CloseHandle(file);
    // A failed read empties the buffer; a short read keeps only the bytes that came back.
    bytes->resize(ok ? read : 0);
    return ok;
}

std::u16string UpToZero(std::u16string text)
{
    const size_t zero = text.find(u'\0');
    if (zero != std::u16string::npos) text.resize(zero);
    return text;
}

std::u16string DecodeUtf8(const unsigned char* begin, const unsigned char* end)
{
    // Takes the bytes up to the first zero byte.
    std::string bytes(begin, std::find(begin, end, 0));
    DualString text;
    SetDualStringUtf8(&text, bytes.c_str());
    // A null UTF-16 result gives an empty string.
    return text.utf16 ? std::u16string(text.utf16) : std::u16string();
}

// Units of `width` bytes, the low 16 bits of each.
std::u16string DecodeUnits(const unsigned char* begin, const unsigned char* end, size_t width, bool bigEndian)
{
    std::u16string text;
    // A trailing partial unit is dropped; 5 bytes at width 2 give 2 units.
    for (const unsigned char* p = begin; static_cast<size_t>(end - p) >= width; p += width) {
        // Big-endian UTF-32 00 00 00 41 takes low = p+3 (0x41) and high = p+2 (0), giving 'A'.
        // Little-endian takes bytes 0 and 1 at either width.
        const unsigned char* low = bigEndian ? p + width - 1 : p;
        const unsigned char* high = bigEndian ? p + width - 2 : p + 1;
        text += static_cast<char16_t>(*low | (*high << 8));
    }
    return UpToZero(text);
}

}  // namespace

int DetectTextEncoding(const std::u16string& path)
{
    // Checked before opening, so an empty or unstatable file is unreadable.
    if (FileSize(path) == 0) return kTextUnreadable;
    std::vector<unsigned char> start;
    // Fewer than two bytes cannot hold any mark.
    if (!ReadStart(path, 4, &start) || start.size() < 2) return kTextUnreadable;
    for (const MarkRow& row : kMarks) {
        // First match wins. FF FE 41 00 fails the four-byte UTF-32 row and then matches UTF-16LE.
        if (start.size() >= row.length && std::equal(row.bytes, row.bytes + row.length, start.begin())) return row.kind;
    }
    return kTextNoMark;
}

std::u16string ReadTextFile(const std::u16string& path)
{
    const int kind = DetectTextEncoding(path);
    if (kind == kTextUnreadable) return {};
    // The size is read again and capped, so the buffer never exceeds kMaxTextFileBytes.
    const size_t limit = static_cast<size_t>(std::min<unsigned long long>(FileSize(path), kMaxTextFileBytes));
    std::vector<unsigned char> bytes;
    if (!ReadStart(path, limit, &bytes)) return {};
    // The min keeps `begin` inside the buffer when fewer bytes come back than the mark's length.
    const unsigned char* begin = bytes.data() + std::min(MarkLength(kind), bytes.size());
    const unsigned char* end = bytes.data() + bytes.size();
    switch (kind) {
    case kTextUtf16Le:
        return DecodeUnits(begin, end, 2, false);
    case kTextUtf16Be:
        return DecodeUnits(begin, end, 2, true);
    case kTextUtf32Le:
        return DecodeUnits(begin, end, 4, false);
    case kTextUtf32Be:
        return DecodeUnits(begin, end, 4, true);
    // Covers both the UTF-8 mark and no mark.
    default:
        return DecodeUtf8(begin, end);
    }
}
