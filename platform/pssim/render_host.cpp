/*
 * Simulates the rendering side of a PostScript printer driver that hosts one plug-in, or none. The
 * loader brings the plug-in up and the host publishes the two helpers, calls EnableDriver and
 * keeps the hook table it returns. A device is then built from the job DEVMODE and enabled with
 * the driver's own function table. Each document call is routed to the plug-in's hook for that
 * function index first, and to the driver table second. The driver's own functions record every
 * call they receive. Its document and page functions write the DSC structure into the shared job
 * text and call the plug-in's Command at each injection point. The expected order is: load or
 * start without a plug-in, optionally set the job DEVMODE, enable the device, print, then Unload.
 */
#include "pssim/render_host.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "gdi/escapes.h"
#include "pssim/driver_devmode.h"
#include "pssim/host_text.h"
#include "pssim/job_code.h"
#include "pssim/plugin_part.h"
#include "pssim/surface_size.h"

namespace {

// The driver's device: its device handle points to the DEVOBJ, which stands
// first so that the handle also leads back to the device.
struct DriverPdev {
    // The device handle given to callbacks is the DriverPdev's address. DEVOBJ must stay first,
    // and the layout standard, so that this one pointer serves as both the DEVOBJ and the way back
    // to the DriverPdev.
    DEVOBJ devobj;
    RenderHost* host;
    HostDevice* device;
};
static_assert(std::is_standard_layout_v<DriverPdev>);

// Upper bound on the entry count accepted from a plug-in's EnableDriver hook table.
constexpr ULONG kMaxHooks = 128;

DEVMODEW* Dm(std::vector<BYTE>& buffer) { return reinterpret_cast<DEVMODEW*>(buffer.data()); }

// A document name as DSC text: printable ASCII, anything else as '?', so
// that no name can end the comment line or the job's structure.
std::string DscText(const WCHAR* text)
{
    std::string out;
    // A null or empty name gives an empty title, and output stops at 200 characters. For example,
    // a tab or "é" becomes '?' while "Report 7" is kept as is.
    for (; text && *text && out.size() < 200; ++text)
        out.push_back(*text >= 0x20 && *text < 0x7F ? static_cast<char>(*text) : '?');
    return out;
}

}  // namespace

// The device's DEVOBJ points into its own devmode buffer, and the surface's handle points at pdev.
// Neither may move while the plug-in holds them, so the host keeps each device in a unique_ptr and
// never resizes devmode.
struct HostDevice {
    DriverPdev pdev{};
    std::vector<BYTE> devmode;
    SURFOBJ surface{};
};

// The driver's own implementation of the graphics functions a plug-in may
// hook.  Drawing calls draw nothing (the simulator renders no page content);
// the document calls write the job's structure.
struct DriverFunctions {
    static HostDevice* Device(DHPDEV dhpdev)
    {
        // Reverses the handle cast made in NewDevice; a null handle gives no device.
        return dhpdev ? reinterpret_cast<DriverPdev*>(dhpdev)->device : nullptr;
    }
    static HostDevice* Device(SURFOBJ* pso) { return pso ? Device(pso->dhpdev) : nullptr; }

    // Every call the driver receives is appended to the host's driverCalls_ log. A call with no
    // device is refused and not logged.
    static bool Reached(HostDevice* device, ULONG index)
    {
        if (!device) return false;
        device->pdev.host->driverCalls_.push_back(index);
        return true;
    }
    static BOOL Drawn(SURFOBJ* pso, ULONG index) { return Reached(Device(pso), index) ? TRUE : FALSE; }

