// vessa_ps.dll as the driver's rendering half loads and drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/escapes.h"
#include "pssim/render_host.h"
#include "renderplugin/hook_table.h"
#include "renderplugin/render_test_support.h"
#include "settings/option_values.h"
#include "win32/modules.h"

namespace {

using rendertest::Dm;

// Drops the array's terminating zero, so the path holds only the file name's characters.
const std::u16string kModulePath(std::begin(VESSA_PS_DLL), std::end(VESSA_PS_DLL) - 1);

// Counts overlapping matches, because each search restarts one character past the last hit: "aaa"
// holds "aa" twice.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class VessaPsModuleTest : public rendertest::RenderPrinterTest {
protected:
    // The surface size chosen here is what each "%%KOVEN-BitmapSize: 4960 7014" line in the job
    // text reports.
    RenderHostOptions Options() const
    {
        RenderHostOptions options;
        options.printerName = rendertest::kPrinterName;
        options.printer = printer_;
        options.surfaceSize = {4960, 7014};
        return options;
    }

    // The job's DEVMODE: the driver's defaults with our part carrying
    // `record` under the header version `version`.
    std::vector<BYTE> JobDevmode(const SettingsRecord& record, DWORD version = ComputeSchemaFingerprint())
    {
        // NewDevmode has already run the plug-in's default handling; the record and header are
        // then overwritten, so a test can stage a part whose version does not match the current
        // fingerprint.
        std::vector<BYTE> devmode = NewDevmode();
        *RecordIn(devmode) = record;
        const OEM_DMEXTRAHEADER header{kPrivateDevmodeSize, kPrivateDevmodeSignature, version};
        std::memcpy(PluginPart(devmode), &header, sizeof(header));
        return devmode;
    }

    // Sends the escape number as QUERYESCSUPPORT's only input with no output buffer; the returned
    // count is the answer, 1 for supported and 0 for not in these tests.
    ULONG QuerySupport(RenderHost& host, DWORD escape)
    {
        return host.Escape(QUERYESCSUPPORT, sizeof(escape), &escape, 0, nullptr);
    }
};

TEST_F(VessaPsModuleTest, PrintsAWholeJob)
{
    // Without probe results under the current fingerprint the plug-in would have no offsets or
    // option bytes for the driver's features, and the staple mode could not reach the driver's
    // bytes.
    StoreProbeResults();
    SettingsRecord record = GetDefaultSettings();
    record.SetIndex(FieldId::StapleMode, StapleMode::N2Staples);
    std::vector<BYTE> devmode = JobDevmode(record);
    Dm(devmode)->dmOrientation = DMORIENT_LANDSCAPE;

    RenderHost host(ppd_, Options());
    ASSERT_TRUE(host.LoadPlugin(kModulePath)) << host.Error();
    EXPECT_EQ(host.DriverHelperReferences(), 2);
    EXPECT_EQ(host.CoreHelperReferences(), 2);
    ASSERT_TRUE(host.SetJobDevmode(devmode.data(), devmode.size())) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.PrintDocument(u"Quarterly", 2)) << host.Error();
    const std::string& job = host.JobText();

    // The DEVMODE brought a new orientation: the staples went into the
    // driver's own option bytes, and so into its PPD code.
    EXPECT_NE(job.find("%%BeginFeature: *KVStapleMode 2Staples\r\n"), std::string::npos);
    EXPECT_NE(job.find("%%BeginFeature: *KVOrientation Land\r\n"), std::string::npos);
    EXPECT_NE(job.find("%%KOVEN-TitleEx: Quarterly\r\n"), std::string::npos);
    // Three lines: one from the document setup and one for each of the two pages PrintDocument
    // prints.
    EXPECT_EQ(Count(job, "%%KOVEN-BitmapSize: 4960 7014\r\n"), 3u) << "the setup and two pages";

    for (const InjectionCall& call : host.Injections()) {
        EXPECT_EQ(call.hr, S_OK) << call.point;
        // These six injection points must answer ERROR_NOT_SUPPORTED and every other point 0,
        // while every call still returns S_OK.
        const bool handled = call.point != PSINJECT_BEGINPROLOG && call.point != PSINJECT_BEGINDEFAULTS &&
                             call.point != PSINJECT_ENDDEFAULTS && call.point != PSINJECT_ENDPROLOG &&
                             call.point != PSINJECT_EOF && call.point != PSINJECT_ENDPAGESETUP;
        EXPECT_EQ(call.result, handled ? 0u : ERROR_NOT_SUPPORTED) << call.point;
    }

    // Every drawing and font call reached the driver through its hook,
    // except the brush realisation that the plug-in answers itself.
    std::vector<ULONG> reached = host.DriverCalls();
    // Sorting and unique turn the call log into a set of distinct hook indices, so repeated calls
    // do not matter.
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    std::vector<ULONG> expected(std::begin(kHookedFunctions), std::end(kHookedFunctions));
    // DrvRealizeBrush is answered by the plug-in, and DrvEscape is left out because no escape
    // reaches the driver during this job.
    expected.erase(std::remove(expected.begin(), expected.end(), INDEX_DrvRealizeBrush), expected.end());
    expected.erase(std::remove(expected.begin(), expected.end(), INDEX_DrvEscape), expected.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reached, expected);

    host.DisableDevice();
    host.Unload();  // the helpers are released once each: no early delete, no leak
}

