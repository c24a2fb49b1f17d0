#include "setup/launcher/run_embedded_x64_build.h"

#include "win32/command_line.h"
#include "win32/console.h"
#include "win32/files.h"
#include "win32/processes.h"

#include <string>

namespace {

// GetTempPathW's answer fits in this many characters, terminator included.
constexpr DWORD kTempPathChars = 524;

// Held while the temporary program exists; never deleted, as a console
// event's handler may take it while the process exits.
CRITICAL_SECTION& ProgramExists()
{
    static CRITICAL_SECTION* section = [] {
        auto* created = new CRITICAL_SECTION;
        InitializeCriticalSection(created);
        return created;
    }();
    return *section;
}

// A console event (Ctrl-C, Ctrl-Break, the console's closing, shutdown)
// reaches the 64-bit build as well, which shares this console and ends;
// this process takes it and waits until that program has ended and its file
// is gone, and only then may the event end this process too.
BOOL WINAPI OutliveTheProgram(DWORD)
{
    EnterCriticalSection(&ProgramExists());
    LeaveCriticalSection(&ProgramExists());
    return TRUE;
}

// For its scope, console events wait for the program's end and its file's
// deletion.
class ConsoleEventsWait {
public:
    ConsoleEventsWait()
    {
        EnterCriticalSection(&ProgramExists());
        SetConsoleCtrlHandler(OutliveTheProgram, TRUE);
    }
    ~ConsoleEventsWait()
    {
        LeaveCriticalSection(&ProgramExists());
        SetConsoleCtrlHandler(OutliveTheProgram, FALSE);
    }
    ConsoleEventsWait(const ConsoleEventsWait&) = delete;
    ConsoleEventsWait& operator=(const ConsoleEventsWait&) = delete;
};

// The temporary program file: whatever is open on it is closed, and the file
// deleted, when it goes out of scope.
class TemporaryProgram {
public:
    TemporaryProgram() = default;
    TemporaryProgram(const TemporaryProgram&) = delete;
    TemporaryProgram& operator=(const TemporaryProgram&) = delete;
    ~TemporaryProgram()
    {
        Close(&writer_);
        Close(&program_);
        if (!name_.empty()) DeleteFileW(name_.c_str());
    }

    // A new file in the folder that no one else may read, write or run;
    // 0 or the error.  A name that is taken is never opened: the next
    // number is tried.
    DWORD Create(LPCWSTR folder)
    {
        const UINT first = GetCurrentProcessId();
        for (UINT i = 0; i < 0xFFFF; ++i) {
            const UINT unique = (first + i) % 0xFFFF + 1;
            WCHAR name[MAX_PATH] = {};
            if (!GetTempFileNameW(folder, u"QL", unique, name)) return GetLastError();
            writer_ = CreateFileW(name, GENERIC_WRITE | FILE_EXECUTE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY, nullptr);
            if (writer_ != INVALID_HANDLE_VALUE) {
                name_ = name;
                return ERROR_SUCCESS;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return GetLastError();
        }
        return ERROR_FILE_EXISTS;
    }

    DWORD Write(const BYTE* data, DWORD size)
    {
        for (DWORD done = 0; done < size;) {
            DWORD written = 0;
            if (!WriteFile(writer_, data + done, size - done, &written, nullptr)) return GetLastError();
            done += written;
        }
        return ERROR_SUCCESS;
    }

    // Swaps the writing handle for one that reads and runs the same open
    // file: a program still open for writing cannot be started.
    DWORD Seal()
    {
        program_ = ReOpenFile(writer_, GENERIC_READ | FILE_EXECUTE, FILE_SHARE_READ, 0);
        if (program_ == INVALID_HANDLE_VALUE) return GetLastError();
        Close(&writer_);
        return ERROR_SUCCESS;
    }

    HANDLE Program() const { return program_; }

private:
    static void Close(HANDLE* handle)
    {
        if (*handle != INVALID_HANDLE_VALUE) CloseHandle(*handle);
        *handle = INVALID_HANDLE_VALUE;
    }

    std::u16string name_;
    HANDLE writer_ = INVALID_HANDLE_VALUE;
    HANDLE program_ = INVALID_HANDLE_VALUE;
};

// This process's current directory, or empty with the last error set.
std::u16string CurrentDirectory()
{
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::u16string directory(needed, u'\0');
    const DWORD length = GetCurrentDirectoryW(needed, directory.data());
    if (length == 0 || length >= needed) {
        SetLastError(length ? ERROR_INSUFFICIENT_BUFFER : GetLastError());
        return {};
    }
    directory.resize(length);
    return directory;
}

// Starts the program and waits for it to end; 0 with its exit code, or
// the error.
DWORD RunToEnd(HANDLE program, DWORD* exitCode)
{
    const std::u16string directory = CurrentDirectory();
    if (directory.empty()) return GetLastError();
    std::u16string commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    // No handle of this process is handed on: the child needs none.  It
    // runs with this process's token, elevated when this one was.
    if (!winsim::CreateProcessFromFile(program, commandLine.data(), FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                                       directory.c_str(), &startup, &child))
        return GetLastError();
    DWORD error = ERROR_SUCCESS;
    if (WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(child.hProcess, exitCode))
        error = GetLastError();
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return error;
}

}  // namespace

DWORD RunEmbeddedX64Build(HMODULE module, HRSRC resource, DWORD* exitCode, std::u16string* folder)
{
    folder->clear();
    const DWORD size = SizeofResource(module, resource);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    if (!data) return GetLastError();

    WCHAR tempPath[kTempPathChars] = {};
    const DWORD length = GetTempPathW(kTempPathChars, tempPath);
    if (length == 0) return GetLastError();
    if (length >= kTempPathChars) return ERROR_INSUFFICIENT_BUFFER;
    *folder = tempPath;

    // Declared first, so that it ends last, after the file's deletion.
    ConsoleEventsWait consoleEvents;
    TemporaryProgram program;
    DWORD error = program.Create(tempPath);
    if (error == ERROR_SUCCESS) error = program.Write(data, size);
    if (error == ERROR_SUCCESS) error = program.Seal();
    if (error == ERROR_SUCCESS) error = RunToEnd(program.Program(), exitCode);
    return error;
}
