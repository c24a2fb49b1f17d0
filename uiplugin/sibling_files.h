// Files that lie beside the plug-in: its module path cut at its base name
// (at the last "_" of the file name, else before the extension) with a
// suffix by kind.  vessa_ui.dll gives vessa.dll and vessa.chm.
#pragma once

#include "win32/win32.h"

enum SiblingKind : int {
    kSiblingUiPlugin = 0,      // "_ui.dll"
    kSiblingHelpFile = 1,      // ".chm", the settings library's help
    kSiblingRenderPlugin = 2,  // "_ps.dll"
    kSiblingUmpd = 3,          // "_umpd.dll"
    kSiblingLibrary = 4,       // ".dll", the settings library
    kSiblingPcl = 5,           // "_pcl.dll"
    kSiblingLanguage = 6,      // ".lng"
};

// True when the buffer (size wide characters) holds the sibling's path:
// false for no buffer, a size of 0 or of all ones, a module path that does
// not fit, does not end in "dll" or is shorter than 5 characters, an
// unknown kind, or a result that does not fit.
bool GetSiblingFilePath(int kind, LPWSTR buffer, DWORD size);

// The file's size in bytes; 0 when it cannot be examined or is a folder.
ULONGLONG GetFileSizeOrZero(LPCWSTR path);
