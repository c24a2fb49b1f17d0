/*
 * Tests the render host against a scriptable fake plug-in module. The fixture loads that module
 * itself, resets the script the module holds and gives it a hook set; each test may change the
 * script before it makes a host, because the host's own load of the same module reads the same
 * script. The checks compare the calls the fake records (taken in stages with TakeCalls), the
 * host's driver-call log, injection results, DEVMODE contents and notes, escape answers and the
 * job text with expected values. Some tests also run the job in Ghostscript when a gs command is
 * found, and skip that part otherwise.
 */
#include "pssim/render_host.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gdi/escapes.h"
#include "pssim/driver_devmode.h"
#include "pssim/test_plugin/fake_plugin.h"
#include "win32/modules.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace {

// A minimal PPD with two PickOne features in this order: PageSize first, KVStapleMode second, so
// tests reach KVStapleMode as feature index 1 and its 2Staples option as option index 1; the Empty
// option has empty code.
const char kPpd[] =
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
    "*PageSize Letter: \"<< /PageSize [612 792] >> setpagedevice\"\n"
    "*PageSize A4: \"<< /PageSize [595 842] >> setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *KVStapleMode: PickOne\n*DefaultKVStapleMode: NonStaple\n"
    "*KVStapleMode NonStaple: \"userdict /KVStapleMode (NonStaple) put\"\n"
    "*KVStapleMode 2Staples: \"userdict /KVStapleMode (2Staples) put\"\n"
    "*KVStapleMode Empty: \"\"\n*CloseUI: *KVStapleMode\n";

// Each byte becomes one code unit with no UTF-8 decoding, so only ASCII text converts as meant;
// the paths and names given here are ASCII.
std::u16string Wide(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out.push_back(static_cast<char16_t>(*text));
    return out;
}

// Reads the whole file in binary mode, so CR LF pairs survive for the comparison with a golden
// job; yields an empty string when nothing can be read.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default hook set SetUp gives the fake plug-in; tests that need fewer hooks overwrite
// script->hooks before making a host.
const std::vector<ULONG> kAllHooks = {INDEX_DrvStartDoc, INDEX_DrvStartPage, INDEX_DrvTextOut,
                                      INDEX_DrvQueryFont, INDEX_DrvRealizeBrush, INDEX_DrvEscape};

class RenderHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
        // Our own load keeps the module, and so its script, between hosts.
        module = LoadLibraryExW(Wide(WINSIM_FAKE_PS).c_str(), nullptr, 0);
        ASSERT_NE(module, nullptr);
        // The script pointer points into the module's own state, which stays valid until TearDown
        // frees the fixture's reference; assigning a fresh FakePluginScript drops whatever an
        // earlier test left in it.
        script = reinterpret_cast<FakePluginGetScriptFn>(GetProcAddress(module, "FakePluginGetScript"))();
        *script = FakePluginScript();
        script->hooks = kAllHooks;
    }
    // Drops only the fixture's reference; each host frees its own load in Unload or its
    // destructor.
    void TearDown() override { FreeLibrary(module); }

    bool Load(RenderHost& host) { return host.LoadPlugin(Wide(WINSIM_FAKE_PS)); }

    // Hands back the calls recorded so far and empties the list, so each expectation covers only
    // the calls since the previous take.
    std::vector<std::string> TakeCalls() { return std::exchange(script->calls, {}); }

    PpdFile ppd;
    HMODULE module = nullptr;
    FakePluginScript* script = nullptr;
};

