// Security identifiers and access tokens: the calls that test whether the
// user is an administrator, and the user's name.  The tokens reflect the simulated account
// (win32/simulation.h): a member of Administrators, one running with a
// filtered (limited) token whose linked token is elevated, or no member.
// Only the calling process's own token exists; threads never impersonate.
#pragma once

#include "win32/types.h"

using PSID = void*;

struct SID_IDENTIFIER_AUTHORITY {
    BYTE Value[6];
};
using PSID_IDENTIFIER_AUTHORITY = SID_IDENTIFIER_AUTHORITY*;

constexpr SID_IDENTIFIER_AUTHORITY SECURITY_WORLD_SID_AUTHORITY = {{0, 0, 0, 0, 0, 1}};
constexpr SID_IDENTIFIER_AUTHORITY SECURITY_NT_AUTHORITY = {{0, 0, 0, 0, 0, 5}};
constexpr DWORD SECURITY_WORLD_RID = 0;
constexpr DWORD SECURITY_BUILTIN_DOMAIN_RID = 32;
constexpr DWORD DOMAIN_ALIAS_RID_ADMINS = 544;
constexpr DWORD DOMAIN_ALIAS_RID_USERS = 545;
constexpr DWORD SECURITY_MAX_SID_SIZE = 68;

enum WELL_KNOWN_SID_TYPE {
    WinWorldSid = 1,
    WinBuiltinAdministratorsSid = 26,
    WinBuiltinUsersSid = 27,
};

constexpr DWORD TOKEN_DUPLICATE = 0x0002;
constexpr DWORD TOKEN_IMPERSONATE = 0x0004;
constexpr DWORD TOKEN_QUERY = 0x0008;

enum SECURITY_IMPERSONATION_LEVEL {
    SecurityAnonymous = 0,
    SecurityIdentification = 1,
    SecurityImpersonation = 2,
    SecurityDelegation = 3,
};

enum TOKEN_INFORMATION_CLASS {
    TokenElevationType = 18,
    TokenLinkedToken = 19,
    TokenElevation = 20,
};

enum TOKEN_ELEVATION_TYPE {
    TokenElevationTypeDefault = 1,
    TokenElevationTypeFull = 2,
    TokenElevationTypeLimited = 3,
};

struct TOKEN_LINKED_TOKEN {
    HANDLE LinkedToken;
};

struct TOKEN_ELEVATION {
    DWORD TokenIsElevated;
};

extern "C" {
WINSIM_API BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount, DWORD sub0,
                                         DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6,
                                         DWORD sub7, PSID* sid);
// Returns null.
WINSIM_API PVOID FreeSid(PSID sid);
WINSIM_API BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE type, PSID domainSid, PSID sid, DWORD* sidSize);

WINSIM_API BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, HANDLE* token);
WINSIM_API BOOL OpenThreadToken(HANDLE thread, DWORD desiredAccess, BOOL openAsSelf, HANDLE* token);
WINSIM_API BOOL DuplicateToken(HANDLE existing, SECURITY_IMPERSONATION_LEVEL level, HANDLE* duplicate);
WINSIM_API BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD infoLength,
                                    PDWORD returnLength);
// A null token is the caller's effective token; any other must be an
// impersonation token opened with TOKEN_QUERY.
WINSIM_API BOOL CheckTokenMembership(HANDLE token, PSID sid, BOOL* isMember);

// The name of the user the calling thread runs as.  *size is the buffer's
// length in characters; success sets it to the characters written, the
// terminator included.  A null or too small buffer fails with
// ERROR_INSUFFICIENT_BUFFER and *size set to the length needed.
WINSIM_API BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
}

namespace winsim {

// Whether the process runs with Administrators enabled in its token: a full
// administrator's token, not a filtered one.  What the system's services
// check before they let a caller change the machine.
WINSIM_API bool ProcessTokenIsAdministrator();

}  // namespace winsim
