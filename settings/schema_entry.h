// The entries of a stored layout description, one per field of the layout
// that wrote it: name, size, count, offset, signedness, kind letter, and the
// option names of an option field or the scale of a number.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

struct SchemaEntry {
    std::string name;  // normalized by the writer
    DWORD size = 0;    // bytes of one element
    DWORD count = 0;   // elements
    DWORD offset = 0;  // in the stored record
    std::string type;  // "S" option, "R" number, "A" bytes; other letters carry nothing further
    DWORD scale = 0;   // of an "R" entry, else 0
    bool isSigned = false;
    std::vector<std::string> options;  // of an "S" entry, in index order
};

// Appends the entry that `entryText` describes, or clears `ok`.  `ok` is set
// again only by an entry appended, so that one bad entry leaves it false for
// the whole description while the others are still parsed.
void ParseSchemaEntry(const std::string& entryText, std::vector<SchemaEntry>* entries, bool* ok);

// The first entry of exactly that name, or none.
const SchemaEntry* FindSchemaEntry(const std::vector<SchemaEntry>& entries, const std::string& name);
