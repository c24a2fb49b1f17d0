/*
 * Parses one entry of a stored layout description by cutting it at ':' and checking each piece,
 * and finds entries by exact name. ParseSchemaEntry shares one ok flag across all the entries of a
 * description.
 */
#include "settings/schema_entry.h"

#include "base/text_parse.h"
#include "settings/schema_description.h"

namespace {

// Fills the entry from its ":" pieces; false for a malformed one.
bool ParsePieces(const std::vector<std::string>& pieces, SchemaEntry* entry)
{
    // Name, size, count, offset, signedness and kind must all be present, so six pieces is the
    // least.
    if (pieces.size() < 6 || pieces[0].empty()) return false;
    entry->name = pieces[0];
    LONG isSigned = 0;
    if (!ParseUInt32(pieces[1], &entry->size) || !ParseUInt32(pieces[2], &entry->count) ||
        !ParseUInt32(pieces[3], &entry->offset) || !ParseInt32(pieces[4], &isSigned)) {
        return false;
    }
    entry->isSigned = isSigned != 0;
    entry->type = pieces[5];
    if (entry->type.empty()) return false;
    if (entry->type == "R") {
        // A number takes exactly one more piece, its scale, which must not be 0.
        if (pieces.size() != 7) return false;
        return ParseUInt32(pieces[6], &entry->scale) && entry->scale != 0;
    }
    if (entry->type == "A") return pieces.size() == 6;
    // An "S" entry takes every further piece as its options, while any other letter ignores the
    // extra pieces.
    if (entry->type == "S") entry->options.assign(pieces.begin() + 6, pieces.end());
    return true;
}

}  // namespace

void ParseSchemaEntry(const std::string& entryText, std::vector<SchemaEntry>* entries, bool* ok)
{
    // The flag is cleared first and restored to its earlier value only after an append, so once it
    // is false it never becomes true again.
    const bool saved = *ok;
    *ok = false;
    SchemaEntry entry;
    if (!ParsePieces(SplitString(entryText, ":"), &entry)) return;
    entries->push_back(std::move(entry));
    *ok = saved;
}

const SchemaEntry* FindSchemaEntry(const std::vector<SchemaEntry>& entries, const std::string& name)
{
    for (const SchemaEntry& entry : entries) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}
