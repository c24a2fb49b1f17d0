// The Setup API calls the system makes on driver INF files, under their
// Windows names and with their Windows layouts: reading INF sections, lines
// and fields, and copying an INF's files through a file queue.
#pragma once

#include "win32/errors.h"
#include "win32/types.h"

#include <cstddef>

using HINF = PVOID;
using HSPFILEQ = PVOID;
using HKEY = struct HKEY__*;

struct INFCONTEXT {
    PVOID Inf;
    PVOID CurrentInf;
    UINT Section;
    UINT Line;
};
using PINFCONTEXT = INFCONTEXT*;

struct FILEPATHS_W {
    PCWSTR Target;
    PCWSTR Source;
    UINT Win32Error;
    DWORD Flags;
};
using PFILEPATHS_W = FILEPATHS_W*;

// The Windows layouts, of the 64-bit build and of the 32-bit one.
static_assert(sizeof(void*) == 8
                  ? sizeof(INFCONTEXT) == 24 && offsetof(INFCONTEXT, Section) == 16 && offsetof(INFCONTEXT, Line) == 20
                  : sizeof(INFCONTEXT) == 16 && offsetof(INFCONTEXT, Section) == 8 && offsetof(INFCONTEXT, Line) == 12);
static_assert(sizeof(void*) == 8 ? offsetof(FILEPATHS_W, Win32Error) == 16 && sizeof(FILEPATHS_W) == 24
                                 : offsetof(FILEPATHS_W, Win32Error) == 8 && sizeof(FILEPATHS_W) == 16);

using PSP_FILE_CALLBACK_W = UINT (*)(PVOID Context, UINT Notification, UINT_PTR Param1, UINT_PTR Param2);

// SetupOpenInfFileW styles.
constexpr DWORD INF_STYLE_NONE = 0x00000000;
constexpr DWORD INF_STYLE_OLDNT = 0x00000001;
constexpr DWORD INF_STYLE_WIN4 = 0x00000002;

// The longest section name and string field an INF may hold.
constexpr size_t MAX_SECT_NAME_LEN = 255;
constexpr size_t MAX_INF_STRING_LENGTH = 4096;

// Directory ids: the ones the Setup API knows, and the first one an INF's
// user may set with SetupSetDirectoryIdW.
constexpr DWORD DIRID_WINDOWS = 10;
constexpr DWORD DIRID_SYSTEM = 11;
constexpr DWORD DIRID_DRIVERS = 12;
constexpr DWORD DIRID_INF = 17;
constexpr DWORD DIRID_USER = 0x8000;

// Copy flags.
constexpr DWORD SP_COPY_NEWER_OR_SAME = 0x00000004;

// SetupInstallFromInfSectionW flags.
constexpr UINT SPINST_REGISTRY = 0x00000004;

// File-queue notifications and the callback's answers.
constexpr UINT SPFILENOTIFY_STARTQUEUE = 0x00000001;
constexpr UINT SPFILENOTIFY_ENDQUEUE = 0x00000002;
constexpr UINT SPFILENOTIFY_STARTSUBQUEUE = 0x00000003;
constexpr UINT SPFILENOTIFY_ENDSUBQUEUE = 0x00000004;
constexpr UINT SPFILENOTIFY_DELETEERROR = 0x00000007;
constexpr UINT SPFILENOTIFY_STARTCOPY = 0x0000000B;
constexpr UINT SPFILENOTIFY_ENDCOPY = 0x0000000C;
constexpr UINT SPFILENOTIFY_COPYERROR = 0x0000000D;
constexpr UINT FILEOP_COPY = 0;
constexpr UINT FILEOP_ABORT = 0;
constexpr UINT FILEOP_DOIT = 1;
constexpr UINT FILEOP_SKIP = 2;
constexpr UINT FILEOP_RETRY = FILEOP_DOIT;

// The Setup API's own error codes.
constexpr DWORD ERROR_EXPECTED_SECTION_NAME = 0xE0000000;
constexpr DWORD ERROR_BAD_SECTION_NAME_LINE = 0xE0000001;
constexpr DWORD ERROR_SECTION_NAME_TOO_LONG = 0xE0000002;
constexpr DWORD ERROR_GENERAL_SYNTAX = 0xE0000003;
constexpr DWORD ERROR_WRONG_INF_STYLE = 0xE0000100;
constexpr DWORD ERROR_SECTION_NOT_FOUND = 0xE0000101;
constexpr DWORD ERROR_LINE_NOT_FOUND = 0xE0000102;
constexpr DWORD ERROR_CLASS_MISMATCH = 0xE0000201;

