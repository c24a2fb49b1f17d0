/*
 * ShowSystemError turns an error code into the system's text and passes it on to ShowErrorMessage.
 * ShowErrorMessage shows the text under the program-name caption, unless the text is empty.
 */
#include "setup/wizard/message_boxes.h"

#include "setup/wizard/language_texts.h"
#include "win32/messages.h"

void ShowErrorMessage(CWnd* page, const std::u16string& text)
{
    if (text.empty()) return;
    const std::u16string caption = LookupText(TextId::ProgName);
    MessageBoxW(page ? page->m_hWnd : nullptr, text.c_str(), caption.c_str(), MB_ICONERROR);
}

bool ShowSystemError(CWnd* page, DWORD code, const std::u16string& insert)
{
    const std::u16string text = winsim::SystemMessageText(code, insert);
    // No text means no box, and the false return tells the caller nothing was shown.
    if (text.empty()) return false;
    // As the system gives it, with its closing line break.
    ShowErrorMessage(page, text + u"\r\n");
    return true;
}
