// The system's message texts for error codes.  Only the codes in the
// table of message_text.cpp have a text here; any other code has none.
#pragma once

#include "win32/types.h"

#include <cstdarg>

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

extern "C" {
// Only FORMAT_MESSAGE_FROM_SYSTEM with FORMAT_MESSAGE_IGNORE_INSERTS and a
// caller's buffer exist here.  Returns the characters written (the text
// ends in CR LF, as the system's texts do), or 0 with
// ERROR_MR_MID_NOT_FOUND for a code without a text and
// ERROR_INSUFFICIENT_BUFFER when the text does not fit.
WINSIM_API DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                DWORD size, va_list* arguments);
}