extern "C" {
// INF_STYLE_WIN4 files need a [Version] section whose Signature is
// "$Windows NT$", "$Chicago$" or "$Windows 95$".  A name without a folder
// is looked for in the Windows directory's "inf" folder.  On failure
// INVALID_HANDLE_VALUE, with the 1-based line of a syntax error in
// *ErrorLine when asked.
WINSIM_API HINF SetupOpenInfFileW(PCWSTR FileName, PCWSTR InfClass, DWORD InfStyle, UINT* ErrorLine);
WINSIM_API void SetupCloseInfFile(HINF InfHandle);

// A null Key finds the section's first line.
WINSIM_API BOOL SetupFindFirstLineW(HINF InfHandle, PCWSTR Section, PCWSTR Key, PINFCONTEXT Context);
WINSIM_API BOOL SetupFindNextLine(const INFCONTEXT* ContextIn, PINFCONTEXT ContextOut);
WINSIM_API BOOL SetupFindNextMatchLineW(const INFCONTEXT* ContextIn, PCWSTR Key, PINFCONTEXT ContextOut);
// -1 when the section is missing.
WINSIM_API LONG SetupGetLineCountW(HINF InfHandle, PCWSTR Section);
WINSIM_API BOOL SetupGetLineByIndexW(HINF InfHandle, PCWSTR Section, DWORD Index, PINFCONTEXT Context);
WINSIM_API DWORD SetupGetFieldCount(const INFCONTEXT* Context);
// Field 0 is the key.  Sizes count characters with the terminator; a null
// buffer asks for the size and succeeds.
WINSIM_API BOOL SetupGetStringFieldW(const INFCONTEXT* Context, DWORD FieldIndex, PWSTR ReturnBuffer,
                                     DWORD ReturnBufferSize, PDWORD RequiredSize);
// The line's fields after its key, joined by commas.  With a null context
// the line is found by InfHandle, Section and Key.
WINSIM_API BOOL SetupGetLineTextW(const INFCONTEXT* Context, HINF InfHandle, PCWSTR Section, PCWSTR Key,
                                  PWSTR ReturnBuffer, DWORD ReturnBufferSize, PDWORD RequiredSize);
// Ids from DIRID_USER up; a null directory forgets the id.
WINSIM_API BOOL SetupSetDirectoryIdW(HINF InfHandle, DWORD Id, PCWSTR Directory);

WINSIM_API HSPFILEQ SetupOpenFileQueue();
WINSIM_API BOOL SetupCloseFileQueue(HSPFILEQ QueueHandle);
WINSIM_API PVOID SetupInitDefaultQueueCallbackEx(HWND OwnerWindow, HWND AlternateProgressWindow, UINT ProgressMessage,
                                                 DWORD Reserved1, PVOID Reserved2);
WINSIM_API void SetupTermDefaultQueueCallback(PVOID Context);
// No one is there to ask: a copy error aborts the queue with its error.
WINSIM_API UINT SetupDefaultQueueCallbackW(PVOID Context, UINT Notification, UINT_PTR Param1, UINT_PTR Param2);
// Queues the files of every "CopyFiles" entry of the section: "@file" to
// the DefaultDestDir, a file-list section to its DestinationDirs entry
// (DefaultDestDir, else the system directory, when it has none).  Sources
// lie in SourceRootPath, or beside the INF when it is null.
WINSIM_API BOOL SetupInstallFilesFromInfSectionW(HINF InfHandle, HINF LayoutInfHandle, HSPFILEQ FileQueue,
                                                 PCWSTR SectionName, PCWSTR SourceRootPath, UINT CopyFlags);
// Only SPINST_REGISTRY is simulated: the "AddReg" sections' entries are
// recorded (see setupapi_control.h).
WINSIM_API BOOL SetupInstallFromInfSectionW(HWND Owner, HINF InfHandle, PCWSTR SectionName, UINT Flags,
                                            HKEY RelativeKeyRoot, PCWSTR SourceRootPath, UINT CopyFlags,
                                            PSP_FILE_CALLBACK_W MsgHandler, PVOID Context, PVOID DeviceInfoSet,
                                            PVOID DeviceInfoData);
// Copies the queued files in order, asking the callback before and after
// each and on each error; a failed queue reports the error of the copy
// that ended it.
WINSIM_API BOOL SetupCommitFileQueueW(HWND Owner, HSPFILEQ QueueHandle, PSP_FILE_CALLBACK_W MsgHandler, PVOID Context);
}

inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));