TEST_F(RenderHostTest, DrivesThePluginInTheDriversOrder)
{
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    // The bring-up order from the header, as the fake records it: the core helper is published
    // because the fake's GetInfo asks for it, and both DevMode calls come before EnableDriver.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DllGetClassObject", "CreateInstance", "GetInfo 1", "GetInfo 3",
                                                     "GetInfo 5", "PublishDriverInterface driver",
                                                     "PublishDriverInterface core", "DevMode 1", "DevMode 2",
                                                     "EnableDriver"}));
    // Two references each: the host's own and the one the plug-in keeps after
    // PublishDriverInterface.
    EXPECT_EQ(host.DriverHelperReferences(), 2);
    EXPECT_EQ(host.CoreHelperReferences(), 2);

    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.PrintDocument(u"Doc", 2)) << host.Error();
    host.DisableDevice();
    host.Unload();
    // The calls one page makes; the expected list is the device and document start, this sequence
    // once per page for the two pages, then the document end, device teardown and unload.
    const std::vector<std::string> page = {"hook 33", "Command 101", "Command 102", "hook 12",
                                           "hook 23", "hook 26",     "Command 103"};
    std::vector<std::string> expected = {"EnablePDEV", "hook 35",    "Command 1",  "Command 2",  "Command 11",
                                         "Command 12", "Command 13", "Command 14", "Command 15", "Command 16",
                                         "Command 17"};
    expected.insert(expected.end(), page.begin(), page.end());
    expected.insert(expected.end(), page.begin(), page.end());
    expected.insert(expected.end(), {"Command 18", "Command 19", "Command 20", "DisablePDEV", "DisableDriver",
                                     "Release"});
    EXPECT_EQ(TakeCalls(), expected);
    // Each Command returned S_OK and the fake set the result value to 0, replacing the
    // ERROR_NOT_SUPPORTED the host starts with.
    for (const InjectionCall& call : host.Injections()) {
        EXPECT_EQ(call.hr, S_OK);
        EXPECT_EQ(call.result, 0u);
    }
}

TEST_F(RenderHostTest, WritesTheJobWithThePluginsText)
{
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    // The document name carries a line break, a DSC-like token and a non-ASCII character, so the
    // golden file fixes how each of them ends up in the job text.
    ASSERT_TRUE(host.PrintDocument(u"Doc\r\n%%EOF \u00e9", 2)) << host.Error();
    EXPECT_EQ(host.JobText(), ReadFile(VESSA_TESTDATA_DIR "/psdriver_fake_job.ps"));
}

TEST_F(RenderHostTest, RoutesEveryGraphicsCallThroughTheHookTable)
{
    // Only three of the default hooks, so StartDoc, StartPage and the other graphics calls go to
    // the driver's table directly.
    script->hooks = {INDEX_DrvTextOut, INDEX_DrvRealizeBrush, INDEX_DrvQueryFont};
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.StartDoc(u"Doc", 1));
    ASSERT_TRUE(host.StartPage());
    // Drops the calls of StartDoc and StartPage so the next take holds the drawing calls alone.
    TakeCalls();
    host.DrawPage();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hook 12", "hook 23", "hook 26"}));
    // The hooked calls reach the driver through the plug-in, all but the
    // brush, which the plug-in answers itself.
    EXPECT_EQ(host.DriverCalls(),
              (std::vector<ULONG>{INDEX_DrvStartDoc, INDEX_DrvStartPage, INDEX_DrvCopyBits, INDEX_DrvBitBlt,
                                  INDEX_DrvStretchBlt, INDEX_DrvStretchBltROP, INDEX_DrvPlgBlt,
                                  INDEX_DrvTransparentBlt, INDEX_DrvAlphaBlend, INDEX_DrvGradientFill,
                                  INDEX_DrvTextOut, INDEX_DrvStrokePath, INDEX_DrvFillPath,
                                  INDEX_DrvStrokeAndFillPath, INDEX_DrvQueryFont, INDEX_DrvQueryFontTree,
                                  INDEX_DrvQueryFontData, INDEX_DrvQueryAdvanceWidths, INDEX_DrvFontManagement,
                                  INDEX_DrvGetGlyphMode, INDEX_DrvIcmCreateColorTransform,
                                  INDEX_DrvIcmDeleteColorTransform, INDEX_DrvQueryDeviceSupport}));
}

TEST_F(RenderHostTest, LeavesOutTheDriverFunctionsATestRemoves)
{
    RenderHostOptions options;
    // Both functions are left out of the driver's table; TextOut is still hooked by the plug-in,
    // BitBlt is not.
    options.missingDriverFunctions = {INDEX_DrvTextOut, INDEX_DrvBitBlt};
    RenderHost host(ppd, options);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.StartDoc(u"Doc", 1));
    ASSERT_TRUE(host.StartPage());
    TakeCalls();
    host.DrawPage();
    // The plug-in's TextOut hook finds no driver function; BitBlt, not
    // hooked, is not called at all.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"hook 12", "hook 23", "hook 26"}));
    // Neither removed index may appear anywhere in the log, not just after DrawPage.
    for (ULONG index : host.DriverCalls()) {
        EXPECT_NE(index, INDEX_DrvTextOut);
        EXPECT_NE(index, INDEX_DrvBitBlt);
    }
}

