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

bool ShowSystemError(CWnd* page, DWORD code)
{
    if (code == 0) return false;
    std::vector<WCHAR> text(4096, u'\0');
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                   MAKELANGID(0, 1), text.data(), static_cast<DWORD>(text.size()), nullptr);
    if (n == 0) return false;
    ShowErrorMessage(page, std::u16string(text.data(), n));
    return true;
}
