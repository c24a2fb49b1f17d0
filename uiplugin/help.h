// The settings library's help, shown with HTML Help: the help file beside
// the plug-in, opened at the library's current topic.
#pragma once

#include "uiplugin/sheet_context.h"

constexpr UINT kShowHelpTopic = HH_DISPLAY_TOPIC;
constexpr UINT kCloseHelp = HH_CLOSE_ALL;

// The help file's path when the file is there with at least 2 bytes.
bool FindUsableHelpFile(LPWSTR buffer, DWORD size);

// kShowHelpTopic shows the current topic (loading HTML Help on first use);
// kCloseHelp closes every help window and unloads HTML Help.  Nothing
// without a context or a usable help file.
void ShowHelp(SheetContext* context, HWND window, UINT command);
