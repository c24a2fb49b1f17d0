// The Setup API's INF reader: sections, lines, keys, fields and the
// %strkey% replacements from [Strings], in UTF-16 with its byte-order mark
// or 8-bit text.  Input: the file's bytes.

#include "setupapi/inf_file.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    winsim::InfFile inf;
    UINT errorLine = 0;
    if (winsim::ParseInf(std::string_view(reinterpret_cast<const char*>(data), size), &inf, &errorLine) != 0) return 0;
    for (const char16_t* name : {u"Version", u"Manufacturer", u"Strings", u"DestinationDirs"})
        winsim::FindInfSection(inf, name);
    return 0;
}
