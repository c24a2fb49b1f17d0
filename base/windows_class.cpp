/*
 * Turns a version record's platform, major and minor numbers into a class from 0 to 7, querying
 * GetVersionExW once per cache.
 */
#include "base/windows_class.h"

#include "base/system_library.h"

#include <cstring>

namespace {

WindowsVersionCache g_versionCache;

}  // namespace

int ClassifyWindowsVersion(DWORD platformId, DWORD major, DWORD minor)
{
    if (platformId < VER_PLATFORM_WIN32_NT) return 0;
    if (platformId > VER_PLATFORM_WIN32_NT) return 7;
    if (major <= 4) return 1;
    if (major == 5) return minor == 0 ? 2 : 3;
    // Major 6 with minor 0, 1 or 2 gives 4, 5 or 6; minor 3 and above give 7.
    if (major == 6) return minor <= 2 ? static_cast<int>(4 + minor) : 7;
    return 7;
}

int GetWindowsClass(WindowsVersionCache& cache)
{
    const OSVERSIONINFOEXW* record = FillOnce(cache, [](OSVERSIONINFOEXW& version) {
        ScopedSystemLibrary kernel(u"kernel32.dll");
        auto getVersion = kernel.Find<decltype(GetVersionExW)>("GetVersionExW");
        if (!getVersion) return false;
        std::memset(&version, 0, sizeof version);
        // The size field tells GetVersionExW that the extended form of the record is being passed.
        version.dwOSVersionInfoSize = sizeof version;
        // A failed query leaves the record empty, which reads as class 0.
        getVersion(reinterpret_cast<LPOSVERSIONINFOW>(&version));
        return true;
    });
    if (!record) return 7;
    return ClassifyWindowsVersion(record->dwPlatformId, record->dwMajorVersion, record->dwMinorVersion);
}

// The process-wide cache sits in an anonymous namespace, so only this overload and the test reset
// reach it.
int GetWindowsClass() { return GetWindowsClass(g_versionCache); }

void ResetWindowsClassCacheForTest() { g_versionCache.ready.store(false); }
