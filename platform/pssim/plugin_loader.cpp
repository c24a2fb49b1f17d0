/*
 * Brings up a plug-in for either half of the driver, in a fixed order: Load finds
 * DllGetClassObject, Create makes the object and reads its GetInfo values, MakeDefaultDevmode asks
 * the size of its DEVMODE part and fills a default DEVMODE, and Unload releases it. ClassOf picks,
 * at compile time from the Plugin type, the class and the interfaces to ask for. Every failure
 * writes its message into the host's error string and returns false. Only the two instantiations
 * at the end exist, since the template's members are defined here.
 */
#include "pssim/plugin_loader.h"

#include <cstring>

#include "psdriver/oem_render.h"
#include "psdriver/oem_ui.h"
#include "pssim/driver_devmode.h"
#include "pssim/host_text.h"
#include "win32/modules.h"

namespace {

// What each half asks its plug-in's module for.
struct PluginClass {
    const CLSID* clsid;
    // The interface asked of CreateInstance, from which the current one is queried.
    const IID* first;    // of CreateInstance
    const IID* current;  // what the host drives
    const char* currentName;
};

// The null pointer's type alone picks the overload, so Create needs no Plugin object.
constexpr PluginClass ClassOf(const IPrintOemPS2*)
{
    return {&CLSID_OEMRENDER, &IID_IPrintOemPS, &IID_IPrintOemPS2, "IPrintOemPS2"};
}
constexpr PluginClass ClassOf(const IPrintOemUI2*)
{
    return {&CLSID_OEMUI, &IID_IPrintOemUI, &IID_IPrintOemUI2, "IPrintOemUI2"};
}

std::string HrText(HRESULT hr) { return HexText(static_cast<DWORD>(hr)); }

// Why a module of the other word size cannot be loaded, and which command
// can.
std::string OtherWordSizeText(const std::string& file, WORD machine)
{
    // Only AMD64 is named 64-bit; any other machine is reported as 32-bit.
    const bool wide = machine == IMAGE_FILE_MACHINE_AMD64;
    return file + " is a " + (wide ? "64-bit " : "32-bit ") + "module: " + ThisCommand() + " cannot load it; use " +
           OtherWordSizeCommand();
}

}  // namespace

template <class Plugin>
PluginLoader<Plugin>::PluginLoader(const PpdFile& ppd, std::u16string printerName, HANDLE printer, std::string& error)
    : ppd_(ppd), printerName_(std::move(printerName)), printer_(printer), error_(error)
{
}

template <class Plugin>
bool PluginLoader<Plugin>::Fail(const std::string& message)
{
    error_ = message;
    return false;
}

template <class Plugin>
bool PluginLoader<Plugin>::Load(const std::u16string& path, LPFNGETCLASSOBJECT* getClassObject)
{
    // A second Load is refused while a plug-in exists, so an object never outlives the module it
    // came from.
    if (plugin_) return Fail("a plug-in is already loaded");
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, 0);
    if (!module) {
        const DWORD error = GetLastError();
        const std::string file = Utf8Text(path);
        WORD machine = IMAGE_FILE_MACHINE_UNKNOWN;
        // The word-size message is given only when the file's machine can be read, is known, and
        // differs from this process's; any other failure gets the system's error text.
        if (error == ERROR_BAD_EXE_FORMAT && winsim::ReadModuleMachine(path, &machine) &&
            machine != IMAGE_FILE_MACHINE_UNKNOWN && machine != winsim::kProcessMachine) {
            return Fail("cannot load " + file + ": " + OtherWordSizeText(file, machine));
        }
        return Fail("cannot load " + file + ": " + SystemErrorText(error, file));
    }
    *getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
    if (!*getClassObject) {
        // The module is freed here and module_ stays unset, so Unload does not free it again.
        FreeLibrary(module);
        return Fail(Utf8Text(path) + " exports no DllGetClassObject");
    }
    module_ = module;
    ownsModule_ = true;
    return true;
}

template <class Plugin>
bool PluginLoader<Plugin>::QueryInfo(DWORD mode, DWORD& value)
{
    DWORD needed = 0;
    // Zeroed first, so a failed call leaves the value 0.
    value = 0;
    const HRESULT hr = plugin_->GetInfo(mode, &value, sizeof(value), &needed);
    if (FAILED(hr))
        return Fail("GetInfo(" + std::to_string(mode) + ") failed: " + HrText(hr) + ", error " +
                    std::to_string(GetLastError()) + ", needed " + std::to_string(needed));
    return true;
}

