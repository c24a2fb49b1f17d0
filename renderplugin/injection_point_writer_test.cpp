/*
 * Tests WriteInjectionPoint and its helpers against a simulated printer. The fixture builds a
 * DEVMODE, a render block and a core helper, and a recording driver helper keeps each spool write
 * as its own string. Each test sets the private part, the block's document name and surface size,
 * or the public DEVMODE, then injects one point. It compares the written texts and the result with
 * literals or the golden comment file. Settings and the feature map are rebuilt at every point, so
 * a change made between two Inject calls shows in the next one.
 */
#include "renderplugin/injection_point_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "devmode/private_devmode.h"
#include "pssim/driver_devmode.h"
#include "pssim/ppd.h"
#include "pssim/render_helpers.h"
#include "renderplugin/golden_file.h"
#include "renderplugin/render_pdev_block.h"
#include "renderplugin/render_test_support.h"
#include "settings/option_values.h"
#include "settings/schema_fingerprint.h"
#include "win32/errors.h"
#include "win32/faults.h"
#include "win32/simulation.h"

namespace {

// The driver helper as the writer sees it: every write is kept on its own.
class RecordingDriverPS final : public IPrintOemDriverPS {
public:
    // One entry per DrvWriteSpoolBuf call, so the count of entries is the number of WriteText
    // calls that got past their empty-text check.
    std::vector<std::string> writes;
    PDEVOBJ device = nullptr;
    // Set once any write names a device other than device; Inject fails the test when it is set.
    bool wrongDevice = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // Reference counts are constant: the recorder is a fixture member, so there is nothing for
    // Release to free.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DrvWriteSpoolBuf(PDEVOBJ pdevobj, PVOID buffer, DWORD size, DWORD* written) override
    {
        wrongDevice |= pdevobj != device;
        writes.emplace_back(static_cast<const char*>(buffer), size);
        if (written) *written = 0;  // the writer does not look at it
        return E_FAIL;              // nor at this
    }
};

class InjectionPointWriterTest : public rendertest::RenderPrinterTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it provides ppd_ and printer_, which are used below.
        RenderPrinterTest::SetUp();
        state.ppd = &ppd_;
        devmode = NewDevmode();
        devobj.dwSize = sizeof(DEVOBJ);
        // The writer reads the block through pdevOEM, so SetDocument changes what the next Inject
        // sees.
        devobj.pdevOEM = &block;
        devobj.hPrinter = printer_;
        devobj.pPublicDM = rendertest::Dm(devmode);
        // pOEMDM points into the devmode vector, so SetPrivatePart edits reach the writer without
        // rebuilding devobj.
        devobj.pOEMDM = PluginPart(devmode);
        state.devices.push_back(&devobj);
        core = new CoreHelperPS(&state);
        driver.device = &devobj;
        // GetJobOwner falls back to this name when the settings carry no OwnerName.
        winsim::SetSimulatedUserName("tester");
    }

    void TearDown() override
    {
        // Resetting the simulation and the faults keeps a failed call or a changed user name from
        // carrying into the next test.
        core->Detach();
        core->Release();
        winsim::ResetSimulation();
        winsim::ResetFaults();
        RenderPrinterTest::TearDown();
    }

    // The default version is the current schema fingerprint, which makes the part current; any
    // other version makes the writer fall back to the default settings.
    void SetPrivatePart(const SettingsRecord& record, DWORD version = ComputeSchemaFingerprint())
    {
        *RecordIn(devmode) = record;
        std::memcpy(PluginPart(devmode) + offsetof(OEM_DMEXTRAHEADER, dwVersion), &version, sizeof(version));
    }

    void SetDocument(const std::u16string& name, LONG cx, LONG cy)
    {
        // Zeroing the whole field first keeps a shorter name terminated after a longer one was
        // set.
        std::memset(block.documentName, 0, sizeof(block.documentName));
        std::copy(name.begin(), name.end(), block.documentName);
        block.surfaceSize = {cx, cy};
    }

    // The texts written at the point, and its result.
    std::vector<std::string> Inject(DWORD point, DWORD* result = nullptr)
    {
        // Cleared on every call, so the returned vector holds only this point's writes.
        driver.writes.clear();
        WriteInjectionPoint(&devobj, point, &driver, core, result);
        EXPECT_FALSE(driver.wrongDevice);
        return driver.writes;
    }

    RenderDriverState state;
    std::vector<BYTE> devmode;
    RenderPdevBlock block{};
    DEVOBJ devobj{};
    RecordingDriverPS driver;
    CoreHelperPS* core = nullptr;
};