TEST_F(VessaPsModuleTest, JobsWithoutACurrentPartUseTheDefaults)
{
    SettingsRecord record = GetDefaultSettings();
    record.SetText(FieldId::JobName, "Stored");
    // Flipping one bit of the fingerprint gives a header version that differs from the current
    // one, so the stored "Stored" name is ignored.
    std::vector<BYTE> stale = JobDevmode(record, ComputeSchemaFingerprint() ^ 1);
    std::vector<BYTE> plain = NewDevmode();
    // Cutting the buffer to the public DEVMODE and zeroing dmDriverExtra leaves neither the
    // driver's part nor the plug-in's part.
    plain.resize(sizeof(DEVMODEW));
    Dm(plain)->dmDriverExtra = 0;
    std::vector<BYTE> current = JobDevmode(record);

    struct Case {
        const char* what;
        std::vector<BYTE>* devmode;
        const char* title;
    };
    // Only the current layout yields the stored job name; the other two fall back to the defaults
    // and print under the document name "Memo".
    for (const Case& c : {Case{"another layout", &stale, "Memo"}, Case{"no private parts", &plain, "Memo"},
                          Case{"current", &current, "Stored"}}) {
        RenderHost host(ppd_, Options());
        ASSERT_TRUE(host.LoadPlugin(kModulePath)) << host.Error();
        ASSERT_TRUE(host.SetJobDevmode(c.devmode->data(), c.devmode->size())) << c.what << ": " << host.Error();
        ASSERT_TRUE(host.EnableDevice()) << host.Error();
        ASSERT_TRUE(host.PrintDocument(u"Memo", 1)) << host.Error();
        EXPECT_NE(host.JobText().find(std::string("%%KOVEN-TitleEx: ") + c.title + "\r\n"), std::string::npos)
            << c.what;
    }
}

