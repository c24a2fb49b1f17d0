/*
 * Looks up wizard texts by key in the language file through GetPrivateProfileStringW and falls
 * back to the built-in text. The raw value is then decoded in place by DecodeEscapes. The file's
 * path is derived once from the command line under a static lock and cached in g_path.
 * ResetLanguageFilePathForTest clears the cache so the next lookup derives it again.
 */
#include "setup/wizard/language_texts.h"

#include "base/static_lock.h"
#include "win32/command_line.h"
#include "win32/profile.h"

#include <memory>

namespace {

constexpr char16_t kLanguageFileName[] = u"ql2.lng";

StaticLock g_pathLock;
// Null until GetLanguageFilePath first runs, then holds the cached path.
std::unique_ptr<std::u16string> g_path;

// Space plus tab, line feed, vertical tab, form feed and carriage return, which run from \t to \r.
bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

void Trim(std::u16string& text)
{
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    text.erase(0, b);
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

bool IsOctal(char16_t c) { return c >= u'0' && c <= u'7'; }

char16_t SimpleEscape(char16_t c)
{
    switch (c) {
    case u'a':
        return u'\a';
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    case u'v':
        return u'\v';
    default:
        return c;  // backslash and every other character stand for themselves
    }
}

}  // namespace

void DecodeEscapes(std::u16string& text)
{
    // Written over the text as it is read: an escape never yields more
    // characters than it spans, so the writing never overtakes the reading.
    size_t out = 0;
    size_t at = 0;
    while (at < text.size()) {
        // A backslash that ends the text has nothing to escape and is copied as it is.
        if (text[at] != u'\\' || at + 1 == text.size()) {
            text[out++] = text[at++];
            continue;
        }
        const char16_t next = text[at + 1];
        size_t length = 2;
        unsigned code = 0;
        if (next == u'x' || next == u'X') {
            size_t digits = 0;
            // At most three hex digits are taken: "\x41B" gives U+041B, and "\X4g" gives U+0004
            // followed by "g".
            while (digits < 3 && at + 2 + digits < text.size() && HexValue(text[at + 2 + digits]) >= 0) {
                code = code * 16 + static_cast<unsigned>(HexValue(text[at + 2 + digits]));
                ++digits;
            }
            // With no digits the escape yields the letter itself, so "\xg" gives "xg".
            if (digits == 0) code = next;
            length += digits;
        } else if (IsOctal(next)) {
            size_t digits = 1;
            code = next - u'0';
            // The first digit already counts toward the limit of three: "\1010" gives "A" then
            // "0".
            while (digits < 3 && at + 1 + digits < text.size() && IsOctal(text[at + 1 + digits])) {
                code = code * 8 + (text[at + 1 + digits] - u'0');
                ++digits;
            }
            length = 1 + digits;
        } else {
            code = SimpleEscape(next);
        }
        // A zero code produces nothing.
        if (code != 0) text[out++] = static_cast<char16_t>(code);
        // Skips the whole escape even when its code was zero and nothing was written.
        at += length;
    }
    // Drops the tail left over after escapes shrank the text.
    text.resize(out);
}

std::u16string ReadLanguageValue(const char16_t*, const char16_t* key, const char16_t* builtIn,
                                 const std::u16string& path)
{
    const std::u16string fallback = builtIn ? builtIn : u"";
    // The value is read again with a larger buffer while it fills the buffer;
    // doubling keeps a long value to a few reads of the file.
    std::u16string buffer(fallback.size() + 2, u'\0');
    for (;;) {
        DWORD n = GetPrivateProfileStringW(kLanguageSection, key, fallback.c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), path.c_str());
        // A truncated read returns the buffer size minus one. With a buffer of 7, a 6-character
        // value returns 6, which is ambiguous, so it is read again with 14.
        if (n + 1 < buffer.size()) return buffer.substr(0, n);
        buffer.assign(buffer.size() * 2, u'\0');
    }
}

std::u16string LookupText(const char16_t* key, const char16_t* builtIn)
{
    std::u16string text = ReadLanguageValue(kLanguageSection, key, builtIn, GetLanguageFilePath());
    DecodeEscapes(text);
    return text;
}

std::u16string LookupText(TextId id)
{
    const LanguageText& t = GetLanguageText(id);
    return LookupText(t.key, t.builtIn);
}

std::u16string LanguageFilePathFromCommandLine(const char16_t* commandLine)
{
    std::u16string program;
    if (commandLine) {
        int count = 0;
        // Only the first element is used. The rest of the command line, such as an INF argument,
        // is ignored.
        LPWSTR* argv = CommandLineToArgvW(commandLine, &count);
        if (argv && count > 0 && argv[0]) program = argv[0];
        LocalFree(argv);
    }
    // Removes the first pair of quotes where they open the text, even when text follows the
    // closing quote.
    if (program.size() >= 1 && program[0] == u'"') {
        size_t second = program.find(u'"', 1);
        if (second != std::u16string::npos) {
            program.erase(second, 1);
            program.erase(0, 1);
        }
    }
    Trim(program);
    // Quotes that remain around the whole trimmed name are removed as well.
    if (program.size() > 2 && program.front() == u'"' && program.back() == u'"') {
        program = program.substr(1, program.size() - 2);
        Trim(program);
    }
    // Everything up to the last backslash is the directory. Forward slashes are not treated as
    // separators.
    size_t slash = program.rfind(u'\\');
    if (slash == std::u16string::npos) return kLanguageFileName;
    return program.substr(0, slash) + u"\\" + kLanguageFileName;
}

const std::u16string& GetLanguageFilePath()
{
    EnterCriticalSection(&InitStaticLock(&g_pathLock)->section);
    LockGuard hold(&g_pathLock.section);
    // Later changes to the command line do not affect the cached path until a reset.
    if (!g_path) g_path = std::make_unique<std::u16string>(LanguageFilePathFromCommandLine(GetCommandLineW()));
    return *g_path;
}

void ResetLanguageFilePathForTest()
{
    EnterCriticalSection(&InitStaticLock(&g_pathLock)->section);
    LockGuard hold(&g_pathLock.section);
    // Only the cache is cleared: the next GetLanguageFilePath reads the current command line.
    g_path.reset();
}
