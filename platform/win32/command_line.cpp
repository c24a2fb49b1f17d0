/*
 * Gives the process a Windows command line and splits such a line into arguments. GetCommandLineW
 * builds the line on first use from the host's arguments, each turned into a Windows path and
 * quoted, and caches it in mutex-guarded state; SetCommandLine replaces that text.
 * CommandLineToArgvW parses with Split, which reads the backslash and quote rules Quoted writes,
 * and returns one malloc block that LocalFree releases.
 */
#include "win32/command_line.h"

#include "win32/errors.h"
#include "win32/paths.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct CommandLineState {
    std::mutex mutex;
    std::u16string text;
    bool set = false;
};

CommandLineState& State()
{
    static CommandLineState s;
    return s;
}

std::u16string Quoted(const std::u16string& argument)
{
    // Only a non-empty argument without blanks or quotes stays bare; an empty one becomes "" so it
    // still counts as an argument.
    if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string::npos) return argument;
    std::u16string out = u"\"";
    size_t backslashes = 0;
    for (char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, plus one more that escapes it (a"b gives
        // "a\"b"); before any other character they stay as they are.
        out.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, u'\\');
    out.push_back(u'"');
    return out;
}

// The host's arguments; a program started through the search path (no
// slash in its first argument) is named by its full path, as the shell
// names it on Windows.
std::u16string HostCommandLine()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t start = 0; start < raw.size();) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos) end = raw.size();
        args.push_back(raw.substr(start, end - start));
        start = end + 1;
    }
    if (args.empty()) return {};
    if (args[0].find('/') == std::string::npos) {
        std::string exe(4096, '\0');
        // readlink does not terminate its result, so only its n bytes are taken; on failure the
        // first argument stays as given.
        ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
        if (n > 0) args[0] = exe.substr(0, static_cast<size_t>(n));
    }
    std::u16string line = Quoted(winsim::WindowsPathFromHost(args[0]));
    for (size_t i = 1; i < args.size(); ++i) line += u" " + Quoted(winsim::WindowsPathFromHost(args[i]));
    return line;
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t'; }

std::vector<std::u16string> Split(const char16_t* p)
{
    std::vector<std::u16string> args;
    // The program name: up to the first blank, or between quotes as they are.
    std::u16string first;
    if (*p == u'"') {
        // The program name takes no escapes: it runs to the next quote, so a path ending in a
        // backslash still ends there.
        for (++p; *p && *p != u'"'; ++p) first.push_back(*p);
        if (*p == u'"') ++p;
    } else {
        for (; *p && !IsSpace(*p); ++p) first.push_back(*p);
    }
    args.push_back(first);
    for (;;) {
        while (IsSpace(*p)) ++p;
        if (!*p) break;
        std::u16string arg;
        bool quoted = false;
        while (*p && (quoted || !IsSpace(*p))) {
            if (*p == u'\\') {
                size_t n = 0;
                while (*p == u'\\') {
                    ++n;
                    ++p;
                }
                if (*p == u'"') {
                    arg.append(n / 2, u'\\');
                    if (n % 2) {
                        arg.push_back(u'"');
                        ++p;
                    }
                } else {
                    arg.append(n, u'\\');
                }
                continue;
            }
            if (*p == u'"') {
                // Inside quotes, a doubled quote gives one literal quote.
                if (quoted && p[1] == u'"') {
                    arg.push_back(u'"');
                    p += 2;
                    continue;
                }
                quoted = !quoted;
                ++p;
                continue;
            }
            arg.push_back(*p++);
        }
        args.push_back(arg);
    }
    return args;
}

}  // namespace

LPCWSTR GetCommandLineW()
{
    CommandLineState& s = State();
    std::lock_guard<std::mutex> hold(s.mutex);
    if (!s.set) {
        s.text = HostCommandLine();
        s.set = true;
    }
    return s.text.c_str();
}

// One block: the pointer table, then the texts it points at.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count)
{
    if (!count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A null line splits like an empty one: one empty program name, with a count of 1.
    std::vector<std::u16string> args = Split(commandLine ? commandLine : u"");
    size_t chars = 0;
    for (const std::u16string& a : args) chars += a.size() + 1;
    // One extra pointer ends the table with null; for "a" and "bc", five characters follow three
    // pointers.
    size_t tableBytes = (args.size() + 1) * sizeof(LPWSTR);
    void* block = std::malloc(tableBytes + chars * sizeof(WCHAR));
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    LPWSTR* table = static_cast<LPWSTR*>(block);
    WCHAR* text = reinterpret_cast<WCHAR*>(static_cast<char*>(block) + tableBytes);
    for (size_t i = 0; i < args.size(); ++i) {
        table[i] = text;
        std::memcpy(text, args[i].c_str(), (args[i].size() + 1) * sizeof(WCHAR));
        text += args[i].size() + 1;
    }
    table[args.size()] = nullptr;
    *count = static_cast<int>(args.size());
    return table;
}

// Pairs with the malloc in CommandLineToArgvW; returning null signals success.
HANDLE LocalFree(HANDLE memory)
{
    std::free(memory);
    return nullptr;
}

namespace winsim {

void SetCommandLine(const std::u16string& commandLine)
{
    CommandLineState& s = State();
    std::lock_guard<std::mutex> hold(s.mutex);
    s.text = commandLine;
    // An empty text marks the line unset, so the next GetCommandLineW rebuilds it from the host's
    // arguments.
    s.set = !commandLine.empty();
}

}  // namespace winsim
