// An index of places in a list (a printer's among the state's printers, a
// value's among its printer's values), found by a hash of each record's
// key.  It holds the places alone, four bytes each, in a table kept at most
// half full: a few bytes a record however long the keys are, where a map
// from a copy of each key cost several times a short record.  The caller
// says whether the record at a place holds the key sought, and gives each
// place's hash again when the table grows.  A place taken is passed in
// steps that grow by one, which visit every slot of the table (a power of
// two of them): keys of nearby slots do not pile up into one run, as they
// do behind steps of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace winsim {

class PlaceIndex {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The least place, of those added with this hash, whose record
    // holds(place) (the first added, where places are added in order);
    // kNone when none does.
    template <typename Holds>
    size_t Find(uint64_t hash, Holds holds) const
    {
        size_t found = kNone;
        if (m_slots.empty()) return found;
        const size_t mask = m_slots.size() - 1;
        for (size_t slot = Start(hash), step = 1; m_slots[slot] != kEmpty; slot = (slot + step++) & mask) {
            const size_t place = m_slots[slot] - 1;
            if (place < found && holds(place)) found = place;
        }
        return found;
    }

    // Adds a place, with the hash of its record's key; hashOf(place) gives
    // that of a place added before.  std::length_error for a place of 2^32
    // - 1 or more, which no list the spooler reads holds.
    template <typename HashOf>
    void Add(uint64_t hash, size_t place, HashOf hashOf)
    {
        if (place >= UINT32_MAX) throw std::length_error("PlaceIndex: a place beyond 32 bits");
        Reserve(m_count + 1, hashOf);
        Put(hash, place);
        ++m_count;
    }

    // Makes room for `count` places in all, at once.
    template <typename HashOf>
    void Reserve(size_t count, HashOf hashOf)
    {
        if (2 * count <= m_slots.size()) return;
        size_t size = 16;
        while (size < 2 * count) size *= 2;
        std::vector<uint32_t> old(size, kEmpty);
        old.swap(m_slots);
        for (uint32_t entry : old) {
            if (entry != kEmpty) Put(hashOf(size_t{entry - 1}), entry - 1);
        }
    }

    // Forgets every place, keeping the table's room.
    void Clear()
    {
        m_slots.assign(m_slots.size(), kEmpty);
        m_count = 0;
    }

private:
    static constexpr uint32_t kEmpty = 0;

    size_t Start(uint64_t hash) const { return static_cast<size_t>(hash & (m_slots.size() - 1)); }

    void Put(uint64_t hash, size_t place)
    {
        const size_t mask = m_slots.size() - 1;
        size_t slot = Start(hash);
        for (size_t step = 1; m_slots[slot] != kEmpty; ++step) slot = (slot + step) & mask;
        m_slots[slot] = static_cast<uint32_t>(place + 1);
    }

    std::vector<uint32_t> m_slots;  // a place + 1, or kEmpty; a power of two of them
    size_t m_count = 0;
};

}  // namespace winsim
