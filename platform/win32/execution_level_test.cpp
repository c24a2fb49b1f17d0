/*
 * Tests ApplyRequestedExecutionLevel against a table of cases. Each case sets the simulated user
 * kind and operating system major version. It then registers a manifest as the program module's
 * resource, or removes it when the case gives none. It runs the call with standard error captured
 * and checks four things: the returned error, whether the consent line was printed, whether the
 * process token is then an administrator's, and what WINSIM_ADMIN holds afterwards.
 */
#include "win32/execution_level.h"

#include "win32/errors.h"
#include "win32/modules.h"
#include "win32/resources.h"
#include "win32/security.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using winsim::AdminMode;

// Wraps the given trustInfo text in a whole manifest document; an empty argument gives a manifest
// with no trustInfo at all.
std::string Manifest(const std::string& trustInfo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">" +
           trustInfo + "</assembly>\n";
}

// A manifest whose trustInfo requests `level`, written with the default namespace and no prefix.
std::string Requesting(const std::string& level)
{
    return Manifest("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\"><security><requestedPrivileges>"
                    "<requestedExecutionLevel level=\"" +
                    level + "\" uiAccess=\"false\"/></requestedPrivileges></security></trustInfo>");
}

class ExecutionLevelTest : public ::testing::Test {
protected:
    // Clears the variable first, since an earlier elevated run leaves it set to elevated.
    void SetUp() override { unsetenv("WINSIM_ADMIN"); }
    // Undoes everything a test may have set up: the module's manifest resource, the inherited
    // variable, and then the rest of the simulation.
    void TearDown() override
    {
        winsim::UnregisterModuleResources(GetModuleHandleW(nullptr));
        unsetenv("WINSIM_ADMIN");
        winsim::ResetSimulation();
    }

    // The program's manifest; none when empty.
    void SetManifest(const std::string& manifest)
    {
        // Kept in a member so that the pointer handed to RegisterModuleResources points into a
        // string that outlives this call.
        manifest_ = manifest;
        HMODULE program = GetModuleHandleW(nullptr);
        // An empty manifest stands for a program without one, so any earlier registration is
        // removed rather than replaced.
        if (manifest_.empty()) {
            winsim::UnregisterModuleResources(program);
            return;
        }
        winsim::RegisterModuleResources(program, {{RT_MANIFEST_ID, CREATEPROCESS_MANIFEST_RESOURCE_ID,
                                                   manifest_.data(), static_cast<DWORD>(manifest_.size())}});
    }

private:
    std::string manifest_;
};

// What each kind of user meets when a program asks for a level: the
// start's result, the token the program then runs with, and the consent
// asked for.
TEST_F(ExecutionLevelTest, EachUserStartsAProgramAsItsManifestAsks)
{
    // The exact line the call writes on consent; every case with consented false expects nothing
    // at all on standard error.
    const std::string consent = "User Account Control: the program asks for administrator rights; the user "
                                "(WINSIM_ADMIN=limited) consents, and it runs elevated\n";
    // One start: the manifest, the simulated user, the operating system major version (5 is before
    // Vista, 6 and 10 are from it on), and the expected outcomes.
    struct Case {
        std::string manifest;
        AdminMode user;
        DWORD major;
        DWORD result;
        bool administrator;  // the process token afterwards
        bool consented;
    } cases[] = {
        {Requesting("requireAdministrator"), AdminMode::Member, 10, ERROR_SUCCESS, true, false},
        {Requesting("requireAdministrator"), AdminMode::Limited, 10, ERROR_SUCCESS, true, true},
        {Requesting("requireAdministrator"), AdminMode::None, 10, ERROR_ELEVATION_REQUIRED, false, false},
        // Started by an elevated program, or from one: no second consent.
        {Requesting("requireAdministrator"), AdminMode::Elevated, 10, ERROR_SUCCESS, true, false},
        // Before Vista the request is not read: the user's token runs it.
        {Requesting("requireAdministrator"), AdminMode::None, 5, ERROR_SUCCESS, false, false},
        {Requesting("highestAvailable"), AdminMode::Limited, 6, ERROR_SUCCESS, true, true},
        {Requesting("highestAvailable"), AdminMode::None, 10, ERROR_SUCCESS, false, false},
        {Requesting("asInvoker"), AdminMode::Limited, 10, ERROR_SUCCESS, false, false},
        {"", AdminMode::Limited, 10, ERROR_SUCCESS, false, false},
        {Manifest(""), AdminMode::None, 10, ERROR_SUCCESS, false, false},
        // The trustInfo's elements may carry a namespace prefix.
        {Manifest("<asmv3:trustInfo xmlns:asmv3=\"urn:schemas-microsoft-com:asm.v3\"><asmv3:security>"
                  "<asmv3:requestedPrivileges><asmv3:requestedExecutionLevel level=\"requireAdministrator\"/>"
                  "</asmv3:requestedPrivileges></asmv3:security></asmv3:trustInfo>"),
         AdminMode::None, 10, ERROR_ELEVATION_REQUIRED, false, false},
        // A manifest the system cannot read starts no program.
        {Requesting("requireAdministrator").substr(0, 120), AdminMode::Member, 10, ERROR_SXS_CANT_GEN_ACTCTX, true,
         false},
        {Requesting("administrator"), AdminMode::Member, 10, ERROR_SXS_CANT_GEN_ACTCTX, true, false},
    };
    // Every case is set up from scratch, so no case's result depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.manifest << " for user " << static_cast<int>(c.user) << " on " << c.major);
        // The previous case may have consented and left WINSIM_ADMIN=elevated, which would make
        // this case's user look elevated.
        unsetenv("WINSIM_ADMIN");
        winsim::ResetSimulation();
        winsim::SetSimulatedAdmin(c.user);
        // Only the major version differs between cases; the platform is always NT.
        winsim::SetSimulatedOsVersion({c.major, 0, 0, VER_PLATFORM_WIN32_NT});
        SetManifest(c.manifest);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(winsim::ApplyRequestedExecutionLevel(), c.result);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.consented ? consent : "");
        EXPECT_EQ(winsim::ProcessTokenIsAdministrator(), c.administrator);
        // The programs it starts inherit the elevated token.
        const char* inherited = std::getenv("WINSIM_ADMIN");
        // Only a consent sets the variable: the case whose user is already Elevated expects it
        // unset, although the token is an administrator's.
        EXPECT_EQ(inherited ? inherited : "", std::string(c.consented ? "elevated" : ""));
    }
}

}  // namespace