TEST_F(RenderHostTest, MergesOrConvertsTheJobsDevmode)
{
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    // The driver extra covers the driver's private part and the plug-in's part behind it.
    const size_t extra = host.Devmode()->dmDriverExtra;
    // The plug-in's part starts after the public part and the driver's private part, whose size
    // depends on the PPD's feature count (two here).
    const size_t partAt = sizeof(DEVMODEW) + DriverPrivateSize(ppd.features.size());

    // A stored DEVMODE of this driver: the plug-in merges its own part.
    std::vector<BYTE> job(reinterpret_cast<BYTE*>(host.Devmode()),
                          reinterpret_cast<BYTE*>(host.Devmode()) + sizeof(DEVMODEW) + extra);
    // Byte 12 of the plug-in's part is the setting the fake echoes in its "in 42 inside" record,
    // showing it saw the stored part.
    job[partAt + 12] = 42;
    TakeCalls();
    ASSERT_TRUE(host.SetJobDevmode(job.data(), job.size())) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 4", "in 42 inside"}));
    EXPECT_EQ(reinterpret_cast<BYTE*>(host.Devmode())[partAt + 12], 42);

    // A part of another version, or of another size: convert.
    job[partAt + 8] = 6;
    ASSERT_TRUE(host.SetJobDevmode(job.data(), job.size())) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 3", "in 42 inside"}));

    // An application's DEVMODE without private parts: merged into the
    // plug-in's defaults.
    DEVMODEW app{};
    app.dmSize = sizeof(DEVMODEW);
    app.dmFields = DM_ORIENTATION;
    app.dmOrientation = DMORIENT_LANDSCAPE;
    ASSERT_TRUE(host.SetJobDevmode(reinterpret_cast<BYTE*>(&app), sizeof(app))) << host.Error();
    // "in 0": the plug-in got no stored part of its own and merged the application's fields into
    // its defaults, which keeps the landscape orientation.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 4", "in 0"}));
    EXPECT_EQ(host.Devmode()->dmOrientation, DMORIENT_LANDSCAPE);

    // A part with another signature is not the plug-in's.
    job[partAt + 4] = 'X';
    ASSERT_TRUE(host.SetJobDevmode(job.data(), job.size())) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 4", "in 0"}));

    // A DEVMODE cut short in the plug-in's part: the plug-in merges into its
    // defaults, and the host says why.
    job[partAt + 4] = 0x45;  // the signature "FAKE" again
    // One byte short: the fake's part states 64 bytes, so the stored part holds 63, as the note
    // below says.
    ASSERT_TRUE(host.SetJobDevmode(job.data(), job.size() - 1)) << host.Error();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 4", "in 0"}));
    EXPECT_EQ(host.DevmodeNote(), "its plug-in part is cut short (it states 64 bytes and holds 63); the plug-in's "
                                  "settings are its defaults");

    // A DEVMODE whose public part does not fit is refused before the plug-in
    // sees it.
    EXPECT_FALSE(host.SetJobDevmode(job.data(), sizeof(DEVMODEW) - 1));
    EXPECT_TRUE(TakeCalls().empty());
}

// After a PPD update the driver's own part has another size; the plug-in's
// part behind it still goes to the plug-in, to convert, so that its settings
// survive.
TEST_F(RenderHostTest, HandsThePluginItsPartAfterAPpdUpdate)
{
    std::vector<BYTE> saved;
    {
        RenderHost host(ppd);
        ASSERT_TRUE(Load(host)) << host.Error();
        SetDriverOption(host.Devmode(), 1, 1);  // 2Staples
        const auto* dm = reinterpret_cast<const BYTE*>(host.Devmode());
        saved.assign(dm, dm + sizeof(DEVMODEW) + host.Devmode()->dmDriverExtra);
        // The plug-in's part is the last partSize bytes of the saved DEVMODE; its byte 12 carries
        // the setting to survive the update.
        saved[saved.size() - script->partSize + 12] = 42;
    }
    // Two updated PPDs: one with a Boolean feature put in front of the others, and (empty string)
    // the test PPD with its last feature removed, so the driver part grows in one case and shrinks
    // in the other.
    for (const char* added : {"*OpenUI *KVCollate: Boolean\n*KVCollate True: \"\"\n*CloseUI: *KVCollate\n", ""}) {
        SCOPED_TRACE(added);
        PpdFile updated;
        std::string error;
        ASSERT_TRUE(ParsePpd(std::string(added) + kPpd, updated, error)) << error;
        // Removing the last feature drops KVStapleMode, leaving PageSize alone.
        if (!*added)
            updated.features.pop_back();  // one feature fewer
        RenderHost host(updated);
        ASSERT_TRUE(Load(host)) << host.Error();
        TakeCalls();
        ASSERT_TRUE(host.SetJobDevmode(saved.data(), saved.size())) << host.Error();
        EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"DevMode 3", "in 42 inside"}));
        const auto* out = reinterpret_cast<const BYTE*>(host.Devmode());
        // In the converted DEVMODE the plug-in's part sits after the new driver part, and its byte
        // 12 still holds 42.
        EXPECT_EQ(out[sizeof(DEVMODEW) + DriverPrivateSize(updated.features.size()) + 12], 42);
        EXPECT_EQ(host.DevmodeNote(),
                  "its driver part is of another PPD: the driver's options are the PPD's defaults, the plug-in "
                  "converts its settings");
    }
}