    static BOOL RealizeBrush(BRUSHOBJ*, SURFOBJ* psoTarget, SURFOBJ*, SURFOBJ*, XLATEOBJ*, ULONG)
    {
        return Drawn(psoTarget, INDEX_DrvRealizeBrush);
    }
    static BOOL CopyBits(SURFOBJ* pso, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*)
    {
        return Drawn(pso, INDEX_DrvCopyBits);
    }
    static BOOL BitBlt(SURFOBJ* pso, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, POINTL*, POINTL*, BRUSHOBJ*,
                       POINTL*, ROP4)
    {
        return Drawn(pso, INDEX_DrvBitBlt);
    }
    static BOOL StretchBlt(SURFOBJ* pso, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*,
                           RECTL*, POINTL*, ULONG)
    {
        return Drawn(pso, INDEX_DrvStretchBlt);
    }
    static BOOL StretchBltROP(SURFOBJ* pso, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, RECTL*,
                              RECTL*, POINTL*, ULONG, BRUSHOBJ*, DWORD)
    {
        return Drawn(pso, INDEX_DrvStretchBltROP);
    }
    static BOOL PlgBlt(SURFOBJ* pso, SURFOBJ*, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, COLORADJUSTMENT*, POINTL*, POINTFIX*,
                       RECTL*, POINTL*, ULONG)
    {
        return Drawn(pso, INDEX_DrvPlgBlt);
    }
    static BOOL TransparentBlt(SURFOBJ* pso, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, RECTL*, ULONG, ULONG)
    {
        return Drawn(pso, INDEX_DrvTransparentBlt);
    }
    static BOOL AlphaBlend(SURFOBJ* pso, SURFOBJ*, CLIPOBJ*, XLATEOBJ*, RECTL*, RECTL*, BLENDOBJ*)
    {
        return Drawn(pso, INDEX_DrvAlphaBlend);
    }
    static BOOL GradientFill(SURFOBJ* pso, CLIPOBJ*, XLATEOBJ*, TRIVERTEX*, ULONG, PVOID, ULONG, RECTL*, POINTL*, ULONG)
    {
        return Drawn(pso, INDEX_DrvGradientFill);
    }
    static BOOL TextOut(SURFOBJ* pso, STROBJ*, FONTOBJ*, CLIPOBJ*, RECTL*, RECTL*, BRUSHOBJ*, BRUSHOBJ*, POINTL*, MIX)
    {
        return Drawn(pso, INDEX_DrvTextOut);
    }
    static BOOL StrokePath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, POINTL*, LINEATTRS*, MIX)
    {
        return Drawn(pso, INDEX_DrvStrokePath);
    }
    static BOOL FillPath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, BRUSHOBJ*, POINTL*, MIX, FLONG)
    {
        return Drawn(pso, INDEX_DrvFillPath);
    }
    static BOOL StrokeAndFillPath(SURFOBJ* pso, PATHOBJ*, CLIPOBJ*, XFORMOBJ*, BRUSHOBJ*, LINEATTRS*, BRUSHOBJ*,
                                  POINTL*, MIX, FLONG)
    {
        return Drawn(pso, INDEX_DrvStrokeAndFillPath);
    }

    // The call is logged before the page start is written, so the log shows each call the driver
    // received in order.
    static BOOL StartPage(SURFOBJ* pso)
    {
        HostDevice* device = Device(pso);
        if (!Reached(device, INDEX_DrvStartPage)) return FALSE;
        device->pdev.host->WritePageStart(*device);
        return TRUE;
    }
    static BOOL SendPage(SURFOBJ* pso)
    {
        HostDevice* device = Device(pso);
        if (!Reached(device, INDEX_DrvSendPage)) return FALSE;
        device->pdev.host->WritePageEnd(*device);
        return TRUE;
    }
    static BOOL StartDoc(SURFOBJ* pso, LPWSTR documentName, DWORD)
    {
        HostDevice* device = Device(pso);
        if (!Reached(device, INDEX_DrvStartDoc)) return FALSE;
        device->pdev.host->WriteDocumentStart(*device, documentName);
        return TRUE;
    }
    static BOOL EndDoc(SURFOBJ* pso, FLONG)
    {
        HostDevice* device = Device(pso);
        if (!Reached(device, INDEX_DrvEndDoc)) return FALSE;
        device->pdev.host->WriteDocumentEnd(*device);
        return TRUE;
    }

    // The callers check beforehand that pvIn holds at least the bytes read. A 4-byte input is read
    // as a DWORD, and anything else as a WORD. memcpy avoids an unaligned read.
    static DWORD ReadNumber(ULONG cjIn, PVOID pvIn)
    {
        if (cjIn == sizeof(DWORD)) {
            DWORD v;
            std::memcpy(&v, pvIn, sizeof(v));
            return v;
        }
        WORD v;
        std::memcpy(&v, pvIn, sizeof(v));
        return v;
    }

    // The escapes of a PostScript driver: the pass-through escapes copy their
    // counted data into the job; identify and ignore are taken and change
    // nothing here; the n-up query answers the driver's n-up flag.
    static ULONG Escape(SURFOBJ* pso, ULONG iEsc, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
    {
        HostDevice* device = Device(pso);
        if (!Reached(device, INDEX_DrvEscape)) return 0;
        switch (iEsc) {
        case QUERYESCSUPPORT: {
            // The escape number being asked about may come as either a WORD or a DWORD.
            if (!pvIn || (cjIn != sizeof(DWORD) && cjIn != sizeof(WORD))) return 0;
            constexpr ULONG kSupported[] = {QUERYESCSUPPORT,     POSTSCRIPT_PASSTHROUGH, POSTSCRIPT_DATA,
                                            POSTSCRIPT_IDENTIFY, POSTSCRIPT_IGNORE,      GET_PS_FEATURESETTING};
            const DWORD asked = ReadNumber(cjIn, pvIn);
            return std::find(std::begin(kSupported), std::end(kSupported), asked) != std::end(kSupported) ? 1 : 0;
        }
        case POSTSCRIPT_PASSTHROUGH:
        case POSTSCRIPT_DATA: {
            // The data starts with a WORD byte count. With cjIn 7, a count of 5 fits the 5 bytes
            // that follow and is written, while a count of 6 is refused and writes nothing.
            if (!pvIn || cjIn < sizeof(WORD)) return 0;
            const WORD count = static_cast<WORD>(ReadNumber(sizeof(WORD), pvIn));
            if (count > cjIn - sizeof(WORD)) return 0;
            device->pdev.host->Write(std::string(static_cast<const char*>(pvIn) + sizeof(WORD), count));
            // The return value is the number of bytes copied into the job, which is 0 for a zero
            // count.
            return count;
        }
        case POSTSCRIPT_IDENTIFY:
        case POSTSCRIPT_IGNORE:
            // These two escapes are accepted and answer 1, with no other effect.
            return 1;
        case GET_PS_FEATURESETTING: {
            // Only the n-up query is answered, and it needs a DWORD of input and room for a DWORD
            // of output; any other setting answers 0.
            if (!pvIn || cjIn < sizeof(DWORD) || ReadNumber(sizeof(DWORD), pvIn) != FEATURESETTING_NUP || !pvOut ||
                cjOut < sizeof(DWORD))
                return 0;
            // The value is read from the driver's private DEVMODE part at kDriverNupOffset and
            // widened to a DWORD for the caller.
            const DWORD nup = DriverPrivatePart(Dm(device->devmode))[kDriverNupOffset];
            std::memcpy(pvOut, &nup, sizeof(nup));
            return 1;
        }
        default:
            return 0;
        }
    }

    // The driver has no device fonts and no colour transforms of its own.
    static IFIMETRICS* QueryFont(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG_PTR*)
    {
        // The call is logged, but it reports no fonts.
        Reached(Device(dhpdev), INDEX_DrvQueryFont);
        return nullptr;
    }
    static PVOID QueryFontTree(DHPDEV dhpdev, ULONG_PTR, ULONG, ULONG, ULONG_PTR*)
    {
        Reached(Device(dhpdev), INDEX_DrvQueryFontTree);
        return nullptr;
    }
    static LONG QueryFontData(DHPDEV dhpdev, FONTOBJ*, ULONG, HGLYPH, GLYPHDATA*, PVOID, ULONG)
    {
        Reached(Device(dhpdev), INDEX_DrvQueryFontData);
        return 0;
    }
    static BOOL QueryAdvanceWidths(DHPDEV dhpdev, FONTOBJ*, ULONG, HGLYPH*, PVOID, ULONG)
    {
        Reached(Device(dhpdev), INDEX_DrvQueryAdvanceWidths);
        return FALSE;
    }
    static ULONG FontManagement(SURFOBJ* pso, FONTOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID)
    {
        Reached(Device(pso), INDEX_DrvFontManagement);
        return 0;
    }
    static ULONG GetGlyphMode(DHPDEV dhpdev, FONTOBJ*)
    {
        Reached(Device(dhpdev), INDEX_DrvGetGlyphMode);
        return 0;
    }
    static HANDLE IcmCreateColorTransform(DHPDEV dhpdev, LOGCOLORSPACEW*, PVOID, ULONG, PVOID, ULONG, PVOID, ULONG,
                                          DWORD)
    {
        Reached(Device(dhpdev), INDEX_DrvIcmCreateColorTransform);
        return nullptr;
    }
    static BOOL IcmDeleteColorTransform(DHPDEV dhpdev, HANDLE)
    {
        // Succeeds for any known device, since no transform was ever created to delete.
        return Reached(Device(dhpdev), INDEX_DrvIcmDeleteColorTransform) ? TRUE : FALSE;
    }
    static BOOL QueryDeviceSupport(SURFOBJ* pso, XLATEOBJ*, XFORMOBJ*, ULONG, ULONG, PVOID, ULONG, PVOID)
    {
        Reached(Device(pso), INDEX_DrvQueryDeviceSupport);
        return FALSE;
    }

    template <typename F>
    static DRVFN Entry(ULONG index, F function)
    {
        // Erases the exact function type; every caller must cast back to the matching PFN_Drv
        // type, as RouteAs does, before calling.
        return DRVFN{index, reinterpret_cast<PFN>(function)};
    }

    static const std::vector<DRVFN>& Table()
    {
        // Built once and shared by every host. Route looks entries up by index, so their order
        // does not matter.
        static const std::vector<DRVFN> table = {
            Entry(INDEX_DrvRealizeBrush, &RealizeBrush),
            Entry(INDEX_DrvCopyBits, &CopyBits),
            Entry(INDEX_DrvBitBlt, &BitBlt),
            Entry(INDEX_DrvStretchBlt, &StretchBlt),
            Entry(INDEX_DrvStretchBltROP, &StretchBltROP),
            Entry(INDEX_DrvPlgBlt, &PlgBlt),
            Entry(INDEX_DrvTransparentBlt, &TransparentBlt),
            Entry(INDEX_DrvAlphaBlend, &AlphaBlend),
            Entry(INDEX_DrvGradientFill, &GradientFill),
            Entry(INDEX_DrvTextOut, &TextOut),
            Entry(INDEX_DrvStrokePath, &StrokePath),
            Entry(INDEX_DrvFillPath, &FillPath),
            Entry(INDEX_DrvStrokeAndFillPath, &StrokeAndFillPath),
            Entry(INDEX_DrvStartPage, &StartPage),
            Entry(INDEX_DrvSendPage, &SendPage),
            Entry(INDEX_DrvEscape, &Escape),
            Entry(INDEX_DrvStartDoc, &StartDoc),
            Entry(INDEX_DrvEndDoc, &EndDoc),
            Entry(INDEX_DrvQueryFont, &QueryFont),
            Entry(INDEX_DrvQueryFontTree, &QueryFontTree),
            Entry(INDEX_DrvQueryFontData, &QueryFontData),
            Entry(INDEX_DrvQueryAdvanceWidths, &QueryAdvanceWidths),
            Entry(INDEX_DrvFontManagement, &FontManagement),
            Entry(INDEX_DrvGetGlyphMode, &GetGlyphMode),
            Entry(INDEX_DrvIcmCreateColorTransform, &IcmCreateColorTransform),
            Entry(INDEX_DrvIcmDeleteColorTransform, &IcmDeleteColorTransform),
            Entry(INDEX_DrvQueryDeviceSupport, &QueryDeviceSupport),
        };
        return table;
    }
};

