// Child processes over the host's: a program file started with a Windows
// command line, current directory and environment, waited for, and its exit
// code read.  The child is a host process; the command line reaches it as
// its arguments, each element of the line turned into a host path as
// GetCommandLineW turns host arguments into Windows ones (win32/paths.h), so
// that a child on this platform reads the same line back.  Where the kernel
// runs no 32-bit programs, a 32-bit x86 child is started through the
// emulator that WINSIM_X86_EMULATOR names (win32/simulation.h).
#pragma once

#include "win32/threads.h"
#include "win32/types.h"

#include <string>

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
static_assert(sizeof(void*) == 4 ? sizeof(STARTUPINFOW) == 68 : sizeof(STARTUPINFOW) == 104);
static_assert(offsetof(STARTUPINFOW, dwFlags) == (sizeof(void*) == 4 ? 44 : 60));
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;

extern "C" {
// The length without the terminator; the size needed, terminator included,
// when the buffer is too small.
WINSIM_API DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
// STILL_ACTIVE while the process runs; a process the host ended by a signal
// reads as 128 plus the signal's number, as a shell shows it.
WINSIM_API BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode);
WINSIM_API DWORD GetCurrentProcessId();
}

namespace winsim {

// WaitForSingleObject's answer for a process handle of
// CreateProcessFromFile, which it hands here (see IsProcessHandle).
DWORD WaitForProcess(HANDLE process, DWORD milliseconds);
bool IsProcessHandle(HANDLE handle);

// A console event (win32/console.h) reaches the processes this one started,
// which on Windows share its console: the event's host signal goes to each
// that runs when it begins, and to each started before it ends.
void ConsoleEventBegins(int signal);
void ConsoleEventEnds(int signal);

// CreateProcessW with the program given as the handle of the file open on
// it, which is started from that very open file.  Windows maps a program
// from the open file object that its sharing rules hold in place, so no
// other process can put another program under the name between its writing
// and its start; the host has no such rules, so here the program must be
// started from the descriptor itself.  The file must have no writer left
// open (the host refuses to run a file open for writing).  Only this
// process's environment (null) exists here, handles are never inherited and
// the start-up record is not read; the current directory may be null (this
// process's).  A program that cannot be started fails the call with its
// error (ERROR_BAD_EXE_FORMAT for a file that is no program); nothing runs.
// A 32-bit x86 program, where an emulator of them is named, is started as
// `EMULATOR -0 ARGV0 /proc/self/fd/N ARGS...` (qemu-user's arguments), from
// the same open file, which the child then holds open.
WINSIM_API BOOL CreateProcessFromFile(HANDLE programFile, LPWSTR commandLine, BOOL inheritHandles, DWORD creationFlags,
                                      LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                                      LPPROCESS_INFORMATION processInformation);

// The emulator through which a program file (a host path) is started: the
// one WINSIM_X86_EMULATOR names for a 32-bit x86 program; empty for any
// other, and where none is named (the kernel starts it).  For programs that
// start a host program themselves, e.g. through a shell.
WINSIM_API std::string ProgramEmulator(const std::string& hostPath);

}  // namespace winsim