TEST_F(RenderHostTest, WritesTheFeatureCodeThePluginSelectedInTheDevmode)
{
    // The plug-in sets KVStapleMode's option slot to 2Staples while merging.
    script->driverByteOffset = DriverOptionOffset(1);
    script->driverByteValue = DriverOptionSlot(1);
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    DEVMODEW app{};
    app.dmSize = sizeof(DEVMODEW);
    ASSERT_TRUE(host.SetJobDevmode(reinterpret_cast<BYTE*>(&app), sizeof(app))) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.PrintDocument(u"Doc", 1)) << host.Error();
    // The fake's own text and the driver's feature code both follow the option the plug-in wrote,
    // not the PPD default of NonStaple.
    EXPECT_NE(host.JobText().find("%FAKE staple 2Staples\r\n"), std::string::npos);
    EXPECT_NE(host.JobText().find("%%BeginFeature: *KVStapleMode 2Staples\r\n"
                                  "userdict /KVStapleMode (2Staples) put\r\n"),
              std::string::npos);
}

TEST_F(RenderHostTest, AnswersEscapesThroughThePlugin)
{
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    DWORD asked = POSTSCRIPT_PASSTHROUGH;
    EXPECT_EQ(host.Escape(QUERYESCSUPPORT, sizeof(asked), &asked, 0, nullptr), 0u);  // the plug-in declines
    asked = POSTSCRIPT_IDENTIFY;
    EXPECT_EQ(host.Escape(QUERYESCSUPPORT, sizeof(asked), &asked, 0, nullptr), 1u);
    // Neither the plug-in nor the driver reports support for this escape number.
    asked = 4116;
    EXPECT_EQ(host.Escape(QUERYESCSUPPORT, sizeof(asked), &asked, 0, nullptr), 0u);

    // The n-up query answers the driver's flag byte.
    host.DisableDevice();
    DriverPrivatePart(host.Devmode())[kDriverNupOffset] = 1;
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    DWORD feature = FEATURESETTING_NUP;
    // Answer starts at 7 so the check shows the escape wrote it.
    DWORD answer = 7;
    EXPECT_EQ(host.Escape(GET_PS_FEATURESETTING, sizeof(feature), &feature, sizeof(answer), &answer), 1u);
    EXPECT_EQ(answer, 1u);

    // Pass-through data goes into the job; a count past the data is refused.
    const BYTE data[] = {3, 0, 'a', 'b', 'c'};
    EXPECT_EQ(host.Escape(POSTSCRIPT_PASSTHROUGH, sizeof(data), const_cast<BYTE*>(data), 0, nullptr), 3u);
    // No StartDoc was called, so the pass-through bytes are the whole job text.
    EXPECT_EQ(host.JobText(), "abc");
    // cjIn of 4 leaves two bytes after the count, fewer than the three it states, so the escape
    // returns 0.
    EXPECT_EQ(host.Escape(POSTSCRIPT_PASSTHROUGH, 4, const_cast<BYTE*>(data), 0, nullptr), 0u);
}

