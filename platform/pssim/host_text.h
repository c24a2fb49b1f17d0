// Texts of the hosts' error messages: numbers in hexadecimal and wide texts
// as UTF-8.
#pragma once

#include <string>

#include "win32/types.h"

// "0x" and eight upper-case hexadecimal digits.
std::string HexText(DWORD value);
// The text as UTF-8; "?" when it does not convert.
std::string Utf8Text(const std::u16string& text);
