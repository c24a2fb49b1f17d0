// The INF files a process holds open, each with the directory ids set on
// it, shared by the reading and the file-queue calls.
#pragma once

#include "setupapi/inf_file.h"
#include "setupapi/setupapi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winsim {

struct OpenInf {
    InfFile file;
    std::map<DWORD, std::u16string> directoryIds;  // set with SetupSetDirectoryIdW
};

// The INF behind a handle, or null (ERROR_INVALID_HANDLE set).
std::shared_ptr<OpenInf> FindOpenInf(HINF handle);

size_t OpenInfCount();

// The Windows path of a directory id: the Setup API's own ids, then those
// set on the INF.  False for an id that names nothing.
bool DirectoryOfId(const OpenInf& inf, DWORD id, std::u16string* path);

// The first line of the section with that key (any line when the key is
// null), or null.
const InfLine* FindInfLine(const InfFile& inf, std::u16string_view section, const char16_t* key);

// The models sections that a line of [Manufacturer] names: those whose
// decoration begins with `decoration` (as "NTamd64"; every one for an
// empty text, none for null), then the undecorated one.
std::vector<std::u16string> ModelsSectionsOf(const InfLine& maker, const char16_t* decoration);

}  // namespace winsim
