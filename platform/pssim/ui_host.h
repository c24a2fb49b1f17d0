// The UI host: the user-interface half of the simulated PostScript driver.
// It loads a UI plug-in, brings it up in the driver's order, keeps the
// DEVMODE of the use in progress (defaults, then what a DEVMODE from outside
// brings, merged or converted by the plug-in), answers device capabilities
// for the driver's configuration module (the driver's own answer, which the
// plug-in may change; from Vista on the plug-in's answer first, which may
// replace the driver's whole), and delivers printer events and driver
// upgrades.
//
// Order of the plug-in calls:
//   load     DllGetClassObject (CLSID_OEMUI, IClassFactory),
//            CreateInstance (IPrintOemUI), QueryInterface (IPrintOemUI2),
//            GetInfo (signature, version, requested helpers),
//            PublishDriverInterface (the helper), DevMode (size, default)
//   DEVMODE  DevMode (merge, or convert for a part of another size or
//            version) when a DEVMODE from outside carries the plug-in's part
//   sheets   the document sheet (pssim/document_sheet.h)
//   any time DeviceCapabilities; PrinterEvent; UpgradePrinter
//   unload   Release
#pragma once

#include <string>
#include <vector>

#include "com/com.h"
#include "com/com_ptr.h"
#include "psdriver/oem_ui.h"
#include "pssim/plugin_loader.h"
#include "pssim/ppd.h"
#include "pssim/ui_helpers.h"

struct UiHostOptions {
    std::u16string printerName = u"TARQ Test Printer";
    // The printer handle the plug-in gets with the DEVMODE calls.
    HANDLE printer = nullptr;
    // False: an older driver whose helper answers IPrintOemDriverUI only.
    bool offerCoreHelper = true;
};

class UiHost {
public:
    explicit UiHost(const PpdFile& ppd, UiHostOptions options = {});
    ~UiHost();  // unloads the plug-in when it is still loaded
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // Loads the plug-in module and brings the plug-in up.
    bool LoadPlugin(const std::u16string& path);
    // Brings up a plug-in whose class object comes from getClassObject
    // (module: its module, or null).
    bool AttachPlugin(LPFNGETCLASSOBJECT getClassObject, HMODULE module);
    // Release, and FreeLibrary of a module LoadPlugin loaded.
    void Unload();

    // The DEVMODE of the use from one from outside: the driver's defaults
    // with the public fields and the driver's part it brings, and the
    // plug-in's part merged or converted by the plug-in when it carries one
    // (by its signature, whole); the plug-in's defaults otherwise.
    bool SetDevmode(const BYTE* devmode, size_t size);
    // What the last DEVMODE taken did not bring as stored (the plug-in's
    // settings), in words; empty when it brought all.
    const std::string& DevmodeNote() const { return devmodeNote_; }
    // The last DEVMODE taken's bytes after its driver part, as far as they
    // go: the plug-in's part it carries; empty when it has none.
    const std::vector<BYTE>& StoredPluginPart() const { return storedPluginPart_; }
    DEVMODEW* Devmode();
    const std::vector<BYTE>& DevmodeBytes() const { return devmode_; }
    const std::vector<BYTE>& DefaultDevmode() const { return loader_.DefaultDevmode(); }
    // The plug-in's part of a DEVMODE of the driver's layout.
    BYTE* PluginPart(std::vector<BYTE>& devmode) const { return loader_.PluginPart(devmode); }
    // The plug-in's part of the DEVMODE of the use.
    BYTE* DevmodePluginPart() { return devmode_.empty() ? nullptr : PluginPart(devmode_); }

    // DeviceCapabilitiesW's answer for the printer, through the plug-in when
    // one is loaded, with the DEVMODE of the use standing for the caller's;
    // the driver's own answer otherwise.
    DWORD DeviceCapabilities(HANDLE printer, LPCWSTR device, WORD capability, LPWSTR output);

    HRESULT PrinterEvent(INT event, DWORD flags = 0);
    // Levels 1 and 2 with the upgrade information of the host's printer;
    // any other level without information.
    HRESULT UpgradePrinter(DWORD level);

    IPrintOemUI2* Plugin() const { return loader_.Get(); }
    HMODULE PluginModule() const { return loader_.Module(); }
    HANDLE Printer() const { return options_.printer; }
    const std::u16string& PrinterName() const { return options_.printerName; }
    // What the driver's helper works on: its SetOptions record and faults.
    UiDriverState& DriverState() { return state_; }
    OEMUIOBJ* UiObject() { return &uiObject_; }
    const std::string& Error() const { return error_; }
    // The helper's reference count, the driver's own included.
    LONG HelperReferences() const { return helper_ ? helper_->References() : 0; }

private:
    bool Fail(const std::string& message);
    bool BringUp(LPFNGETCLASSOBJECT getClassObject, HMODULE module);

    const PpdFile& ppd_;
    UiHostOptions options_;
    OEMUIOBJ uiObject_{};
    UiDriverState state_;
    std::string error_;
    ComPtr<CoreHelperUI> helper_;
    PluginLoader<IPrintOemUI2> loader_;
    std::vector<BYTE> devmode_;
    std::string devmodeNote_;
    std::vector<BYTE> storedPluginPart_;
};
