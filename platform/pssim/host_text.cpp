/*
 * Formats values and texts for the hosts' messages: hexadecimal numbers, UTF-16 and UTF-8
 * conversion through the Win32 conversion calls, system error texts, escaped file text, and the
 * running program's name with its word size. Utf8Text underlies the rest, since SystemErrorText,
 * ProgramName and both command texts pass through it.
 */
#include "pssim/host_text.h"

#include <cstdio>

#include "win32/messages.h"
#include "win32/modules.h"
#include "win32/unicode.h"

std::string HexText(DWORD value)
{
    // 16 bytes hold "0x", eight digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string Utf8Text(const std::u16string& text)
{
    // With length -1 the count includes the terminating NUL, hence the n-1 resize below. An empty
    // text gives n = 1 and an empty result. Conversion stops at the first NUL within text.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return "?";
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

std::u16string Wide(const std::string& text)
{
    // Same two-call pattern as Utf8Text: size first, then convert, then drop the counted NUL.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::u16string();
    std::u16string out(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n) - 1);
    return out;
}

std::string SystemErrorText(DWORD code, const std::string& insert)
{
    const std::u16string text = winsim::SystemMessageText(code, Wide(insert));
    const std::string number = "error " + std::to_string(code);
    // A code with no system text gives just "error N".
    return text.empty() ? number : Utf8Text(text) + " (" + number + ")";
}

std::string ShownText(std::string_view text)
{
    constexpr size_t kMaxShown = 64;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so every \x in the output stands for an escaped byte. For
        // example, "a", tab, "b" shows as "a\x09b".
        if (u >= 0x20 && u < 0x7F && u != '\\') {
            out.push_back(text[i]);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02X", u);
            out += hex;
        }
    }
    if (text.size() > kMaxShown) out += "...";
    return out;
}

namespace {

std::string ProgramName()
{
    std::u16string program(4096, u'\0');
    const DWORD n = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    // A return equal to the buffer size means the path was cut off, and it is treated like a
    // failure, giving an empty path. With no separator, find_last_of gives npos and npos+1 wraps
    // to 0, so the whole text is kept.
    program.resize(n < program.size() ? n : 0);
    return Utf8Text(program.substr(program.find_last_of(u"\\/") + 1));
}

}  // namespace

std::string OtherWordSizeCommand()
{
    // A pointer size of 8 means this build is 64-bit, so the other build named is the 32-bit one.
    return (sizeof(void*) == 8 ? "the 32-bit " : "the 64-bit ") + ProgramName() + " (" VESSA_OTHER_BUILD_BIN ")";
}

std::string ThisCommand() { return (sizeof(void*) == 8 ? "this 64-bit " : "this 32-bit ") + ProgramName(); }
