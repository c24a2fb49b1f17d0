#include "setup/wizard/message_boxes.h"

#include "setup/wizard/language_texts.h"
#include "win32/messages.h"

#include <vector>

void ShowErrorMessage(CWnd* page, const std::u16string& text)
{
    if (text.empty()) return;
    const std::u16string caption = LookupText(TextId::ProgName);
    MessageBoxW(page ? page->m_hWnd : nullptr, text.c_str(), caption.c_str(), MB_ICONERROR);
}

std::u16string SystemErrorMessage(DWORD code, const std::u16string& insert)
{
    if (code == 0) return u"";
    // A text begins with its insert ("%1 is not a valid Win32 application.")
    // or names it inside: the stand-in for an unknown file fits both.
    const std::u16string filled = insert.empty() ? u"the file" : insert;
    const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(filled.c_str()),
                                   reinterpret_cast<DWORD_PTR>(filled.c_str())};
    std::vector<WCHAR> text(4096, u'\0');
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, code,
                             MAKELANGID(0, 1), text.data(), static_cast<DWORD>(text.size()),
                             reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
    while (n > 0 && (text[n - 1] == u'\n' || text[n - 1] == u'\r')) --n;
    if (n > 0 && insert.empty() && text[0] >= u'a' && text[0] <= u'z') text[0] -= u'a' - u'A';
    return std::u16string(text.data(), n);
}

bool ShowSystemError(CWnd* page, DWORD code, const std::u16string& insert)
{
    const std::u16string text = SystemErrorMessage(code, insert);
    if (text.empty()) return false;
    // As the system gives it, with its closing line break.
    ShowErrorMessage(page, text + u"\r\n");
    return true;
}
