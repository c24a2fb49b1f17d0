/*
 * SIDs are byte vectors here: a revision byte, a count byte, a six-byte authority, then four bytes
 * for each sub-authority. ProcessToken builds the process token anew on each call from the
 * simulated OS version and admin mode. Everyone and Users are always enabled, and Administrators
 * is enabled for an administrator or deny-only in a filtered token. On NT 6 or later, a limited or
 * elevated administrator's token also links to the other token of the pair. OpenProcessToken and
 * DuplicateToken issue handles through NewHandle, and TokenFromHandle checks each handle's type
 * and access before GetTokenInformation or CheckTokenMembership uses it.
 */
#include "win32/security.h"

#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/handles.h"
#include "win32/simulation.h"
#include "win32/unicode.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// A SID as its bytes: revision 1, count, authority, sub-authorities
// (little-endian as in memory on Windows' platforms).
using SidBytes = std::vector<BYTE>;

// The header is the revision byte, the count byte and the six authority bytes: 1 + 1 + 6 = 8.
constexpr size_t kSidHeader = 8;
constexpr BYTE kMaxSubAuthorities = 15;

SidBytes MakeSid(const SID_IDENTIFIER_AUTHORITY& authority, std::initializer_list<DWORD> subs)
{
    // One sub-authority gives 8 + 4 = 12 bytes, and two give 16.
    SidBytes sid(kSidHeader + 4 * subs.size());
    sid[0] = 1;
    sid[1] = static_cast<BYTE>(subs.size());
    std::memcpy(&sid[2], authority.Value, 6);
    size_t at = kSidHeader;
    for (DWORD sub : subs) {
        std::memcpy(&sid[at], &sub, 4);
        at += 4;
    }
    return sid;
}

// The bytes of a SID in caller memory, or false when it is not well-formed.
bool ReadSid(PSID sid, SidBytes* out)
{
    if (!sid) return false;
    const BYTE* p = static_cast<const BYTE*>(sid);
    if (p[0] != 1 || p[1] > kMaxSubAuthorities) return false;
    // The length follows the count byte: a count of 2 reads 8 + 2 * 4 = 16 bytes.
    out->assign(p, p + kSidHeader + 4 * p[1]);
    return true;
}

const SidBytes& AdministratorsSid()
{
    static const SidBytes sid = MakeSid(SECURITY_NT_AUTHORITY, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS});
    return sid;
}

struct Group {
    SidBytes sid;
    bool enabled;  // false: a deny-only group, which grants no membership
};

enum class TokenKind { Primary, Impersonation };

class Token : public winsim::KernelObject {
public:
    // kind decides whether CheckTokenMembership accepts the token, and DuplicateToken sets level.
    TokenKind kind = TokenKind::Primary;
    SECURITY_IMPERSONATION_LEVEL level = SecurityAnonymous;
    bool hasElevationInfo = true;  // false before Windows Vista
    TOKEN_ELEVATION_TYPE elevationType = TokenElevationTypeDefault;
    bool elevated = false;
    std::vector<Group> groups;
    std::shared_ptr<Token> linked;  // the elevated token behind a limited one
};

std::shared_ptr<Token> FullToken(bool admin, bool hasElevationInfo, TOKEN_ELEVATION_TYPE type)
{
    auto token = std::make_shared<Token>();
    token->hasElevationInfo = hasElevationInfo;
    token->elevationType = type;
    token->elevated = admin;
    // Every token has Everyone and Users enabled; Administrators is added, enabled, only for an
    // administrator, and elevated mirrors that.
    token->groups.push_back({MakeSid(SECURITY_WORLD_SID_AUTHORITY, {SECURITY_WORLD_RID}), true});
    token->groups.push_back(
        {MakeSid(SECURITY_NT_AUTHORITY, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS}), true});
    if (admin) token->groups.push_back({AdministratorsSid(), true});
    return token;
}

// An administrator's filtered token: Administrators only denies.
std::shared_ptr<Token> FilteredToken()
{
    auto token = FullToken(false, true, TokenElevationTypeLimited);
    // The group is present but disabled, so IsMember reports no membership in Administrators.
    token->groups.push_back({AdministratorsSid(), false});
    return token;
}

// The other token of a filtered administrator's pair, as TokenLinkedToken
// hands it out: one to query, not to run with.
std::shared_ptr<Token> Linked(std::shared_ptr<Token> token)
{
    // The token is changed in place and the same pointer is returned.
    token->kind = TokenKind::Impersonation;
    token->level = SecurityIdentification;
    return token;
}

