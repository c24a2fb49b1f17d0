/*
 * Exercises the simulated security calls (SIDs, process and thread tokens, elevation information,
 * membership and the user name) and the version record, under each simulated account and OS
 * version. Each test sets what it needs through the winsim setters or FailCall, and TearDown
 * rereads the environment and clears injected faults so that no setting carries into the next
 * test. A token is tested for membership only through a duplicate, because CheckTokenMembership
 * refuses the primary token that OpenProcessToken returns.
 */
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/handles.h"
#include "win32/security.h"
#include "win32/simulation.h"
#include "win32/version.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using winsim::AdminMode;

class SecurityTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        winsim::ResetSimulation();
        winsim::ResetFaults();
    }

    // The build is given as 0, and the setter stores the version as passed: the 64-bit adjustment
    // that FromEnvironment applies is skipped, so 5.1 stays 5.1 on any host.
    static void SetAccount(AdminMode mode, DWORD major, DWORD minor)
    {
        winsim::SetSimulatedAdmin(mode);
        winsim::SetSimulatedOsVersion({major, minor, 0, VER_PLATFORM_WIN32_NT});
    }

    static BOOL IsAdminIn(HANDLE token)
    {
        BYTE sid[SECURITY_MAX_SID_SIZE];
        DWORD size = sizeof sid;
        EXPECT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size));
        // Starts at 2, which is neither TRUE nor FALSE, so a call that succeeds without writing
        // the result fails the caller's comparison.
        BOOL member = 2;
        EXPECT_TRUE(CheckTokenMembership(token, sid, &member));
        return member;
    }

    static HANDLE Duplicate(HANDLE token)
    {
        HANDLE copy = nullptr;
        // SecurityIdentification gives an impersonation token, the only kind CheckTokenMembership
        // takes besides null.
        EXPECT_TRUE(DuplicateToken(token, SecurityIdentification, &copy));
        return copy;
    }

    static DWORD ElevationType(HANDLE token)
    {
        DWORD type = 0, returned = 0;
        EXPECT_TRUE(GetTokenInformation(token, TokenElevationType, &type, sizeof type, &returned));
        // TokenElevationType fills one 4-byte DWORD.
        EXPECT_EQ(returned, 4u);
        return type;
    }
};

TEST_F(SecurityTest, SidsAreBuiltWithWindowsLayout)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID allocated = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                         &allocated));
    // Revision 1, two sub-authorities, the six authority bytes ending in 5, then 32 and 544
    // (0x220) as little-endian DWORDs: 8 + 2 × 4 = 16 bytes.
    const BYTE expected[16] = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 0x02, 0, 0};
    EXPECT_EQ(std::memcmp(allocated, expected, 16), 0);

    BYTE wellKnown[SECURITY_MAX_SID_SIZE];
    DWORD size = 4;
    // A size of 4 is below the 16 bytes needed, so the call fails and writes the needed size back
    // into size, which the next call reuses.
    EXPECT_FALSE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, wellKnown, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 16u);
    EXPECT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, wellKnown, &size));
    EXPECT_EQ(std::memcmp(wellKnown, expected, 16), 0);
    EXPECT_EQ(FreeSid(allocated), nullptr);

    // A count of 9 is more than the eight sub-authority arguments can fill.
    EXPECT_FALSE(AllocateAndInitializeSid(&nt, 9, 0, 0, 0, 0, 0, 0, 0, 0, &allocated));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(SecurityTest, MembershipFollowsTheSimulatedAccount)
{
    struct Case {
        AdminMode mode;
        DWORD major, minor;
        BOOL effective;       // the caller's effective token
        // A zero here means GetTokenInformation is expected to fail with ERROR_INVALID_PARAMETER;
        // this is the 5.1 rows, where Limited and Elevated both count as full members.
        DWORD elevationType;  // 0: the system has no elevation information
        DWORD linkedType;     // 0: no linked token
    } cases[] = {
        {AdminMode::Member, 10, 0, TRUE, TokenElevationTypeDefault, 0},
        {AdminMode::None, 10, 0, FALSE, TokenElevationTypeDefault, 0},
        {AdminMode::Limited, 6, 0, FALSE, TokenElevationTypeLimited, TokenElevationTypeFull},
        // The elevated token of the pair, which a consented elevation gives.
        {AdminMode::Elevated, 10, 0, TRUE, TokenElevationTypeFull, TokenElevationTypeLimited},
        {AdminMode::Limited, 5, 1, TRUE, 0, 0},  // no filtered tokens before Vista
        {AdminMode::Elevated, 5, 1, TRUE, 0, 0},
        {AdminMode::None, 5, 1, FALSE, 0, 0},
    };
    for (const Case& c : cases) {
        // Labels any failure with the mode's number and the version, since every row runs the same
        // checks.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " on " << c.major << "." << c.minor);
        SetAccount(c.mode, c.major, c.minor);
        EXPECT_EQ(IsAdminIn(nullptr), c.effective);
        EXPECT_EQ(winsim::ProcessTokenIsAdministrator(), c.effective == TRUE);

        HANDLE thread = nullptr;
        // No thread impersonates, so every account has no thread token.
        EXPECT_FALSE(OpenThreadToken(GetCurrentThread(), TOKEN_QUERY | TOKEN_DUPLICATE, TRUE, &thread));
        EXPECT_EQ(GetLastError(), ERROR_NO_TOKEN);

        HANDLE process = nullptr;
        ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &process));
        HANDLE copy = Duplicate(process);
        EXPECT_EQ(IsAdminIn(copy), c.effective);
        if (c.elevationType == 0) {
            DWORD type = 0, returned = 0;
            EXPECT_FALSE(GetTokenInformation(process, TokenElevationType, &type, sizeof type, &returned));
            EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        } else {
            EXPECT_EQ(ElevationType(process), c.elevationType);
            TOKEN_LINKED_TOKEN linked{};
            DWORD returned = 0;
            // Only the filtered/elevated pairs have a linked token, and its elevation type is the
            // other half of the pair; only the Full one holds Administrators.
            BOOL hasLinked = GetTokenInformation(process, TokenLinkedToken, &linked, sizeof linked, &returned);
            EXPECT_EQ(hasLinked, c.linkedType != 0);
            if (hasLinked) {
                EXPECT_EQ(ElevationType(linked.LinkedToken), c.linkedType);
                EXPECT_EQ(IsAdminIn(linked.LinkedToken), c.linkedType == TokenElevationTypeFull);
                EXPECT_TRUE(CloseHandle(linked.LinkedToken));
            }
        }
        EXPECT_TRUE(CloseHandle(copy));
        EXPECT_TRUE(CloseHandle(process));
        // A second close of the same handle fails, which shows the first close released it.
        EXPECT_FALSE(CloseHandle(process));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
}

