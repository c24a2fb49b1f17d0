// A folder the plug-in may write its temporary copies into, and a new
// temporary file name in it.
#pragma once

#include <string>

#include "win32/win32.h"

// Tries, in order, the user's temporary folder (before Windows Vista), the
// machine's common application-data folder (only with a printer), the
// printer's spool folder (its printer data "DefaultSpoolDirectory") and the
// user's temporary folder (from Windows Vista on); the first that names an
// existing folder in which a new file can be created gets a backslash
// appended and is the answer, in the buffer of `length` wide characters.
// False, with the buffer zeroed, when none passes or the buffer is null or
// holds 2 characters or fewer.
bool FindWritableFolder(LPWSTR buffer, DWORD length, HANDLE printer);

// A new, empty file named "kUi" and a hexadecimal number in the writable
// folder; empty when there is none.
std::u16string MakeTempFileName(HANDLE printer);
