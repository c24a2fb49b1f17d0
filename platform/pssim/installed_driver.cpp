#include "pssim/installed_driver.h"

#include <strings.h>
#include <sys/stat.h>

#include <deque>
#include <mutex>

#include "pssim/host_text.h"
#include "spooler/winspool.h"
#include "win32/paths.h"
#include "win32/profile.h"

namespace {

// The size query and the read are two calls: a driver installed again in
// between may have grown, and the read is tried again with the new size.
constexpr int kDriverReadCalls = 5;
// PPDs kept read: one driver's in most processes; a few drivers' in a
// process that serves several.
constexpr size_t kCachedPpds = 4;

std::string HostPath(LPCWSTR path) { return path && *path ? winsim::HostPathFromWindows(path) : std::string(); }

bool EndsWithIgnoringCase(const std::string& text, std::string_view end)
{
    return text.size() >= end.size() &&
           strncasecmp(text.c_str() + text.size() - end.size(), end.data(), end.size()) == 0;
}

// A file name without a folder, drive or wildcard, as a file of the driver's
// folder is named.
bool IsPlainFileName(const std::u16string& name)
{
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

// One key of the [OEMFiles] section: a plain name, or why it is not one
// (or too long to be one).
OemPluginName ReadOemName(const std::u16string& file, const char16_t* key)
{
    WCHAR value[MAX_PATH];
    const DWORD length = GetPrivateProfileStringW(u"OEMFiles", key, u"", value, MAX_PATH, file.c_str());
    const std::u16string text(value, length);
    OemPluginName name;
    if (text.empty()) return name;
    if (length >= MAX_PATH - 1 || !IsPlainFileName(text)) {
        name.error = winsim::HostPathFromWindows(file) + ": " + Utf8Text(key) + " names " + ShownText(Utf8Text(text)) +
                     ", which is not the name of a file of the driver";
    } else {
        name.name = Utf8Text(text);
    }
    return name;
}

bool HasOtherWordSizeVersion(HANDLE printer)
{
    std::u16string other = kOtherWordSizeEnvironment;
    DWORD needed = 0;
    return !GetPrinterDriverW(printer, other.data(), 2, nullptr, 0, &needed) &&
           GetLastError() == ERROR_INSUFFICIENT_BUFFER;
}

// The printer's driver record at level 3.
bool ReadDriverRecord(HANDLE printer, std::vector<BYTE>& buffer)
{
    DWORD needed = 0;
    for (int call = 0; call < kDriverReadCalls; ++call) {
        buffer.resize(needed);
        if (GetPrinterDriverW(printer, nullptr, 3, buffer.empty() ? nullptr : buffer.data(), needed, &needed))
            return buffer.size() >= sizeof(DRIVER_INFO_3W);
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    }
    return false;
}

// The driver's file of a name its OEM configuration file gives.
DriverPlugin FindPlugin(const InstalledDriver& driver, const std::string& oemFile, const OemPluginName& name)
{
    DriverPlugin plugin{std::string(), name.error};
    if (name.name.empty()) return plugin;
    plugin.file = driver.File(name.name);
    if (plugin.file.empty())
        plugin.error = oemFile + " names " + ShownText(name.name) + ", which is not a file of the driver";
    return plugin;
}

// The plug-ins of the first OEM configuration file among the dependent
// files.
void FindOemPlugins(const std::vector<std::string>& dependentFiles, InstalledDriver& driver)
{
    for (const std::string& file : dependentFiles) {
        if (!EndsWithIgnoringCase(file, ".ini")) continue;
        const OemPluginNames names = ReadOemPluginNames(file);
        const auto namesOne = [](const OemPluginName& name) { return !name.name.empty() || !name.error.empty(); };
        if (!namesOne(names.ui) && !namesOne(names.render)) continue;
        driver.uiPlugin = FindPlugin(driver, file, names.ui);
        driver.renderPlugin = FindPlugin(driver, file, names.render);
        return;
    }
}

struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

bool IdentityOf(const std::string& path, FileIdentity& identity)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return false;
    identity = FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    return true;
}

struct CachedPpd {
    FileIdentity identity;
    std::shared_ptr<const PpdFile> ppd;
};

std::mutex g_ppdMutex;
std::deque<CachedPpd> g_ppds;  // the last read last
size_t g_ppdReads = 0;

}  // namespace

OemPluginNames ReadOemPluginNames(const std::string& path)
{
    const std::u16string file = winsim::WindowsPathFromHost(path);
    return OemPluginNames{ReadOemName(file, u"OEMConfigFile1"), ReadOemName(file, u"OEMDriverFile1")};
}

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
    std::vector<BYTE> buffer;
    if (!ReadDriverRecord(printer, buffer)) {
        const DWORD code = GetLastError();
        // A program loads its own word size's version of the driver, which
        // a printer of the other word size's system need not have.
        if (code == ERROR_UNKNOWN_PRINTER_DRIVER && HasOtherWordSizeVersion(printer)) {
            error = std::string("the printer's driver has no \"") + Utf8Text(kProgramEnvironment) +
                    "\" version installed, which " + ThisCommand() + " loads: use " + OtherWordSizeCommand();
            return false;
        }
        error = "the printer's driver cannot be read: " + SystemErrorText(code);
        return false;
    }
    const auto* info = reinterpret_cast<const DRIVER_INFO_3W*>(buffer.data());
    driver = InstalledDriver();
    driver.name = info->pName ? Utf8Text(info->pName) : std::string();
    driver.dataFile = HostPath(info->pDataFile);
    for (LPCWSTR file : {info->pDriverPath, info->pConfigFile, info->pDataFile, info->pHelpFile}) {
        if (file && *file) driver.files.push_back(HostPath(file));
    }
    // A dependent file named without a folder lies in the driver's folder.
    const std::string driverPath = HostPath(info->pDriverPath);
    const size_t slash = driverPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : driverPath.substr(0, slash + 1);
    std::vector<std::string> dependentFiles;
    for (LPCWSTR file = info->pDependentFiles; file && *file; file += std::u16string_view(file).size() + 1) {
        const std::string path = HostPath(file);
        dependentFiles.push_back(path.find('/') == std::string::npos ? folder + path : path);
    }
    driver.files.insert(driver.files.end(), dependentFiles.begin(), dependentFiles.end());
    FindOemPlugins(dependentFiles, driver);
    return true;
}

std::shared_ptr<const PpdFile> LoadDriverPpd(const std::string& path, std::string& error)
{
    FileIdentity identity{};
    const bool identified = IdentityOf(path, identity);
    if (identified) {
        std::lock_guard<std::mutex> guard(g_ppdMutex);
        for (const CachedPpd& cached : g_ppds) {
            if (cached.identity == identity) return cached.ppd;
        }
    }
    auto ppd = std::make_shared<PpdFile>();
    if (!LoadPpdFile(path, *ppd, error)) return nullptr;
    FileIdentity after{};
    std::lock_guard<std::mutex> guard(g_ppdMutex);
    ++g_ppdReads;
    // Kept only when the file stayed the same one while it was read.
    if (identified && IdentityOf(path, after) && after == identity) {
        if (g_ppds.size() == kCachedPpds) g_ppds.pop_front();
        g_ppds.push_back(CachedPpd{identity, ppd});
    }
    return ppd;
}

size_t DriverPpdReadsForTest()
{
    std::lock_guard<std::mutex> guard(g_ppdMutex);
    return g_ppdReads;
}
