/*
 * Keeps one mark per field in an AvailabilityList: an entry with no values marks the whole option,
 * an entry with values marks only those values. MarkOption and MarkValue both find the field's
 * entry through FindEntry before appending, so lists built only through them hold one entry per
 * field. ComputeAvailability writes only into disabledBySettings, and IsWholeOptionMarked reads a
 * whole mark back.
 */
#include "feasibility/duplex_availability.h"

#include <algorithm>

#include "settings/option_values.h"

namespace {

AvailabilityEntry* FindEntry(AvailabilityList& list, FieldId field)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [field](const AvailabilityEntry& entry) { return entry.field == field; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

void MarkOption(AvailabilityList& list, FieldId field, bool condition)
{
    if (!condition) {
        return;
    }
    if (AvailabilityEntry* entry = FindEntry(list, field)) {
        // Clearing the values turns an entry that marked single values into a whole mark, so the
        // field keeps one entry.
        entry->values.clear();
        return;
    }
    list.push_back(AvailabilityEntry{field, {}});
}

void MarkValue(AvailabilityList& list, FieldId field, uint64_t value)
{
    AvailabilityEntry* entry = FindEntry(list, field);
    if (entry == nullptr) {
        list.push_back(AvailabilityEntry{field, {value}});
        return;
    }
    // An empty entry is a whole mark; adding a value would shrink it to a partial one, so it is
    // left as it is.
    if (entry->values.empty()) {
        return;
    }
    if (std::find(entry->values.begin(), entry->values.end(), value) == entry->values.end()) {
        entry->values.push_back(value);
    }
}

bool IsWholeOptionMarked(const AvailabilityList& list, FieldId field)
{
    return std::any_of(list.begin(), list.end(), [field](const AvailabilityEntry& entry) {
        return entry.field == field && entry.values.empty();
    });
}

// Only envelope sealing rules out duplex as a whole option; the hardware
// plays no part in it.
void ComputeAvailability(AvailabilityLists& lists, const SettingsRecord& record,
                         const InstallableOptionsRecord* /*installableOptions*/)
{
    // Any index other than True, such as 2, leaves the list untouched.
    MarkOption(lists.disabledBySettings, FieldId::Duplex, record.GetIndex(FieldId::SealEnvelope) == SealEnvelope::True);
}
