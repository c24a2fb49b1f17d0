// Texts of the hosts' error messages: numbers in hexadecimal, wide texts
// as UTF-8 and back, and the system's texts of error codes.
#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

// "0x" and eight upper-case hexadecimal digits.
std::string HexText(DWORD value);
// The text as UTF-8; "?" when it does not convert.
std::string Utf8Text(const std::u16string& text);
// UTF-8 text as UTF-16; empty when it does not convert.
std::u16string Wide(const std::string& text);
// The system's text for a Win32 error code and the code:
// "The system cannot find the file specified. (error 2)", its inserts
// filled with `insert` (the file the error is about), else with "the file"
// (winsim::SystemMessageText); "error N" for a code without a text.
std::string SystemErrorText(DWORD code, const std::string& insert = std::string());
// The command of the other word size, for a message that names the one that
// can do what this one cannot: "the 32-bit psprint (/src/build/x86/bin)",
// after the running program's name, in the folder of the other build of
// this tree.
std::string OtherWordSizeCommand();
// This command, "this 32-bit psprint".
std::string ThisCommand();
// Text from a file as a message or a listing shows it: printable ASCII as
// it is, any other byte (and the backslash) as \xHH, and no more than 64
// bytes, so that no file can send control codes to a terminal or flood it.
std::string ShownText(std::string_view text);
