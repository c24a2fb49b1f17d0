#include "win32/simulation.h"

#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/messages.h"
#include "win32/paths.h"
#include "win32/printable_text.h"
#include "win32/wow64.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <system_error>
#include <utility>

namespace winsim {
namespace {

struct Settings {
    OsVersion os{10, 0, 19045, VER_PLATFORM_WIN32_NT};
    AdminMode admin = AdminMode::Member;
    DWORD localePaper = 9;
    DWORD measure = 0;
    LANGID language = 0x0409;
    LANGID uiLanguage = 0x0409;
    std::string user;
    std::string spoolerDir;
    std::string configDir;
    const char* configSource = "WINSIM_CONFIG_DIR";  // the variable that named configDir
    std::string windowsDir;
    bool noNetwork = false;
    DWORD wordSize = 0;  // none given: the kernel's answer, asked each time
    std::string x86Emulator;
    std::vector<std::string> refusals;        // of the environment's values, as SimulationStartErrors tells them
    std::vector<std::string> configRefusals;  // of the configuration folder's, told apart
};

// A number as the settings take it: decimal, or hexadecimal after "0x"; no
// sign, blank or octal, which a reader of the setting would not expect.
bool ParseNumber(std::string_view text, unsigned long long limit, unsigned long long* out)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned long long v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || v > limit) return false;
    *out = v;
    return true;
}

template <typename T>
bool TakeNumber(const std::string& text, unsigned long long limit, T* out)
{
    unsigned long long v = 0;
    if (!ParseNumber(text, limit, &v)) return false;
    *out = static_cast<T>(v);
    return true;
}

bool TakeOsVersion(const std::string& text, OsVersion* os)
{
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return false;
    const size_t dot2 = text.find('.', dot + 1);
    unsigned long long major = 0, minor = 0, build = os->build;
    const std::string_view whole(text);
    if (!ParseNumber(whole.substr(0, dot), 0xFFFFFFFF, &major) ||
        !ParseNumber(whole.substr(dot + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot - 1), 0xFFFFFFFF,
                     &minor) ||
        (dot2 != std::string::npos && !ParseNumber(whole.substr(dot2 + 1), 0xFFFFFFFF, &build))) {
        return false;
    }
    *os = OsVersion{static_cast<DWORD>(major), static_cast<DWORD>(minor), static_cast<DWORD>(build),
                    VER_PLATFORM_WIN32_NT};
    return true;
}

// The kernel's answer: the machine it names.  A 32-bit personality
// (setarch i686, or one a test takes on) names i686, as an emulator of
// 32-bit programs does.
DWORD KernelWordSize()
{
    utsname kernel;
    return uname(&kernel) == 0 &&
                   (std::strcmp(kernel.machine, "x86_64") == 0 || std::strcmp(kernel.machine, "aarch64") == 0)
               ? 64
               : 32;
}

// The first 64-bit Windows of the NT family for x64 is 5.2: an older NT
// version named for a 64-bit system becomes that one, said once per process.
void KeepToVersionsOfThisWordSize(DWORD wordSize, OsVersion* os)
{
    constexpr OsVersion kFirstX64{5, 2, 3790, VER_PLATFORM_WIN32_NT};
    if (wordSize != 64 || os->major > kFirstX64.major ||
        (os->major == kFirstX64.major && os->minor >= kFirstX64.minor)) {
        return;
    }
    static bool told = false;
    if (!told) {
        std::fprintf(stderr,
                     "WINSIM_OS_VERSION: Windows %lu.%lu has no 64-bit version; this 64-bit system is Windows "
                     "5.2.3790 (a 32-bit system, as under setarch i686, can be %lu.%lu)\n",
                     static_cast<unsigned long>(os->major), static_cast<unsigned long>(os->minor),
                     static_cast<unsigned long>(os->major), static_cast<unsigned long>(os->minor));
        told = true;
    }
    *os = kFirstX64;
}

// A folder as the simulation keeps it: the folder the system opens,
// however it was typed ("S", "$PWD/S/", "LINK/../S" from the folder LINK
// leads to): absolute from the current folder, the part that exists
// resolved as the kernel resolves it, the rest lexically normal, without a
// closing separator.  Empty stays empty: no folder.
std::string FolderOf(const std::string& typed)
{
    if (typed.empty()) return typed;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(typed, error);
    if (error) folder = typed;  // no current folder to start from
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, error);
    // A part that cannot be looked into (no access, a loop of links) stays
    // as typed, for the kernel to refuse when the folder is opened: made
    // lexically normal, "LINK/.." would name another folder than it does.
    std::string name = (error ? folder : resolved).string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