// The process's primary token for the simulated account.  Before Vista there
// is no filtered token: an administrator always runs with the full token.
std::shared_ptr<Token> ProcessToken()
{
    winsim::OsVersion os = winsim::SimulatedOsVersion();
    // Only the NT platform at major version 6 or later counts here; on any other version tokens
    // carry no elevation information.
    bool vista = os.platformId == VER_PLATFORM_WIN32_NT && os.major >= 6;
    switch (winsim::SimulatedAdmin()) {
    case winsim::AdminMode::None:
        return FullToken(false, vista, TokenElevationTypeDefault);
    case winsim::AdminMode::Member:
        return FullToken(true, vista, TokenElevationTypeDefault);
    case winsim::AdminMode::Limited: {
        if (!vista) return FullToken(true, false, TokenElevationTypeDefault);
        auto token = FilteredToken();
        token->linked = Linked(FullToken(true, true, TokenElevationTypeFull));
        return token;
    }
    case winsim::AdminMode::Elevated: {
        if (!vista) return FullToken(true, false, TokenElevationTypeDefault);
        auto token = FullToken(true, true, TokenElevationTypeFull);
        // The elevated token's partner is the filtered token, so TokenLinkedToken can answer from
        // either side of the pair.
        token->linked = Linked(FilteredToken());
        return token;
    }
    }
    return nullptr;
}

// The token behind a handle that was opened with at least `access`.
std::shared_ptr<Token> TokenFromHandle(HANDLE handle, DWORD access)
{
    winsim::HandleEntry entry;
    // When LookupHandle fails, nothing more is set here.
    if (!winsim::LookupHandle(handle, &entry)) return nullptr;
    auto token = std::dynamic_pointer_cast<Token>(entry.object);
    if (!token) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Every requested bit must be granted: a handle opened with only TOKEN_QUERY, asked for
    // TOKEN_DUPLICATE, gives ERROR_ACCESS_DENIED.
    if ((entry.access & access) != access) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return token;
}

bool IsMember(const Token& token, const SidBytes& sid)
{
    for (const Group& group : token.groups) {
        // SIDs compare byte for byte, and a disabled group never counts.
        if (group.enabled && group.sid == sid) return true;
    }
    return false;
}

bool IsPseudoHandle(HANDLE handle, HANDLE pseudo) { return handle == pseudo; }

}  // namespace

namespace winsim {

// A fresh token is built on each call, so the answer follows the current simulated admin mode.
bool ProcessTokenIsAdministrator() { return IsMember(*ProcessToken(), AdministratorsSid()); }

}  // namespace winsim

BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount, DWORD sub0, DWORD sub1,
                              DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6, DWORD sub7, PSID* sid)
{
    if (winsim::CallFails("AllocateAndInitializeSid")) return FALSE;
    // Only eight sub-authority values are passed in, so a larger count is rejected.
    if (!authority || !sid || subAuthorityCount > 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD subs[8] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
    // MakeSid with no sub-authorities gives the 8-byte header; the count is then set, and each
    // value is appended in host byte order, as MakeSid writes it.
    SidBytes bytes = MakeSid(*authority, {});
    bytes[1] = subAuthorityCount;
    for (BYTE i = 0; i < subAuthorityCount; ++i) {
        BYTE le[4];
        std::memcpy(le, &subs[i], 4);
        bytes.insert(bytes.end(), le, le + 4);
    }
    // The caller owns the copy and releases it with FreeSid, which pairs delete[] with this new[].
    BYTE* copy = new BYTE[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    *sid = copy;
    return TRUE;
}

PVOID FreeSid(PSID sid)
{
    delete[] static_cast<BYTE*>(sid);
    return nullptr;
}

BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE type, PSID /*domainSid*/, PSID sid, DWORD* sidSize)
{
    if (winsim::CallFails("CreateWellKnownSid")) return FALSE;
    SidBytes bytes;
    // The type is checked before sidSize, so an unknown type gives ERROR_INVALID_PARAMETER even
    // when sidSize is null.
    switch (type) {
    case WinWorldSid:
        bytes = MakeSid(SECURITY_WORLD_SID_AUTHORITY, {SECURITY_WORLD_RID});
        break;
    case WinBuiltinAdministratorsSid:
        bytes = AdministratorsSid();
        break;
    case WinBuiltinUsersSid:
        bytes = MakeSid(SECURITY_NT_AUTHORITY, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS});
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!sidSize) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null sid or a short buffer reports the needed size, 16 bytes for Administrators, along
    // with ERROR_INSUFFICIENT_BUFFER.
    if (!sid || *sidSize < bytes.size()) {
        *sidSize = static_cast<DWORD>(bytes.size());
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(sid, bytes.data(), bytes.size());
    *sidSize = static_cast<DWORD>(bytes.size());
    return TRUE;
}

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, HANDLE* token)
{
    if (winsim::CallFails("OpenProcessToken")) return FALSE;
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Only the current-process pseudo handle is accepted.
    if (!IsPseudoHandle(process, GetCurrentProcess())) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *token = winsim::NewHandle(ProcessToken(), desiredAccess);
    return TRUE;
}

