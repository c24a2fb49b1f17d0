#include "win32/strings.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// A block of letters whose capitals lie `offset` units below their small
// letters; `step` 2 marks a block of alternating capital and small letter.
struct CasePairs {
    char16_t first;  // the first small letter
    char16_t last;
    char16_t offset;
    char16_t step;
};

constexpr CasePairs kCasePairs[] = {
    {u'a', u'z', 0x20, 1},
    {0x00E0, 0x00F6, 0x20, 1},  // Latin-1 letters before the division sign
    {0x00F8, 0x00FE, 0x20, 1},
    {0x0101, 0x0137, 1, 2},     // Latin Extended-A
    {0x013A, 0x0148, 1, 2},
    {0x014B, 0x0177, 1, 2},
    {0x017A, 0x017E, 1, 2},
    {0x03B1, 0x03C1, 0x20, 1},  // Greek, final sigma apart
    {0x03C3, 0x03CB, 0x20, 1},
    {0x0430, 0x044F, 0x20, 1},  // Cyrillic
    {0x0450, 0x045F, 0x50, 1},
};

char16_t ToCapital(char16_t c)
{
    if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c;  // the most names, at once
    for (const CasePairs& pairs : kCasePairs) {
        if (c >= pairs.first && c <= pairs.last && (c - pairs.first) % pairs.step == 0)
            return static_cast<char16_t>(c - pairs.offset);
    }
    return c;
}

}  // namespace

int lstrcmpiW(LPCWSTR first, LPCWSTR second)
{
    if (!first) first = u"";
    if (!second) second = u"";
    for (;; ++first, ++second) {
        const char16_t a = ToCapital(*first);
        const char16_t b = ToCapital(*second);
        if (a != b) return a < b ? -1 : 1;
        if (a == 0) return 0;
    }
}
// clang-format on
