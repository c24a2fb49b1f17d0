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

std::u16string_view NameList::at(size_t index) const
{
    if (index >= m_count) throw std::out_of_range("NameList::at");
    const_iterator name = begin();
    for (size_t i = 0; i < index; ++i) ++name;
    return *name;
}

void NameList::push_back(std::u16string_view name)
{
    const size_t length = name.size();
    if (length >> 31) throw std::length_error("NameList: a name of 2^31 code units or more");
    const size_t was = m_text.size();
    try {
        if (length < kLongLength) {
            m_text.push_back(static_cast<char16_t>(length));
        } else {
            m_text.push_back(static_cast<char16_t>(kLongLength | (length & (kLongLength - 1))));
            m_text.push_back(static_cast<char16_t>(length >> 15));
        }
        m_text.append(name);
    } catch (...) {
        m_text.resize(was);
        throw;
    }
    ++m_count;
}

void NameList::clear()
{
    m_text.clear();
    m_count = 0;
}

void NameList::reserve(size_t count, size_t units) { m_text.reserve(count + units); }

}  // namespace winsim