TEST_F(InjectionPointWriterTest, ResultAndTextOfEveryInjectionPoint)
{
    SetDocument(u"Doc", 2480, 3508);
    struct Case {
        DWORD point;
        DWORD result;
        size_t writes;
    };
    // Points missing from kInjections, including 0 and 104, give ERROR_NOT_SUPPORTED and no
    // writes. BEGINPROLOG writes its dictionary yet still reports unsupported, because its row is
    // not marked handled. COMMENTS writes three texts: the attribute block, the title from "Doc"
    // and the owner "tester".
    const Case cases[] = {
        {PSINJECT_BEGINSTREAM, 0, 0},
        {PSINJECT_PSADOBE, 0, 0},
        {PSINJECT_COMMENTS, 0, 3},
        {PSINJECT_BEGINDEFAULTS, ERROR_NOT_SUPPORTED, 0},
        {PSINJECT_ENDDEFAULTS, ERROR_NOT_SUPPORTED, 0},
        {PSINJECT_BEGINPROLOG, ERROR_NOT_SUPPORTED, 1},
        {PSINJECT_ENDPROLOG, ERROR_NOT_SUPPORTED, 0},
        {PSINJECT_BEGINSETUP, 0, 1},
        {PSINJECT_ENDSETUP, 0, 1},
        {PSINJECT_TRAILER, 0, 0},
        {PSINJECT_EOF, ERROR_NOT_SUPPORTED, 0},
        {PSINJECT_ENDSTREAM, 0, 0},
        {PSINJECT_BEGINPAGESETUP, 0, 1},
        {PSINJECT_ENDPAGESETUP, ERROR_NOT_SUPPORTED, 0},
        {PSINJECT_PAGETRAILER, 0, 0},
        {0, ERROR_NOT_SUPPORTED, 0},
        {104, ERROR_NOT_SUPPORTED, 0},
    };
    for (const Case& c : cases) {
        // The sentinel shows that the result is overwritten at every point, handled or not.
        DWORD result = 12345;
        EXPECT_EQ(Inject(c.point, &result).size(), c.writes) << "point " << c.point;
        EXPECT_EQ(result, c.result) << "point " << c.point;
        // The same without a result pointer, and without the driver helper:
        // nothing is written, the result is still set.
        Inject(c.point, nullptr);
        result = 12345;
        WriteInjectionPoint(&devobj, c.point, nullptr, core, &result);
        EXPECT_EQ(result, c.result) << "point " << c.point;
    }
    DWORD result = 12345;
    // With no device object the block is null and WriteText returns before writing, but the result
    // still comes from the table row, so it is 0.
    WriteInjectionPoint(nullptr, PSINJECT_COMMENTS, &driver, core, &result);
    EXPECT_EQ(result, 0u) << "without a device object nothing is written";
}

TEST_F(InjectionPointWriterTest, CommentsTitleAndOwner)
{
    const std::string comments = ReadGoldenFile("comments_default.txt");
    ASSERT_FALSE(comments.empty());

    // The default settings: the document's name and the user's.
    SetDocument(u"Report 1", 0, 0);
    // "Report 1" contains a space, so FormatVendorComment writes the title in hex; "tester" is
    // letters only and goes as it stands.
    EXPECT_EQ(Inject(PSINJECT_COMMENTS), (std::vector<std::string>{comments, "%%KOVEN-TitleEx: <5265706F72742031>\r\n",
                                                                   "%%KOVEN-ForEx: tester\r\n"}));

    // Both the accented title and the accented user name have bytes outside ASCII letters and
    // digits, so both lines go in hex.
    SetDocument(u"Caf\u00E9", 0, 0);
    winsim::SetSimulatedUserName("J\xC3\xB6rg");
    EXPECT_EQ(Inject(PSINJECT_COMMENTS), (std::vector<std::string>{comments, "%%KOVEN-TitleEx: <436166C3A9>\r\n",
                                                                   "%%KOVEN-ForEx: <4AC3B67267>\r\n"}));

    // The settings' job name and owner win.
    SettingsRecord settings = GetDefaultSettings();
    // Both texts are letters only, so they are written plain, taking the place of the document
    // name and the user name.
    settings.SetText(FieldId::JobName, "Quarterly");
    settings.SetText(FieldId::OwnerName, "Accounts");
    SetPrivatePart(settings);
    const std::vector<std::string> written = Inject(PSINJECT_COMMENTS);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1], "%%KOVEN-TitleEx: Quarterly\r\n");
    EXPECT_EQ(written[2], "%%KOVEN-ForEx: Accounts\r\n");
}