RenderHost::RenderHost(const PpdFile& ppd, RenderHostOptions options)
    : ppd_(ppd), options_(std::move(options)), loader_(ppd_, options_.printerName, options_.printer, error_)
{
    state_.ppd = &ppd_;
    // Leaving out the indexes in missingDriverFunctions simulates a driver that lacks them. Route
    // then finds such a function only if the plug-in hooks it.
    for (const DRVFN& f : DriverFunctions::Table())
        if (std::find(options_.missingDriverFunctions.begin(), options_.missingDriverFunctions.end(), f.iFunc) ==
            options_.missingDriverFunctions.end())
            driverTable_.push_back(f);
}

// Unload disables the device and driver, releases the module and detaches the helpers, so
// destruction leaves no plug-in holding live state.
RenderHost::~RenderHost() { Unload(); }

bool RenderHost::Fail(const std::string& message)
{
    error_ = message;
    return false;
}

// This is null until a DEVMODE has been made, either by bring-up or by StartWithoutPlugin.
DEVMODEW* RenderHost::Devmode() { return devmode_.empty() ? nullptr : Dm(devmode_); }

bool RenderHost::LoadPlugin(const std::u16string& path)
{
    LPFNGETCLASSOBJECT getClassObject = nullptr;
    return loader_.Load(path, &getClassObject) && AttachPlugin(getClassObject, loader_.Module());
}

