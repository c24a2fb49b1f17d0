// The COM face of the real vessa_ui.dll: its exports, the class factory and
// the slots of IOemUI that need no printer.
#include <gtest/gtest.h>

#include <cstring>

#include "pssim/ui_helpers.h"
#include "settings/schema_fingerprint.h"
#include "uiplugin/ui_test_support.h"
#include "win32/modules.h"

namespace {

// Sentinel preset in buffers, needed sizes and the last error before a call, so that an equality
// check afterwards shows the call left that place alone.
constexpr DWORD kUntouched = 0xDEADBEEF;

using uitest::UiPluginTest;

// An object that answers no interface but IUnknown.
class Stranger final : public IUnknown {
public:
    // Hands back itself only for IID_IUnknown and nulls the out pointer otherwise, so it can act
    // as an outer object for aggregation and as an offered object that answers none of the
    // plug-in's interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = IsEqualIID(riid, IID_IUnknown) ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, since the object lives on the test's stack and no reference the plug-in takes
    // may free it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// Loads the plug-in module, looks up its two COM exports and creates one IPrintOemUI2 through the
// class factory, so each test starts with ui_ holding a single reference.
class OemUiTest : public UiPluginTest {
protected:
    void SetUp() override
    {
        UiPluginTest::SetUp();
        module_ = LoadLibraryExW(PluginPath().c_str(), nullptr, 0);
        ASSERT_NE(module_, nullptr);
        getClassObject_ = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module_, "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<LPFNCANUNLOADNOW>(GetProcAddress(module_, "DllCanUnloadNow"));
        ASSERT_NE(getClassObject_, nullptr);
        ASSERT_NE(canUnloadNow_, nullptr);
        IClassFactory* factory = nullptr;
        // If either export is missing, the earlier ASSERT_NE ends SetUp before this call, so the
        // export pointers are never called null.
        ASSERT_EQ(getClassObject_(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI2, reinterpret_cast<void**>(&ui_)), S_OK);
        // The factory drops to 0 here while the created object lives, which shows the export hands
        // out a factory with one reference and CreateInstance takes none on it.
        EXPECT_EQ(factory->Release(), 0u);
        // Helpers built on state_ see the fixture's ppd_ through this pointer.
        state_.ppd = &ppd_;
    }
    void TearDown() override
    {
        // A test that releases ui_ itself sets it to null so that TearDown does not release it
        // twice; the last release must bring the count to 0 before the module goes.
        if (ui_) {
            EXPECT_EQ(ui_->Release(), 0u);
        }
        // Freed only after the object's final release, because the object's code lives in the
        // module.
        FreeLibrary(module_);
        UiPluginTest::TearDown();
    }

