/*
 * Under WOW64, start-up registers the carried bytes as the module's RCDATA 101, so LaunchX64Build
 * finds them as a built program would. It runs them in place of the wizard and keeps the child's
 * exit code for ExitInstance.
 */
#include "setup/launcher/quillan_app_32.h"

#include "setup/launcher/launch_x64_build.h"
#include "setup/launcher/run_embedded_x64_build.h"
#include "setup/services/is_wow64.h"

CQL2AppRetail32::CQL2AppRetail32(const void* x64Build, DWORD x64BuildSize, WizardServices services)
    : CQL2AppRetail(std::move(services)), x64Build_(x64Build), x64BuildSize_(x64BuildSize)
{
}

BOOL CQL2AppRetail32::InitInstance()
{
    if (!IsWow64()) return CQL2AppRetail::InitInstance();
    // As the resource compiler would have put it into the program's file.
    winsim::RegisterModuleResources(m_hInstance, {{RT_RCDATA_ID, kX64BuildResourceId, x64Build_, x64BuildSize_}});
    // Any launch error becomes 3; LaunchX64Build has already shown it.
    if (LaunchX64Build(m_hInstance, &exitCode_) != ERROR_SUCCESS) exitCode_ = kX64BuildNotStarted;
    ranX64Build_ = true;
    SetLastError(ERROR_SUCCESS);
    // FALSE ends the run without the wizard, and the result comes from ExitInstance.
    return FALSE;
}

int CQL2AppRetail32::ExitInstance() { return static_cast<int>(exitCode_); }