bool RenderHost::AttachPlugin(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    // Only one plug-in at a time; the already-loaded one is left untouched.
    if (loader_.Get()) return Fail("a plug-in is already loaded");
    if (BringUp(getClassObject, module)) return true;
    // error_ is copied before Unload, which also tears down the loader that was handed error_. The
    // caller then sees the failure from bring-up.
    const std::string error = error_;
    // Undoes whatever part of bring-up succeeded, including a driver already enabled.
    Unload();
    return Fail(error);
}

bool RenderHost::BringUp(LPFNGETCLASSOBJECT getClassObject, HMODULE module)
{
    if (!loader_.Create(getClassObject, module)) return false;
    IPrintOemPS2* plugin = loader_.Get();
    // Both helpers share state_ and are created on every bring-up. The core helper is offered only
    // when the plug-in asked for it, and a failure to publish it is ignored.
    driverHelper_.Attach(new DriverHelperPS(&state_));
    coreHelper_.Attach(new CoreHelperPS(&state_));
    HRESULT hr = plugin->PublishDriverInterface(driverHelper_.Get());
    if (FAILED(hr)) return Fail("PublishDriverInterface failed: " + HexText(static_cast<DWORD>(hr)));
    if (loader_.RequestedHelpers() & OEMPUBLISH_IPRINTCOREHELPER) plugin->PublishDriverInterface(coreHelper_.Get());
    // The default DEVMODE is made after publishing, so the plug-in can use the helpers while
    // making it.
    if (!loader_.MakeDefaultDevmode()) return false;
    devmode_ = loader_.DefaultDevmode();

    DRVENABLEDATA hooks{};
    hr = plugin->EnableDriver(PRINTER_OEMINTF_VERSION, sizeof(hooks), &hooks);
    if (FAILED(hr)) return Fail("EnableDriver failed: " + HexText(static_cast<DWORD>(hr)));
    // Set before the hook table is checked, so that Unload still calls DisableDriver when the
    // table is refused.
    driverEnabled_ = true;
    // Refuses more than 128 entries, or a nonzero count with no table.
    if (hooks.c > kMaxHooks || (hooks.c && !hooks.pdrvfn))
        return Fail("the plug-in's hook table of " + std::to_string(hooks.c) + " entries is not usable");
    // The entries are copied, so the host never reads the plug-in's table again.
    hooks_.assign(hooks.pdrvfn, hooks.pdrvfn + hooks.c);
    return true;
}

bool RenderHost::StartWithoutPlugin()
{
    // No plug-in is ever called in this mode; the DEVMODE comes from the PPD alone.
    if (loader_.Get() || withoutPlugin_) return Fail("the driver is already started");
    withoutPlugin_ = true;
    devmode_ = MakeDriverDevmode(ppd_, options_.printerName, 0);
    return true;
}