// Why a Windows path cannot name the folder (FolderOf's), or it is too long;
// empty when it can.  A host name may hold what a Windows one may not: a
// backslash would split the name in two, bytes that are no UTF-8 text would
// come back as other bytes, and the other characters are refused by every
// Windows call.
std::string FolderNameError(const std::string& folder)
{
    const std::string shown = PrintableHostText(folder);
    for (const char c : folder) {
        const auto unit = static_cast<unsigned char>(c);
        if (c == '/' || !IsCharacterRefusedInName(unit)) continue;
        const std::string character =
            unit < 0x20 ? "control character " + PrintableHostText(std::string(1, c)) : "\"" + std::string(1, c) + "\"";
        return "the folder " + shown + " cannot be a Windows path: Windows takes no " + character + " in a name";
    }
    const std::u16string windows = WindowsPathFromHost(folder);
    if (HostPathFromWindows(windows) != folder)
        return "the folder " + shown + " cannot be a Windows path: its name is no UTF-8 text";
    if (windows.size() > kMaxMachineFolder) {
        return "the folder " + shown + " is too long: " + std::to_string(windows.size()) +
               " characters as a Windows path, at most " + std::to_string(kMaxMachineFolder);
    }
    return std::string();
}

std::string LoginName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name) {
        return found->pw_name;
    }
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// A setting of the environment: what it takes, for a refusal, and how it is
// taken; false when the value does not parse, having left the least the
// setting gives.
struct SettingReader {
    const char* name;
    const char* takes;
    bool (*take)(const std::string& value, Settings& s);
};

bool TakeFolder(const std::string& value, std::string* folder)
{
    *folder = FolderOf(value);
    return !value.empty();
}

constexpr SettingReader kSettingReaders[] = {
    {"WINSIM_WORD_SIZE", "32 or 64",
     [](const std::string& v, Settings& s) {
         DWORD size = 0;
         if (!TakeNumber(v, 64, &size) || (size != 32 && size != 64)) return false;
         s.wordSize = size;
         return true;
     }},
    {"WINSIM_OS_VERSION", "a Windows version, major.minor or major.minor.build",
     [](const std::string& v, Settings& s) { return TakeOsVersion(v, &s.os); }},
    {"WINSIM_ADMIN", "1, 0, limited or elevated",
     [](const std::string& v, Settings& s) {
         constexpr std::pair<const char*, AdminMode> kModes[] = {{"1", AdminMode::Member},
                                                                 {"0", AdminMode::None},
                                                                 {"limited", AdminMode::Limited},
                                                                 {"elevated", AdminMode::Elevated}};
         s.admin = AdminMode::None;
         for (const auto& [text, mode] : kModes) {
             if (v == text) {
                 s.admin = mode;
                 return true;
             }
         }
         return false;
     }},
    {"WINSIM_LOCALE_PAPER", "a Windows paper code, up to 65535",
     [](const std::string& v, Settings& s) { return TakeNumber(v, 0xFFFF, &s.localePaper); }},
    {"WINSIM_MEASURE", "0 (metric) or 1 (US)",
     [](const std::string& v, Settings& s) { return TakeNumber(v, 1, &s.measure); }},
    {"WINSIM_LANG", "a language id, up to 0xFFFF",
     [](const std::string& v, Settings& s) { return TakeNumber(v, 0xFFFF, &s.language); }},
    {"WINSIM_UI_LANG", "a language id, up to 0xFFFF",
     [](const std::string& v, Settings& s) { return TakeNumber(v, 0xFFFF, &s.uiLanguage); }},
    {"WINSIM_USER", "a user name",
     [](const std::string& v, Settings& s) {
         if (v.empty()) return false;
         s.user = v;
         return true;
     }},
    {"WINSIM_SPOOLER_DIR", "a folder", [](const std::string& v, Settings& s) { return TakeFolder(v, &s.spoolerDir); }},
    {"WINSIM_WINDOWS_DIR", "a folder", [](const std::string& v, Settings& s) { return TakeFolder(v, &s.windowsDir); }},
    {"WINSIM_NETWORK", "none (no network adapters)",
     [](const std::string& v, Settings& s) {
         s.noNetwork = true;
         return v == "none";
     }},
    {"WINSIM_X86_EMULATOR", "a program that runs 32-bit x86 programs",
     [](const std::string& v, Settings& s) {
         s.x86Emulator = v;
         return !v.empty();
     }},
};