TEST_F(RenderHostTest, ResetsTheDeviceBetweenPages)
{
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.StartDoc(u"Doc", 1));
    ASSERT_TRUE(host.StartPage());
    DEVMODEW app{};
    app.dmSize = sizeof(DEVMODEW);
    // Refused while a page is open; the reset is accepted only after SendPage.
    EXPECT_FALSE(host.ResetDevice(reinterpret_cast<BYTE*>(&app), sizeof(app)));
    ASSERT_TRUE(host.SendPage());
    TakeCalls();
    ASSERT_TRUE(host.ResetDevice(reinterpret_cast<BYTE*>(&app), sizeof(app))) << host.Error();
    // The new DEVMODE is merged, a new PDEV is enabled, ResetPDEV lets the plug-in move state
    // across, and then the old PDEV is disabled.
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"DevMode 4", "in 0", "EnablePDEV", "ResetPDEV", "DisablePDEV"}));
    ASSERT_TRUE(host.StartPage());
    ASSERT_TRUE(host.SendPage());
    ASSERT_TRUE(host.EndDoc());
    // Page numbering goes on across the reset, so the page after it is page 2.
    EXPECT_NE(host.JobText().find("%%Page: 2 2\r\n"), std::string::npos);
}

// One bring-up failure: the script change that causes it, the expected error text and the calls
// expected after DllGetClassObject and CreateInstance; an empty list means only Release.
struct BringUpFailure {
    const char* name;
    void (*setup)(FakePluginScript&);
    const char* error;
    std::vector<std::string> calls;
};

TEST_F(RenderHostTest, ReportsAPluginThatCannotBeBroughtUpAndReleasesIt)
{
    const std::vector<std::string> start = {"DllGetClassObject", "CreateInstance"};
    const BringUpFailure cases[] = {
        {"no IPrintOemPS2", [](FakePluginScript& s) { s.answerPs2 = false; },
         "the plug-in does not answer IPrintOemPS2: 0x80004002", {}},
        {"no signature", [](FakePluginScript& s) { s.failSignature = true; },
         "GetInfo(1) failed: 0x80004005, error 87, needed 0", {"GetInfo 1", "Release"}},
        {"part too small", [](FakePluginScript& s) { s.partSize = 8; },
         "the plug-in's DEVMODE part of 8 bytes does not fit",
         {"GetInfo 1", "GetInfo 3", "GetInfo 5", "PublishDriverInterface driver", "PublishDriverInterface core",
          "DevMode 1", "Release"}},
        {"wrong default", [](FakePluginScript& s) { s.defaultSignature = 1; },
         "the plug-in's DEVMODE part states size 64 and signature 0x00000001, not 64 and 0x46414B45",
         {"GetInfo 1", "GetInfo 3", "GetInfo 5", "PublishDriverInterface driver", "PublishDriverInterface core",
          "DevMode 1", "DevMode 2", "Release"}},
    };
    for (const BringUpFailure& c : cases) {
        SCOPED_TRACE(c.name);
        *script = FakePluginScript();
        c.setup(*script);
        RenderHost host(ppd);
        EXPECT_FALSE(Load(host));
        EXPECT_EQ(host.Error(), c.error);
        std::vector<std::string> calls = start;
        calls.insert(calls.end(), c.calls.begin(), c.calls.end());
        // When QueryInterface for IPrintOemPS2 fails, Release follows the two start calls
        // directly.
        if (c.calls.empty())
            calls.push_back("Release");
        EXPECT_EQ(TakeCalls(), calls);
        // A failed bring-up leaves no plug-in, so a device cannot be enabled.
        EXPECT_FALSE(host.EnableDevice());
    }
}

TEST_F(RenderHostTest, ReportsModulesItCannotUse)
{
    RenderHost host(ppd);
    EXPECT_FALSE(host.LoadPlugin(u"/nonexistent/vessa_ps.dll"));
    EXPECT_EQ(host.Error(),
              "cannot load /nonexistent/vessa_ps.dll: The specified module could not be found. (error 126)");
    // The test module loads but lacks the class-object export, a separate error from a missing
    // file.
    EXPECT_FALSE(host.LoadPlugin(Wide(WINSIM_TEST_MODULE)));
    EXPECT_EQ(host.Error(), std::string(WINSIM_TEST_MODULE) + " exports no DllGetClassObject");
}