bool RenderHost::MakeDevmode(const BYTE* devmode, size_t size, std::vector<BYTE>& out)
{
    if (!loader_.Get() && !withoutPlugin_) return Fail("no plug-in is loaded");
    out = withoutPlugin_ ? MakeDriverDevmode(ppd_, options_.printerName, 0) : loader_.DefaultDevmode();
    // Aligned, and the plug-in's to read: zeros after a DEVMODE cut short,
    // up to the most a DEVMODE can state, so that no plug-in reads past it.
    std::vector<BYTE> input(devmode, devmode + size);
    // The copy is padded with zeros to at least kMaxDevmodeSize. A 100-byte input becomes
    // kMaxDevmodeSize bytes, while the original size is still what is passed as the input length.
    input.resize(std::max(size, kMaxDevmodeSize));
    PluginPartView view;
    std::string error;
    // Merges the input's public and driver parts over the defaults in out, and reports in view
    // where the input's plug-in part lies.
    if (!MergeDriverDevmode(ppd_, input.data(), size, Dm(out), view, error, options_.printer)) return Fail(error);
    if (withoutPlugin_) return true;

    // The input's own part when it is the plug-in's (by its signature, whole),
    // where it stands in the input DEVMODE, as the driver passes it; else the
    // plug-in merges the public DEVMODE into its defaults.
    BYTE* outPart = loader_.PluginPart(out);
    // The defaults are copied out of the output part, so that in the Defaults case the plug-in's
    // input and output parts are never the same memory.
    std::vector<BYTE> defaults(outPart, outPart + loader_.PartSize());
    void* inPart = defaults.data();
    const PluginPartChoice choice = ChoosePluginPart(view, loader_.Signature(), loader_.PartSize(), loader_.Version());
    // For a merge or convert of the input's own part, the input pointer is the part's place in the
    // padded copy.
    if (choice.use != PluginPartUse::Defaults) inPart = input.data() + (view.data - input.data());
    const DWORD mode = choice.use == PluginPartUse::Convert ? OEMDM_CONVERT : OEMDM_MERGE;
    devmodeNote_ = choice.note;
    // A copy of the input's plug-in part bytes, or empty when the input has none.
    storedPluginPart_.assign(view.data, view.data ? view.data + view.size : nullptr);
    OEMDMPARAM param = loader_.DevmodeParam();
    param.pPublicDMIn = Dm(input);
    param.pPublicDMOut = Dm(out);
    param.pOEMDMIn = inPart;
    param.pOEMDMOut = outPart;
    param.cbBufSize = loader_.PartSize();
    const HRESULT hr = loader_.Get()->DevMode(mode, &param);
    if (FAILED(hr))
        return Fail(std::string(mode == OEMDM_MERGE ? "DevMode(OEMDM_MERGE)" : "DevMode(OEMDM_CONVERT)") +
                    " failed: " + HexText(static_cast<DWORD>(hr)));
    // The plug-in's result is checked after the call as well; a DevMode call that succeeds can
    // still fail here.
    return loader_.CheckPluginPart(out);
}

bool RenderHost::SetJobDevmode(const BYTE* devmode, size_t size)
{
    // The job DEVMODE is fixed once a device exists; ResetDevice is the way to change it later.
    if (device_) return Fail("the device is already enabled");
    std::vector<BYTE> out;
    if (!MakeDevmode(devmode, size, out)) return false;
    devmode_ = std::move(out);
    return true;
}

std::unique_ptr<HostDevice> RenderHost::NewDevice(std::vector<BYTE> devmode)
{
    auto device = std::make_unique<HostDevice>();
    // Every pointer set below points into this device's own devmode, never into devmode_.
    device->devmode = std::move(devmode);
    DEVOBJ& devobj = device->pdev.devobj;
    devobj.dwSize = sizeof(DEVOBJ);
    devobj.hPrinter = options_.printer;
    devobj.hOEM = loader_.Module();
    devobj.pPublicDM = Dm(device->devmode);
    // Without a plug-in there is no plug-in part to point at.
    devobj.pOEMDM = withoutPlugin_ ? nullptr : loader_.PluginPart(device->devmode);
    device->pdev.host = this;
    device->pdev.device = device.get();
    device->surface.dhpdev = reinterpret_cast<DHPDEV>(&device->pdev);
    // An override is used only when both sides are positive. For example, {0, 500} falls back to
    // the size computed from the PPD and the DEVMODE.
    device->surface.sizlBitmap = options_.surfaceSize.cx > 0 && options_.surfaceSize.cy > 0
                                     ? options_.surfaceSize
                                     : DriverSurfaceSize(ppd_, Dm(device->devmode));
    return device;
}