std::string ValueRefusal(const char* setting, const char* value, const char* takes)
{
    return std::string(setting) + " is \"" + PrintableHostText(value) + "\": it takes " + takes;
}

// What a refusal of the configuration folder that no setting of the
// simulation named adds: the user meant no folder for it.
const char* ConfigFolderHint(const char* source)
{
    return std::strcmp(source, "WINSIM_CONFIG_DIR") == 0 ? "" : " (set WINSIM_CONFIG_DIR to choose another folder)";
}

// The user's configuration folder: WINSIM_CONFIG_DIR, else XDG_CONFIG_HOME
// (an empty one is none, as the XDG base directory rules say), else
// $HOME/.config.  Its refusals are kept apart from the other settings':
// only a program that keeps profile values there is refused for them.
void TakeConfigFolder(Settings& s)
{
    if (const char* given = std::getenv("WINSIM_CONFIG_DIR")) {
        if (!TakeFolder(given, &s.configDir))
            s.configRefusals.push_back(ValueRefusal("WINSIM_CONFIG_DIR", given, "a folder"));
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        s.configSource = "XDG_CONFIG_HOME";
        s.configDir = FolderOf(xdg);
    } else if (const char* home = std::getenv("HOME")) {
        s.configSource = "HOME";
        s.configDir = FolderOf(std::string(home) + "/.config");
    }
    if (s.configDir.empty()) return;
    if (const std::string error = FolderNameError(s.configDir); !error.empty()) {
        s.configRefusals.push_back(std::string(s.configSource) + ": " + error + ConfigFolderHint(s.configSource));
        s.configDir.clear();
    }
}

Settings FromEnvironment()
{
    Settings s;
    s.user = LoginName();
    for (const SettingReader& setting : kSettingReaders) {
        const char* value = std::getenv(setting.name);
        if (!value) continue;
        if (!setting.take(value, s)) s.refusals.push_back(ValueRefusal(setting.name, value, setting.takes));
    }
    KeepToVersionsOfThisWordSize(s.wordSize ? s.wordSize : KernelWordSize(), &s.os);
    const std::pair<const char*, std::string*> folders[] = {{"WINSIM_SPOOLER_DIR", &s.spoolerDir},
                                                            {"WINSIM_WINDOWS_DIR", &s.windowsDir}};
    for (const auto& [variable, folder] : folders) {
        if (folder->empty()) continue;
        if (const std::string error = FolderNameError(*folder); !error.empty()) {
            s.refusals.push_back(std::string(variable) + ": " + error);
            folder->clear();
        }
    }
    TakeConfigFolder(s);
    return s;
}

std::mutex g_mutex;
bool g_loaded = false;

// A function-local static, so that a caller in another module's static
// initialiser finds it constructed.
Settings& State()
{
    static Settings settings;
    return settings;
}

// Runs `f` on the settings under the mutex, reading the environment first
// when nothing has been read yet.
template <typename F>
auto WithSettings(F f)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (!g_loaded) {
        State() = FromEnvironment();
        g_loaded = true;
    }
    return f(State());
}

}  // namespace

