// An INF file as the Setup API reads it: sections of lines, each line an
// optional key and its fields, with every %strkey% already replaced from the
// [Strings] section.
#pragma once

#include "win32/types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace winsim {

struct InfLine {
    // A line without "=" and with a single field has that field as its key
    // too, as Windows reads it; other lines without "=" have none.
    std::u16string key;
    std::vector<std::u16string> fields;  // fields[0] is field 1
};

struct InfSection {
    std::u16string name;
    std::vector<InfLine> lines;  // lines of sections of the same name follow one another
};

// Section names and keys compare ignoring case.
bool SameInfName(std::u16string_view a, std::u16string_view b);

// Orders names so that those SameInfName finds equal are equivalent.
struct InfNameOrder {
    bool operator()(const std::u16string& a, const std::u16string& b) const;
};

struct InfFile {
    std::u16string path;  // Windows form
    std::vector<InfSection> sections;
    std::map<std::u16string, size_t, InfNameOrder> sectionIndex;  // name -> index in sections
};

const InfSection* FindInfSection(const InfFile& inf, std::u16string_view name);

// Parses the bytes of an INF file: UTF-16 with its byte-order mark, or
// 8-bit text (UTF-8 when it is well-formed, else one character a byte).
// Returns 0 or a Setup API syntax error with the 1-based physical line it
// was found on in *errorLine; ERROR_NOT_ENOUGH_MEMORY for a file whose
// lines, strings replaced, would take more memory than any driver INF.
DWORD ParseInf(std::string_view bytes, InfFile* inf, UINT* errorLine);

}  // namespace winsim
