// The simulated system settings: the one place that reads them from the
// environment, and the control calls tests use instead (set per test, reset
// after).  The platform's Windows calls (version, tokens, locale, user name,
// spooler) answer from these getters.
//
// Environment variables, read at first use and again by ResetSimulation:
//   WINSIM_OS_VERSION   "major.minor[.build]" of an NT system (default 10.0);
//                       on a 64-bit system one before 5.2, which had no x64
//                       version, is 5.2.3790 (said once on standard error)
//   WINSIM_ADMIN        1 member of Administrators, limited (a filtered token
//                       with an elevated linked token), elevated (the full
//                       token of that pair: a program a limited member
//                       consented to elevate, and what it starts), 0 none
//                       (default 1)
//   WINSIM_LOCALE_PAPER the user locale's Windows paper code (default 9, A4)
//   WINSIM_MEASURE      the locale's measurement system, 0 metric, 1 US
//                       (default 0)
//   WINSIM_LANG         the user's language id (default 0x0409)
//   WINSIM_UI_LANG      the user's UI language id (default 0x0409)
//   WINSIM_USER         the user name (default the login name)
//   WINSIM_SPOOLER_DIR  folder where the spooler keeps its state (default
//                       none: the state lives in the process only)
//   WINSIM_WINDOWS_DIR  the host folder that is the Windows folder, with the
//                       system folder "System32" in it (default none: the
//                       Windows folder is C:\Windows)
//   WINSIM_NETWORK      "none": the machine has no network adapters (the
//                       adapter list is empty; loopback still works)
//                       (default: the host's adapters)
//   WINSIM_CONFIG_DIR   the user's configuration folder, where programs keep
//                       their profile values (default $XDG_CONFIG_HOME, else
//                       $HOME/.config; an empty XDG_CONFIG_HOME is none, as
//                       the XDG base directory rules say)
//   WINSIM_WORD_SIZE    the system's word size, 32 or 64: a 32-bit program on
//                       a 64-bit system runs under WOW64 (default: the
//                       machine the kernel names, 32-bit under setarch i686
//                       and under qemu-i386, which shows an i686)
//   WINSIM_X86_EMULATOR the host program that runs 32-bit x86 programs where
//                       the kernel runs none (qemu-i386): a 32-bit program
//                       the platform starts is started through it (default
//                       none: the kernel starts it)
// Numbers are decimal, or hexadecimal after "0x".  An empty value is no
// value of any of them.
//
// The environment is read once (at the first use, and by ResetSimulation),
// and every value is checked then.  A folder is taken as the folder the
// system opens, however it is spelled: absolute from the current folder,
// the links of the part that exists followed as the kernel follows them
// ("LINK/../S" is S beside LINK's target), the rest lexically normal,
// without a closing "/".  A folder is refused when a Windows path cannot
// carry its name (a control character, \ : * ? " < > |, or bytes that are
// no UTF-8 text) or when it is longer than kMaxMachineFolder characters as a
// Windows path.  SimulationStartErrors says what was refused; each program
// asks it before it does anything and does not start on a refusal.  Until
// then a refused value is the least the setting gives: no administrator for
// WINSIM_ADMIN, no network adapters for WINSIM_NETWORK, no folder for a
// folder, else the default.  The configuration folder's settings
// (WINSIM_CONFIG_DIR, or the XDG_CONFIG_HOME or HOME it comes from) are
// refused only for a program that keeps profile values there.
#pragma once

#include "win32/types.h"
#include "win32/version.h"

#include <string>
#include <vector>

namespace winsim {

// The longest folder a setting may name, as a Windows path: a Windows path
// holds MAX_PATH characters with its terminator, and the system makes its
// own folders in the machine's (at most "\System32\spool\drivers\W32X86\",
// 31 characters) and puts files there whose names an INF gives, for which
// 64 characters stay.
constexpr size_t kMaxMachineFolder = MAX_PATH - 1 - 31 - 64;

struct OsVersion {
    DWORD major;
    DWORD minor;
    DWORD build;
    DWORD platformId;  // VER_PLATFORM_WIN32_NT, or _WINDOWS for the 9x family
};

enum class AdminMode {
    None,     // not a member of Administrators
    Member,   // a member running with a full token
    Limited,  // a member running with a filtered token; the linked token is elevated
    Elevated, // a member running with the elevated token; the linked token is the filtered one
};

WINSIM_API OsVersion SimulatedOsVersion();
WINSIM_API AdminMode SimulatedAdmin();
WINSIM_API DWORD SimulatedLocalePaper();
WINSIM_API DWORD SimulatedMeasure();
WINSIM_API LANGID SimulatedUserLanguage();
WINSIM_API LANGID SimulatedUiLanguage();
WINSIM_API std::string SimulatedUserName();    // UTF-8
WINSIM_API std::string SimulatedSpoolerDir();  // empty: none
WINSIM_API std::string SimulatedConfigDir();   // empty: none
WINSIM_API std::string SimulatedWindowsDir();  // empty: none
WINSIM_API bool SimulatedNoNetwork();
WINSIM_API DWORD SimulatedWordSize();           // 32 or 64
WINSIM_API std::string SimulatedX86Emulator();  // empty: none

// Whether a program keeps profile values in the user's configuration folder
// (the platform's profile calls: CWinApp's), which only then is its concern.
enum class ConfigFolderUse { None, ProfileValues };

// Why the simulated machine cannot start as the environment sets it up for
// a program that uses the configuration folder so, one message a line, each
// naming the variable: a value that does not parse (with the value and what
// the setting takes), a folder that is refused (with the folder and why), a
// spooler or Windows folder that is not there or no folder (the spooler
// would make a missing one, so that a mistyped name would start an empty
// machine elsewhere), and a configuration folder that is no folder (a
// missing one is made when a value is written).  A configuration folder that
// comes from XDG_CONFIG_HOME or HOME is refused saying that
// WINSIM_CONFIG_DIR chooses another.  Empty when it can start.
WINSIM_API std::vector<std::string> SimulationStartErrors(ConfigFolderUse use = ConfigFolderUse::None);

// Why a folder the machine uses without a setting naming it (the wizard's
// own machine, a command's spooler of its run) cannot be one, as a refused
// setting's folder is told ("the folder ... is too long: ..."); empty when
// it can be.  The folder is taken as a setting's is.
WINSIM_API std::string MachineFolderError(const std::string& folder);

WINSIM_API void SetSimulatedOsVersion(const OsVersion& version);
WINSIM_API void SetSimulatedAdmin(AdminMode mode);
WINSIM_API void SetSimulatedLocalePaper(DWORD paper);
WINSIM_API void SetSimulatedMeasure(DWORD measure);
WINSIM_API void SetSimulatedUserLanguage(LANGID language);
WINSIM_API void SetSimulatedUiLanguage(LANGID language);
WINSIM_API void SetSimulatedUserName(const std::string& name);
WINSIM_API void SetSimulatedSpoolerDir(const std::string& dir);
WINSIM_API void SetSimulatedConfigDir(const std::string& dir);

// Forgets every setting made through the calls above and reads the
// environment again.
WINSIM_API void ResetSimulation();

}  // namespace winsim
