/*
 * Converts wide text to UTF-8 run by run: runs of printable characters are converted whole, and
 * each control character between them is written as "\xHH". Host text is first decoded from UTF-8
 * and then passed through the same path.
 */
#include "win32/printable_text.h"

#include "win32/unicode.h"

#include <algorithm>

namespace winsim {

std::string PrintableUtf8(std::u16string_view text)
{
    std::string out;
    // The lambda appends one run's UTF-8 to the end of out. It measures first, then writes in
    // place after growing out.
    auto append = [&out](std::u16string_view run) {
        if (run.empty()) return;
        const int n =
            WideCharToMultiByte(CP_UTF8, 0, run.data(), static_cast<int>(run.size()), nullptr, 0, nullptr, nullptr);
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(n > 0 ? n : 0));
        WideCharToMultiByte(CP_UTF8, 0, run.data(), static_cast<int>(run.size()), out.data() + at, n, nullptr, nullptr);
    };
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A character is printable when it is at least 0x20, is not 0x7F, and lies outside 0x80
        // through 0x9F.
        if (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F)) continue;
        append(text.substr(start, i - start));
        constexpr char kHex[] = "0123456789ABCDEF";
        // Every character that reaches this line is at most 0x9F, so two hex digits suffice; for
        // example, ESC (0x1B) becomes "\x1B".
        out += {'\\', 'x', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
        start = i + 1;
    }
    append(text.substr(start));
    return out;
}

std::string PrintableHostText(std::string_view text)
{
    if (text.empty()) return std::string();
    // n bytes of UTF-8 never decode to more than n UTF-16 units, so text.size() is enough room.
    // The resize keeps the count decoded, or 0 if decoding fails.
    std::u16string wide(text.size(), u'\0');
    wide.resize(
        static_cast<size_t>(std::max(0, MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                            wide.data(), static_cast<int>(wide.size())))));
    return PrintableUtf8(wide);
}

}  // namespace winsim
