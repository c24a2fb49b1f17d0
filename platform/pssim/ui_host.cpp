#include "pssim/ui_host.h"

#include <algorithm>
#include <cstring>

#include "pssim/driver_capabilities.h"
#include "pssim/driver_devmode.h"
#include "pssim/host_text.h"
#include "pssim/plugin_part.h"
#include "spooler/spooler_control.h"
#include "win32/modules.h"
#include "win32/version.h"

namespace {

DEVMODEW* Dm(std::vector<BYTE>& buffer) { return reinterpret_cast<DEVMODEW*>(buffer.data()); }

bool IsVistaOrLater()
{
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return GetVersionExW(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 6;
}

// The name of the driver the printer uses; empty when it cannot be read.
std::u16string DriverNameOf(HANDLE printer)
{
    DWORD needed = 0;
    GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (needed < sizeof(PRINTER_INFO_2W) || !GetPrinterW(printer, 2, buffer.data(), needed, &needed))
        return std::u16string();
    PRINTER_INFO_2W info;
    std::memcpy(&info, buffer.data(), sizeof(info));
    return info.pDriverName ? info.pDriverName : u"";
}

}  // namespace

UiHost::UiHost(const PpdFile& ppd, UiHostOptions options) : ppd_(ppd), options_(std::move(options))
{
    uiObject_.cbSize = sizeof(uiObject_);
    state_.ppd = &ppd_;
    state_.uiObject = &uiObject_;
    state_.devmode = &devmode_;
}

UiHost::~UiHost() { Unload(); }

bool UiHost::Fail(const std::string& message)
{
    error_ = message;
    return false;
}

bool UiHost::LoadPlugin(const std::u16string& path)
{
    if (plugin_)
        return Fail("a plug-in is already loaded");
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, 0);
    if (!module)
        return Fail("cannot load " + Utf8Text(path) + ": " + SystemErrorText(GetLastError()));
    auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
    if (!getClassObject) {
        FreeLibrary(module);
        return Fail(Utf8Text(path) + " exports no DllGetClassObject");
    }
    ownsModule_ = true;
    return AttachPlugin(getClassObject, module);
}

bool UiHost::AttachPlugin(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    if (plugin_)
        return Fail("a plug-in is already loaded");
    module_ = module;
    if (BringUp(getClassObject)) {
        AnswerCapabilities();
        return true;
    }
    const std::string error = error_;
    Unload();
    return Fail(error);
}

bool UiHost::QueryInfo(DWORD mode, DWORD& value)
{
    DWORD needed = 0;
    value = 0;
    const HRESULT hr = plugin_->GetInfo(mode, &value, sizeof(value), &needed);
    if (FAILED(hr))
        return Fail("GetInfo(" + std::to_string(mode) + ") failed: " + HexText(static_cast<DWORD>(hr)) + ", error " +
                    std::to_string(GetLastError()) + ", needed " + std::to_string(needed));
    return true;
}