BOOL OpenThreadToken(HANDLE thread, DWORD /*desiredAccess*/, BOOL /*openAsSelf*/, HANDLE* token)
{
    if (winsim::CallFails("OpenThreadToken")) return FALSE;
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!IsPseudoHandle(thread, GetCurrentThread())) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Once the arguments pass, the call always fails with ERROR_NO_TOKEN.
    SetLastError(ERROR_NO_TOKEN);  // no thread impersonates here
    return FALSE;
}

BOOL DuplicateToken(HANDLE existing, SECURITY_IMPERSONATION_LEVEL level, HANDLE* duplicate)
{
    if (winsim::CallFails("DuplicateToken")) return FALSE;
    if (!duplicate || level < SecurityAnonymous || level > SecurityDelegation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto token = TokenFromHandle(existing, TOKEN_DUPLICATE);
    if (!token) return FALSE;
    // The copy has its own fields but shares the linked token; marking it Impersonation lets
    // CheckTokenMembership accept it.
    auto copy = std::make_shared<Token>(*token);
    copy->kind = TokenKind::Impersonation;
    copy->level = level;
    *duplicate = winsim::NewHandle(copy, TOKEN_IMPERSONATE | TOKEN_QUERY);
    return TRUE;
}

BOOL GetTokenInformation(HANDLE tokenHandle, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD infoLength,
                         PDWORD returnLength)
{
    if (winsim::CallFails("GetTokenInformation")) return FALSE;
    if (!returnLength) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto token = TokenFromHandle(tokenHandle, TOKEN_QUERY);
    if (!token) return FALSE;
    bool elevationClass =
        infoClass == TokenElevationType || infoClass == TokenLinkedToken || infoClass == TokenElevation;
    // Only the three elevation classes are answered, and only for tokens that carry elevation
    // information; everything else gives ERROR_INVALID_PARAMETER.
    if (!elevationClass || !token->hasElevationInfo) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The needed size is stored before the buffer check, so a size query learns it: 4 bytes for
    // TokenElevationType, for example.
    DWORD needed = infoClass == TokenLinkedToken ? sizeof(TOKEN_LINKED_TOKEN) : sizeof(DWORD);
    *returnLength = needed;
    if (!info || infoLength < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    switch (infoClass) {
    case TokenElevationType: {
        DWORD type = token->elevationType;
        std::memcpy(info, &type, sizeof type);
        break;
    }
    case TokenElevation: {
        TOKEN_ELEVATION elevation{token->elevated ? 1u : 0u};
        std::memcpy(info, &elevation, sizeof elevation);
        break;
    }
    case TokenLinkedToken: {
        // A None or Member token has no partner, so this fails after *returnLength has already
        // been set.
        if (!token->linked) {
            SetLastError(ERROR_NO_SUCH_LOGON_SESSION);
            return FALSE;
        }
        // Each query opens a new handle to the same linked token.
        TOKEN_LINKED_TOKEN linked{winsim::NewHandle(token->linked, TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_IMPERSONATE)};
        std::memcpy(info, &linked, sizeof linked);
        break;
    }
    }
    return TRUE;
}

BOOL CheckTokenMembership(HANDLE tokenHandle, PSID sid, BOOL* isMember)
{
    if (winsim::CallFails("CheckTokenMembership")) return FALSE;
    if (!isMember) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    SidBytes wanted;
    if (!ReadSid(sid, &wanted)) {
        SetLastError(ERROR_INVALID_SID);
        return FALSE;
    }
    std::shared_ptr<Token> token;
    // A null handle checks the process token, built now; a given handle must hold an impersonation
    // token, which only DuplicateToken and TokenLinkedToken give out.
    if (tokenHandle) {
        token = TokenFromHandle(tokenHandle, TOKEN_QUERY);
        if (!token) return FALSE;
        if (token->kind != TokenKind::Impersonation) {
            SetLastError(ERROR_NO_IMPERSONATION_TOKEN);
            return FALSE;
        }
    } else {
        token = ProcessToken();
    }
    *isMember = IsMember(*token, wanted) ? TRUE : FALSE;
    return TRUE;
}

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size)
{
    if (winsim::CallFails("GetUserNameW")) return FALSE;
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string name = winsim::SimulatedUserName();
    // A length of -1 counts the terminator too, so the name "bob" needs 4 characters.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, nullptr, 0);
    if (needed <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // *size is in characters, terminator included, and is set to the needed count both on success
    // and on a short buffer.
    if (!buffer || *size < static_cast<DWORD>(needed)) {
        *size = static_cast<DWORD>(needed);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    MultiByteToWideChar(CP_UTF8, 0, name.c_str(), -1, buffer, needed);
    *size = static_cast<DWORD>(needed);
    return TRUE;
}
