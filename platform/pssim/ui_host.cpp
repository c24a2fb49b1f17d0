#include "pssim/ui_host.h"

#include <algorithm>
#include <cstring>

#include "pssim/driver_capabilities.h"
#include "pssim/driver_devmode.h"
#include "pssim/driver_ui_module.h"
#include "pssim/host_text.h"
#include "pssim/plugin_part.h"
#include "spooler/winspool.h"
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

UiHost::UiHost(const PpdFile& ppd, UiHostOptions options)
    : ppd_(ppd), options_(std::move(options)), loader_(ppd_, options_.printerName, options_.printer, error_)
{
    uiObject_.cbSize = sizeof(uiObject_);
    RegisterDriverUiModule();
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
    LPFNGETCLASSOBJECT getClassObject = nullptr;
    return loader_.Load(path, &getClassObject) && AttachPlugin(getClassObject, loader_.Module());
}

bool UiHost::AttachPlugin(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    if (loader_.Get()) return Fail("a plug-in is already loaded");
    if (BringUp(getClassObject, module)) return true;
    const std::string error = error_;
    Unload();
    return Fail(error);
}

// The UI half has only the one helper to offer, whatever the plug-in asks.
bool UiHost::BringUp(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    if (!loader_.Create(getClassObject, module)) return false;
    helper_.Attach(new CoreHelperUI(&state_, options_.offerCoreHelper));
    const HRESULT hr = loader_.Get()->PublishDriverInterface(static_cast<IPrintCoreUI2*>(helper_.Get()));
    if (FAILED(hr)) return Fail("PublishDriverInterface failed: " + HexText(static_cast<DWORD>(hr)));
    if (!loader_.MakeDefaultDevmode()) return false;
    devmode_ = loader_.DefaultDevmode();
    LoadDriverSelections(state_);
    return true;
}

bool UiHost::SetDevmode(const BYTE* devmode, size_t size)
{
    if (!loader_.Get()) return Fail("no plug-in is loaded");
    std::vector<BYTE> out = loader_.DefaultDevmode();
    // Aligned, and the plug-in's to read: zeros after a DEVMODE cut short,
    // up to the most a DEVMODE can state, so that no plug-in reads past it.
    std::vector<BYTE> input(devmode, devmode + size);
    input.resize(std::max(size, kMaxDevmodeSize));
    PluginPartView view;
    std::string error;
    if (!MergeDriverDevmode(ppd_, input.data(), size, Dm(out), view, error, options_.printer)) return Fail(error);

    const PluginPartChoice choice = ChoosePluginPart(view, loader_.Signature(), loader_.PartSize(), loader_.Version());
    devmodeNote_ = choice.note;
    storedPluginPart_.assign(view.data, view.data ? view.data + view.size : nullptr);
    if (choice.use != PluginPartUse::Defaults) {
        // The plug-in reads its part where it lies, inside the DEVMODE it came with.
        OEMDMPARAM param = loader_.DevmodeParam();
        param.pPublicDMIn = Dm(input);
        param.pPublicDMOut = Dm(out);
        param.pOEMDMIn = const_cast<BYTE*>(view.data);
        param.pOEMDMOut = loader_.PluginPart(out);
        param.cbBufSize = loader_.PartSize();
        const DWORD mode = choice.use == PluginPartUse::Convert ? OEMDM_CONVERT : OEMDM_MERGE;
        const HRESULT hr = loader_.Get()->DevMode(mode, &param);
        if (FAILED(hr))
            return Fail(std::string(mode == OEMDM_MERGE ? "DevMode(OEMDM_MERGE)" : "DevMode(OEMDM_CONVERT)") +
                        " failed: " + HexText(static_cast<DWORD>(hr)));
        if (!loader_.CheckPluginPart(out)) return false;
    }
    devmode_ = std::move(out);
    LoadDriverSelections(state_);
    return true;
}

DEVMODEW* UiHost::Devmode() { return devmode_.empty() ? nullptr : Dm(devmode_); }

HRESULT UiHost::PrinterEvent(INT event, DWORD flags)
{
    if (!loader_.Get()) return E_UNEXPECTED;
    std::u16string name = options_.printerName;
    return loader_.Get()->PrinterEvent(name.data(), event, flags, 0);
}

HRESULT UiHost::UpgradePrinter(DWORD level)
{
    if (!loader_.Get()) return E_UNEXPECTED;
    std::u16string name = options_.printerName;
    std::u16string oldDirectory = u"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\Old";
    std::u16string driverName = options_.printer ? DriverNameOf(options_.printer) : std::u16string();
    DRIVER_UPGRADE_INFO_1W info1{name.data(), oldDirectory.data()};
    DRIVER_UPGRADE_INFO_2W info2{};
    info2.pPrinterName = name.data();
    info2.pOldDriverDirectory = oldDirectory.data();
    info2.cVersion = 3;
    info2.pName = driverName.data();
    BYTE* info = level == 1 ? reinterpret_cast<BYTE*>(&info1) : level == 2 ? reinterpret_cast<BYTE*>(&info2) : nullptr;
    return loader_.Get()->UpgradePrinter(level, info);
}

// Before Vista the driver writes its own answer and the plug-in may change
// it in place.  From Vista on the plug-in is asked first, knowing the
// driver's count; when it replaces the answer whole the driver writes
// nothing, so that the caller's buffer, sized by the plug-in's count, only
// ever receives the plug-in's entries.  The DEVMODE of the use stands for
// the caller's.
DWORD UiHost::DeviceCapabilities(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output)
{
    if (!loader_.Get()) return DriverDeviceCapabilities(ppd_, capability, output);
    const bool pluginFirst = IsVistaOrLater();
    const DWORD old = DriverDeviceCapabilities(ppd_, capability, pluginFirst ? nullptr : output);
    std::vector<BYTE> devmode = devmode_;
    std::u16string deviceName = device ? device : u"";
    DWORD result = old;
    const HRESULT hr = loader_.Get()->DeviceCapabilities(&uiObject_, printer, deviceName.data(), capability, output,
                                                         Dm(devmode), loader_.PluginPart(devmode), old, &result);
    if (pluginFirst && hr != S_DEVCAP_OUTPUT_FULL_REPLACEMENT)
        DriverDeviceCapabilities(ppd_, capability, output);
    return SUCCEEDED(hr) ? result : old;
}

void UiHost::Unload()
{
    loader_.Unload();
    if (helper_) helper_->Detach();
    helper_.Reset();
}