TEST_F(RenderHostTest, KeepsAFailedDeviceOut)
{
    script->enablePdevResult = E_OUTOFMEMORY;
    RenderHost host(ppd);
    ASSERT_TRUE(Load(host)) << host.Error();
    EXPECT_FALSE(host.EnableDevice());
    EXPECT_EQ(host.Error(), "EnablePDEV failed: 0x8007000E");
    // After a failed EnablePDEV there is no device, so StartDoc fails and every escape answers 0.
    EXPECT_FALSE(host.StartDoc(u"Doc", 1));
    EXPECT_EQ(host.Escape(QUERYESCSUPPORT, 0, nullptr, 0, nullptr), 0u);
}

// The job of the test PPD is PostScript that an interpreter runs to its end.
TEST_F(RenderHostTest, WritesAJobThatAnInterpreterRuns)
{
    if (std::system("command -v gs >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no PostScript interpreter (gs) on this machine";
    PpdFile full;
    std::string error;
    ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", full, error)) << error;
    RenderHost host(full);
    ASSERT_TRUE(Load(host)) << host.Error();
    ASSERT_TRUE(host.EnableDevice()) << host.Error();
    ASSERT_TRUE(host.PrintDocument(u"Doc", 2)) << host.Error();
    // The process id keeps concurrent runs of this test apart.
    const std::string path = testing::TempDir() + "psdriver_job_" + std::to_string(getpid()) + ".ps";
    std::ofstream(path, std::ios::binary) << host.JobText();
    // -dNODISPLAY runs the job without rendering; a zero exit status means the interpreter got
    // through the whole job without an error.
    const std::string command = "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER " + path + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::remove(path.c_str());
}

// What Ghostscript makes of a job: the page size it reports as it ends each
// page ("W H" in points), and the pages it puts out, a copy each.
struct GhostscriptPages {
    bool ran = false;
    std::string sizes;  // a line a page
    size_t pagesOut = 0;
    std::string output;
};

// Runs sizes.ps before the job; its EndPage procedure drops the page count, prints the page size
// unless the reason code is 2, and returns that boolean so each ended page is put out.
GhostscriptPages RunInGhostscript(const std::string& job)
{
    const std::string base = testing::TempDir() + "devmode_job_" + std::to_string(getpid());
    std::filesystem::create_directories(base);
    std::ofstream(base + "/job.ps", std::ios::binary) << job;
    std::ofstream(base + "/sizes.ps")
        << "<< /EndPage { exch pop 2 ne dup { currentpagedevice /PageSize get"
           " { =only ( ) print } forall (\\n) print } if } >> setpagedevice\n";
    // -r10 keeps the output bitmaps tiny; page%d.pbm gives each page put out its own file, which
    // the loop below counts.
    const std::string command = "gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pbmraw -r10 -sOutputFile=" + base +
                                "/page%d.pbm " + base + "/sizes.ps " + base + "/job.ps >" + base + "/out 2>&1";
    GhostscriptPages pages;
    pages.ran = std::system(command.c_str()) == 0;
    pages.output = ReadFile(base + "/out");
    for (const auto& entry : std::filesystem::directory_iterator(base))
        pages.pagesOut += entry.path().extension() == ".pbm";
    // Removes the directory so a later case sees no pages left from this one.
    std::filesystem::remove_all(base);
    return pages;
}

// Clearing the whole name first leaves it null-terminated whenever the new name is shorter than
// the array.
void SetForm(DEVMODEW& dm, SHORT paper, std::u16string_view name)
{
    dm.dmPaperSize = paper;
    std::fill(std::begin(dm.dmFormName), std::end(dm.dmFormName), u'\0');
    std::copy(name.begin(), name.end(), dm.dmFormName);
}

struct PublicPartJob {
    const char* name;
    void (*set)(DEVMODEW&);
    std::string setup;       // in the job's setup
    const char* pageSize;    // as Ghostscript reports it
    size_t copies;
};

// A DEVMODE that the driver made (A4, Standard, one copy) with only its
// public part changed, as an application changes it, prints what that part
// says: the paper, the tray and the copies, which Ghostscript puts out.
TEST_F(RenderHostTest, PrintsThePaperTrayAndCopiesThePublicPartSays)
{
    PpdFile full;
    std::string error;
    ASSERT_TRUE(LoadPpdFile(VESSA_TESTDATA_DIR "/vessa_test.ppd", full, error)) << error;
    // 250 x 140 mm as points: 2500 and 1400 tenths of a millimetre are 250 / 25.4 * 72 = 708.66
    // and 140 / 25.4 * 72 = 396.85, the width and height of the custom page.
    const std::string custom = "%%BeginFeature: *CustomPageSize True\r\n708.66 396.85 0 0 0\r\npop pop pop\n";
    const PublicPartJob cases[] = {
        {"A3", [](DEVMODEW& dm) { SetForm(dm, DMPAPER_A3, u"A3"); },
         "%%BeginFeature: *PageSize A3\r\n", "842 1191", 1},
        {"Letter", [](DEVMODEW& dm) { SetForm(dm, DMPAPER_LETTER, u"Letter"); },
         "%%BeginFeature: *PageSize Letter\r\n", "612 792", 1},
        {"user paper of 250 x 140 mm", [](DEVMODEW& dm) {
             dm.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
             dm.dmFields &= ~DM_FORMNAME;
             dm.dmPaperSize = DMPAPER_USER;
             dm.dmPaperWidth = 2500;
             dm.dmPaperLength = 1400;
         }, custom, "708.66 396.85", 1},
        {"a size alone", [](DEVMODEW& dm) {
             // Neither paper size nor form name is flagged, so only the width and length can pick
             // the paper.
             dm.dmFields = (dm.dmFields & ~(DM_PAPERSIZE | DM_FORMNAME)) | DM_PAPERWIDTH | DM_PAPERLENGTH;
             dm.dmPaperWidth = 2500;
             dm.dmPaperLength = 1400;
         }, custom, "708.66 396.85", 1},
        {"tray 259", [](DEVMODEW& dm) { dm.dmDefaultSource = 259; },
         "%%BeginFeature: *PageSize A4\r\n<< /PageSize [595 842] /ImagingBBox null >>\nsetpagedevice\r\n"
         "%%EndFeature\r\n} stopped cleartomark\r\n[{\r\n%%BeginFeature: *KVOrientation Port\r\n"
         "userdict /KVOrientation (Port) put\r\n%%EndFeature\r\n} stopped cleartomark\r\n[{\r\n"
         "%%BeginFeature: *InputSlot Tray-2\r\n", "595 842", 1},
        {"tray 260", [](DEVMODEW& dm) { dm.dmDefaultSource = 260; },
         "%%BeginFeature: *InputSlot Tray-3\r\n", "595 842", 1},
        {"three copies", [](DEVMODEW& dm) { dm.dmCopies = 3; },
         "%%BeginFeature: *KVPbMultiBookBegin False\r\nuserdict /KVPbMultiBookBegin (False) put\r\n"
         "%%EndFeature\r\n} stopped cleartomark\r\n[{\r\n%%BeginNonPPDFeature: NumCopies 3\r\n"
         "<< /NumCopies 3 >> setpagedevice\r\n%%EndNonPPDFeature\r\n} stopped cleartomark\r\n%FAKE 17\r\n"
         "%%EndSetup\r\n", "595 842", 3},
    };
    // Checked once; without gs each case still checks the job text and skips the run.
    const bool haveGhostscript = std::system("command -v gs >/dev/null 2>&1") == 0;
    for (const PublicPartJob& c : cases) {
        SCOPED_TRACE(c.name);
        RenderHost host(full);
        ASSERT_TRUE(Load(host)) << host.Error();
        std::vector<BYTE> stored(reinterpret_cast<const BYTE*>(host.Devmode()),
                                 reinterpret_cast<const BYTE*>(host.Devmode()) + sizeof(DEVMODEW) +
                                     host.Devmode()->dmDriverExtra);
        // Only the public part of the stored copy changes; the driver's and plug-in's parts stay
        // as the driver made them.
        c.set(*reinterpret_cast<DEVMODEW*>(stored.data()));
        ASSERT_TRUE(host.SetJobDevmode(stored.data(), stored.size())) << host.Error();
        ASSERT_TRUE(host.EnableDevice()) << host.Error();
        ASSERT_TRUE(host.PrintDocument(u"Doc", 2)) << host.Error();
        const std::string& job = host.JobText();
        EXPECT_NE(job.find(c.setup), std::string::npos) << job;
        // A copy count appears in the job only when more than one copy is asked for.
        EXPECT_EQ(job.find("NumCopies") != std::string::npos, c.copies > 1);
        if (!haveGhostscript)
            continue;
        const GhostscriptPages pages = RunInGhostscript(job);
        EXPECT_TRUE(pages.ran) << pages.output;
        // Each of the two pages reports its size as "W H " with a trailing space, from the print
        // after each number.
        EXPECT_EQ(pages.output, std::string(c.pageSize) + " \n" + c.pageSize + " \n");
        // Each copy of the two-page document is put out, so the page count is two times the
        // copies.
        EXPECT_EQ(pages.pagesOut, 2 * c.copies);
    }
    if (!haveGhostscript)
        GTEST_SKIP() << "no PostScript interpreter (gs) on this machine: the jobs were not run";
}

// Collation through the PPD's Collate feature and the copy count after the
// features, as the driver's language level has it; Ghostscript puts out
// each page that many times.
TEST_F(RenderHostTest, WritesCollationAndTheCopyCountTheDevmodeSays)
{
    PpdFile collating;
    std::string error;
    // The test PPD with a Boolean Collate feature appended, so collation goes through the PPD's
    // own code.
    ASSERT_TRUE(ParsePpd(std::string(kPpd) + "*OpenUI *Collate: Boolean\n*DefaultCollate: False\n"
                         "*Collate True: \"<< /Collate true >> setpagedevice\"\n"
                         "*Collate False: \"<< /Collate false >> setpagedevice\"\n*CloseUI: *Collate\n",
                         collating, error)) << error;
    // Each case sets copies, collation and the driver's language level byte, and gives expected
    // setup text and page count.
    const struct {
        const char* name;
        SHORT copies;
        SHORT collate;
        BYTE level;
        std::string setup;
        size_t pagesOut;
    } cases[] = {
        {"collated", 3, DMCOLLATE_TRUE, 3,
         "%%BeginFeature: *Collate True\r\n<< /Collate true >> setpagedevice\r\n%%EndFeature\r\n"
         "} stopped cleartomark\r\n[{\r\n%%BeginNonPPDFeature: NumCopies 3\r\n<< /NumCopies 3 >> setpagedevice\r\n"
         "%%EndNonPPDFeature\r\n} stopped cleartomark\r\n%FAKE 17\r\n%%EndSetup\r\n", 6},
        {"not collated", 3, DMCOLLATE_FALSE, 2,
         "%%BeginFeature: *Collate False\r\n<< /Collate false >> setpagedevice\r\n", 6},
        {"language level 1", 3, DMCOLLATE_FALSE, 1,
         "%%BeginNonPPDFeature: NumCopies 3\r\n/#copies 3 def\r\n%%EndNonPPDFeature\r\n", 6},
        {"one copy", 1, DMCOLLATE_TRUE, 3, "%%BeginFeature: *Collate True\r\n", 2},
        {"no copies", -2, DMCOLLATE_TRUE, 3, "%%BeginFeature: *Collate True\r\n", 2},
    };
    const bool haveGhostscript = std::system("command -v gs >/dev/null 2>&1") == 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RenderHost host(collating);
        ASSERT_TRUE(Load(host)) << host.Error();
        std::vector<BYTE> stored(reinterpret_cast<const BYTE*>(host.Devmode()),
                                 reinterpret_cast<const BYTE*>(host.Devmode()) + sizeof(DEVMODEW) +
                                     host.Devmode()->dmDriverExtra);
        auto* dm = reinterpret_cast<DEVMODEW*>(stored.data());
        dm->dmCopies = c.copies;
        dm->dmCollate = c.collate;
        // The level decides how copies are written: setpagedevice for levels 2 and 3, /#copies for
        // level 1.
        DriverPrivatePart(dm)[kDriverLevelOffset] = c.level;
        ASSERT_TRUE(host.SetJobDevmode(stored.data(), stored.size())) << host.Error();
        ASSERT_TRUE(host.EnableDevice()) << host.Error();
        ASSERT_TRUE(host.PrintDocument(u"Doc", 2)) << host.Error();
        const std::string& job = host.JobText();
        EXPECT_NE(job.find(c.setup), std::string::npos) << job;
        // A copy count appears only for the cases that put out more than the document's two pages.
        EXPECT_EQ(job.find("NumCopies") != std::string::npos, c.pagesOut > 2);
        if (haveGhostscript) {
            const GhostscriptPages pages = RunInGhostscript(job);
            EXPECT_TRUE(pages.ran) << pages.output;
            EXPECT_EQ(pages.pagesOut, c.pagesOut);
        }
    }
    if (!haveGhostscript)
        GTEST_SKIP() << "no PostScript interpreter (gs) on this machine: the jobs were not run";
}

}  // namespace
// clang-format on