TEST_F(SecurityTest, TokenCallsCheckTheirArgumentsAndAccess)
{
    BYTE admins[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof admins;
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &size));
    BOOL member = FALSE;

    HANDLE queryOnly = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &queryOnly));
    HANDLE copy = nullptr;
    // Duplicating needs TOKEN_DUPLICATE, which this handle was not opened with.
    EXPECT_FALSE(DuplicateToken(queryOnly, SecurityIdentification, &copy));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // A primary token cannot be tested directly.
    EXPECT_FALSE(CheckTokenMembership(queryOnly, admins, &member));
    EXPECT_EQ(GetLastError(), ERROR_NO_IMPERSONATION_TOKEN);
    DWORD type = 0, returned = 0;
    // A 2-byte buffer is too small, and returned still reports the 4 bytes needed.
    EXPECT_FALSE(GetTokenInformation(queryOnly, TokenElevationType, &type, 2, &returned));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(returned, 4u);
    CloseHandle(queryOnly);

    HANDLE duplicateOnly = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE, &duplicateOnly));
    // Querying needs TOKEN_QUERY, so a duplicate-only handle is denied.
    EXPECT_FALSE(GetTokenInformation(duplicateOnly, TokenElevationType, &type, sizeof type, &returned));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    CloseHandle(duplicateOnly);

    // 0x1234 is not the current process's pseudo-handle and is refused as a handle.
    EXPECT_FALSE(OpenProcessToken(reinterpret_cast<HANDLE>(0x1234), TOKEN_QUERY, &copy));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // The injected fault stays until TearDown calls ResetFaults.
    winsim::FailCall("OpenProcessToken", ERROR_ACCESS_DENIED);
    EXPECT_FALSE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &copy));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(SecurityTest, VersionRecordFollowsTheSimulatedVersion)
{
    winsim::SetSimulatedOsVersion({6, 1, 7601, VER_PLATFORM_WIN32_NT});
    OSVERSIONINFOEXW ex{};
    ex.dwOSVersionInfoSize = sizeof ex;
    ASSERT_TRUE(GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 6u);
    EXPECT_EQ(ex.dwMinorVersion, 1u);
    EXPECT_EQ(ex.dwBuildNumber, 7601u);
    EXPECT_EQ(ex.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);

    OSVERSIONINFOW plain{};
    plain.dwOSVersionInfoSize = sizeof plain;
    EXPECT_TRUE(GetVersionExW(&plain));
    // 100 matches neither record's size, so the call refuses the record.
    plain.dwOSVersionInfoSize = 100;
    EXPECT_FALSE(GetVersionExW(&plain));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST_F(SecurityTest, UserNameIsTheSimulatedAccountsWithTheBufferProtocol)
{
    // The name is UTF-8; its two-byte character becomes one UTF-16 unit, so the four characters
    // plus the terminator need 5.
    winsim::SetSimulatedUserName("J\xC3\xB6rg");
    WCHAR name[8] = {};
    DWORD size = 0;
    // A null buffer with size 0 only asks for the length needed.
    EXPECT_FALSE(GetUserNameW(nullptr, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 5u);

    size = 4;
    EXPECT_FALSE(GetUserNameW(name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, 5u);
    // name was zeroed at declaration, so a nonzero first unit would mean the failed call wrote
    // into the buffer.
    EXPECT_EQ(name[0], 0) << "a refused call writes nothing";

    size = 8;
    ASSERT_TRUE(GetUserNameW(name, &size));
    // On success size counts the terminator too: 4 characters + 1 = 5, within the 8 given.
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(std::u16string(name), u"J\u00F6rg");

    // Without a size the call cannot know the buffer's length and refuses.
    EXPECT_FALSE(GetUserNameW(name, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    winsim::FailCall("GetUserNameW", ERROR_ACCESS_DENIED);
    size = 8;
    EXPECT_FALSE(GetUserNameW(name, &size));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