bool RenderHost::EnablePdev(HostDevice& device)
{
    DEVOBJ* devobj = &device.pdev.devobj;
    // Without a plug-in the device is not registered, since nothing can call the helpers.
    if (withoutPlugin_) return true;
    // Registered before EnablePDEV, so that helper calls made during it are accepted; a failed
    // enable removes the entry again.
    state_.devices.push_back(devobj);
    // The filtered table is passed, so functions left out by the options are absent for the
    // plug-in as well.
    DRVENABLEDATA driverFunctions{DDI_DRIVER_VERSION_NT5_01, static_cast<ULONG>(driverTable_.size()),
                                  driverTable_.data()};
    // The name stays valid for the device's life, as a plug-in may keep it.
    PDEVOEM block = nullptr;
    const HRESULT hr = loader_.Get()->EnablePDEV(devobj, options_.printerName.data(), 0, nullptr, 0, nullptr, 0,
                                                 nullptr, &driverFunctions, &block);
    if (FAILED(hr)) {
        state_.devices.pop_back();
        return Fail("EnablePDEV failed: " + HexText(static_cast<DWORD>(hr)));
    }
    // The plug-in's block is stored in the DEVOBJ that every later plug-in call receives.
    devobj->pdevOEM = block;
    return true;
}

void RenderHost::ForgetDevice(HostDevice& device)
{
    // Removes every registration of this device, so helper calls for it are refused from here on.
    state_.devices.erase(std::remove(state_.devices.begin(), state_.devices.end(), &device.pdev.devobj),
                         state_.devices.end());
}

bool RenderHost::EnableDevice()
{
    if (!loader_.Get() && !withoutPlugin_) return Fail("no plug-in is loaded");
    if (device_) return Fail("the device is already enabled");
    // The device gets its own copy of the job DEVMODE.
    auto device = NewDevice(devmode_);
    if (!EnablePdev(*device)) return false;
    device_ = std::move(device);
    return true;
}

// The new device is enabled before the old one is touched, so a failed enable leaves the old
// device in use. Once ResetPDEV has been called, the swap happens whatever it returned.
bool RenderHost::ResetDevice(const BYTE* devmode, size_t size)
{
    if (!device_) return Fail("no device is enabled");
    // inPage_ is set by StartPage and cleared by SendPage or DisableDevice.
    if (inPage_) return Fail("a device is reset between pages only");
    std::vector<BYTE> out;
    if (!MakeDevmode(devmode, size, out)) return false;
    auto device = NewDevice(out);
    if (!EnablePdev(*device)) return false;
    const HRESULT hr = withoutPlugin_ ? S_OK : loader_.Get()->ResetPDEV(&device_->pdev.devobj, &device->pdev.devobj);
    std::swap(device_, device);  // the old device goes, whatever ResetPDEV said
    // The old device is disabled and unregistered only after the swap, since ResetPDEV needed both
    // devices live.
    if (!withoutPlugin_) loader_.Get()->DisablePDEV(&device->pdev.devobj);
    ForgetDevice(*device);
    // The new DEVMODE is kept even when ResetPDEV fails, because the new device already uses it.
    devmode_ = std::move(out);
    if (FAILED(hr)) return Fail("ResetPDEV failed: " + HexText(static_cast<DWORD>(hr)));
    return true;
}

void RenderHost::DisableDevice()
{
    if (!device_) return;
    // A page left open is dropped with the device.
    if (!withoutPlugin_) loader_.Get()->DisablePDEV(&device_->pdev.devobj);
    ForgetDevice(*device_);
    device_.reset();
    inPage_ = false;
}

void RenderHost::Unload()
{
    DisableDevice();
    // Runs only after a successful EnableDriver, and before the module is unloaded.
    if (driverEnabled_) loader_.Get()->DisableDriver();
    driverEnabled_ = false;
    withoutPlugin_ = false;
    hooks_.clear();
    loader_.Unload();
    // Detach comes before Reset: releasing the host's reference may free a helper, while a plug-in
    // that still holds one then gets E_FAIL.
    if (driverHelper_) driverHelper_->Detach();
    if (coreHelper_) coreHelper_->Detach();
    driverHelper_.Reset();
    coreHelper_.Reset();
}

// Plug-in hooks win. A hook entry with a null function falls through to the driver's entry, and
// nullptr means neither side has the function.
PFN RenderHost::Route(ULONG index) const
{
    for (const DRVFN& hook : hooks_)
        if (hook.iFunc == index && hook.pfn) return hook.pfn;
    for (const DRVFN& f : driverTable_)
        if (f.iFunc == index) return f.pfn;
    return nullptr;
}

template <typename F>
F RouteAs(PFN pfn)
{
    return reinterpret_cast<F>(pfn);
}

bool RenderHost::StartDoc(const std::u16string& documentName, DWORD jobId)
{
    if (!device_) return Fail("no device is enabled");
    const auto startDoc = RouteAs<PFN_DrvStartDoc>(Route(INDEX_DrvStartDoc));
    if (!startDoc) return Fail("the driver has no DrvStartDoc");
    // The page count restarts with each document; WritePageStart numbers the pages from 1.
    pages_ = 0;
    // A mutable copy, because DrvStartDoc takes a non-const name.
    std::u16string name = documentName;
    if (!startDoc(&device_->surface, name.data(), jobId)) return Fail("DrvStartDoc failed");
    return true;
}