bool UiHost::BringUp(LPFNGETCLASSOBJECT getClassObject)
{
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr) || !factory)
        return Fail("DllGetClassObject failed: " + HexText(static_cast<DWORD>(hr)));
    IPrintOemUI* ui = nullptr;
    hr = factory->CreateInstance(nullptr, IID_IPrintOemUI, reinterpret_cast<void**>(&ui));
    factory->Release();
    if (FAILED(hr) || !ui)
        return Fail("CreateInstance failed: " + HexText(static_cast<DWORD>(hr)));
    hr = ui->QueryInterface(IID_IPrintOemUI2, reinterpret_cast<void**>(&plugin_));
    ui->Release();
    if (FAILED(hr) || !plugin_) {
        plugin_ = nullptr;
        return Fail("the plug-in does not answer IPrintOemUI2: " + HexText(static_cast<DWORD>(hr)));
    }

    DWORD requested = 0;
    if (!QueryInfo(OEMGI_GETSIGNATURE, signature_) || !QueryInfo(OEMGI_GETVERSION, version_))
        return false;
    // Optional: the UI half has only the one helper to offer.
    QueryInfo(OEMGI_GETREQUESTEDHELPERINTERFACES, requested);
    error_.clear();

    helper_ = new CoreHelperUI(&state_, options_.offerCoreHelper);
    hr = plugin_->PublishDriverInterface(static_cast<IPrintCoreUI2*>(helper_));
    if (FAILED(hr))
        return Fail("PublishDriverInterface failed: " + HexText(static_cast<DWORD>(hr)));

    OEMDMPARAM param{};
    param.cbSize = sizeof(param);
    param.hPrinter = options_.printer;
    param.hModule = module_;
    hr = plugin_->DevMode(OEMDM_SIZE, &param);
    const size_t privateSize = DriverPrivateSize(ppd_.features.size());
    if (FAILED(hr))
        return Fail("DevMode(OEMDM_SIZE) failed: " + HexText(static_cast<DWORD>(hr)));
    if (param.cbBufSize < sizeof(OEM_DMEXTRAHEADER) || privateSize + param.cbBufSize > 0xFFFF)
        return Fail("the plug-in's DEVMODE part of " + std::to_string(param.cbBufSize) + " bytes does not fit");
    pluginSize_ = param.cbBufSize;
    defaultDevmode_ = MakeDriverDevmode(ppd_, options_.printerName, pluginSize_);
    param.pPublicDMOut = Dm(defaultDevmode_);
    param.pOEMDMOut = PluginPart(defaultDevmode_);
    hr = plugin_->DevMode(OEMDM_DEFAULT, &param);
    if (FAILED(hr))
        return Fail("DevMode(OEMDM_DEFAULT) failed: " + HexText(static_cast<DWORD>(hr)));
    if (!CheckPluginPart(defaultDevmode_))
        return false;
    devmode_ = defaultDevmode_;
    return true;
}

BYTE* UiHost::PluginPart(std::vector<BYTE>& devmode) const
{
    return devmode.data() + sizeof(DEVMODEW) + DriverPrivateSize(ppd_.features.size());
}

bool UiHost::CheckPluginPart(std::vector<BYTE>& devmode)
{
    OEM_DMEXTRAHEADER header;
    std::memcpy(&header, PluginPart(devmode), sizeof(header));
    if (header.dwSize != pluginSize_ || header.dwSignature != signature_)
        return Fail("the plug-in's DEVMODE part states size " + std::to_string(header.dwSize) + " and signature " +
                    HexText(header.dwSignature) + ", not " + std::to_string(pluginSize_) + " and " +
                    HexText(signature_));
    return true;
}

bool UiHost::SetDevmode(const BYTE* devmode, size_t size)
{
    if (!plugin_)
        return Fail("no plug-in is loaded");
    std::vector<BYTE> out = defaultDevmode_;
    // Aligned, and the plug-in's to read: zeros after a DEVMODE cut short,
    // up to the most a DEVMODE can state, so that no plug-in reads past it.
    std::vector<BYTE> input(devmode, devmode + size);
    input.resize(std::max(size, kMaxDevmodeSize));
    PluginPartView view;
    std::string error;
    if (!MergeDriverDevmode(ppd_, input.data(), size, Dm(out), view, error))
        return Fail(error);

    const PluginPartChoice choice = ChoosePluginPart(view, signature_, pluginSize_, version_);
    if (choice.use != PluginPartUse::Defaults) {
        // The plug-in reads its part where it lies, inside the DEVMODE it came with.
        OEMDMPARAM param{};
        param.cbSize = sizeof(param);
        param.hPrinter = options_.printer;
        param.hModule = module_;
        param.pPublicDMIn = Dm(input);
        param.pPublicDMOut = Dm(out);
        param.pOEMDMIn = const_cast<BYTE*>(view.data);
        param.pOEMDMOut = PluginPart(out);
        param.cbBufSize = pluginSize_;
        const DWORD mode = choice.use == PluginPartUse::Convert ? OEMDM_CONVERT : OEMDM_MERGE;
        const HRESULT hr = plugin_->DevMode(mode, &param);
        if (FAILED(hr))
            return Fail(std::string(mode == OEMDM_MERGE ? "DevMode(OEMDM_MERGE)" : "DevMode(OEMDM_CONVERT)") +
                        " failed: " + HexText(static_cast<DWORD>(hr)));
        if (!CheckPluginPart(out))
            return false;
    }
    devmode_ = std::move(out);
    return true;
}

