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

// Lays the records out at the front of the buffer and their texts behind
// them, as the spooler does; reports the size needed in any case.
template <typename Record>
DWORD PackRecords(const std::vector<PackedRecord<Record>>& records, LPBYTE buffer, DWORD size, DWORD* needed)
{
    size_t total = records.size() * sizeof(Record);
    for (const auto& r : records) {
        for (const auto& text : r.texts) total += (text.second.size() + 1) * sizeof(WCHAR);
    }
    if (total > std::numeric_limits<DWORD>::max()) return ERROR_NOT_ENOUGH_MEMORY;
    *needed = static_cast<DWORD>(total);
    if (size < total) return ERROR_INSUFFICIENT_BUFFER;
    if (total != 0 && !buffer) return ERROR_INVALID_USER_BUFFER;
    size_t at = records.size() * sizeof(Record);
    for (size_t i = 0; i < records.size(); ++i) {
        Record record = records[i].record;
        for (const auto& [member, text] : records[i].texts) {
            size_t bytes = text.size() * sizeof(WCHAR);
            std::memcpy(buffer + at, text.data(), bytes);
            std::memset(buffer + at + bytes, 0, sizeof(WCHAR));
            record.*member = reinterpret_cast<LPWSTR>(buffer + at);
            at += bytes + sizeof(WCHAR);
        }
        // Copied whole: the caller's buffer need not be aligned.
        std::memcpy(buffer + i * sizeof(Record), &record, sizeof(Record));
    }
    return ERROR_SUCCESS;
}

template <typename Record, typename Source, typename Make>
DWORD EnumRecords(const std::vector<Source>& sources, Make make, LPBYTE buffer, DWORD size, DWORD* needed,
                  DWORD* returned)
{
    std::vector<PackedRecord<Record>> records;
    records.reserve(sources.size());
    for (const Source& source : sources) records.push_back(make(source));
    DWORD error = PackRecords(records, buffer, size, needed);
    *returned = error == ERROR_SUCCESS ? static_cast<DWORD>(records.size()) : 0;
    return error;
}

inline BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

inline BOOL Result(DWORD error) { return error == ERROR_SUCCESS ? TRUE : Fail(error); }

}  // namespace winsim
