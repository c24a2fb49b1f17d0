/*
 * Registers two colour-management exports under mscms.dll and implements them on top of the
 * spooler's colour folder. GetColorDirectoryW reports that folder's path using the usual two-call
 * size protocol. A null buffer fails with ERROR_INSUFFICIENT_BUFFER unless
 * SetColorDirectorySizeQuerySucceeds has switched the shared flag on.
 * AssociateColorProfileWithDeviceW accepts a profile only when it is an existing regular file
 * directly in that folder, then records a printer/profile pair in the spooler state without adding
 * duplicates. Both calls refuse a nonempty machine name and can be made to fail on demand through
 * CallFails.
 */
#include "setupapi/icm.h"

#include "setupapi/file_copy.h"
#include "spooler/spooler_state.h"
#include "spooler/spooler_store.h"
#include "win32/faults.h"
#include "win32/modules.h"
#include "win32/paths.h"

#include <sys/stat.h>

#include <atomic>
#include <cstring>

namespace winsim {
namespace {

// Read and written from any thread. When false, a size query without a buffer reports the size but
// still fails, just as a too-small buffer does.
std::atomic<bool> g_sizeQuerySucceeds{false};

template <typename F>
void* Export(F* f)
{
    return reinterpret_cast<void*>(f);
}

// Runs during static initialisation, so both exports are registered before any lookup in
// mscms.dll.
[[maybe_unused]] const bool g_moduleRegistered = [] {
    RegisterSystemModule(u"mscms.dll",
                         {
                             {"GetColorDirectoryW", Export(&GetColorDirectoryW)},
                             {"AssociateColorProfileWithDeviceW", Export(&AssociateColorProfileWithDeviceW)},
                         });
    return true;
}();

// Sets the thread's last error and returns FALSE, so callers can fail in one return statement.
BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

// The profile's file name when it names a file of the colour directory.
bool InstalledProfile(const std::u16string& profile, const std::u16string& directory, std::u16string* name)
{
    // A profile with no separator is taken as a bare name in the colour directory. A profile with
    // a folder must have that folder match the directory under SameSpoolerName.
    size_t slash = profile.find_last_of(u"\\/");
    *name = slash == std::u16string::npos ? profile : profile.substr(slash + 1);
    if (slash != std::u16string::npos && !SameSpoolerName(profile.substr(0, slash), directory)) return false;
    if (!IsPlainFileName(*name)) return false;
    struct stat info {};
    std::string host = HostPathFromWindows(directory + u"\\" + *name);
    // Only an existing regular file counts. A missing file or a folder makes the caller fail with
    // ERROR_FILE_NOT_FOUND.
    return stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void SetColorDirectorySizeQuerySucceeds(bool succeeds) { g_sizeQuerySucceeds = succeeds; }

}  // namespace winsim

using namespace winsim;

BOOL GetColorDirectoryW(PCWSTR pMachineName, PWSTR pBuffer, PDWORD pdwSize)
{
    if (CallFails("GetColorDirectoryW")) return FALSE;
    if (!pdwSize) return Fail(ERROR_INVALID_PARAMETER);
    if (pMachineName && *pMachineName) return Fail(ERROR_NOT_SUPPORTED);
    std::u16string directory;
    SpoolerFolderPath(SpoolerFolder::Color, nullptr, &directory);
    // Byte count including the terminator: a 20-character path needs (20 + 1) * 2 = 42 bytes.
    DWORD needed = static_cast<DWORD>((directory.size() + 1) * sizeof(WCHAR));
    if (!pBuffer && g_sizeQuerySucceeds) {
        *pdwSize = needed;
        return TRUE;
    }
    // A null buffer and a short buffer both get the needed size written back before the failure.
    if (!pBuffer || *pdwSize < needed) {
        *pdwSize = needed;
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(pBuffer, directory.c_str(), needed);
    *pdwSize = needed;
    return TRUE;
}

BOOL AssociateColorProfileWithDeviceW(PCWSTR pMachineName, PCWSTR pProfileName, PCWSTR pDeviceName)
{
    if (CallFails("AssociateColorProfileWithDeviceW")) return FALSE;
    if (pMachineName && *pMachineName) return Fail(ERROR_NOT_SUPPORTED);
    if (!pProfileName || !pDeviceName) return Fail(ERROR_INVALID_PARAMETER);
    std::u16string directory;
    SpoolerFolderPath(SpoolerFolder::Color, nullptr, &directory);
    std::u16string profile;
    if (!InstalledProfile(pProfileName, directory, &profile)) return Fail(ERROR_FILE_NOT_FOUND);
    std::u16string device(pDeviceName);
    // The lookup and the append run inside one UpdateSpoolerState callback, and the callback's
    // return value becomes the call's error.
    DWORD error = UpdateSpoolerState([&](SpoolerState& state) {
        const PrinterRecord* printer = FindPrinter(state, device);
        if (!printer) return ERROR_INVALID_PRINTER_NAME;
        for (const ColorAssociationRecord& a : state.colorAssociations) {
            // An existing pair makes the call succeed without adding another.
            if (SameSpoolerName(a.printer(), device) && SameSpoolerName(a.profile(), profile)) return ERROR_SUCCESS;
        }
        // Stores the printer's recorded name rather than the caller's spelling of it.
        state.colorAssociations.push_back(SpoolerColorAssociation{std::u16string(printer->name()), profile});
        return ERROR_SUCCESS;
    });
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}