    HMODULE module_ = nullptr;
    LPFNGETCLASSOBJECT getClassObject_ = nullptr;
    LPFNCANUNLOADNOW canUnloadNow_ = nullptr;
    // Owned by the fixture with one reference unless a test releases it and nulls the pointer.
    IPrintOemUI2* ui_ = nullptr;
    UiDriverState state_;
};

TEST_F(OemUiTest, ExportsHandOutTheFactoryOfTheUiClassOnly)
{
    // The out pointer starts non-null (it points at itself), so each check after a failing call
    // shows that the export cleared it rather than leaving it.
    void* object = &object;
    // Only CLSID_OEMUI is served; any other class is refused.
    EXPECT_EQ(getClassObject_(CLSID_OEMRENDER, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    object = &object;
    // The right class but an interface the factory object does not have.
    EXPECT_EQ(getClassObject_(CLSID_OEMUI, IID_IPrintOemUI, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    IClassFactory* factory = nullptr;
    // Asking for IUnknown yields the factory with one reference, which AddRef raises to 2.
    ASSERT_EQ(getClassObject_(CLSID_OEMUI, IID_IUnknown, reinterpret_cast<void**>(&factory)), S_OK);
    EXPECT_EQ(factory->AddRef(), 2u);
    IUnknown* unknown = nullptr;
    // QueryInterface raises the count to 3; the Release below brings it back to 2 and the next to
    // 1, so both pointers share one count.
    EXPECT_EQ(factory->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown->Release(), 2u);
    EXPECT_EQ(factory->Release(), 1u);

    Stranger outer;
    object = &object;
    // An outer object is refused even though it answers IUnknown, and the out pointer is cleared.
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IPrintOemUI, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    // The factory creates objects only for the plug-in's interfaces, not for IClassFactory.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    IPrintOemUI* ui = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI, reinterpret_cast<void**>(&ui)), S_OK);
    IPrintOemUI2* ui2 = nullptr;
    // QueryInterface takes the count to 2 and the Release returns 1, so IPrintOemUI and
    // IPrintOemUI2 are the same object.
    EXPECT_EQ(ui->QueryInterface(IID_IPrintOemUI2, reinterpret_cast<void**>(&ui2)), S_OK);
    EXPECT_EQ(ui2->Release(), 1u);
    // The driver's helper interface is not one the plug-in object answers.
    EXPECT_EQ(ui->QueryInterface(IID_IPrintOemDriverUI, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    // Live objects do not keep the module; LockServer locks do.
    EXPECT_EQ(canUnloadNow_(), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // Locks add up: after two TRUE calls the first FALSE leaves one lock and DllCanUnloadNow still
    // answers S_FALSE; only the second FALSE brings it back to S_OK.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_OK);
    // The object and the factory each drop to 0 and free themselves, leaving nothing for TearDown
    // beyond ui_.
    EXPECT_EQ(ui->Release(), 0u);
    EXPECT_EQ(factory->Release(), 0u);
}

TEST_F(OemUiTest, GetInfoOverModesAndBuffers)
{
    // Each row gives the mode, the buffer size in bytes (0 also means a null buffer), whether a
    // needed-size pointer is passed, and the expected HRESULT, needed size, last error and first
    // DWORD of the buffer.
    struct Case {
        DWORD mode;
        DWORD bufferSize;  // 0: no buffer
        bool neededPointer;
        HRESULT hr;
        DWORD needed;
        DWORD error;  // kUntouched: not set
        DWORD value;  // kUntouched: nothing written
    };
    // Computed in the test's process, so the version row follows the current settings schema
    // without editing the table.
    const DWORD fingerprint = ComputeSchemaFingerprint();
    // Traced: buffers of 4 and 8 bytes both report 4 needed and only the first DWORD is written; 3
    // bytes or none fail with ERROR_INSUFFICIENT_BUFFER yet still report 4; publisher info and
    // helper interfaces fail with needed set to 0; mode 0 fails with ERROR_INVALID_PARAMETER.
    const Case cases[] = {
        {OEMGI_GETSIGNATURE, 4, true, S_OK, 4, kUntouched, 0x4B565451},
        {OEMGI_GETSIGNATURE, 8, true, S_OK, 4, kUntouched, 0x4B565451},
        {OEMGI_GETINTERFACEVERSION, 4, true, S_OK, 4, kUntouched, 0x00010000},
        {OEMGI_GETVERSION, 4, true, S_OK, 4, kUntouched, fingerprint},
        {OEMGI_GETVERSION, 4, false, S_OK, kUntouched, kUntouched, fingerprint},
        {OEMGI_GETSIGNATURE, 3, true, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETVERSION, 0, true, E_FAIL, 4, ERROR_INSUFFICIENT_BUFFER, kUntouched},
        {OEMGI_GETPUBLISHERINFO, 4, true, E_FAIL, 0, ERROR_INVALID_PARAMETER, kUntouched},
        {OEMGI_GETREQUESTEDHELPERINTERFACES, 4, true, E_FAIL, 0, ERROR_INVALID_PARAMETER, kUntouched},
        {0, 4, false, E_FAIL, kUntouched, ERROR_INVALID_PARAMETER, kUntouched},
    };
    for (const Case& c : cases) {
        // The trace names the row, since one loop checks every case.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", buffer " << c.bufferSize);
        // Two DWORDs, so the second one shows that no call writes past 4 bytes even when it is
        // given 8.
        DWORD buffer[2] = {kUntouched, kUntouched};
        DWORD needed = kUntouched;
        // Successful rows then show that GetInfo does not set the last error.
        SetLastError(kUntouched);
        EXPECT_EQ(
            ui_->GetInfo(c.mode, c.bufferSize ? buffer : nullptr, c.bufferSize, c.neededPointer ? &needed : nullptr),
            c.hr);
        EXPECT_EQ(needed, c.needed);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(buffer[0], c.value);
        EXPECT_EQ(buffer[1], kUntouched);
    }
}

TEST_F(OemUiTest, PublishDriverInterfaceKeepsTheFirstInterfaceUntilTheLastRelease)
{
    // Each helper starts with the one reference the test holds, so any count above 1 is the
    // plug-in's.
    CoreHelperUI* first = new CoreHelperUI(&state_, true);
    CoreHelperUI* second = new CoreHelperUI(&state_, true);
    EXPECT_EQ(ui_->PublishDriverInterface(first), S_OK);
    // Publishing the first interface takes one reference on it.
    EXPECT_EQ(first->References(), 2);
    // A second publish still answers S_OK but takes no reference; the plug-in keeps the first.
    EXPECT_EQ(ui_->PublishDriverInterface(second), S_OK);
    EXPECT_EQ(second->References(), 1);
    // The plug-in's last release gives back its reference on the first interface, and nulling ui_
    // keeps TearDown from releasing it again.
    EXPECT_EQ(ui_->Release(), 0u);
    ui_ = nullptr;
    EXPECT_EQ(first->References(), 1);

    // An older driver's helper is kept for its driver interface; an object
    // that answers neither is refused, as is none.
    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject_(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    CoreHelperUI* older = new CoreHelperUI(&state_, false);
    Stranger stranger;
    // Each offer goes to a fresh object: the Stranger, null, and the older helper seen through its
    // IPrintCoreUI2 base.
    for (IUnknown* offered : {static_cast<IUnknown*>(&stranger), static_cast<IUnknown*>(nullptr),
                              static_cast<IUnknown*>(static_cast<IPrintCoreUI2*>(older))}) {
        IPrintOemUI2* ui = nullptr;
        ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI2, reinterpret_cast<void**>(&ui)), S_OK);
        EXPECT_EQ(ui->PublishDriverInterface(offered), offered == older ? S_OK : E_FAIL);
        // Only the object that accepted the older helper holds a second reference, and its final
        // Release returns the count to 1.
        EXPECT_EQ(older->References(), offered == older ? 2 : 1);
        EXPECT_EQ(ui->Release(), 0u);
    }
    EXPECT_EQ(older->References(), 1);
    // The test's own references, so every helper and the factory end at 0.
    factory->Release();
    first->Release();
    second->Release();
    older->Release();
}

TEST_F(OemUiTest, CommonUIPropSetsTheSheetsCallbackAndTakesOverPrinterItems)
{
    // Modes 0 and 3 are neither document nor printer properties: E_FAIL, ERROR_INVALID_PARAMETER
    // and no callback set.
    for (DWORD mode : {0u, 3u}) {
        SetLastError(0);
        OEMCUIPPARAM param{};
        EXPECT_EQ(ui_->CommonUIProp(mode, &param), E_FAIL);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(param.OEMCUIPCallback, nullptr);
    }
    // A known mode with no parameter block is accepted and does nothing.
    EXPECT_EQ(ui_->CommonUIProp(OEMCUIP_DOCPROP, nullptr), S_OK);
    EXPECT_EQ(ui_->CommonUIProp(OEMCUIP_PRNPROP, nullptr), S_OK);

    OEMCUIPPARAM doc{};
    doc.cbSize = sizeof(doc);
    // The document mode installs a callback and adds no items of its own.
    ASSERT_EQ(ui_->CommonUIProp(OEMCUIP_DOCPROP, &doc), S_OK);
    ASSERT_NE(doc.OEMCUIPCallback, nullptr);
    EXPECT_EQ(doc.pOEMOptItems, nullptr);
    CPSUICBPARAM callback{};
    // Preset so that the check below shows the callback writes CPSUI_OK into Result.
    callback.Result = 7;
    EXPECT_EQ(doc.OEMCUIPCallback(&callback, &doc), CPSUICB_ACTION_NONE);
    EXPECT_EQ(callback.Result, static_cast<ULONG_PTR>(CPSUI_OK));

    // Only the driver's items of level 2 and help topic 1032.
    OPTITEM items[4] = {};
    // Traced: item 0 has level 2 and help 1032 and matches; item 1 has level 1 and item 2 help
    // 1031, so neither matches; item 3 matches. Every item starts at 0x100 so that added flags are
    // visible.
    const BYTE levels[] = {2, 1, 2, 2};
    const DWORD helps[] = {1032, 1032, 1031, 1032};
    for (int i = 0; i < 4; ++i) {
        items[i].Level = levels[i];
        items[i].HelpIndex = helps[i];
        items[i].Flags = 0x100;
    }
    OEMCUIPPARAM printer{};
    printer.pDrvOptItems = items;
    printer.cDrvOptItems = 4;
    ASSERT_EQ(ui_->CommonUIProp(OEMCUIP_PRNPROP, &printer), S_OK);
    // Item 0 gains the callback and disabled flags; items 1 and 2, each missing one condition,
    // keep 0x100; item 3 is checked as the number 0x124.
    EXPECT_EQ(items[0].Flags, 0x100u | OPTIF_CALLBACK | OPTIF_DISABLED);
    EXPECT_EQ(items[1].Flags, 0x100u);
    EXPECT_EQ(items[2].Flags, 0x100u);
    EXPECT_EQ(items[3].Flags, 0x124u);
    ASSERT_NE(printer.OEMCUIPCallback, nullptr);
    // The printer sheet gets a callback of its own, not the document one.
    EXPECT_NE(printer.OEMCUIPCallback, doc.OEMCUIPCallback);
    callback.Result = 7;
    // The printer callback answers 0 and leaves Result at its preset 7.
    EXPECT_EQ(printer.OEMCUIPCallback(&callback, &printer), 0);
    EXPECT_EQ(callback.Result, 7u);

    OEMCUIPPARAM noItems{};
    noItems.cDrvOptItems = 3;
    // With a null item pointer the count of 3 is not used to read items, and the call still
    // succeeds.
    EXPECT_EQ(ui_->CommonUIProp(OEMCUIP_PRNPROP, &noItems), S_OK);
}

TEST_F(OemUiTest, PropertySheetsAnswerBySheetReason)
{
    // Per sheet reason and SETRESULT result, the HRESULT and Result expected from the device sheet
    // and from the document sheet.
    struct Case {
        WORD reason;
        LRESULT setResult;
        HRESULT device;
        ULONG_PTR deviceResult;
        HRESULT document;
        ULONG_PTR documentResult;
    };
    const Case cases[] = {
        // The document sheet gets no page from this build.
        {PROPSHEETUI_REASON_INIT, 0, S_OK, 1, E_FAIL, 0},
        {PROPSHEETUI_REASON_DESTROY, 0, S_OK, 1, S_OK, 1},
        {PROPSHEETUI_REASON_SET_RESULT, CPSUI_OK, S_OK, 1, S_OK, 1},
        {PROPSHEETUI_REASON_SET_RESULT, 0, E_FAIL, 0, E_FAIL, 0},
        {PROPSHEETUI_REASON_GET_ICON, 0, E_FAIL, 0, E_FAIL, 0},
        {PROPSHEETUI_REASON_BEFORE_INIT, 0, E_FAIL, 0, E_FAIL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reason " << c.reason << ", result " << c.setResult);
        // Passed as lParam; its last field is the result being set, and only CPSUI_OK makes a
        // set-result call succeed with Result 1.
        SETRESULT_INFO setResult{sizeof(SETRESULT_INFO), 0, nullptr, c.setResult};
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof(info);
        info.Reason = c.reason;
        // Preset to 99 so each row shows what the sheet wrote: 1 when it succeeds, 0 when it
        // fails.
        info.Result = 99;
        EXPECT_EQ(ui_->DevicePropertySheets(&info, reinterpret_cast<LPARAM>(&setResult)), c.device);
        EXPECT_EQ(info.Result, c.deviceResult);
        info.Result = 99;
        EXPECT_EQ(ui_->DocumentPropertySheets(&info, reinterpret_cast<LPARAM>(&setResult)), c.document);
        EXPECT_EQ(info.Result, c.documentResult);
    }
    // No sheet information fails on both sheets.
    EXPECT_EQ(ui_->DevicePropertySheets(nullptr, 0), E_FAIL);
    EXPECT_EQ(ui_->DocumentPropertySheets(nullptr, 0), E_FAIL);
    // A set-result call without its information sets no result.
    PROPSHEETUI_INFO info{};
    info.Reason = PROPSHEETUI_REASON_SET_RESULT;
    EXPECT_EQ(ui_->DevicePropertySheets(&info, 0), E_FAIL);
    EXPECT_EQ(ui_->DocumentPropertySheets(&info, 0), E_FAIL);
}

TEST_F(OemUiTest, JobAttributesAskForNoExtraDuplexPagesAndOnlyDocumentPagesAreHidden)
{
    ATTRIBUTE_INFO_4 attributes;
    // Every byte is 0x5A, so a change to any field other than the duplex flags breaks the memcmp
    // below.
    std::memset(&attributes, 0x5A, sizeof(attributes));
    attributes.dwDuplexFlags = 1;
    ATTRIBUTE_INFO_4 expected = attributes;
    // The call adds DONT_SEND_EXTRA_PAGES_FOR_DUPLEX and keeps the flag already there.
    expected.dwDuplexFlags = 1 | DONT_SEND_EXTRA_PAGES_FOR_DUPLEX;
    EXPECT_EQ(ui_->QueryJobAttributes(printer_, nullptr, 4, reinterpret_cast<LPBYTE>(&attributes)), S_OK);
    EXPECT_EQ(std::memcmp(&attributes, &expected, sizeof(attributes)), 0);
    // Level 3 is not handled, and the attributes keep what the level-4 call wrote.
    EXPECT_EQ(ui_->QueryJobAttributes(printer_, nullptr, 3, reinterpret_cast<LPBYTE>(&attributes)), E_NOTIMPL);
    EXPECT_EQ(std::memcmp(&attributes, &expected, sizeof(attributes)), 0);
    EXPECT_EQ(ui_->QueryJobAttributes(printer_, nullptr, 4, nullptr), E_NOTIMPL);

    // Only the document sheet's standard pages are hidden.
    EXPECT_EQ(ui_->HideStandardUI(OEMCUIP_DOCPROP), S_OK);
    EXPECT_EQ(ui_->HideStandardUI(OEMCUIP_PRNPROP), E_NOTIMPL);

    // The slots the plug-in leaves to the driver.
    EXPECT_EQ(ui_->DevQueryPrintEx(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui_->DriverEvent(1, 1, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(ui_->QueryColorProfile(printer_, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui_->FontInstallerDlgProc(nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(ui_->UpdateExternalFonts(printer_, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(ui_->DocumentEvent(printer_, nullptr, 0, 0, nullptr, 0, nullptr, nullptr), E_NOTIMPL);
}

}  // namespace