TEST_F(InjectionPointWriterTest, NoTitleWithoutNameAndNoOwnerWithoutUser)
{
    SetDocument(u"", 0, 0);
    // The empty document name makes GetJobTitle false and the failing GetUserNameW makes
    // GetJobOwner false, so only the attribute block is written.
    winsim::FailCall("GetUserNameW", ERROR_NOT_ENOUGH_MEMORY);
    const std::vector<std::string> written = Inject(PSINJECT_COMMENTS);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0], ReadGoldenFile("comments_default.txt"));

    // Without a block neither line is written, even with a user name.
    winsim::ResetFaults();
    // WriteComments returns right after the attribute block when there is no block, so the owner
    // line is skipped as well.
    devobj.pdevOEM = nullptr;
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).size(), 1u);
}

TEST_F(InjectionPointWriterTest, BitmapSizeAtTheSetupAndEveryPage)
{
    SetDocument(u"Doc", 4960, 7014);
    const std::vector<std::string> line = {"%%KOVEN-BitmapSize: 4960 7014\r\n"};
    EXPECT_EQ(Inject(PSINJECT_BEGINSETUP), line);
    EXPECT_EQ(Inject(PSINJECT_BEGINPAGESETUP), line);
    // The size is read from the block at each point, so every page gets the same line.
    EXPECT_EQ(Inject(PSINJECT_BEGINPAGESETUP), line);

    // After the document's end the hooks have cleared the size.
    SetDocument(u"", 0, 0);
    EXPECT_EQ(Inject(PSINJECT_BEGINSETUP), std::vector<std::string>{"%%KOVEN-BitmapSize: 0 0\r\n"});
    SetDocument(u"", -1, 2147483647);
    // Int32ToString prints a negative value and the largest LONG in full.
    EXPECT_EQ(Inject(PSINJECT_BEGINPAGESETUP), std::vector<std::string>{"%%KOVEN-BitmapSize: -1 2147483647\r\n"});

    devobj.pdevOEM = nullptr;
    DWORD result = 50;
    // Without a block the text is empty and nothing is written, but the row is handled, so the
    // result is 0.
    EXPECT_TRUE(Inject(PSINJECT_BEGINPAGESETUP, &result).empty());
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(BuildBitmapSizeComment(nullptr), "");
}

TEST_F(InjectionPointWriterTest, DictionariesFromTheDriversSelections)
{
    const std::vector<std::string> prolog = Inject(PSINJECT_BEGINPROLOG);
    ASSERT_EQ(prolog.size(), 1u);
    // rfind at position 0 is a prefix test.
    EXPECT_EQ(prolog[0].rfind("userdict /KVPlugInOverwrites\r\n", 0), 0u);
    // The prolog text ends by storing the dictionary with put.
    EXPECT_EQ(prolog[0].substr(prolog[0].size() - 9), ">>\r\nput\r\n");
    const std::vector<std::string> setup = Inject(PSINJECT_ENDSETUP);
    ASSERT_EQ(setup.size(), 1u);
    // The setup text is the prolog text with its final five characters, "put\r\n", replaced by
    // pops. It holds the same entries but drops them from the stack instead of storing them.
    EXPECT_EQ(setup[0], prolog[0].substr(0, prolog[0].size() - 5) + "pop pop pop\r\n")
        << "the same entries while the driver's selections are the same";

    // The settings staple at the left while the driver does not: the entry
    // carries the PPD's code for the settings' option.
    SettingsRecord settings = GetDefaultSettings();
    // The settings ask for a left staple while the driver's own option differs, so the dictionary
    // carries an entry for it.
    settings.SetIndex(FieldId::StapleMode, StapleMode::N1StapleLeft);
    SetPrivatePart(settings);
    const std::string text = Inject(PSINJECT_BEGINPROLOG).at(0);
    EXPECT_NE(text.find("      /KVStapleMode\r\n      {\r\n      userdict /KVStapleMode (1StapleLeft) put\n"
                        "      userdict /KVFinishingChanged true put\r\n         false\r\n      }\r\n"),
              std::string::npos);

    // The map is read afresh: once the driver selects the option the entry
    // goes.
    const int feature = ppd_.FindFeature("KVStapleMode");
    ASSERT_GE(feature, 0);
    // Once the driver selects the same option, the map read at ENDSETUP shows that they agree, and
    // the entry is left out.
    SetDriverOption(devobj.pPublicDM, feature, ppd_.features[feature].FindOption("1StapleLeft"));
    EXPECT_EQ(Inject(PSINJECT_ENDSETUP).at(0).find("/KVStapleMode"), std::string::npos);
}

