// Reading INI files as the system's profile-string reader does: sections and
// keys match without regard to case, values lose white space at both ends
// and one pair of matching quotes around them, lines starting with ";" are
// comments.  A file that starts with the UTF-16LE mark is read as UTF-16;
// any other file as 8-bit text in the (only) code page, UTF-8.  A file name
// without a backslash lies in the Windows directory.
#pragma once

#include "win32/types.h"

#include <cstddef>

// Only a regular file of at most this many bytes is read (or rewritten); any
// other gives the default, as a missing one does.
constexpr size_t kMaxProfileFileSize = 1024 * 1024;

extern "C" {
// Only the form with a section and a key exists here.  Copies the value, or
// the default when the file, the section or the key is missing, cut to
// size - 1 characters; returns the characters copied (size - 1 when cut).
WINSIM_API DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText, LPWSTR buffer, DWORD size,
                                          LPCWSTR fileName);
// Writes (or, with a null value, removes) one key; the file is written as
// UTF-16LE with its mark when it is new or was read as UTF-16, else as
// UTF-8.
WINSIM_API BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
}

namespace winsim {

// How many times this process has read a profile file into lines: a file
// asked again while its bytes stay the same is not read into lines again.
WINSIM_API size_t ProfileFileParses();

}  // namespace winsim
