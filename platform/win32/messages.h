// The system's message texts for Win32 error codes (FormatMessageW from the
// system table), and the Win32 code of a host file call's errno.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "win32/types.h"

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;

extern "C" {
// Only FORMAT_MESSAGE_FROM_SYSTEM into the caller's buffer: the text, ending
// in CR LF, and its length without the terminating zero; 0 with
// ERROR_MR_MID_NOT_FOUND for a code the table does not hold,
// ERROR_INSUFFICIENT_BUFFER when the text does not fit.  Its inserts (%1,
// %2...) stay as they are with IGNORE_INSERTS; else they are filled from
// FORMAT_MESSAGE_ARGUMENT_ARRAY's array of texts (Arguments, cast), and a
// call without one fails with ERROR_INVALID_PARAMETER.
WINSIM_API DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR lpBuffer,
                                DWORD nSize, va_list* Arguments);
}

namespace winsim {

// The Win32 error a Windows file call reports where the host call set errno;
// `otherwise` for an errno without a Windows counterpart (ERROR_READ_FAULT
// or ERROR_WRITE_FAULT, by what the call did).
WINSIM_API DWORD Win32ErrorFromErrno(int error, DWORD otherwise);

// The system's text for an error code as a message shows it, through
// FormatMessageW: its inserts (%1...) filled with `insert`, what the error
// is about, else with "the file" and the text then begun with a capital;
// without the closing line break, however long `insert` is; empty for code
// 0 and for a code without a text.
WINSIM_API std::u16string SystemMessageText(DWORD code, std::u16string_view insert = {});

}  // namespace winsim