OsVersion SimulatedOsVersion()
{
    return WithSettings([](Settings& s) { return s.os; });
}
AdminMode SimulatedAdmin()
{
    return WithSettings([](Settings& s) { return s.admin; });
}
DWORD SimulatedLocalePaper()
{
    return WithSettings([](Settings& s) { return s.localePaper; });
}
DWORD SimulatedMeasure()
{
    return WithSettings([](Settings& s) { return s.measure; });
}
LANGID SimulatedUserLanguage()
{
    return WithSettings([](Settings& s) { return s.language; });
}
LANGID SimulatedUiLanguage()
{
    return WithSettings([](Settings& s) { return s.uiLanguage; });
}
std::string SimulatedUserName()
{
    return WithSettings([](Settings& s) { return s.user; });
}
std::string SimulatedSpoolerDir()
{
    return WithSettings([](Settings& s) { return s.spoolerDir; });
}
std::string SimulatedConfigDir()
{
    return WithSettings([](Settings& s) { return s.configDir; });
}
std::string SimulatedWindowsDir()
{
    return WithSettings([](Settings& s) { return s.windowsDir; });
}
bool SimulatedNoNetwork()
{
    return WithSettings([](Settings& s) { return s.noNetwork; });
}
DWORD SimulatedWordSize()
{
    const DWORD given = WithSettings([](Settings& s) { return s.wordSize; });
    return given ? given : KernelWordSize();
}
std::string SimulatedX86Emulator()
{
    return WithSettings([](Settings& s) { return s.x86Emulator; });
}

std::vector<std::string> SimulationStartErrors(ConfigFolderUse use)
{
    std::string spoolerDir, windowsDir, configDir;
    const char* configSource = "";
    const char* configHint = "";
    std::vector<std::string> errors = WithSettings([&](Settings& s) {
        spoolerDir = s.spoolerDir;
        windowsDir = s.windowsDir;
        std::vector<std::string> refusals = s.refusals;
        if (use == ConfigFolderUse::ProfileValues) {
            configDir = s.configDir;
            configSource = s.configSource;
            configHint = ConfigFolderHint(s.configSource);
            refusals.insert(refusals.end(), s.configRefusals.begin(), s.configRefusals.end());
        }
        return refusals;
    });
    const struct {
        const char* what;
        const char* variable;
        const std::string* folder;
        bool madeWhenMissing;
        const char* hint;
    } folders[] = {{"spooler", "WINSIM_SPOOLER_DIR", &spoolerDir, false, ""},
                   {"Windows", "WINSIM_WINDOWS_DIR", &windowsDir, false, ""},
                   {"configuration", configSource, &configDir, true, configHint}};
    for (const auto& [what, variable, folder, madeWhenMissing, hint] : folders) {
        if (folder->empty()) continue;
        struct stat info {};
        DWORD error = ERROR_SUCCESS;
        if (stat(folder->c_str(), &info) != 0) {
            if (errno != ENOENT)
                error = Win32ErrorFromErrno(errno, ERROR_READ_FAULT);
            else if (!madeWhenMissing)
                error = ERROR_PATH_NOT_FOUND;
        } else if (!S_ISDIR(info.st_mode)) {
            error = ERROR_DIRECTORY;
        }
        if (error == ERROR_SUCCESS) continue;
        errors.push_back("the " + std::string(what) + " folder " + PrintableHostText(*folder) + " (" + variable +
                         "): " + PrintableUtf8(SystemMessageText(error)) + " (error " + std::to_string(error) + ")" +
                         hint);
    }
    return errors;
}

std::string MachineFolderError(const std::string& folder) { return FolderNameError(FolderOf(folder)); }

void SetSimulatedOsVersion(const OsVersion& version)
{
    WithSettings([&](Settings& s) { s.os = version; });
}
void SetSimulatedAdmin(AdminMode mode)
{
    WithSettings([&](Settings& s) { s.admin = mode; });
}
void SetSimulatedLocalePaper(DWORD paper)
{
    WithSettings([&](Settings& s) { s.localePaper = paper; });
}
void SetSimulatedMeasure(DWORD measure)
{
    WithSettings([&](Settings& s) { s.measure = measure; });
}
void SetSimulatedUserLanguage(LANGID language)
{
    WithSettings([&](Settings& s) { s.language = language; });
}
void SetSimulatedUiLanguage(LANGID language)
{
    WithSettings([&](Settings& s) { s.uiLanguage = language; });
}
void SetSimulatedUserName(const std::string& name)
{
    WithSettings([&](Settings& s) { s.user = name; });
}
void SetSimulatedSpoolerDir(const std::string& dir)
{
    const std::string folder = FolderOf(dir);
    WithSettings([&](Settings& s) { s.spoolerDir = folder; });
}
void SetSimulatedConfigDir(const std::string& dir)
{
    const std::string folder = FolderOf(dir);
    WithSettings([&](Settings& s) { s.configDir = folder; });
}

void ResetSimulation()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    State() = FromEnvironment();
    g_loaded = true;
}

}  // namespace winsim
