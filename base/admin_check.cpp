/*
 * Answers whether the current user is an administrator, resolving every Advapi32 function at run
 * time through ScopedSystemLibrary, so any function that is not found gives false.
 * IsAdministratorsMember builds the built-in Administrators SID by its authorities and tests the
 * caller's effective token against it. IsUserAdministrator uses that check when GetWindowsClass()
 * is below 4. Otherwise it opens the thread or process token, reads its elevation type, and swaps
 * a limited token for its linked token. It then tests that token against the well-known
 * Administrators SID, and TokenHolder closes each token it opened on every return.
 */
#include "base/admin_check.h"

#include "base/system_library.h"
#include "base/windows_class.h"
#include "win32/win32.h"

namespace {

constexpr char16_t kAdvapi[] = u"Advapi32.dll";

// A token handle closed when the scope ends.
struct TokenHolder {
    // Null means nothing to close; copying is deleted so that one handle is never closed twice.
    HANDLE handle = nullptr;
    TokenHolder() = default;
    TokenHolder(const TokenHolder&) = delete;
    TokenHolder& operator=(const TokenHolder&) = delete;
    ~TokenHolder()
    {
        if (handle) CloseHandle(handle);
    }
};

}  // namespace

bool IsAdministratorsMember()
{
    ScopedSystemLibrary advapi(kAdvapi);
    auto allocateSid = advapi.Find<decltype(AllocateAndInitializeSid)>("AllocateAndInitializeSid");
    auto checkMembership = advapi.Find<decltype(CheckTokenMembership)>("CheckTokenMembership");
    auto freeSid = advapi.Find<decltype(FreeSid)>("FreeSid");
    // Bails out before anything is allocated, so this return has nothing to free.
    if (!allocateSid || !checkMembership || !freeSid) return false;

    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    // Two sub-authorities, the built-in domain and the Administrators alias; the remaining six
    // slots are unused zeros.
    if (!allocateSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                     &administrators)) {
        return false;
    }
    BOOL member = FALSE;
    // A null token makes CheckTokenMembership test the caller's effective token; a failed check
    // counts as not a member.
    if (!checkMembership(nullptr, administrators, &member)) member = FALSE;
    // Freed on both outcomes before the result is returned.
    freeSid(administrators);
    return member != FALSE;
}

bool IsUserAdministrator()
{
    // Classes below 4 take the plain membership check, which reads no elevation type.
    if (GetWindowsClass() < 4) return IsAdministratorsMember();

    ScopedSystemLibrary advapi(kAdvapi);
    auto openThreadToken = advapi.Find<decltype(OpenThreadToken)>("OpenThreadToken");
    auto openProcessToken = advapi.Find<decltype(OpenProcessToken)>("OpenProcessToken");
    auto duplicateToken = advapi.Find<decltype(DuplicateToken)>("DuplicateToken");
    auto createWellKnownSid = advapi.Find<decltype(CreateWellKnownSid)>("CreateWellKnownSid");
    auto checkMembership = advapi.Find<decltype(CheckTokenMembership)>("CheckTokenMembership");
    auto getTokenInformation = advapi.Find<decltype(GetTokenInformation)>("GetTokenInformation");
    if (!openThreadToken || !openProcessToken || !duplicateToken || !createWellKnownSid || !checkMembership ||
        !getTokenInformation) {
        return false;
    }

    TokenHolder token;
    // The thread's token is tried first, opened as self; when it cannot be opened, the process
    // token is used. TOKEN_DUPLICATE is needed for DuplicateToken below.
    if (!openThreadToken(GetCurrentThread(), TOKEN_QUERY | TOKEN_DUPLICATE, TRUE, &token.handle) &&
        !openProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &token.handle)) {
        return false;
    }

    DWORD elevationType = 0;
    DWORD returned = 0;
    if (!getTokenInformation(token.handle, TokenElevationType, &elevationType, sizeof elevationType, &returned)) {
        return false;
    }
    // A limited token hides the Administrators group; its linked token shows it.
    TokenHolder tested;
    if (elevationType == TokenElevationTypeLimited) {
        TOKEN_LINKED_TOKEN linked{};
        if (!getTokenInformation(token.handle, TokenLinkedToken, &linked, sizeof linked, &returned)) return false;
        tested.handle = linked.LinkedToken;
    }
    // A token that is not limited is duplicated at identification level for the membership check;
    // a linked token is used as it is. Either way `tested` owns and closes it.
    if (!tested.handle && !duplicateToken(token.handle, SecurityIdentification, &tested.handle)) return false;

    // SECURITY_MAX_SID_SIZE holds any SID; sidSize goes in as the room available.
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof administrators;
    if (!createWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize)) return false;
    BOOL member = FALSE;
    if (!checkMembership(tested.handle, administrators, &member)) return false;
    return member != FALSE;
}
