// Texts of the hosts' error messages: numbers in hexadecimal and wide texts
// as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

// "0x" and eight upper-case hexadecimal digits.
std::string HexText(DWORD value);
// The text as UTF-8; "?" when it does not convert.
std::string Utf8Text(const std::u16string& text);
// The system's text for a Win32 error code and the code:
// "The system cannot find the file specified. (error 2)".
std::string SystemErrorText(DWORD code);
// Text from a file as a message or a listing shows it: printable ASCII as
// it is, any other byte (and the backslash) as \xHH, and no more than 64
// bytes, so that no file can send control codes to a terminal or flood it.
std::string ShownText(std::string_view text);