TEST_F(VessaPsModuleTest, EscapesAreFilteredOnTheWayToTheDriver)
{
    RenderHost host(ppd_, Options());
    ASSERT_TRUE(host.LoadPlugin(kModulePath)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    EXPECT_EQ(QuerySupport(host, POSTSCRIPT_PASSTHROUGH), 1u);
    // The value is stored after EnableDevice yet changes the next answer, so the plug-in reads it
    // at query time.
    SetPrinterDword(u"DeclinePassThroughAndData", 1);
    EXPECT_EQ(QuerySupport(host, POSTSCRIPT_PASSTHROUGH), 0u);
    EXPECT_EQ(QuerySupport(host, POSTSCRIPT_IDENTIFY), 0u);
    EXPECT_EQ(QuerySupport(host, GET_PS_FEATURESETTING), 1u);
    // Only two of the four queries reached the driver's DrvEscape; the plug-in answered the other
    // two itself.
    EXPECT_EQ(std::count(host.DriverCalls().begin(), host.DriverCalls().end(), INDEX_DrvEscape), 2);
    host.DisableDevice();

    // The n-up query: the plug-in answers a flag of 1 itself and leaves
    // every other flag to the driver.
    for (BYTE flag : {1, 2}) {
        std::vector<BYTE> devmode = JobDevmode(GetDefaultSettings());
        // Writes the n-up flag straight into the driver's private part, at the offset the
        // simulated driver reads.
        DriverPrivatePart(Dm(devmode))[kDriverNupOffset] = flag;
        ASSERT_TRUE(host.SetJobDevmode(devmode.data(), devmode.size())) << host.Error();
        ASSERT_TRUE(host.EnableDevice()) << host.Error();
        const size_t before = host.DriverCalls().size();
        DWORD feature = FEATURESETTING_NUP;
        DWORD answer = 0;
        EXPECT_EQ(host.Escape(GET_PS_FEATURESETTING, sizeof(feature), &feature, sizeof(answer), &answer), 1u);
        EXPECT_EQ(answer, flag);
        // A flag of 1 adds no driver call, while 2 adds exactly one; in both cases the answer
        // equals the flag.
        EXPECT_EQ(host.DriverCalls().size() - before, flag == 1 ? 0u : 1u);
        host.DisableDevice();
    }
}

TEST_F(VessaPsModuleTest, DriverWithoutSomeFunctionsStillPrints)
{
    RenderHostOptions options = Options();
    // The host leaves these driver functions out, so the plug-in must not call through them; the
    // passthrough query then answers 0 because the driver has no DrvEscape.
    options.missingDriverFunctions = {INDEX_DrvTextOut, INDEX_DrvBitBlt, INDEX_DrvQueryFont, INDEX_DrvEscape,
                                      INDEX_DrvQueryFontData};
    RenderHost host(ppd_, options);
    ASSERT_TRUE(host.LoadPlugin(kModulePath)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.PrintDocument(u"Memo", 1)) << host.Error();
    EXPECT_EQ(QuerySupport(host, POSTSCRIPT_PASSTHROUGH), 0u);
    for (ULONG missing : options.missingDriverFunctions)
        EXPECT_EQ(std::count(host.DriverCalls().begin(), host.DriverCalls().end(), missing), 0) << missing;
    // A one-page document produces exactly one stroke call, which shows drawing still reaches the
    // driver's remaining functions.
    EXPECT_EQ(std::count(host.DriverCalls().begin(), host.DriverCalls().end(), INDEX_DrvStrokePath), 1);
}

TEST_F(VessaPsModuleTest, ExportsServeOnlyTheRenderClass)
{
    HMODULE module = LoadLibraryExW(kModulePath.c_str(), nullptr, 0);
    ASSERT_NE(module, nullptr);
    const auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
    const auto canUnloadNow = reinterpret_cast<LPFNCANUNLOADNOW>(GetProcAddress(module, "DllCanUnloadNow"));
    const auto dllMain = reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, LPVOID)>(GetProcAddress(module, "DllMain"));
    ASSERT_TRUE(getClassObject && canUnloadNow && dllMain);

    // Presetting the out-pointer to a non-null value lets the test see that a failing call clears
    // it.
    void* answer = this;
    EXPECT_EQ(getClassObject(CLSID_OEMUI, IID_IClassFactory, &answer), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(answer, nullptr);
    // A null out-pointer is reported as E_OUTOFMEMORY rather than as an invalid argument.
    EXPECT_EQ(getClassObject(CLSID_OEMRENDER, IID_IClassFactory, nullptr), E_OUTOFMEMORY);
    answer = this;
    EXPECT_EQ(getClassObject(CLSID_OEMRENDER, IID_IPrintOemPS, &answer), E_NOINTERFACE);
    EXPECT_EQ(answer, nullptr);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(getClassObject(CLSID_OEMRENDER, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IPrintOemPS* ps = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemPS, reinterpret_cast<void**>(&ps)), S_OK);
    // Live objects do not hold the module; only LockServer's count makes DllCanUnloadNow answer
    // S_FALSE.
    EXPECT_EQ(canUnloadNow(), S_OK) << "live objects do not keep the module";
    factory->LockServer(TRUE);
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    EXPECT_EQ(canUnloadNow(), S_OK);
    // Each object held a single reference, so one Release brings each count to zero.
    EXPECT_EQ(ps->Release(), 0u);
    EXPECT_EQ(factory->Release(), 0u);
    // DllMain returns TRUE for process attach and detach and for reasons 2 and 3, which are thread
    // attach and detach.
    for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH, DWORD{2}, DWORD{3}})
        EXPECT_EQ(dllMain(nullptr, reason, nullptr), TRUE);
    FreeLibrary(module);
}

}  // namespace
