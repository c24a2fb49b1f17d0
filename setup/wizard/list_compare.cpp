/*
 * Compare functions for a list view's SortItemsEx, which passes two item indexes and the address
 * of a ListSortContext naming the list, the column and the direction. Each function checks the
 * context and indexes through Usable, reads the two items' texts from the list, orders them as
 * text ignoring case or as addresses, and negates the result when descending. SortListByColumn
 * builds the context on its own stack, which lasts only for the synchronous sort, and then flips
 * the caller's flag so the next click sorts the other way.
 */
#include "setup/wizard/list_compare.h"

#include "win32/strings.h"

#include <string>

namespace {

// The context and the two item indexes, or null when any of them is not usable.
const ListSortContext* Usable(LPARAM first, LPARAM second, LPARAM context)
{
    // A null context, a null list or a list without a window all yield null, and so does an index
    // outside 0 to count-1; callers then report the pair as equal.
    const auto* c = reinterpret_cast<const ListSortContext*>(context);
    if (!c || !c->list || !c->list->m_hWnd) return nullptr;
    const int count = c->list->GetItemCount();
    if (first < 0 || second < 0 || first >= count || second >= count) return nullptr;
    return c;
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int CompareTexts(const std::u16string& a, const std::u16string& b) { return Sign(lstrcmpiW(a.c_str(), b.c_str())); }

// The leading decimal digits of the part at `position`, as an unsigned
// number that wraps as the original's 32-bit reading does.
unsigned long PartValue(const std::u16string& text, size_t position)
{
    unsigned long value = 0;
    // Stops at the first non-digit, so a part with no leading digits reads 0. Masking at each step
    // keeps the value modulo 2^32, so 4294967296 reads as 0.
    for (size_t i = position; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = (value * 10 + static_cast<unsigned long>(text[i] - u'0')) & 0xFFFFFFFFul;
    return value;
}

int CompareDottedAddresses(const std::u16string& a, const std::u16string& b)
{
    size_t pa = 0, pb = 0;
    for (;;) {
        const unsigned long va = PartValue(a, pa), vb = PartValue(b, pb);
        if (va != vb) return va < vb ? -1 : 1;
        const size_t na = a.find(u'.', pa), nb = b.find(u'.', pb);
        if (na == std::u16string::npos && nb == std::u16string::npos) return 0;
        if (na != std::u16string::npos) pa = na + 1;
        if (nb != std::u16string::npos) pb = nb + 1;
    }
}

int CompareAddresses(const std::u16string& a, const std::u16string& b)
{
    const bool periodA = a.find(u'.') != std::u16string::npos;
    const bool periodB = b.find(u'.') != std::u16string::npos;
    // Exactly one text has a period. A dotted address sorts before one with a colon, and any other
    // mix, such as a plain host name against a dotted address, compares equal.
    if (periodA != periodB) {
        const bool colonA = a.find(u':') != std::u16string::npos;
        const bool colonB = b.find(u':') != std::u16string::npos;
        if (periodA && colonB) return -1;
        if (colonA && periodB) return 1;
        return 0;
    }
    // Neither text has a period (host names, colon forms), so they are compared as text ignoring
    // case.
    if (!periodA) return CompareTexts(a, b);
    return CompareDottedAddresses(a, b);
}

}  // namespace

int CompareItemTexts(LPARAM first, LPARAM second, LPARAM context)
{
    const ListSortContext* c = Usable(first, second, context);
    // Only column 0 is ordered; every other column compares equal.
    if (!c || c->column != 0) return 0;
    const int order = CompareTexts(c->list->GetItemText(static_cast<int>(first), 0),
                                   c->list->GetItemText(static_cast<int>(second), 0));
    return c->ascending ? order : -order;
}

int CompareAddressItems(LPARAM first, LPARAM second, LPARAM context)
{
    const ListSortContext* c = Usable(first, second, context);
    // Columns other than 0 and 1 compare equal without reading any text.
    if (!c || (c->column != 0 && c->column != 1)) return 0;
    const std::u16string a = c->list->GetItemText(static_cast<int>(first), c->column);
    const std::u16string b = c->list->GetItemText(static_cast<int>(second), c->column);
    const int order = c->column == 0 ? CompareTexts(a, b) : CompareAddresses(a, b);
    return c->ascending ? order : -order;
}

void SortListByColumn(CListCtrl& list, int column, bool* ascending)
{
    ListSortContext context{column, *ascending, &list};
    // The flag is read before the sort and flipped after it, so it names the direction of the sort
    // being done now. CompareItemTexts orders column 0 only; for any other column every pair
    // compares equal.
    list.SortItemsEx(&CompareItemTexts, reinterpret_cast<DWORD_PTR>(&context));
    *ascending = !*ascending;
}
