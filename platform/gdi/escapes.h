// Printer escapes (DrvEscape numbers) and their arguments.
#pragma once

#include "win32/types.h"

constexpr ULONG QUERYESCSUPPORT = 8;
constexpr ULONG POSTSCRIPT_DATA = 37;
constexpr ULONG POSTSCRIPT_IGNORE = 38;
constexpr ULONG POSTSCRIPT_PASSTHROUGH = 4115;
constexpr ULONG POSTSCRIPT_IDENTIFY = 4117;
constexpr ULONG GET_PS_FEATURESETTING = 4121;

// Input of GET_PS_FEATURESETTING: which setting is asked for.
constexpr DWORD FEATURESETTING_NUP = 0;
