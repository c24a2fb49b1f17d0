#include "pssim/installed_driver.h"

#include <strings.h>

#include "pssim/host_text.h"
#include "spooler/winspool.h"
#include "win32/paths.h"

namespace {

std::string HostPath(LPCWSTR path) { return path && *path ? winsim::HostPathFromWindows(path) : std::string(); }

}  // namespace

std::string InstalledDriver::File(std::string_view fileName) const
{
    for (const std::string& file : files) {
        const size_t slash = file.find_last_of('/');
        const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        if (base.size() == fileName.size() && strncasecmp(base.c_str(), fileName.data(), base.size()) == 0) return file;
    }
    return std::string();
}

bool ReadInstalledDriver(HANDLE printer, InstalledDriver& driver, std::string& error)
{
    DWORD needed = 0;
    GetPrinterDriverW(printer, nullptr, 3, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed < sizeof(DRIVER_INFO_3W) || !GetPrinterDriverW(printer, nullptr, 3, buffer.data(), needed, &needed)) {
        error = "the printer's driver cannot be read: " + SystemErrorText(GetLastError());
        return false;
    }
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    driver.name = info->pName ? Utf8Text(info->pName) : std::string();
    driver.dataFile = HostPath(info->pDataFile);
    driver.files.clear();
    for (LPCWSTR file : {info->pDriverPath, info->pConfigFile, info->pDataFile, info->pHelpFile}) {
        if (file && *file) driver.files.push_back(HostPath(file));
    }
    // A dependent file named without a folder lies in the driver's folder.
    const std::string driverPath = HostPath(info->pDriverPath);
    const size_t slash = driverPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : driverPath.substr(0, slash + 1);
    for (LPCWSTR file = info->pDependentFiles; file && *file; file += std::u16string_view(file).size() + 1) {
        const std::string path = HostPath(file);
        driver.files.push_back(path.find('/') == std::string::npos ? folder + path : path);
    }
    return true;
}
