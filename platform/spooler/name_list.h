// A list of names held in one text, each name after its length: a
// printer's ports, a driver's dependent files, and the texts of each record
// the spooler's state holds.  Such a list costs about what its names are
// long, however many there are; a string of its own for each name would
// cost a string's size even for a name of one letter or none, many times
// what the spooler's text of the list takes.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace winsim {

class NameList {
public:
    // The names in order, each a view into the list, valid while the list
    // is not changed.  A name is made as it is read, so there is no object
    // to refer to: an input iterator.
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        std::u16string_view operator*() const
        {
            const char16_t* name = m_at;
            const size_t length = TakeLength(&name);
            return std::u16string_view(name, length);
        }
        const_iterator& operator++()
        {
            const size_t length = TakeLength(&m_at);
            m_at += length;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator was = *this;
            ++*this;
            return was;
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.m_at == b.m_at; }
        friend bool operator!=(const_iterator a, const_iterator b) { return a.m_at != b.m_at; }

    private:
        friend class NameList;
        explicit const_iterator(const char16_t* at) : m_at(at) {}

        const char16_t* m_at;  // at the length of a name, or the list's end
    };
    using iterator = const_iterator;
    using value_type = std::u16string_view;
    using size_type = size_t;

    // The names of a list from one of them to another, to walk or to copy.
    class Range {
    public:
        Range(const_iterator first, const_iterator last) : m_first(first), m_last(last) {}
        const_iterator begin() const { return m_first; }
        const_iterator end() const { return m_last; }

    private:
        const_iterator m_first;
        const_iterator m_last;
    };

    NameList() = default;
    NameList(std::initializer_list<std::u16string_view> names);
    explicit NameList(const std::vector<std::u16string>& names);
    // The names of the range, copied as they are held.
    explicit NameList(Range names);

    // Counted by walking the list: a count kept beside it would cost as
    // much as a short record's texts.
    size_t size() const;
    bool empty() const { return m_text.empty(); }
    // The name at `index`, found by walking the list; std::out_of_range
    // beyond it.
    std::u16string_view at(size_t index) const;
    const_iterator begin() const { return const_iterator(m_text.data()); }
    const_iterator end() const { return const_iterator(m_text.data() + m_text.size()); }
    // The names after the first `skipped` (none when there are fewer).
    Range From(size_t skipped) const;

    // Adds a name at the end, or leaves the list as it was when it throws:
    // std::length_error for a name of 2^31 code units or more, which no
    // list the spooler takes holds.
    void push_back(std::u16string_view name);
    // The same for a name of `length` code units that write(units) writes
    // in place: a long one made from other data is held once.
    void push_back(size_t length, const std::function<void(char16_t* units)>& write);
    void clear();
    // Holds room for `count` names of `units` code units in all, however
    // long each of them is.
    void reserve(size_t count, size_t units);
    // Gives back the room held beyond the names.
    void shrink_to_fit() { m_text.shrink_to_fit(); }

    friend bool operator==(const NameList& a, const NameList& b) { return a.m_text == b.m_text; }
    friend bool operator!=(const NameList& a, const NameList& b) { return !(a == b); }

private:
    // A length below this is one code unit; a longer one is two, the low
    // 15 bits with this bit set and then the rest.
    static constexpr char16_t kLongLength = 0x8000;

    // The length of the name at *at, moving *at past it to the name.
    static size_t TakeLength(const char16_t** at)
    {
        size_t length = *(*at)++;
        if (length & kLongLength) length = (length & ~size_t{kLongLength}) | (size_t{*(*at)++} << 15);
        return length;
    }

    std::u16string m_text;  // each name after its length
};

}  // namespace winsim
