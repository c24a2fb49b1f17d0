// Reading a whole text file whose encoding its byte-order mark tells: the
// uninstall log beside a driver INF may be written in any of them.
#pragma once

#include <cstddef>
#include <string>

// The kinds DetectTextEncoding tells apart.
enum TextEncoding : int {
    kTextUnreadable = 0,  // no status, empty, not opened, or fewer than two bytes
    kTextNoMark = 1,      // read as UTF-8
    kTextUtf16Le = 2,
    kTextUtf16Be = 3,
    kTextUtf32Le = 4,
    kTextUtf32Be = 5,
    kTextUtf8Mark = 6,
};

// ReadTextFile reads no more than this of a file.
constexpr size_t kMaxTextFileBytes = 104857600;

int DetectTextEncoding(const std::u16string& path);
// The file's text as UTF-16, up to its first zero character; empty for an
// unreadable file.  32-bit units keep their low 16 bits.
std::u16string ReadTextFile(const std::u16string& path);