bool RenderHost::StartPage()
{
    if (!device_) return Fail("no device is enabled");
    const auto startPage = RouteAs<PFN_DrvStartPage>(Route(INDEX_DrvStartPage));
    if (!startPage) return Fail("the driver has no DrvStartPage");
    // Set before the call, so a failed page start still blocks ResetDevice until SendPage or
    // DisableDevice.
    inPage_ = true;
    if (!startPage(&device_->surface)) return Fail("DrvStartPage failed");
    return true;
}

void RenderHost::DrawPage()
{
    if (!device_) return;
    SURFOBJ* pso = &device_->surface;
    const DHPDEV dhpdev = pso->dhpdev;
    // Each routed drawing and font function is called once with null objects, and every result is
    // ignored. This only exercises the hooks and logs the driver's calls.
    if (auto f = RouteAs<PFN_DrvRealizeBrush>(Route(INDEX_DrvRealizeBrush)))
        f(nullptr, pso, nullptr, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvCopyBits>(Route(INDEX_DrvCopyBits)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (auto f = RouteAs<PFN_DrvBitBlt>(Route(INDEX_DrvBitBlt)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0xCCCC);
    if (auto f = RouteAs<PFN_DrvStretchBlt>(Route(INDEX_DrvStretchBlt)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvStretchBltROP>(Route(INDEX_DrvStretchBltROP)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0xCCCC);
    if (auto f = RouteAs<PFN_DrvPlgBlt>(Route(INDEX_DrvPlgBlt)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvTransparentBlt>(Route(INDEX_DrvTransparentBlt)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
    if (auto f = RouteAs<PFN_DrvAlphaBlend>(Route(INDEX_DrvAlphaBlend)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (auto f = RouteAs<PFN_DrvGradientFill>(Route(INDEX_DrvGradientFill)))
        f(pso, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvTextOut>(Route(INDEX_DrvTextOut)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvStrokePath>(Route(INDEX_DrvStrokePath)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvFillPath>(Route(INDEX_DrvFillPath))) f(pso, nullptr, nullptr, nullptr, nullptr, 0, 0);
    if (auto f = RouteAs<PFN_DrvStrokeAndFillPath>(Route(INDEX_DrvStrokeAndFillPath)))
        f(pso, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0);
    if (auto f = RouteAs<PFN_DrvQueryFont>(Route(INDEX_DrvQueryFont))) f(dhpdev, 0, 1, nullptr);
    if (auto f = RouteAs<PFN_DrvQueryFontTree>(Route(INDEX_DrvQueryFontTree))) f(dhpdev, 0, 1, 0, nullptr);
    if (auto f = RouteAs<PFN_DrvQueryFontData>(Route(INDEX_DrvQueryFontData)))
        f(dhpdev, nullptr, 0, 0, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvQueryAdvanceWidths>(Route(INDEX_DrvQueryAdvanceWidths)))
        f(dhpdev, nullptr, 0, nullptr, nullptr, 0);
    if (auto f = RouteAs<PFN_DrvFontManagement>(Route(INDEX_DrvFontManagement)))
        f(pso, nullptr, 0, 0, nullptr, 0, nullptr);
    if (auto f = RouteAs<PFN_DrvGetGlyphMode>(Route(INDEX_DrvGetGlyphMode))) f(dhpdev, nullptr);
    if (auto f = RouteAs<PFN_DrvIcmCreateColorTransform>(Route(INDEX_DrvIcmCreateColorTransform)))
        f(dhpdev, nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
    if (auto f = RouteAs<PFN_DrvIcmDeleteColorTransform>(Route(INDEX_DrvIcmDeleteColorTransform))) f(dhpdev, nullptr);
    if (auto f = RouteAs<PFN_DrvQueryDeviceSupport>(Route(INDEX_DrvQueryDeviceSupport)))
        f(pso, nullptr, nullptr, 0, 0, nullptr, 0, nullptr);
}

bool RenderHost::SendPage()
{
    if (!device_) return Fail("no device is enabled");
    const auto sendPage = RouteAs<PFN_DrvSendPage>(Route(INDEX_DrvSendPage));
    if (!sendPage) return Fail("the driver has no DrvSendPage");
    // Cleared before the call, so the page counts as ended even when DrvSendPage fails.
    inPage_ = false;
    if (!sendPage(&device_->surface)) return Fail("DrvSendPage failed");
    return true;
}

bool RenderHost::EndDoc()
{
    if (!device_) return Fail("no device is enabled");
    const auto endDoc = RouteAs<PFN_DrvEndDoc>(Route(INDEX_DrvEndDoc));
    if (!endDoc) return Fail("the driver has no DrvEndDoc");
    if (!endDoc(&device_->surface, 0)) return Fail("DrvEndDoc failed");
    return true;
}

ULONG RenderHost::Escape(ULONG escape, ULONG cjIn, PVOID pvIn, ULONG cjOut, PVOID pvOut)
{
    if (!device_) return 0;
    const auto f = RouteAs<PFN_DrvEscape>(Route(INDEX_DrvEscape));
    // Answers 0 both with no device and when no DrvEscape is routed.
    return f ? f(&device_->surface, escape, cjIn, pvIn, cjOut, pvOut) : 0;
}

bool RenderHost::PrintDocument(const std::u16string& documentName, unsigned pages)
{
    // With zero pages, the job gets the document start and end only.
    if (!StartDoc(documentName, 1)) return false;
    for (unsigned i = 0; i < pages; ++i) {
        if (!StartPage()) return false;
        DrawPage();
        if (!SendPage()) return false;
    }
    return EndDoc();
}

// The same string the DriverHelperPS appends to, so host text and plug-in writes share one job.
void RenderHost::Write(const std::string& text) { state_.job += text; }

void RenderHost::Inject(HostDevice& device, DWORD point)
{
    if (withoutPlugin_) return;
    // This value is what gets logged if the plug-in leaves the result unset.
    DWORD result = ERROR_NOT_SUPPORTED;
    const HRESULT hr = loader_.Get()->Command(&device.pdev.devobj, point, nullptr, 0, &result);
    // Every injection call is logged with its point, HRESULT and result, whether or not it
    // succeeded.
    injections_.push_back(InjectionCall{point, hr, result});
}

void RenderHost::WriteDocumentStart(HostDevice& device, const WCHAR* documentName)
{
    // Each injection point is called at its place among the written comments, so plug-in output
    // lands between the matching DSC lines.
    Inject(device, PSINJECT_BEGINSTREAM);
    Write(JclHeader(ppd_, Dm(device.devmode)));
    Inject(device, PSINJECT_PSADOBE);
    Write("%!PS-Adobe-3.0\r\n");
    Write("%%Title: " + DscText(documentName) + "\r\n");
    Write("%%Creator: PostScript driver simulator\r\n");
    Write("%%Pages: (atend)\r\n");
    Inject(device, PSINJECT_COMMENTS);
    Write("%%EndComments\r\n");
    Write("%%BeginDefaults\r\n");
    Inject(device, PSINJECT_BEGINDEFAULTS);
    Inject(device, PSINJECT_ENDDEFAULTS);
    Write("%%EndDefaults\r\n");
    Write("%%BeginProlog\r\n");
    Inject(device, PSINJECT_BEGINPROLOG);
    Inject(device, PSINJECT_ENDPROLOG);
    Write("%%EndProlog\r\n");
    Write("%%BeginSetup\r\n");
    Inject(device, PSINJECT_BEGINSETUP);
    // The code of every feature's current option, each protected so that a
    // printer that refuses one still prints the job; a custom page size
    // stands in for the PageSize feature, and the copy count follows.
    const DEVMODEW* dm = Dm(device.devmode);
    // A non-empty custom page size replaces the PageSize feature's own code in the loop below.
    const std::string customPageSize = CustomPageSizeCode(ppd_, dm);
    for (size_t k = 0; k < ppd_.features.size(); ++k) {
        const PpdFeature& feature = ppd_.features[k];
        // The option index comes from the DEVMODE's option slot for feature k.
        const PpdOption& option = feature.options[GetDriverOption(dm, ppd_, k)];
        if (!customPageSize.empty() && feature.keyword == "PageSize") {
            Write(customPageSize);
            continue;
        }
        // Features with an empty invocation, or that are not setup features, write nothing.
        if (option.invocation.empty() || !IsSetupFeature(ppd_, k)) continue;
        Write(SetupCode("Feature", "*" + feature.keyword + " " + option.keyword, option.invocation));
    }
    Write(CopiesCode(dm));
    Inject(device, PSINJECT_ENDSETUP);
    Write("%%EndSetup\r\n");
}

void RenderHost::WritePageStart(HostDevice& device)
{
    ++pages_;
    // The page label and the ordinal are the same number; the third page writes "%%Page: 3 3".
    Write("%%Page: " + std::to_string(pages_) + " " + std::to_string(pages_) + "\r\n");
    Write("%%BeginPageSetup\r\n");
    Inject(device, PSINJECT_BEGINPAGESETUP);
    Inject(device, PSINJECT_ENDPAGESETUP);
    Write("%%EndPageSetup\r\n");
}

void RenderHost::WritePageEnd(HostDevice& device)
{
    Write("showpage\r\n");
    Write("%%PageTrailer\r\n");
    Inject(device, PSINJECT_PAGETRAILER);
}

void RenderHost::WriteDocumentEnd(HostDevice& device)
{
    Write("%%Trailer\r\n");
    Inject(device, PSINJECT_TRAILER);
    // This count fills in the "(atend)" promised in the header, counting the pages started in this
    // document.
    Write("%%Pages: " + std::to_string(pages_) + "\r\n");
    Write("%%EOF\r\n");
    Inject(device, PSINJECT_EOF);
    // The JCL trailer closes the JCL header written at the document start, just before the
    // end-of-stream injection.
    Write(JclTrailer(ppd_));
    Inject(device, PSINJECT_ENDSTREAM);
}
