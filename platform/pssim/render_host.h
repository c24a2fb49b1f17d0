// The render host: the rendering half of the simulated PostScript driver.  It
// loads a rendering plug-in, brings it up in the driver's order, and prints
// jobs through it: every graphics call goes through the plug-in's hook table
// when the plug-in hooks it, the driver writes a small DSC-structured
// PostScript job of its own and calls the plug-in's Command at each injection
// point, and the job text is kept.
//
// Order of the plug-in calls:
//   load     DllGetClassObject (CLSID_OEMRENDER, IClassFactory),
//            CreateInstance (IPrintOemPS), QueryInterface (IPrintOemPS2),
//            GetInfo (signature, version, requested helpers),
//            PublishDriverInterface (driver helper, then the core helper when
//            asked for), DevMode (size, default), EnableDriver
//   job      DevMode (merge or convert) for the job's DEVMODE, EnablePDEV,
//            the hooks and Command while the job renders (ResetPDEV when the
//            device is reset), DisablePDEV
//   unload   DisableDriver, Release
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "com/com.h"
#include "com/com_ptr.h"
#include "gdi/ddi.h"
#include "psdriver/oem_render.h"
#include "pssim/plugin_loader.h"
#include "pssim/ppd.h"
#include "pssim/render_helpers.h"

struct RenderHostOptions {
    std::u16string printerName = u"TARQ Test Printer";
    HANDLE printer = nullptr;  // the spooler handle the plug-in gets
    // The drawing surface in device pixels; (0, 0): the chosen paper at the
    // chosen resolution (DriverSurfaceSize).
    SIZEL surfaceSize = {0, 0};
    // Driver functions left out of the driver's own table, for tests.
    std::vector<ULONG> missingDriverFunctions;
};

// One Command call: the injection point, the call's result and the result
// value the plug-in set (ERROR_NOT_SUPPORTED unless it set another).
struct InjectionCall {
    DWORD point;
    HRESULT hr;
    DWORD result;
};

struct HostDevice;

class RenderHost {
public:
    explicit RenderHost(const PpdFile& ppd, RenderHostOptions options = {});
    ~RenderHost();  // unloads the plug-in when it is still loaded
    RenderHost(const RenderHost&) = delete;
    RenderHost& operator=(const RenderHost&) = delete;

    // Loads the plug-in module and brings the plug-in up.
    bool LoadPlugin(const std::u16string& path);
    // Brings up a plug-in whose class object comes from getClassObject
    // (module: its module, or null).
    bool AttachPlugin(LPFNGETCLASSOBJECT getClassObject, HMODULE module);

    // The driver alone, for a printer whose driver has no plug-in: the jobs
    // are the driver's own.
    bool StartWithoutPlugin();
    // Takes the job's DEVMODE (MergeDriverDevmode) and lets the plug-in merge
    // or convert its part; before EnableDevice.
    bool SetJobDevmode(const BYTE* devmode, size_t size);
    bool EnableDevice();
    // Resets the enabled device to a new DEVMODE, between pages.
    bool ResetDevice(const BYTE* devmode, size_t size);
    void DisableDevice();
    // DisableDriver, Release, and FreeLibrary of a module LoadPlugin loaded.
    void Unload();

    bool StartDoc(const std::u16string& documentName, DWORD jobId);
    bool StartPage();
    // Calls each drawing and font function once, as an application's page
    // does.
    void DrawPage();
    bool SendPage();
    bool EndDoc();
    ULONG Escape(ULONG escape, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut);

    // The whole job on the enabled device: a document of that many pages.
    bool PrintDocument(const std::u16string& documentName, unsigned pages);

    const std::string& JobText() const { return state_.job; }
    const std::string& Error() const { return error_; }
    const std::vector<InjectionCall>& Injections() const { return injections_; }
    // The driver functions that were reached, in order.
    const std::vector<ULONG>& DriverCalls() const { return driverCalls_; }
    // The DEVMODE the next or the current device uses.
    DEVMODEW* Devmode();
    // The plug-in's part of that DEVMODE; null without a plug-in.
    BYTE* DevmodePluginPart() { return devmode_.empty() || withoutPlugin_ ? nullptr : loader_.PluginPart(devmode_); }
    // What the last DEVMODE taken did not bring as stored (the plug-in's
    // settings or the driver's options), in words; empty when it brought all.
    const std::string& DevmodeNote() const { return devmodeNote_; }
    // The last DEVMODE taken's bytes after its driver part, as far as they
    // go: the plug-in's part it carries; empty when it has none.
    const std::vector<BYTE>& StoredPluginPart() const { return storedPluginPart_; }
    // The helpers' reference counts, the driver's own included.
    LONG DriverHelperReferences() const { return driverHelper_ ? driverHelper_->References() : 0; }
    LONG CoreHelperReferences() const { return coreHelper_ ? coreHelper_->References() : 0; }

private:
    friend struct DriverFunctions;  // the driver's own graphics functions

    bool Fail(const std::string& message);
    bool BringUp(LPFNGETCLASSOBJECT getClassObject, HMODULE module);
    bool MakeDevmode(const BYTE* devmode, size_t size, std::vector<BYTE>& out);
    std::unique_ptr<HostDevice> NewDevice(std::vector<BYTE> devmode);
    bool EnablePdev(HostDevice& device);
    void ForgetDevice(HostDevice& device);
    PFN Route(ULONG index) const;
    void Inject(HostDevice& device, DWORD point);
    void Write(const std::string& text);
    void WriteDocumentStart(HostDevice& device, const WCHAR* documentName);
    void WritePageStart(HostDevice& device);
    void WritePageEnd(HostDevice& device);
    void WriteDocumentEnd(HostDevice& device);

    const PpdFile& ppd_;
    RenderHostOptions options_;
    std::vector<DRVFN> driverTable_;
    std::vector<DRVFN> hooks_;
    RenderDriverState state_;
    std::string error_;
    ComPtr<DriverHelperPS> driverHelper_;
    ComPtr<CoreHelperPS> coreHelper_;
    PluginLoader<IPrintOemPS2> loader_;
    bool driverEnabled_ = false;
    bool withoutPlugin_ = false;
    std::vector<BYTE> devmode_;  // the DEVMODE of the next device
    std::string devmodeNote_;
    std::vector<BYTE> storedPluginPart_;
    std::unique_ptr<HostDevice> device_;
    unsigned pages_ = 0;
    bool inPage_ = false;
    std::vector<InjectionCall> injections_;
    std::vector<ULONG> driverCalls_;
};
