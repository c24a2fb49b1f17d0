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

std::u16string SystemErrorMessage(DWORD code)
{
    if (code == 0) return u"";
    std::vector<WCHAR> text(4096, u'\0');
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(0, 1), text.data(), static_cast<DWORD>(text.size()), nullptr);
    while (n > 0 && (text[n - 1] == u'\n' || text[n - 1] == u'\r')) --n;
    return std::u16string(text.data(), n);
}

bool ShowSystemError(CWnd* page, DWORD code)
{
    const std::u16string text = SystemErrorMessage(code);
    if (text.empty()) return false;
    // As the system gives it, with its closing line break.
    ShowErrorMessage(page, text + u"\r\n");
    return true;
}
