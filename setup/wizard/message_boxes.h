// The wizard's two message boxes: a text, or the system's text for an
// error code, owned by the page (no owner for null), captioned with the
// language file's IDS_PROGNAME and the error icon.
#pragma once

#include "mfc/wnd.h"

#include <string>

// Nothing for an empty text.
void ShowErrorMessage(CWnd* page, const std::u16string& text);
// False, showing nothing, for code 0 and for a code without a system text
// (winsim::SystemMessageText, whose inserts name `insert`, what the error is
// about, else "the file").
bool ShowSystemError(CWnd* page, DWORD code, const std::u16string& insert = std::u16string());
