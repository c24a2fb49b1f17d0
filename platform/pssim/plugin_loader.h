// How both halves of the simulated driver bring up their plug-in: load the
// module and find DllGetClassObject, make the object through the module's
// class factory (CLSID_OEMRENDER or CLSID_OEMUI), ask it for the newer
// interface, read its signature, version and requested helpers, and, once
// the host has published its helpers, ask the size of its DEVMODE part and
// its defaults.  Unload releases the plug-in and frees a module that Load
// loaded.  `Plugin` is IPrintOemPS2 or IPrintOemUI2.
#pragma once

#include <string>
#include <vector>

#include "com/com.h"
#include "com/com_ptr.h"
#include "psdriver/oem_common.h"
#include "pssim/ppd.h"

template <class Plugin>
class PluginLoader {
public:
    // Errors go to the host's `error`.
    PluginLoader(const PpdFile& ppd, std::u16string printerName, HANDLE printer, std::string& error);
    ~PluginLoader() { Unload(); }
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    // Loads the module and finds its DllGetClassObject.
    bool Load(const std::u16string& path, LPFNGETCLASSOBJECT* getClassObject);
    // Makes the plug-in from getClassObject (module: its module, or null;
    // none loaded yet) and reads its signature and version; the requested
    // helpers are optional.
    bool Create(LPFNGETCLASSOBJECT getClassObject, HMODULE module);
    // DevMode size and defaults, after the helpers are published.
    bool MakeDefaultDevmode();
    void Unload();

    Plugin* Get() const { return plugin_.Get(); }
    HMODULE Module() const { return module_; }
    DWORD Signature() const { return signature_; }
    DWORD Version() const { return version_; }
    DWORD RequestedHelpers() const { return requested_; }
    DWORD PartSize() const { return partSize_; }
    const std::vector<BYTE>& DefaultDevmode() const { return defaultDevmode_; }

    // A DevMode call's parameters with the printer and the module filled in.
    OEMDMPARAM DevmodeParam() const;
    // The plug-in's part of a DEVMODE of the driver's layout.
    BYTE* PluginPart(std::vector<BYTE>& devmode) const;
    // Whether that part states the plug-in's size and signature.
    bool CheckPluginPart(std::vector<BYTE>& devmode);

private:
    bool Fail(const std::string& message);
    bool QueryInfo(DWORD mode, DWORD& value);

    const PpdFile& ppd_;
    const std::u16string printerName_;
    const HANDLE printer_;
    std::string& error_;
    ComPtr<Plugin> plugin_;
    HMODULE module_ = nullptr;
    bool ownsModule_ = false;
    DWORD signature_ = 0;
    DWORD version_ = 0;
    DWORD requested_ = 0;
    DWORD partSize_ = 0;
    std::vector<BYTE> defaultDevmode_;
};
