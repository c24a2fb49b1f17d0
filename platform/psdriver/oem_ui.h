// The UI half of the PostScript driver as its plug-in sees it: the plug-in
// interface IPrintOemUI2 (the plug-in implements it), the driver's helpers
// IPrintOemDriverUI and IPrintCoreUI2, and the structures and codes of the
// slots: the driver's UI object, the common-UI parameter block, capability
// results, job attributes, driver upgrades and printer events.
#pragma once

#include <cstddef>

#include "com/com.h"
#include "psdriver/oem_common.h"
#include "spooler/winddiui.h"  // driver upgrades and printer events
#include "ui/compstui.h"
#include "win32/devmode.h"
#include "win32/types.h"

inline constexpr IID IID_IPrintOemUI = {0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
inline constexpr IID IID_IPrintOemUI2 = {0x292515F9, 0xB54B, 0x489B, {0x92, 0x75, 0xBA, 0xB5, 0x68, 0x21, 0x39, 0x5E}};
inline constexpr IID IID_IPrintCoreUI2 = {0x085CCFCA, 0x3ADF, 0x4C9E, {0xB4, 0x91, 0xD8, 0x51, 0xA6, 0xED, 0xC9, 0x97}};
inline constexpr IID IID_IPrintOemDriverUI = {
    0x92B05D50, 0x78BC, 0x11D1, {0x94, 0x80, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};

// The driver's object for one use of its UI: the plug-in passes it back
// with every helper call.  Its procedures are the driver's own.
struct OEMUIPROCS;
struct OEMUIOBJ {
    DWORD cbSize;
    OEMUIPROCS* pOemUIProcs;
};
using POEMUIOBJ = OEMUIOBJ*;

// CommonUIProp and HideStandardUI modes.
constexpr DWORD OEMCUIP_DOCPROP = 1;
constexpr DWORD OEMCUIP_PRNPROP = 2;

struct OEMCUIPPARAM;
using OEMCUIPCALLBACK = LONG (*)(PCPSUICBPARAM pCallbackParam, OEMCUIPPARAM* pOemCUIPParam);

// The driver's items of a document or printer sheet, and the plug-in's.
struct OEMCUIPPARAM {
    DWORD cbSize;
    POEMUIOBJ poemuiobj;
    HANDLE hPrinter;
    PWSTR pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    PDEVMODEW pPublicDM;
    PVOID pOEMDM;
    DWORD dwFlags;
    POPTITEM pDrvOptItems;
    DWORD cDrvOptItems;
    POPTITEM pOEMOptItems;
    DWORD cOEMOptItems;
    PVOID pOEMUserData;
    OEMCUIPCALLBACK OEMCUIPCallback;
};
using POEMCUIPPARAM = OEMCUIPPARAM*;

// A document or printer sheet's parameters for the plug-in's sheet
// function (PROPSHEETUI_INFO.lParamInit at INIT): the driver's UI object,
// the printer, the sheet's heap, the DEVMODE and the plug-in's part of it,
// and a slot the plug-in keeps its own data in.
struct OEMUIPSPARAM {
    DWORD cbSize;
    POEMUIOBJ poemuiobj;
    HANDLE hPrinter;
    PWSTR pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    PDEVMODEW pPublicDM;
    PVOID pOEMDM;
    PVOID pOEMUserData;
    DWORD dwFlags;
    PVOID pOemEntry;
};
using POEMUIPSPARAM = OEMUIPSPARAM*;

// OEMUIPSPARAM.dwFlags and OEMCUIPPARAM.dwFlags: the user may not change
// the settings.
constexpr DWORD DM_NOPERMISSION = 0x00000020;

// Passed on only: the print-queue check of DevQueryPrintEx.
struct DEVQUERYPRINT_INFO;
using PDEVQUERYPRINT_INFO = DEVQUERYPRINT_INFO*;

// DeviceCapabilities: the plug-in's output replaces the driver's whole.
constexpr HRESULT S_DEVCAP_OUTPUT_FULL_REPLACEMENT = 0x0004DC01;

// QueryJobAttributes level 4.
constexpr DWORD DONT_SEND_EXTRA_PAGES_FOR_DUPLEX = 0x00000002;
struct ATTRIBUTE_INFO_4 {
    DWORD dwJobNumberOfPagesPerSide;
    DWORD dwDrvNumberOfPagesPerSide;
    DWORD dwNupBorderFlags;
    DWORD dwJobPageOrderFlags;
    DWORD dwDrvPageOrderFlags;
    DWORD dwJobNumberOfCopies;
    DWORD dwDrvNumberOfCopies;
    DWORD dwColorOptimization;
    SHORT dmPrintQuality;
    SHORT dmYResolution;
    DWORD dwDuplexFlags;
    DWORD dwNupDirection;
    DWORD dwBookletFlags;
    DWORD dwScalingPercentX;
    DWORD dwScalingPercentY;
};

static_assert(offsetof(OEMCUIPPARAM, hOEMHeap) == (kPlugInLayout64 ? 40 : 20) &&
              offsetof(OEMCUIPPARAM, dwFlags) == (kPlugInLayout64 ? 64 : 32) &&
              offsetof(OEMCUIPPARAM, pDrvOptItems) == (kPlugInLayout64 ? 72 : 36) &&
              offsetof(OEMCUIPPARAM, cDrvOptItems) == (kPlugInLayout64 ? 80 : 40) &&
              offsetof(OEMCUIPPARAM, pOEMUserData) == (kPlugInLayout64 ? 104 : 52) &&
              offsetof(OEMCUIPPARAM, OEMCUIPCallback) == (kPlugInLayout64 ? 112 : 56) &&
              sizeof(OEMCUIPPARAM) == (kPlugInLayout64 ? 120 : 60));
static_assert(offsetof(OEMUIPSPARAM, hOEMHeap) == (kPlugInLayout64 ? 40 : 20) &&
              offsetof(OEMUIPSPARAM, pPublicDM) == (kPlugInLayout64 ? 48 : 24) &&
              offsetof(OEMUIPSPARAM, pOEMUserData) == (kPlugInLayout64 ? 64 : 32) &&
              offsetof(OEMUIPSPARAM, dwFlags) == (kPlugInLayout64 ? 72 : 36) &&
              sizeof(OEMUIPSPARAM) == (kPlugInLayout64 ? 88 : 44));
static_assert(offsetof(ATTRIBUTE_INFO_4, dmPrintQuality) == 32 && offsetof(ATTRIBUTE_INFO_4, dwDuplexFlags) == 36 &&
              sizeof(ATTRIBUTE_INFO_4) == 56);
static_assert(offsetof(DRIVER_UPGRADE_INFO_2W, cVersion) == (kPlugInLayout64 ? 16 : 8) &&
              offsetof(DRIVER_UPGRADE_INFO_2W, pName) == (kPlugInLayout64 ? 24 : 12) &&
              sizeof(DRIVER_UPGRADE_INFO_2W) == (kPlugInLayout64 ? 104 : 52));

// IPrintCoreUI2::SetOptions: the flags, and what *pdwResult reports.
constexpr DWORD SETOPTIONS_FLAG_RESOLVE_CONFLICT = 0x00000001;
constexpr DWORD SETOPTIONS_FLAG_KEEP_CONFLICT = 0x00000002;
constexpr DWORD SETOPTIONS_RESULT_NO_CONFLICT = 0;
constexpr DWORD SETOPTIONS_RESULT_CONFLICT_RESOLVED = 1;
constexpr DWORD SETOPTIONS_RESULT_CONFLICT_REMAINED = 2;

// The driver's first helper.
struct IPrintOemDriverUI : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(PVOID pci, PCSTR Feature, PVOID pOutput, DWORD cbSize,
                                                          PDWORD pcbNeeded, PDWORD pdwOptionsReturned) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrvUpgradeRegistrySetting(HANDLE hPrinter, PCSTR pFeature, PCSTR pOption) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrvUpdateUISetting(PVOID pci, PVOID pOptItem, DWORD dwPreviousSelection,
                                                         DWORD dwMode) = 0;

protected:
    ~IPrintOemDriverUI() = default;
};

// The driver's core helper: the PPD's features and options and the current
// selections of the DEVMODE the UI works on.  Lists are zero-terminated
// texts ended by an empty text.  A null buffer or one smaller than the
// answer gives E_OUTOFMEMORY with the needed size in *pcbNeeded; an unknown
// UI object, flags the call does not know, a null pcbNeeded, an unknown
// feature or option and a malformed list give E_INVALIDARG.
struct IPrintCoreUI2 : IPrintOemDriverUI {
    // The current (feature, option) pairs of the requested features (all of
    // them when the request is null), as alternating texts; requested
    // features the PPD lacks are left out.
    virtual HRESULT STDMETHODCALLTYPE GetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeaturesRequested,
                                                 DWORD cbIn, PSTR pmszFeatureOptionBuf, DWORD cbSize,
                                                 PDWORD pcbNeeded) = 0;
    // Selects the options of alternating (feature, option) texts, ended by
    // an empty text within cbIn bytes; all of them or, on E_INVALIDARG,
    // none.  *pdwResult: a SETOPTIONS_RESULT_ value.
    virtual HRESULT STDMETHODCALLTYPE SetOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pmszFeatureOptionBuf,
                                                 DWORD cbIn, PDWORD pdwResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumConstrainedOptions(POEMUIOBJ poemuiobj, DWORD dwFlags,
                                                             PCSTR pszFeatureKeyword, PSTR pmszConstrainedOptionList,
                                                             DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE WhyConstrained(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                     PCSTR pszOptionKeyword, PSTR pmszReasonList, DWORD cbSize,
                                                     PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetGlobalAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszAttribute,
                                                         PDWORD pdwDataType, PBYTE pbData, DWORD cbSize,
                                                         PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFeatureAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                          PCSTR pszAttribute, PDWORD pdwDataType, PBYTE pbData,
                                                          DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOptionAttribute(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                         PCSTR pszOptionKeyword, PCSTR pszAttribute, PDWORD pdwDataType,
                                                         PBYTE pbData, DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumFeatures(POEMUIOBJ poemuiobj, DWORD dwFlags, PSTR pmszFeatureList,
                                                   DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumOptions(POEMUIOBJ poemuiobj, DWORD dwFlags, PCSTR pszFeatureKeyword,
                                                  PSTR pmszOptionList, DWORD cbSize, PDWORD pcbNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE QuerySimulationSupport(HANDLE hPrinter, DWORD dwLevel, PBYTE pCaps, DWORD cbSize,
                                                             PDWORD pcbNeeded) = 0;

protected:
    ~IPrintCoreUI2() = default;
};

// The plug-in's UI interface, slot by slot.
struct IPrintOemUI : IPrintOemCommon {
    virtual HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* pIUnknown) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommonUIProp(DWORD dwMode, POEMCUIPPARAM pOemCUIPParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DocumentPropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevicePropertySheets(PPROPSHEETUI_INFO pPSUIInfo, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevQueryPrintEx(POEMUIOBJ poemuiobj, PDEVQUERYPRINT_INFO pDQPInfo,
                                                      PDEVMODEW pPublicDM, PVOID pOEMDM) = 0;
    // *dwResult: the number of entries, or the driver's old result passed on.
    virtual HRESULT STDMETHODCALLTYPE DeviceCapabilities(POEMUIOBJ poemuiobj, HANDLE hPrinter, PWSTR pDeviceName,
                                                         WORD wCapability, PVOID pOutput, PDEVMODEW pPublicDM,
                                                         PVOID pOEMDM, DWORD dwOld, DWORD* dwResult) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpgradePrinter(DWORD dwLevel, PBYTE pDriverUpgradeInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE PrinterEvent(PWSTR pPrinterName, INT iDriverEvent, DWORD dwFlags,
                                                   LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DriverEvent(DWORD dwDriverEvent, DWORD dwLevel, LPBYTE pDriverInfo,
                                                  LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryColorProfile(HANDLE hPrinter, POEMUIOBJ poemuiobj, PDEVMODEW pPublicDM,
                                                        PVOID pOEMDM, ULONG ulQueryMode, PVOID pvProfileData,
                                                        ULONG* pcbProfileData, ULONG* pflProfileData) = 0;
    virtual HRESULT STDMETHODCALLTYPE FontInstallerDlgProc(HWND hWnd, UINT usMsg, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateExternalFonts(HANDLE hPrinter, HANDLE hHeap, PWSTR pwstrCartridges) = 0;

protected:
    ~IPrintOemUI() = default;
};

struct IPrintOemUI2 : IPrintOemUI {
    virtual HRESULT STDMETHODCALLTYPE QueryJobAttributes(HANDLE hPrinter, PDEVMODEW pDevmode, DWORD dwLevel,
                                                         LPBYTE lpAttributeInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE HideStandardUI(DWORD dwMode) = 0;
    virtual HRESULT STDMETHODCALLTYPE DocumentEvent(HANDLE hPrinter, HDC hdc, INT iEsc, ULONG cbIn, PVOID pbIn,
                                                    ULONG cbOut, PVOID pbOut, INT* piResult) = 0;

protected:
    ~IPrintOemUI2() = default;
};
