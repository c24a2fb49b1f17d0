// The print server's forms: its own built-in ones, then those added to it.
#pragma once

#include <string_view>

namespace winsim {

// A name of a built-in form, letter case aside: no form added may take it.
bool IsBuiltInFormName(std::u16string_view name);

}  // namespace winsim