template <class Plugin>
bool PluginLoader<Plugin>::Create(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    constexpr PluginClass kClass = ClassOf(static_cast<const Plugin*>(nullptr));
    // Create may get a module it did not load; ownsModule_ stays as Load left it, so Unload frees
    // only a module Load loaded.
    module_ = module;
    ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(*kClass.clsid, IID_IClassFactory, factory.Put());
    if (FAILED(hr) || !factory) return Fail("DllGetClassObject failed: " + HrText(hr));
    ComPtr<IUnknown> first;
    hr = factory->CreateInstance(nullptr, *kClass.first, first.Put());
    // The factory and the first interface are released as soon as they are used; plugin_ holds the
    // only reference kept.
    factory.Reset();
    if (FAILED(hr) || !first) return Fail("CreateInstance failed: " + HrText(hr));
    hr = plugin_.QueryFrom(first.Get(), *kClass.current);
    first.Reset();
    if (FAILED(hr) || !plugin_) {
        // Cleared so that Get returns null and a later Load is not refused.
        plugin_.Reset();
        return Fail(std::string("the plug-in does not answer ") + kClass.currentName + ": " + HrText(hr));
    }
    if (!QueryInfo(OEMGI_GETSIGNATURE, signature_) || !QueryInfo(OEMGI_GETVERSION, version_)) return false;
    // The requested helpers are optional: a failure counts as none, and the error it wrote is
    // cleared below.
    if (!QueryInfo(OEMGI_GETREQUESTEDHELPERINTERFACES, requested_)) requested_ = 0;
    error_.clear();
    return true;
}

template <class Plugin>
OEMDMPARAM PluginLoader<Plugin>::DevmodeParam() const
{
    OEMDMPARAM param{};
    param.cbSize = sizeof(param);
    param.hPrinter = printer_;
    param.hModule = module_;
    return param;
}

template <class Plugin>
bool PluginLoader<Plugin>::MakeDefaultDevmode()
{
    OEMDMPARAM param = DevmodeParam();
    HRESULT hr = plugin_->DevMode(OEMDM_SIZE, &param);
    if (FAILED(hr)) return Fail("DevMode(OEMDM_SIZE) failed: " + HrText(hr));
    // The part must hold at least its header, and with the driver's private part it must fit the
    // 16-bit driver-extra size of a DEVMODE.
    if (param.cbBufSize < sizeof(OEM_DMEXTRAHEADER) ||
        DriverPrivateSize(ppd_.features.size()) + param.cbBufSize > 0xFFFF)
        return Fail("the plug-in's DEVMODE part of " + std::to_string(param.cbBufSize) + " bytes does not fit");
    partSize_ = param.cbBufSize;
    defaultDevmode_ = MakeDriverDevmode(ppd_, printerName_, partSize_);
    // A fresh parameter block for the DEFAULT call, with the output buffers pointing into the new
    // DEVMODE.
    param = DevmodeParam();
    param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(defaultDevmode_.data());
    param.pOEMDMOut = PluginPart(defaultDevmode_);
    param.cbBufSize = partSize_;
    hr = plugin_->DevMode(OEMDM_DEFAULT, &param);
    if (FAILED(hr)) return Fail("DevMode(OEMDM_DEFAULT) failed: " + HrText(hr));
    // The defaults count only if the part the plug-in wrote states the size it asked for and its
    // own signature.
    return CheckPluginPart(defaultDevmode_);
}

template <class Plugin>
BYTE* PluginLoader<Plugin>::PluginPart(std::vector<BYTE>& devmode) const
{
    // The driver's layout: the public DEVMODEW, then the driver's private part for this PPD's
    // features, then the plug-in's part.
    return devmode.data() + sizeof(DEVMODEW) + DriverPrivateSize(ppd_.features.size());
}

template <class Plugin>
bool PluginLoader<Plugin>::CheckPluginPart(std::vector<BYTE>& devmode)
{
    OEM_DMEXTRAHEADER header;
    // The header is copied out, so its byte offset in the buffer needs no alignment.
    std::memcpy(&header, PluginPart(devmode), sizeof(header));
    if (header.dwSize != partSize_ || header.dwSignature != signature_)
        return Fail("the plug-in's DEVMODE part states size " + std::to_string(header.dwSize) + " and signature " +
                    HexText(header.dwSignature) + ", not " + std::to_string(partSize_) + " and " + HexText(signature_));
    return true;
}

template <class Plugin>
void PluginLoader<Plugin>::Unload()
{
    plugin_.Reset();
    // Safe to call twice, and the destructor calls it; the object is released before its module is
    // freed.
    if (module_ && ownsModule_) FreeLibrary(module_);
    module_ = nullptr;
    ownsModule_ = false;
}

template class PluginLoader<IPrintOemPS2>;
template class PluginLoader<IPrintOemUI2>;
