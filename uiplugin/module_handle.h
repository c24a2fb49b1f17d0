// The module handle of vessa_ui, kept at process attach: the pages take
// their dialog templates from it and the plug-in finds its sibling files by
// its file name.
#pragma once

#include "win32/types.h"

extern HMODULE ModuleHandle;
