/*
 * Drives a UI plug-in's document property sheet over a ComPropSheet. Open asks the plug-in to hide
 * the standard pages, calls CommonUIProp, then sends INIT with an OEMUIPSPARAM whose allocations
 * go to a heap of its own, and opens the sheet. A page's SET_RESULT arrives through
 * DriverSetResult, which stores the driver's selections and forwards the result to the plug-in.
 * Close sends DESTROY, stores the selections after an OK, and checks that the plug-in freed its
 * data. info_ is reused for every plug-in call, and param_ must outlive the sheet because INIT's
 * lParam points at it.
 */
#include "pssim/document_sheet.h"

#include "pssim/host_text.h"
#include "ui/winuser.h"
#include "win32/heap.h"

constexpr WORD PROPSHEETUI_INFO_VERSION = 0x0100;

// The callback captures this; copying is deleted, so the pointer stays valid for the sheet's life.
DocumentSheet::DocumentSheet(UiHost& host, DocumentSheetOptions options)
    : host_(host), options_(options), sheet_(u"Printing Preferences")
{
    sheet_.OnSetResult([this](HANDLE page, LRESULT result) { return DriverSetResult(page, result); });
}

DocumentSheet::~DocumentSheet() { Close(); }

// Keeps only the first message and always returns false. Open clears it.
bool DocumentSheet::Fail(const std::string& message)
{
    if (error_.empty()) error_ = message;
    return false;
}

// Reason and Result are reset in the shared info_ on every call, so Result read after a call
// belongs to that call.
HRESULT DocumentSheet::CallPlugin(WORD reason, LPARAM lParam)
{
    info_.Reason = reason;
    info_.Result = 0;
    return host_.Plugin()->DocumentPropertySheets(&info_, lParam);
}

bool DocumentSheet::Open()
{
    IPrintOemUI2* plugin = host_.Plugin();
    if (!plugin || !host_.Devmode()) return Fail("no plug-in is loaded");
    if (initialised_) return Fail("the sheet is open");
    error_.clear();
    accepted_ = false;
    // Only exactly S_OK is accepted; S_FALSE also counts as a refusal.
    if (plugin->HideStandardUI(OEMCUIP_DOCPROP) != S_OK)
        return Fail("the plug-in keeps the driver's own document pages");

    heap_ = HeapCreate(0, 0, 0);
    // Kept in a member because param_.pPrinterName points into it for as long as the sheet is
    // open.
    printerName_ = host_.PrinterName();
    DEVMODEW* devmode = host_.Devmode();
    param_ = OEMUIPSPARAM{};
    param_.cbSize = sizeof(param_);
    param_.poemuiobj = host_.UiObject();
    param_.hPrinter = host_.Printer();
    param_.pPrinterName = printerName_.data();
    param_.hModule = host_.PluginModule();
    param_.hOEMHeap = heap_;
    param_.pPublicDM = devmode;
    param_.pOEMDM = host_.DevmodePluginPart();
    param_.dwFlags = options_.readOnly ? DM_NOPERMISSION : 0;

    // Carries the same fields as param_, but only for the duration of the CommonUIProp call.
    OEMCUIPPARAM common{};
    common.cbSize = sizeof(common);
    common.poemuiobj = param_.poemuiobj;
    common.hPrinter = param_.hPrinter;
    common.pPrinterName = param_.pPrinterName;
    common.hModule = param_.hModule;
    common.hOEMHeap = heap_;
    common.pPublicDM = param_.pPublicDM;
    common.pOEMDM = param_.pOEMDM;
    common.dwFlags = param_.dwFlags;
    HRESULT hr = plugin->CommonUIProp(OEMCUIP_DOCPROP, &common);
    if (FAILED(hr)) return Fail("CommonUIProp(OEMCUIP_DOCPROP) failed: " + HexText(static_cast<DWORD>(hr)));

    info_ = PROPSHEETUI_INFO{};
    info_.cbSize = sizeof(info_);
    info_.Version = PROPSHEETUI_INFO_VERSION;
    info_.hComPropSheet = sheet_.Handle();
    info_.pfnComPropSheet = &winsim::ComPropSheet::Function;
    info_.lParamInit = reinterpret_cast<LPARAM>(&param_);
    // Set before INIT, so Close still sends DESTROY and destroys the heap when INIT or the sheet's
    // opening fails.
    initialised_ = true;
    hr = CallPlugin(PROPSHEETUI_REASON_INIT, info_.lParamInit);
    // A zero Result is a failure even when the HRESULT succeeds.
    if (FAILED(hr) || info_.Result == 0)
        return Fail("DocumentPropertySheets(INIT) failed: " + HexText(static_cast<DWORD>(hr)) + ", result " +
                    std::to_string(info_.Result));
    if (!sheet_.Open()) return Fail(sheet_.Error());
    return true;
}

LONG_PTR DocumentSheet::DriverSetResult(HANDLE page, LRESULT result)
{
    // The driver stores its selections into the DEVMODE it works on (the
    // host's), which the spooler may announce to every window.
    ++setResults_;
    // Devices are announced only when StoreDriverSelections returns true.
    if (StoreDriverSelections(host_.DriverState())) winsim::SendSystemBroadcast(WM_WININICHANGE, 0, u"devices");
    SETRESULT_INFO setResult{sizeof(SETRESULT_INFO), 0, page, result};
    CallPlugin(PROPSHEETUI_REASON_SET_RESULT, reinterpret_cast<LPARAM>(&setResult));
    return 1;
}

winsim::ComPropSheet::ApplyResult DocumentSheet::PressOk()
{
    const winsim::ComPropSheet::ApplyResult result = sheet_.Apply(true);
    // Once OK has applied, accepted_ stays true even if a later Apply does not.
    accepted_ = accepted_ || result == winsim::ComPropSheet::ApplyResult::Applied;
    return result;
}

void DocumentSheet::PressCancel() { sheet_.Cancel(); }

bool DocumentSheet::Close()
{
    // Close on a sheet that is not open returns false only when an error was recorded earlier.
    if (!initialised_) return error_.empty();
    sheet_.Close();
    // DESTROY is sent only if the plug-in is still loaded.
    if (host_.Plugin()) CallPlugin(PROPSHEETUI_REASON_DESTROY, 0);
    initialised_ = false;
    // After OK the driver keeps its selections in the DEVMODE of the use.
    if (accepted_) StoreDriverSelections(host_.DriverState());
    bool clean = true;
    // A plug-in that leaves pOEMUserData set is reported before any unfreed blocks, and only one
    // of the two is recorded. The heap is destroyed either way.
    if (param_.pOEMUserData) {
        clean = Fail("the plug-in left its data in the sheet's parameters");
    } else if (winsim::HeapBlockCount(heap_) != 0) {
        clean = Fail(std::to_string(winsim::HeapBlockCount(heap_)) + " blocks of the sheet's heap were not freed");
    }
    HeapDestroy(heap_);
    heap_ = nullptr;
    return clean;
}
