/*
 * Builds, searches and appends to a list whose names lie end to end in one text, each after its
 * length. Lookups walk from the start, since no offsets are kept. Appending writes the length,
 * then has a writer fill the name's units in place, and restores the old size if anything throws.
 */
#include "spooler/name_list.h"

#include <stdexcept>

namespace winsim {

NameList::NameList(std::initializer_list<std::u16string_view> names)
{
    for (std::u16string_view name : names) push_back(name);
}

NameList::NameList(const std::vector<std::u16string>& names)
{
    for (const std::u16string& name : names) push_back(name);
}

// Copies the range's units as held, lengths included, since both iterators point into one text.
NameList::NameList(Range names) : m_text(names.begin().m_at, names.end().m_at) {}

size_t NameList::size() const
{
    size_t count = 0;
    for (const_iterator name = begin(); name != end(); ++name) ++count;
    return count;
}

std::u16string_view NameList::at(size_t index) const
{
    const_iterator name = begin();
    // Stops at the end, so an index past the last name throws rather than reads beyond.
    for (size_t i = 0; i < index && name != end(); ++i) ++name;
    if (name == end()) throw std::out_of_range("NameList::at");
    return *name;
}

NameList::Range NameList::From(size_t skipped) const
{
    const_iterator first = begin();
    for (size_t i = 0; i < skipped && first != end(); ++i) ++first;
    return Range(first, end());
}

void NameList::push_back(std::u16string_view name)
{
    push_back(name.size(), [name](char16_t* units) { name.copy(units, name.size()); });
}

void NameList::push_back(size_t length, const std::function<void(char16_t* units)>& write)
{
    // A length fits 31 bits: 15 in the first unit, 16 in the second.
    if (length >> 31) throw std::length_error("NameList: a name of 2^31 code units or more");
    const size_t was = m_text.size();
    try {
        if (length < kLongLength) {
            m_text.push_back(static_cast<char16_t>(length));
        } else {
            // For length 0x12345, this writes 0xA345 (0x8000 | 0x2345), and then 2 (0x12345 >>
            // 15).
            m_text.push_back(static_cast<char16_t>(kLongLength | (length & (kLongLength - 1))));
            m_text.push_back(static_cast<char16_t>(length >> 15));
        }
        const size_t at = m_text.size();
        m_text.resize(at + length);
        write(&m_text[at]);
    } catch (...) {
        // Drops the written length and any partial name, so the list still reads as before.
        m_text.resize(was);
        throw;
    }
}

void NameList::clear() { m_text.clear(); }

// Two units per name cover the long length form.
void NameList::reserve(size_t count, size_t units) { m_text.reserve(2 * count + units); }

}  // namespace winsim
