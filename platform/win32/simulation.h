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
//                       $HOME/.config)
//   WINSIM_WORD_SIZE    the system's word size, 32 or 64: a 32-bit program on
//                       a 64-bit system runs under WOW64 (default: the
//                       machine the kernel names, 32-bit under setarch i686
//                       and under qemu-i386, which shows an i686)
//   WINSIM_X86_EMULATOR the host program that runs 32-bit x86 programs where
//                       the kernel runs none (qemu-i386): a 32-bit program
//                       the platform starts is started through it (default
//                       none: the kernel starts it)
// Numbers may be decimal or 0x-prefixed hex.  A value that does not parse
// keeps the default.  A folder (from the environment or set) is taken once,
// as an absolute, lexically normal path without a closing "/": one folder
// has one name however it is spelled.
#pragma once

#include "win32/types.h"
#include "win32/version.h"

#include <string>

namespace winsim {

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

// Why the folder that WINSIM_SPOOLER_DIR names cannot be the spooler's:
// ERROR_PATH_NOT_FOUND when it is not there, ERROR_DIRECTORY when it is no
// folder, else the error of reading it; 0 for a folder, and when none is
// named.  The spooler would make a missing one, so that a mistyped name
// would start an empty spooler somewhere: the commands refuse it first.
WINSIM_API DWORD SimulatedSpoolerDirError();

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
