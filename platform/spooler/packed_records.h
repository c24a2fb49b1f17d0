// The records the spooler's Get and Enum calls return: fixed members at
// the front of the caller's buffer, their texts behind all of them.
#pragma once

#include "win32/errors.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace winsim {

// One record as the Get/Enum calls return it: fixed members, and texts
// that go after all the records, with the record's pointers to them.
template <typename Record>
struct PackedRecord {
    Record record{};
    std::vector<std::pair<LPWSTR Record::*, std::u16string>> texts;
};

// Lays records out as the spooler's Get and Enum calls do, at the front of
// the buffer and their texts behind them, and reports the size needed in
// any case.  each(pack) calls pack with every record in order, and is
// called twice, to measure and to write: a record's texts are held while
// it is packed, never all the records' at once.
template <typename Record, typename Each>
DWORD EnumRecords(Each each, LPBYTE buffer, DWORD size, DWORD* needed, DWORD* returned)
{
    *returned = 0;
    size_t count = 0;
    size_t total = 0;
    each([&](const PackedRecord<Record>& r) {
        ++count;
        total += sizeof(Record);
        for (const auto& text : r.texts) total += (text.second.size() + 1) * sizeof(WCHAR);
    });
    if (total > std::numeric_limits<DWORD>::max()) return ERROR_NOT_ENOUGH_MEMORY;
    *needed = static_cast<DWORD>(total);
    if (size < total) return ERROR_INSUFFICIENT_BUFFER;
    if (total != 0 && !buffer) return ERROR_INVALID_USER_BUFFER;
    size_t at = count * sizeof(Record);
    size_t index = 0;
    each([&](const PackedRecord<Record>& r) {
        Record record = r.record;
        for (const auto& [member, text] : r.texts) {
            size_t bytes = text.size() * sizeof(WCHAR);
            std::memcpy(buffer + at, text.data(), bytes);
            std::memset(buffer + at + bytes, 0, sizeof(WCHAR));
            record.*member = reinterpret_cast<LPWSTR>(buffer + at);
            at += bytes + sizeof(WCHAR);
        }
        // Copied whole: the caller's buffer need not be aligned.
        std::memcpy(buffer + index++ * sizeof(Record), &record, sizeof(Record));
    });
    *returned = static_cast<DWORD>(count);
    return ERROR_SUCCESS;
}

// One record, as the Get calls return it.
template <typename Record>
DWORD PackRecord(const PackedRecord<Record>& record, LPBYTE buffer, DWORD size, DWORD* needed)
{
    DWORD returned = 0;
    return EnumRecords<Record>([&](const auto& pack) { pack(record); }, buffer, size, needed, &returned);
}

inline BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

inline BOOL Result(DWORD error) { return error == ERROR_SUCCESS ? TRUE : Fail(error); }

}  // namespace winsim