DEVMODEW* UiHost::Devmode() { return devmode_.empty() ? nullptr : Dm(devmode_); }

HRESULT UiHost::PrinterEvent(INT event, DWORD flags)
{
    if (!plugin_)
        return E_UNEXPECTED;
    std::u16string name = options_.printerName;
    return plugin_->PrinterEvent(name.data(), event, flags, 0);
}

HRESULT UiHost::UpgradePrinter(DWORD level)
{
    if (!plugin_)
        return E_UNEXPECTED;
    std::u16string name = options_.printerName;
    std::u16string oldDirectory = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Old";
    std::u16string driverName = driverName_;
    DRIVER_UPGRADE_INFO_1W info1{name.data(), oldDirectory.data()};
    DRIVER_UPGRADE_INFO_2W info2{};
    info2.pPrinterName = name.data();
    info2.pOldDriverDirectory = oldDirectory.data();
    info2.cVersion = 3;
    info2.pName = driverName.data();
    BYTE* info = level == 1 ? reinterpret_cast<BYTE*>(&info1)
                            : level == 2 ? reinterpret_cast<BYTE*>(&info2) : nullptr;
    return plugin_->UpgradePrinter(level, info);
}

void UiHost::AnswerCapabilities()
{
    driverName_ = options_.printer ? DriverNameOf(options_.printer) : std::u16string();
    if (driverName_.empty())
        return;
    winsim::SpoolerSetDeviceCapabilitiesHook(
        driverName_, [this](HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output, const DEVMODEW*) {
            return AnswerCapability(printer, device, capability, output);
        });
}

// Before Vista the driver writes its own answer and the plug-in may change
// it in place.  From Vista on the plug-in is asked first, knowing the
// driver's count; when it replaces the answer whole the driver writes
// nothing, so that the caller's buffer, sized by the plug-in's count, only
// ever receives the plug-in's entries.  The DEVMODE of the use stands for
// the caller's.
DWORD UiHost::AnswerCapability(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output)
{
    if (!plugin_)
        return DriverDeviceCapabilities(ppd_, printer, capability, output);
    const bool pluginFirst = IsVistaOrLater();
    const DWORD old = DriverDeviceCapabilities(ppd_, printer, capability, pluginFirst ? nullptr : output);
    std::vector<BYTE> devmode = devmode_;
    std::u16string deviceName = device ? device : u"";
    DWORD result = old;
    const HRESULT hr = plugin_->DeviceCapabilities(&uiObject_, printer, deviceName.data(), capability, output,
                                                   Dm(devmode), PluginPart(devmode), old, &result);
    if (pluginFirst && hr != S_DEVCAP_OUTPUT_FULL_REPLACEMENT)
        DriverDeviceCapabilities(ppd_, printer, capability, output);
    return SUCCEEDED(hr) ? result : old;
}

void UiHost::Unload()
{
    if (!driverName_.empty())
        winsim::SpoolerSetDeviceCapabilitiesHook(driverName_, {});
    driverName_.clear();
    if (plugin_) {
        plugin_->Release();
        plugin_ = nullptr;
    }
    if (helper_) {
        helper_->Detach();
        helper_->Release();
        helper_ = nullptr;
    }
    if (module_ && ownsModule_)
        FreeLibrary(module_);
    module_ = nullptr;
    ownsModule_ = false;
}
