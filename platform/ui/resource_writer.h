// What a resource compiler makes of a program's resources, for programs
// here that have no compiler to do it: the bytes of an extended dialog
// template (ReadDialogTemplate reads them back), of a string-table block
// and of an icon group.
#pragma once

#include "ui/winuser.h"

#include <string>
#include <vector>

constexpr WORD RT_STRING_ID = 6;
constexpr WORD RT_GROUP_ICON_ID = 14;

namespace winsim {

// Class names and texts are written as texts; DS_SETFONT is added when the
// template names a font.
WINSIM_API std::vector<BYTE> WriteDialogTemplate(const DialogTemplate& dialog);
// Block (id / 16) + 1 holds strings id & ~15 to (id & ~15) + 15, each a
// count and its characters; `texts` are those sixteen, missing ones empty.
WINSIM_API std::vector<BYTE> WriteStringBlock(const std::vector<std::u16string>& texts);
// An icon group that names no images: enough for LoadIconW to find it.
WINSIM_API std::vector<BYTE> WriteIconGroup();

}  // namespace winsim
