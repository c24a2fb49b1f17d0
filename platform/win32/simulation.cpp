#include "win32/simulation.h"

#include "win32/errno_errors.h"
#include "win32/errors.h"
#include "win32/wow64.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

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
    std::string windowsDir;
    bool noNetwork = false;
    DWORD wordSize = 0;  // none given: the kernel's answer, asked each time
    std::string x86Emulator;
};

bool ParseNumber(const char* text, unsigned long long limit, unsigned long long* out)
{
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 0);
    if (errno != 0 || *end != '\0' || v > limit || text[0] == '-') return false;
    *out = v;
    return true;
}

void ReadOsVersion(const char* text, OsVersion* os)
{
    if (!text) return;
    std::string s(text);
    unsigned long long major = 0, minor = 0, build = os->build;
    size_t dot = s.find('.');
    if (dot == std::string::npos) return;
    size_t dot2 = s.find('.', dot + 1);
    std::string minorText = s.substr(dot + 1, dot2 == std::string::npos ? std::string::npos : dot2 - dot - 1);
    if (!ParseNumber(s.substr(0, dot).c_str(), 0xFFFFFFFF, &major)) return;
    if (!ParseNumber(minorText.c_str(), 0xFFFFFFFF, &minor)) return;
    if (dot2 != std::string::npos && !ParseNumber(s.c_str() + dot2 + 1, 0xFFFFFFFF, &build)) return;
    *os = OsVersion{static_cast<DWORD>(major), static_cast<DWORD>(minor), static_cast<DWORD>(build),
                    VER_PLATFORM_WIN32_NT};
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

// A folder as the simulation keeps it: absolute (from the current folder
// when it is read), lexically normal, without a closing separator, so that
// one folder is one name however it was typed ("S", "$PWD/S/", "$PWD/./S").
// Links are left as they are.  Empty stays empty: no folder.
std::string FolderOf(const std::string& typed)
{
    if (typed.empty()) return typed;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(typed, error);
    if (error) folder = typed;  // no current folder to start from
    std::string normal = folder.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

template <typename T>
void ReadNumber(const char* name, unsigned long long limit, T* out)
{
    unsigned long long v = 0;
    if (ParseNumber(std::getenv(name), limit, &v)) *out = static_cast<T>(v);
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

Settings FromEnvironment()
{
    Settings s;
    unsigned long long wordSize = 0;
    if (ParseNumber(std::getenv("WINSIM_WORD_SIZE"), 64, &wordSize) && (wordSize == 32 || wordSize == 64))
        s.wordSize = static_cast<DWORD>(wordSize);
    ReadOsVersion(std::getenv("WINSIM_OS_VERSION"), &s.os);
    KeepToVersionsOfThisWordSize(s.wordSize ? s.wordSize : KernelWordSize(), &s.os);
    if (const char* admin = std::getenv("WINSIM_ADMIN")) {
        std::string a(admin);
        if (a == "1")
            s.admin = AdminMode::Member;
        else if (a == "limited")
            s.admin = AdminMode::Limited;
        else if (a == "elevated")
            s.admin = AdminMode::Elevated;
        else if (a == "0")
            s.admin = AdminMode::None;
    }
    ReadNumber("WINSIM_LOCALE_PAPER", 0xFFFF, &s.localePaper);
    ReadNumber("WINSIM_MEASURE", 1, &s.measure);
    ReadNumber("WINSIM_LANG", 0xFFFF, &s.language);
    ReadNumber("WINSIM_UI_LANG", 0xFFFF, &s.uiLanguage);
    const char* user = std::getenv("WINSIM_USER");
    s.user = user ? user : LoginName();
    if (const char* dir = std::getenv("WINSIM_SPOOLER_DIR")) s.spoolerDir = FolderOf(dir);
    if (const char* dir = std::getenv("WINSIM_WINDOWS_DIR")) s.windowsDir = FolderOf(dir);
    if (const char* network = std::getenv("WINSIM_NETWORK")) s.noNetwork = std::string(network) == "none";
    if (const char* emulator = std::getenv("WINSIM_X86_EMULATOR")) s.x86Emulator = emulator;
    if (const char* dir = std::getenv("WINSIM_CONFIG_DIR")) {
        s.configDir = FolderOf(dir);
    } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) {
        s.configDir = FolderOf(xdg);
    } else if (const char* home = std::getenv("HOME")) {
        s.configDir = FolderOf(std::string(home) + "/.config");
    }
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

DWORD SimulatedSpoolerDirError()
{
    const std::string folder = SimulatedSpoolerDir();
    if (folder.empty()) return ERROR_SUCCESS;
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno, ERROR_READ_FAULT);
    return S_ISDIR(info.st_mode) ? ERROR_SUCCESS : ERROR_DIRECTORY;
}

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
