// The per-page tray table of the settings record (PerPageSettings) and its
// text form, the value of the PageTray line.
//
// Layout, words 16-bit big-endian: the entry count N, then N entries of a
// tray index byte followed by a page-range list.  A list's first word W is
// one page (OneRangeBit and SinglePageBit set), one range to the page in the
// next word (OneRangeBit only), or the number of items that follow; an item
// is one page (SinglePageBit) or a range to the page in the next word.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/settings_record.h"
#include "win32/types.h"

struct PageRange {
    WORD first;
    WORD last;  // equal to first for a single page
};

struct PerPageTrayEntry {
    BYTE tray;  // 0 Standard, 1 MassFeedTray, 2 to 4 Tray-1 to Tray-3
    std::vector<PageRange> ranges;
};

// The list that starts at `pos`; `pos` moves over what was read and never
// past `size`.  Ranges outside 1..9999 or running backwards are dropped, as
// are words that do not fit whole.
std::vector<PageRange> ParsePageRangeList(const BYTE* table, size_t size, size_t& pos);

// The entries in stored order; never reads past `size`.
std::vector<PerPageTrayEntry> ParsePerPageTable(const BYTE* table, size_t size);

// "p" for a single page, else "first-last".
std::string FormatPageRange(const PageRange& range);
// The ranges joined by ",".
std::string JoinPageRanges(const std::vector<PageRange>& ranges);

// The tray's name, or its decimal number for an index without one.
std::string PageTrayName(BYTE tray);

// "tray:ranges" per entry with ranges, joined by spaces, when TrayPPS is
// True and there is any; else "NonTray".
std::string BuildPageTrayValue(const SettingsRecord& settings);
