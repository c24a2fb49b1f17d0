// Wide texts as a terminal may be given them.
#pragma once

#include "win32/types.h"

#include <string>
#include <string_view>

namespace winsim {

// The text as UTF-8 for a terminal or a listing of one record a line:
// every control character (C0, DEL and C1) written as "\xHH", so that no
// name can move the cursor, start an escape sequence or break a line.
WINSIM_API std::string PrintableUtf8(std::u16string_view text);

// A host's text (a file name, an environment value) so: its bytes read as
// UTF-8, those that are none shown as U+FFFD.
WINSIM_API std::string PrintableHostText(std::string_view text);

}  // namespace winsim
