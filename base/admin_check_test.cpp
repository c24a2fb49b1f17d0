/*
 * Tests both administrator checks against the simulated Win32 layer by switching the simulated
 * account kind, removing Advapi32 exports or the whole module, and forcing single calls to fail.
 * The fixture pins a Windows 10 version, under which the Limited case relies on
 * IsUserAdministrator reading the linked token. After each test it checks that no Advapi32
 * reference and no extra handle is left, and only then resets the simulation.
 */
#include "base/admin_check.h"

#include "win32/faults.h"
#include "win32/simulation.h"
#include "win32/win32.h"

#include <gtest/gtest.h>

namespace {

using winsim::AdminMode;

class AdminCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the test runs, so TearDown counts only the handles the code under test
        // leaked.
        handlesBefore_ = winsim::OpenHandleCount();
        winsim::SetSimulatedOsVersion({10, 0, 19045, VER_PLATFORM_WIN32_NT});
    }

    void TearDown() override
    {
        // Every path frees the library and closes every token it opened.
        EXPECT_EQ(winsim::SystemModuleReferences(u"advapi32.dll"), 0);
        EXPECT_EQ(winsim::OpenHandleCount(), handlesBefore_);
        // Resets come after the checks, so the counts reflect the test and not the cleanup.
        winsim::ResetSystemModules();
        winsim::ResetSimulation();
        winsim::ResetFaults();
    }

private:
    size_t handlesBefore_ = 0;
};

TEST_F(AdminCheckTest, AccountKinds)
{
    struct {
        AdminMode mode;
        bool member;
        bool administrator;
    } cases[] = {
        {AdminMode::Member, true, true},
        {AdminMode::Limited, false, true},  // the linked token is the administrator's
        {AdminMode::Elevated, true, true},
        {AdminMode::None, false, false},
    };
    // Limited is the one kind where the two functions differ: the effective token lacks the group,
    // while its linked token has it.
    for (const auto& c : cases) {
        winsim::SetSimulatedAdmin(c.mode);
        EXPECT_EQ(IsAdministratorsMember(), c.member) << static_cast<int>(c.mode);
        EXPECT_EQ(IsUserAdministrator(), c.administrator) << static_cast<int>(c.mode);
    }
}

TEST_F(AdminCheckTest, MissingLibraryOrFunctionIsNoAdministrator)
{
    winsim::SetSimulatedAdmin(AdminMode::Member);
    // Each export is removed alone and restored before the next, so each false comes from that one
    // missing function for an account that is a member.
    for (const char* function : {"OpenThreadToken", "OpenProcessToken", "DuplicateToken", "CreateWellKnownSid",
                                 "CheckTokenMembership", "GetTokenInformation"}) {
        winsim::RemoveSystemExport(u"advapi32.dll", function);
        EXPECT_FALSE(IsUserAdministrator()) << function;
        winsim::ResetSystemModules();
    }
    for (const char* function : {"AllocateAndInitializeSid", "CheckTokenMembership", "FreeSid"}) {
        winsim::RemoveSystemExport(u"advapi32.dll", function);
        EXPECT_FALSE(IsAdministratorsMember()) << function;
        winsim::ResetSystemModules();
    }
    // Without the module, both functions must still return false.
    winsim::RemoveSystemModule(u"advapi32.dll");
    EXPECT_FALSE(IsAdministratorsMember());
    EXPECT_FALSE(IsUserAdministrator());
}

TEST_F(AdminCheckTest, FailingCallsAreNoAdministrator)
{
    winsim::SetSimulatedAdmin(AdminMode::Limited);
    // Each of these calls lies on the Limited path; GetTokenInformation covers both the
    // elevation-type read and the linked-token read.
    for (const char* function :
         {"OpenProcessToken", "GetTokenInformation", "CreateWellKnownSid", "CheckTokenMembership"}) {
        winsim::FailCall(function, ERROR_ACCESS_DENIED);
        EXPECT_FALSE(IsUserAdministrator()) << function;
        winsim::ResetFaults();
    }
    // DuplicateToken is reached only for a token that is not limited, so the account is switched
    // to Member first.
    winsim::SetSimulatedAdmin(AdminMode::Member);
    winsim::FailCall("DuplicateToken", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(IsUserAdministrator());
    // The DuplicateToken fault is still set here, but IsAdministratorsMember never calls it.
    winsim::FailCall("AllocateAndInitializeSid", ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_FALSE(IsAdministratorsMember());
    winsim::ResetFaults();
    // A failing membership check counts as not a member rather than as an error.
    winsim::FailCall("CheckTokenMembership", ERROR_ACCESS_DENIED);
    EXPECT_FALSE(IsAdministratorsMember());
}

}  // namespace