TEST_F(InjectionPointWriterTest, PublicDevmodeChoicesReachTheJobTextOnly)
{
    // The application asks for long-edge duplex; the driver's own option
    // still says simplex, so the dictionary re-asserts the settings' choice.
    devobj.pPublicDM->dmFields |= DM_DUPLEX;
    // ApplyPublicDevmode turns DMDUP_VERTICAL into the settings' duplex choice, which is written
    // as LongEdge.
    devobj.pPublicDM->dmDuplex = DMDUP_VERTICAL;
    const std::vector<BYTE> before = devmode;
    const std::string text = Inject(PSINJECT_BEGINPROLOG).at(0);
    EXPECT_NE(text.find("      /KVDuplex\r\n      {\r\n      userdict /KVDuplex (LongEdge) put\n"), std::string::npos);
    // The choices are applied to PrepareJobSettings' own copy, so the DEVMODE bytes compare equal.
    EXPECT_EQ(devmode, before) << "nothing is written back into the DEVMODE";
}

TEST_F(InjectionPointWriterTest, WithoutCoreHelperNoDictionary)
{
    DWORD result = 0;
    driver.writes.clear();
    // Without a core helper the feature map is empty and the built text is empty, so nothing is
    // written. The result still comes from the row: unsupported for BEGINPROLOG, 0 for ENDSETUP.
    WriteInjectionPoint(&devobj, PSINJECT_BEGINPROLOG, &driver, nullptr, &result);
    EXPECT_TRUE(driver.writes.empty());
    EXPECT_EQ(result, ERROR_NOT_SUPPORTED);
    WriteInjectionPoint(&devobj, PSINJECT_ENDSETUP, &driver, nullptr, &result);
    EXPECT_TRUE(driver.writes.empty());
    EXPECT_EQ(result, 0u);
}

TEST_F(InjectionPointWriterTest, SettingsComeFromACurrentPrivatePartOnly)
{
    SettingsRecord settings = GetDefaultSettings();
    settings.SetText(FieldId::JobComment, "Proof");
    settings.SetIndex(FieldId::PrintAndHold, 7);  // out of range: validated back to False
    const std::string fromPart = "%%KOVEN-Redirect-To-Queue: \r\n%%KOVEN-Queue-Code-Word: \r\n"
                                 "%%KOVEN-Print-And-Hold: False\r\n%%KOVEN-Job-Comment: Proof\r\n";
    const std::string defaults = ReadGoldenFile("comments_default.txt");

    SetPrivatePart(settings);
    // The validated part replaces the defaults; "Proof" is letters only, so it goes plain.
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).at(0), fromPart);

    // Flipping the lowest bit of the fingerprint gives a version that is not current.
    SetPrivatePart(settings, ComputeSchemaFingerprint() ^ 1);
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).at(0), defaults) << "a part of another layout";

    // A part that claims its 5176 bytes in a DEVMODE that ends before them.
    SetPrivatePart(settings);
    // One byte less of driver extra leaves the part short by a byte.
    devobj.pPublicDM->dmDriverExtra = static_cast<WORD>(devobj.pPublicDM->dmDriverExtra - 1);
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).at(0), defaults) << "a part cut by the DEVMODE's end";
    devobj.pPublicDM->dmDriverExtra = static_cast<WORD>(devobj.pPublicDM->dmDriverExtra + 1);

    devobj.pOEMDM = nullptr;
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).at(0), defaults) << "no part";
    devobj.pOEMDM = PluginPart(devmode);
    devobj.pPublicDM = nullptr;
    EXPECT_EQ(Inject(PSINJECT_COMMENTS).at(0), defaults) << "no public DEVMODE to bound the part";
}

TEST(JobTitle, DocumentNameIsCutAtItsField)
{
    RenderPdevBlock block{};
    // Every code unit is filled and no terminator is left in the field.
    std::fill(std::begin(block.documentName), std::end(block.documentName), u'a');
    std::string title;
    ASSERT_TRUE(GetJobTitle(GetDefaultSettings(), &block, title));
    // GetJobTitle forces its copy's last unit to zero, so the title is one 'a' shorter than the
    // field.
    EXPECT_EQ(title, std::string(kDocumentNameLength - 1, 'a'));
    // The default JobName is empty and there is no block to fall back to, so the result is false.
    EXPECT_FALSE(GetJobTitle(GetDefaultSettings(), nullptr, title));
}

}  // namespace
