/*
 * Decodes the per-page tray table held in the settings record's PerPageSettings bytes and turns it
 * into the PageTray text. ReadWord is the only reader of multi-byte values and keeps every read
 * inside `size`. ParsePerPageTable reads the count and each tray byte, and hands one shared
 * position to ParsePageRangeList for each list. AddRange decides which ranges are kept.
 * BuildPageTrayValue formats each entry that kept a range, using PageTrayName, JoinPageRanges and
 * FormatPageRange.
 */
#include "renderplugin/per_page_trays.h"

#include <iterator>

#include "renderplugin/job_text_format.h"
#include "settings/option_values.h"
#include "settings/page_range_bits.h"

namespace {

// Indexed by the tray byte; PageTrayName writes the decimal number instead for an index of 5 or
// more, so 7 gives "7".
constexpr const char* kPageTrayNames[] = {"Standard", "MassFeedTray", "Tray-1", "Tray-2", "Tray-3"};

// The word at `pos` when it fits whole; `pos` moves over what was read.
bool ReadWord(const BYTE* table, size_t size, size_t& pos, WORD& word)
{
    // Testing pos >= size first keeps size - pos from wrapping around; on failure pos jumps to
    // size so the callers' loops end instead of trying the next half word.
    if (pos >= size || size - pos < 2) {
        pos = size;
        return false;
    }
    // High byte first: the bytes 0x00 0x09 give 9.
    word = static_cast<WORD>(table[pos] << 8 | table[pos + 1]);
    pos += 2;
    return true;
}

void AddRange(std::vector<PageRange>& ranges, WORD first, WORD last)
{
    // Drops page 0, pages above kHighestPageNumber and backwards ranges without stopping the
    // parse; the tests drop 0-5, 20-10 and 9999-10000 this way.
    if (first >= 1 && last <= kHighestPageNumber && first <= last) ranges.push_back(PageRange{first, last});
}

}  // namespace

std::vector<PageRange> ParsePageRangeList(const BYTE* table, size_t size, size_t& pos)
{
    std::vector<PageRange> ranges;
    WORD head = 0;
    if (!ReadWord(table, size, pos, head)) return ranges;
    if (head & OneRangeBit) {
        const WORD first = static_cast<WORD>(head & ~OneRangeBit);
        // In the tests the bytes 0xC0 0x05 take this path and give page 5, while 0x80 0x04 0x00
        // 0x09 take the next one and give 4-9.
        if (head & SinglePageBit) {
            const WORD page = static_cast<WORD>(first & ~SinglePageBit);
            AddRange(ranges, page, page);
            return ranges;
        }
        WORD last = 0;
        if (ReadWord(table, size, pos, last)) AddRange(ranges, first, last);
        return ranges;
    }
    // head counts items, not words: a single page takes one word and a range takes two; the pos
    // check also ends a huge count at the field's end.
    for (WORD item = 0; item < head && pos < size; ++item) {
        WORD word = 0;
        if (!ReadWord(table, size, pos, word)) break;
        if (word & SinglePageBit) {
            const WORD page = static_cast<WORD>(word & ~SinglePageBit);
            AddRange(ranges, page, page);
            continue;
        }
        WORD last = 0;
        if (!ReadWord(table, size, pos, last)) break;
        AddRange(ranges, word, last);
    }
    return ranges;
}

std::vector<PerPageTrayEntry> ParsePerPageTable(const BYTE* table, size_t size)
{
    std::vector<PerPageTrayEntry> entries;
    size_t pos = 0;
    WORD count = 0;
    if (!ReadWord(table, size, pos, count)) return entries;
    // A count larger than the entries that fit, such as 0xFFFF, stops at the end of the data; the
    // pos check also keeps the tray byte read inside the table.
    while (pos < size && entries.size() < count) {
        PerPageTrayEntry entry;
        entry.tray = table[pos++];
        // An entry whose list was cut or dropped entirely is still kept, with no ranges;
        // BuildPageTrayValue skips it.
        entry.ranges = ParsePageRangeList(table, size, pos);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string FormatPageRange(const PageRange& range)
{
    if (range.first == range.last) return UInt16ToString(range.first);
    return UInt16ToString(range.first) + "-" + UInt16ToString(range.last);
}

std::string JoinPageRanges(const std::vector<PageRange>& ranges)
{
    std::string text;
    for (const PageRange& range : ranges) {
        if (!text.empty()) text += ",";
        text += FormatPageRange(range);
    }
    return text;
}

std::string PageTrayName(BYTE tray)
{
    if (tray < std::size(kPageTrayNames)) return kPageTrayNames[tray];
    return UInt8ToString(tray);
}

std::string BuildPageTrayValue(const SettingsRecord& settings)
{
    std::string text;
    if (settings.GetIndex(FieldId::TrayPPS) == TrayPPS::True) {
        for (const PerPageTrayEntry& entry : ParsePerPageTable(settings.FieldBytes(FieldId::PerPageSettings),
                                                               SettingsRecord::FieldLength(FieldId::PerPageSettings))) {
            if (entry.ranges.empty()) continue;
            if (!text.empty()) text += " ";
            text += PageTrayName(entry.tray) + ":" + JoinPageRanges(entry.ranges);
        }
    }
    // Both TrayPPS off and a table in which no range survived give NonTray.
    return text.empty() ? "NonTray" : text;
}
