// The document sheet through vessa_ui.dll with the stand-in settings
// library beside it, driven by the simulated driver in its order.
#include "uiplugin/document_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "devmode/private_devmode.h"
#include "pssim/document_sheet.h"
#include "pssim/driver_devmode.h"
#include "pssim/host_text.h"
#include "rules/named_option.h"
#include "settings/ppd_options.h"
#include "settings/printer_data_values.h"
#include "settings/schema_fingerprint.h"
#include "ui/html_help.h"
#include "uiplugin/module_handle.h"
#include "uiplugin/ui_test_support.h"
#include "vessa/vessa_control.h"
#include "win32/faults.h"
#include "win32/files.h"
#include "win32/heap.h"
#include "win32/modules.h"
#include "win32/paths.h"
#include "win32/resources.h"

namespace uitest {
namespace {

using winsim::ComPropSheet;
namespace vessa = winsim::vessa;

// The library's changes made as the real library makes them: through the
// fields' setters.
bool EditByName(BYTE* bytes, size_t size, BYTE*, size_t, const std::vector<vessa::FieldChange>& changes)
{
    // Edits only a buffer of exactly kSettingsRecordSize bytes. The first change that
    // SetOptionByName does not report as Set fails the edit, and the changes before it stay
    // written.
    if (size != kSettingsRecordSize) return false;
    auto* record = reinterpret_cast<SettingsRecord*>(bytes);
    for (const vessa::FieldChange& change : changes) {
        if (SetOptionByName(*record, change.field, change.value) != NamedOptionResult::Set) return false;
    }
    return true;
}

// A script that sets StapleMode to 2Staples through EditByName and then answers ExternalApply with
// the verdict, where 0 accepts and any other value refuses.
vessa::Script Staples(LONG verdict = 0)
{
    vessa::Script script;
    script.changes = {{"StapleMode", "2Staples"}};
    script.editor = EditByName;
    script.applyVerdict = verdict;
    return script;
}

class DocumentSheetTest : public UiPluginTest {
protected:
    void SetUp() override
    {
        UiPluginTest::SetUp();
        // Each test folder gets its own library beside the plug-in, and temporary files go to
        // folder_/tmp, so the tests can inspect the copies made for second sheets.
        std::filesystem::copy_file(VESSA_LIBRARY_DLL, folder_ / "vessa.dll");
        std::filesystem::create_directory(folder_ / "tmp");
        winsim::SetSimulatedTempPath(WindowsPath(folder_ / "tmp"));
        // The simulated library's script and journal and the HTML Help record start empty for each
        // test.
        vessa::Reset();
        winsim::ResetHtmlHelp();
    }
    void TearDown() override
    {
        // Sheets are destroyed before the hosts they refer to; the simulations are reset before
        // the base class tears down.
        sheets_.clear();
        hosts_.clear();
        vessa::Reset();
        winsim::ResetHtmlHelp();
        winsim::ResetWindows();
        winsim::ResetFileSimulation();
        winsim::ResetSystemModules();
        UiPluginTest::TearDown();
    }

    // Sheets are kept in sheets_, so the references returned here stay valid until TearDown; an
    // Open failure is reported, but the sheet is still returned.
    DocumentSheet& OpenSheet(DocumentSheetOptions options = {}, UiHost* host = nullptr)
    {
        sheets_.push_back(std::make_unique<DocumentSheet>(host ? *host : Host(), options));
        EXPECT_TRUE(sheets_.back()->Open()) << sheets_.back()->Error();
        return *sheets_.back();
    }

    // A second use of the driver in this process: another plug-in object of
    // the same module.
    UiHost& SecondHost()
    {
        // Shares the main host's printer handle and PPD, but loads its own plug-in object from the
        // same module.
        UiHostOptions options;
        options.printerName = kPrinterName;
        options.printer = printer_;
        hosts_.push_back(std::make_unique<UiHost>(ppd_, options));
        EXPECT_TRUE(hosts_.back()->LoadPlugin(PluginPath())) << hosts_.back()->Error();
        return *hosts_.back();
    }

    const SettingsRecord& RecordOf(UiHost& host)
    {
        // Reads the record at its offset inside the host's private DEVMODE part, the same place
        // the plug-in's RecordOf uses.
        return *reinterpret_cast<const SettingsRecord*>(host.DevmodePluginPart() + offsetof(PrivateDevmode, record));
    }

    // Filters the simulated library's journal by function name, keeping call order.
    static std::vector<vessa::Call> Calls(const std::string& function)
    {
        std::vector<vessa::Call> found;
        for (const vessa::Call& call : vessa::Journal()) {
            if (call.function == function) found.push_back(call);
        }
        return found;
    }

    static std::u16string WindowsPath(const std::filesystem::path& path)
    {
        return winsim::WindowsPathFromHost(path.string());
    }

    std::vector<std::unique_ptr<UiHost>> hosts_;
    std::vector<std::unique_ptr<DocumentSheet>> sheets_;
};

TEST_F(DocumentSheetTest, TemplateByScreenHeight)
{
    struct {
        int height;
        WORD id;
        int pixelHeight;
    } cases[] = {{600, 112, 290 * 13 / 8}, {601, 111, 358 * 13 / 8}};
    // 600 is the largest height still given template 112, and 601 the smallest given 111.
    for (const auto& c : cases) {
        winsim::SetSystemMetric(SM_CYFULLSCREEN, c.height);
        DocumentSheet& sheet = OpenSheet();
        const auto& page = sheet.Sheet().Pages().at(0);
        EXPECT_EQ(page.description.pszTemplate, MAKEINTRESOURCEW(c.id)) << c.height;
        EXPECT_EQ(page.description.dwSize, PROPSHEETPAGEW_V3_SIZE);
        EXPECT_EQ(page.title, kPrinterName);
        RECT r{};
        GetWindowRect(page.window, &r);
        // The created page's height shows which template was actually loaded, not only which one
        // was requested.
        EXPECT_EQ(r.bottom - r.top, c.pixelHeight) << c.height;
        EXPECT_TRUE(sheet.Close()) << sheet.Error();
    }
}

TEST_F(DocumentSheetTest, HelpButtonByHelpFileSize)
{
    struct {
        const char* contents;  // null: no help file
        bool hasHelp;
    } cases[] = {{nullptr, false}, {"x", false}, {"xy", true}};
    // No file and a one-byte file both leave the Help button out; two bytes are enough.
    for (const auto& c : cases) {
        std::filesystem::remove(folder_ / "vessa.chm");
        if (c.contents) std::ofstream(folder_ / "vessa.chm") << c.contents;
        DocumentSheet& sheet = OpenSheet();
        EXPECT_EQ((sheet.Sheet().Pages().at(0).description.dwFlags & PSP_HASHELP) != 0, c.hasHelp)
            << (c.contents ? c.contents : "none");
        EXPECT_TRUE(sheet.Close());
    }
    std::filesystem::remove(folder_ / "vessa.chm");
    // A directory named like the help file does not count as one.
    std::filesystem::create_directory(folder_ / "vessa.chm");
    DocumentSheet& sheet = OpenSheet();
    EXPECT_FALSE(sheet.Sheet().Pages().at(0).description.dwFlags & PSP_HASHELP);
}

TEST_F(DocumentSheetTest, OpeningEmbedsTheLibraryWithTheSheetsNames)
{
    DocumentSheet& sheet = OpenSheet();
    std::vector<vessa::Call> embeds = Calls("EmbedExtern");
    ASSERT_EQ(embeds.size(), 1u);
    // Only the file part of the driver's data file reaches the library, as GetPpdFileName strips
    // the folder.
    EXPECT_EQ(embeds[0].ppdFileName, u"vessa_test.ppd");
    EXPECT_EQ(embeds[0].printerName, kPrinterName);
    EXPECT_EQ(embeds[0].sizes[0], 2u);
    EXPECT_EQ(embeds[0].sizes[1], 5154u);
    EXPECT_EQ(embeds[0].sizes[2], 158u);
    // A sheet without DM_NOPERMISSION embeds the library writable.
    EXPECT_EQ(embeds[0].readOnly, 0);
    // The only open sheet loads the library from beside the plug-in, not a copy.
    EXPECT_EQ(embeds[0].libraryPath, WindowsPath(folder_ / "vessa.dll"));
    // The record the library gets is the DEVMODE's, validated.
    EXPECT_TRUE(std::equal(embeds[0].recordStart.begin(), embeds[0].recordStart.end(), RecordOf(Host()).bytes));
    // The library's window fills the page.
    HWND page = sheet.Sheet().Pages().at(0).window;
    // The simulated library puts a Static window titled vessa on the page.
    EXPECT_NE(FindWindowExW(page, nullptr, u"Static", u"vessa"), nullptr);
    // From Windows XP on the sheet clips its pages.
    EXPECT_TRUE(GetWindowLongPtrW(sheet.Sheet().Window(), GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_TRUE(sheet.Close()) << sheet.Error();
    // Closing the sheet unembeds the library exactly once.
    EXPECT_EQ(Calls("UnembedExternal").size(), 1u);
}

TEST_F(DocumentSheetTest, AcceptedApplyWritesTheDevmodeAndTheDriversFeatures)
{
    vessa::SetScript(Staples());
    DocumentSheet& sheet = OpenSheet();
    const std::vector<BYTE> before = Host().DevmodeBytes();
    // Marks the own page changed before OK, so the PSM_UNCHANGED sent by the Apply can be seen
    // clearing it.
    SendMessageW(sheet.Sheet().Window(), PSM_CHANGED, reinterpret_cast<WPARAM>(sheet.Sheet().Pages()[0].window), 0);
    ASSERT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Applied);

    const SettingsRecord& record = RecordOf(Host());
    EXPECT_EQ(SettingsRecord(record).GetIndex(FieldId::StapleMode), 4);  // 2Staples
    // The whole list in one call: feature, NUL, option, NUL ..., NUL.
    PpdOptionList list;
    BuildPpdOptionList(record, list);
    std::string expected;
    // The expected buffer is rebuilt from the record after the Apply: each keyword and option
    // followed by a NUL, then one more NUL at the end.
    for (const PpdOptionPair& pair : list) expected += pair.keyword + '\0' + pair.option + '\0';
    expected += '\0';
    // The own page's list, then the advanced page's Collate.
    const std::vector<SetOptionsCall>& calls = Host().DriverState().setOptionsCalls;
    // Two SetOptions calls: the own page's full list first and the advanced page's Collate second.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].buffer.substr(0, 8), std::string("Collate\0", 8));
    EXPECT_EQ(calls[0].flags, SETOPTIONS_FLAG_KEEP_CONFLICT);
    EXPECT_EQ(calls[0].buffer, expected);
    // The staple change appears in the list under its PPD keyword.
    EXPECT_NE(calls[0].buffer.find(std::string("KVStapleMode\0"
                                               "2Staples\0",
                                               22)),
              std::string::npos);
    EXPECT_EQ(calls[0].result, S_OK);
    // Then PSM_UNCHANGED, SET_RESULT with the own page and OK, PSNRET_NOERROR.
    EXPECT_FALSE(sheet.Sheet().Pages()[0].changed);
    const winsim::SheetCall& last = sheet.Sheet().Calls().back();
    EXPECT_EQ(last.function, CPSFUNC_SET_RESULT);
    // SET_RESULT names the own page's handle, the one InitSheet got back from
    // CPSFUNC_ADD_PROPSHEETPAGEW.
    EXPECT_EQ(reinterpret_cast<HANDLE>(last.lParam1), sheet.Sheet().Pages()[0].handle);
    EXPECT_EQ(last.lParam2, CPSUI_OK);
    // The sheet got exactly one result through the plug-in's SET_RESULT reason.
    EXPECT_EQ(sheet.SetResults(), 1);
    // The accepted Apply changed the DEVMODE's bytes.
    EXPECT_NE(Host().DevmodeBytes(), before);
    EXPECT_TRUE(sheet.Close()) << sheet.Error();
}

TEST_F(DocumentSheetTest, RefusedListIsRetriedPairByPair)
{
    // The simulated driver refuses any buffer that holds more than one pair, so the plug-in's
    // write has to fall back.
    Host().DriverState().script.refuseLists = true;
    DocumentSheet& sheet = OpenSheet();
    ASSERT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Applied);
    PpdOptionList list;
    BuildPpdOptionList(RecordOf(Host()), list);
    const std::vector<SetOptionsCall>& calls = Host().DriverState().setOptionsCalls;
    // One refused full list, one call per pair, and then the advanced page's Collate.
    ASSERT_EQ(calls.size(), list.size() + 2) << "and the advanced page's Collate";
    EXPECT_EQ(calls[0].result, E_FAIL);
    // Each retry carries one pair with its terminators, in list order.
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(calls[i + 1].buffer, list[i].keyword + '\0' + list[i].option + '\0' + '\0') << i;
}

TEST_F(DocumentSheetTest, RefusedApplyChangesNothing)
{
    struct {
        const char* name;
        bool minimalLibrary;
        LONG verdict;
    } cases[] = {{"library refuses", false, 1}, {"library lacks ExternalApply", true, 0}};
    for (const auto& c : cases) {
        // The minimal library lacks ExternalApply, and the test expects that to refuse every
        // Apply, as a nonzero verdict does.
        if (c.minimalLibrary)
            std::filesystem::copy_file(VESSA_MINIMAL_LIBRARY_DLL, folder_ / "vessa.dll",
                                       std::filesystem::copy_options::overwrite_existing);
        // The library writes its edited record even as it refuses.
        vessa::SetScript(Staples(c.verdict));
        DocumentSheet& sheet = OpenSheet();
        const std::vector<BYTE> before = Host().DevmodeBytes();
        // A refused Apply leaves the DEVMODE unchanged byte for byte, writes no driver feature and
        // sends no SET_RESULT.
        EXPECT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Refused) << c.name;
        EXPECT_EQ(Host().DevmodeBytes(), before) << c.name;
        EXPECT_TRUE(Host().DriverState().setOptionsCalls.empty()) << c.name;
        EXPECT_EQ(sheet.SetResults(), 0) << c.name;
        EXPECT_TRUE(sheet.Close());
    }
}

TEST_F(DocumentSheetTest, ReadOnlySheetEmbedsReadOnly)
{
    vessa::SetScript(Staples());
    DocumentSheetOptions options;
    options.readOnly = true;
    DocumentSheet& sheet = OpenSheet(options);
    ASSERT_EQ(Calls("EmbedExtern").size(), 1u);
    // DM_NOPERMISSION reaches the library as readOnly 1.
    EXPECT_EQ(Calls("EmbedExtern")[0].readOnly, 1);
    ASSERT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Applied);
    // The Apply still succeeds, but the library's staple edit never reaches the record: StapleMode
    // stays at index 0.
    EXPECT_EQ(SettingsRecord(RecordOf(Host())).GetIndex(FieldId::StapleMode), 0);
    EXPECT_TRUE(sheet.Close());
}

TEST_F(DocumentSheetTest, SecondSheetGetsAPrivateCopyThatGoesAfterwards)
{
    DocumentSheet& first = OpenSheet();
    DocumentSheet& second = OpenSheet({}, &SecondHost());
    std::vector<vessa::Call> embeds = Calls("EmbedExtern");
    ASSERT_EQ(embeds.size(), 2u);
    // The second sheet of the same module embeds a copy of the library, so each sheet works with
    // its own instance.
    const std::u16string copy = embeds[1].libraryPath;
    EXPECT_EQ(embeds[0].libraryPath, WindowsPath(folder_ / "vessa.dll"));
    const std::filesystem::path copyFile = winsim::HostPathFromWindows(copy);
    // The copy sits in the simulated temporary folder, and its name starts with kUi.
    EXPECT_TRUE(std::filesystem::equivalent(copyFile.parent_path(), folder_ / "tmp"));
    EXPECT_EQ(copyFile.filename().string().substr(0, 3), "kUi");
    EXPECT_NE(embeds[0].instance, embeds[1].instance);
    EXPECT_NE(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(second.Close());
    // Closing the second sheet deletes its copy while the first sheet is still open.
    EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(first.Close());
    // Both closed: the next sheet is the only one again.
    OpenSheet();
    EXPECT_EQ(Calls("EmbedExtern").back().libraryPath, WindowsPath(folder_ / "vessa.dll"));
}

// A library installed as a link: the copy kept as a link is no instance of
// its own, so the link's target is copied, and only that copy stays.
TEST_F(DocumentSheetTest, SecondSheetCopiesTheTargetOfALinkedLibrary)
{
    std::filesystem::rename(folder_ / "vessa.dll", folder_ / "vessa-1.dll");
    // vessa.dll becomes a relative link to vessa-1.dll.
    std::filesystem::create_symlink("vessa-1.dll", folder_ / "vessa.dll");
    DocumentSheet& first = OpenSheet();
    DocumentSheet& second = OpenSheet({}, &SecondHost());
    std::vector<vessa::Call> embeds = Calls("EmbedExtern");
    ASSERT_EQ(embeds.size(), 2u);
    EXPECT_NE(embeds[1].libraryPath, WindowsPath(folder_ / "vessa.dll"));
    EXPECT_NE(embeds[0].instance, embeds[1].instance);
    const std::filesystem::path copyFile = winsim::HostPathFromWindows(embeds[1].libraryPath);
    // The copy is a regular file, not a link, and it is the only file in the temporary folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(copyFile)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "tmp"), {}), 1);
    EXPECT_TRUE(second.Close());
    // Closing the second sheet removes that copy.
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "tmp"));
    EXPECT_TRUE(first.Close());
}

TEST_F(DocumentSheetTest, FailedCopyLoadsTheOriginal)
{
    DocumentSheet& first = OpenSheet();
    // The simulated CopyFileExW fails with ERROR_DISK_FULL while the second sheet copies the
    // library.
    winsim::FailCall("CopyFileExW", ERROR_DISK_FULL);
    OpenSheet({}, &SecondHost());
    std::vector<vessa::Call> embeds = Calls("EmbedExtern");
    ASSERT_EQ(embeds.size(), 2u);
    // The second sheet falls back to the original path.
    EXPECT_EQ(embeds[1].libraryPath, WindowsPath(folder_ / "vessa.dll"));
    // No empty temporary file stays behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "tmp"));
    EXPECT_TRUE(first.Close());
}

TEST_F(DocumentSheetTest, MissingLibraryLeavesThePageEmptyAndUncounted)
{
    // Without the library the page stays empty, and its Apply is refused.
    std::filesystem::remove(folder_ / "vessa.dll");
    DocumentSheet& first = OpenSheet();
    EXPECT_EQ(first.PressOk(), ComPropSheet::ApplyResult::Refused);
    EXPECT_TRUE(first.Close());
    // Once the library is back, a new sheet loads the original, not a copy: the sheet that had no
    // library was not counted as open.
    std::filesystem::copy_file(VESSA_LIBRARY_DLL, folder_ / "vessa.dll");
    OpenSheet();
    EXPECT_EQ(Calls("EmbedExtern").back().libraryPath, WindowsPath(folder_ / "vessa.dll"));
}

TEST_F(DocumentSheetTest, HelpShowsTheLibrarysTopic)
{
    std::ofstream(folder_ / "vessa.chm") << "help";
    const std::u16string helpFile = WindowsPath(folder_ / "vessa.chm");
    // A 2000-character topic id checks that long ids reach the help path whole.
    const std::u16string longId(2000, u'h');
    struct {
        std::optional<std::u16string> id;
        std::u16string path;
    } cases[] = {
        {std::nullopt, helpFile}, {u"staple.htm", helpFile + u"::/staple.htm"}, {longId, helpFile + u"::/" + longId}};
    // Without an id help shows the file itself; with one, the id follows "::/" after the file's
    // path.
    for (const auto& c : cases) {
        vessa::Script script;
        script.helpId = c.id;
        vessa::SetScript(script);
        winsim::ResetHtmlHelp();
        DocumentSheet& sheet = OpenSheet();
        HWND page = sheet.Sheet().Pages()[0].window;
        sheet.Sheet().PressHelp();
        sheet.Sheet().Activate(0);  // PSN_KILLACTIVE closes help
        std::vector<winsim::HtmlHelpCall> calls = winsim::HtmlHelpCalls();
        // Four HTML Help calls per sheet: initialize, the topic with the page as caller, close-all
        // on PSN_KILLACTIVE, and uninitialize with the first call's data.
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[0].command, HH_INITIALIZE);
        EXPECT_EQ(calls[1].command, HH_DISPLAY_TOPIC);
        EXPECT_EQ(calls[1].file, c.path);
        EXPECT_EQ(calls[1].caller, page);
        EXPECT_EQ(calls[2].command, HH_CLOSE_ALL);
        EXPECT_EQ(calls[3].command, HH_UNINITIALIZE);
        EXPECT_EQ(calls[3].data, calls[0].data);
        EXPECT_TRUE(sheet.Close());
    }
    // Without HTML Help in the system folder help does nothing.
    winsim::ResetHtmlHelp();
    // With hhctrl.ocx gone from the system modules, pressing the help key makes no HTML Help call.
    winsim::RemoveSystemModule(u"hhctrl.ocx");
    DocumentSheet& sheet = OpenSheet();
    sheet.Sheet().PressHelpKey();
    EXPECT_TRUE(winsim::HtmlHelpCalls().empty());
}

// The pages' code called as the driver calls it, here without any DEVMODE:
// the library still gets a validated record (the defaults) and an Apply
// goes on to the result without writing anything.
TEST_F(DocumentSheetTest, WithoutDevmodeTheLibraryGetsTheDefaults)
{
    // The plug-in is loaded directly so that its templates and the files beside it are found;
    // ModuleHandle is swapped in and restored at the end.
    HMODULE module = LoadLibraryW(PluginPath().c_str());  // its templates and its siblings
    ASSERT_NE(module, nullptr);
    const HMODULE saved = ModuleHandle;
    ModuleHandle = module;
    // A private heap lets the test count the blocks left after DESTROY.
    HANDLE heap = HeapCreate(0, 0, 0);
    std::u16string printerName = kPrinterName;
    // Neither pOEMDM nor pPublicDM is set, so the pages run without any DEVMODE.
    OEMUIPSPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    parameters.poemuiobj = Host().UiObject();
    parameters.hPrinter = printer_;
    parameters.pPrinterName = printerName.data();
    parameters.hOEMHeap = heap;
    {
        winsim::ComPropSheet sheet;
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.hComPropSheet = sheet.Handle();
        info.pfnComPropSheet = &winsim::ComPropSheet::Function;
        info.lParamInit = reinterpret_cast<LPARAM>(&parameters);
        info.Reason = PROPSHEETUI_REASON_INIT;
        // INIT adds the pages and answers 1, here with a null driver interface.
        ASSERT_EQ(AddDocumentPages(&info, info.lParamInit, nullptr), 1);
        ASSERT_TRUE(sheet.Open()) << sheet.Error();
        ASSERT_EQ(Calls("EmbedExtern").size(), 1u);
        const SettingsRecord& defaults = GetDefaultSettings();
        const std::vector<BYTE> start = Calls("EmbedExtern")[0].recordStart;
        // The library starts from the validated default settings, since there is no record to
        // read.
        EXPECT_TRUE(std::equal(start.begin(), start.end(), defaults.bytes));
        EXPECT_EQ(sheet.Apply(true), ComPropSheet::ApplyResult::Applied);
        EXPECT_EQ(sheet.Calls().back().function, CPSFUNC_SET_RESULT);
        // The Apply still ends with SET_RESULT, though without a record ApplyPage skips the
        // library and every write.
        EXPECT_TRUE(Calls("ExternalApply").empty());
        // SET_RESULT without its information answers 0 rather than reading it.
        info.Reason = PROPSHEETUI_REASON_SET_RESULT;
        EXPECT_EQ(AddDocumentPages(&info, 0, nullptr), 0);
        sheet.Close();
        info.Reason = PROPSHEETUI_REASON_DESTROY;
        // DESTROY answers 1, frees the context and clears pOEMUserData.
        EXPECT_EQ(AddDocumentPages(&info, 0, nullptr), 1);
    }
    EXPECT_EQ(parameters.pOEMUserData, nullptr);
    // Nothing allocated on the heap passed to the plug-in survives DESTROY.
    EXPECT_EQ(winsim::HeapBlockCount(heap), 0u);
    HeapDestroy(heap);
    ModuleHandle = saved;
    FreeLibrary(module);
}

// The probe when the own page closes, through the sheet's driver interface
// and its CPSFUNC_SET_RESULT.
TEST_F(DocumentSheetTest, ThePageClosingAfterAnAcceptedApplyProbesTheDriver)
{
    // The printer's InitDriverVersion value is stored before the sheet opens, as in every probing
    // case below.
    SetPrinterValue(u"InitDriverVersion", {0x00, 0x06, 0x00, 0x00}, REG_DWORD);
    vessa::SetScript(Staples());
    DocumentSheet& sheet = OpenSheet();
    ASSERT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Applied);
    const std::vector<BYTE> applied = Host().DevmodeBytes();
    // Closing the page after an accepted Apply that raised no change notice makes WM_DESTROY probe
    // the driver.
    ASSERT_TRUE(sheet.Close()) << sheet.Error();

    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer_);
    ProbeMap offsets;
    ProbeMap values;
    // The probe leaves an offset map and a value map in the printer's data.
    ASSERT_TRUE(ReadOffsetMap(holder, &offsets));
    ASSERT_TRUE(ReadValueMap(holder, &values));
    const int staple = ppd_.FindFeature("KVStapleMode");
    ASSERT_GE(staple, 0);
    // Offsets follow each feature's position in the PPD, and value slots follow each option's
    // position within its feature.
    EXPECT_EQ(offsets.at("KVStapleMode"), DriverOptionOffset(static_cast<size_t>(staple)));
    EXPECT_EQ(values.at("KVStapleMode_2Staples"),
              DriverOptionSlot(static_cast<size_t>(ppd_.features[staple].FindOption("2Staples"))));
    EXPECT_EQ(offsets.size(), ppd_.features.size()) << "the test PPD's features are all the catalogue's";
    EXPECT_EQ(Host().DevmodeBytes(), applied) << "the driver's selections are the Apply's again";
}

TEST_F(DocumentSheetTest, NoProbeWithoutAnAcceptedQuietApplyOrOnAReadOnlySheet)
{
    struct {
        const char* name;
        bool readOnly;
        std::set<int> announced;  // the driver's stores the spooler announces
        LONG verdict;
        bool probes;
    } cases[] = {
        {"read-only", true, {}, 0, false},
        {"a broadcast during the Apply", false, {1}, 0, false},
        // A refused Apply sets the applied flag too.
        {"a refused Apply, then Cancel", false, {}, 1, true},
    };
    for (const auto& c : cases) {
        SetPrinterValue(u"InitDriverVersion", {0x00, 0x06, 0x00, 0x00}, REG_DWORD);
        // PScriptOffsets is deleted before each case, so finding it afterwards shows that this
        // case probed.
        winsim::SpoolerDeletePrinterData(kPrinterName, winsim::kPrinterDriverDataKey, u"PScriptOffsets");
        vessa::SetScript(Staples(c.verdict));
        UiHost& host = SecondHost();
        // With store 1 announced, the spooler broadcasts during the Apply, and the plug-in records
        // a change notice.
        host.DriverState().script.announcedStores = c.announced;
        DocumentSheetOptions options;
        options.readOnly = c.readOnly;
        DocumentSheet& sheet = OpenSheet(options, &host);
        sheet.PressOk();
        // A refused Apply leaves the sheet open, so it is cancelled before Close.
        if (c.verdict) sheet.PressCancel();
        EXPECT_TRUE(sheet.Close()) << c.name << ": " << sheet.Error();
        const std::vector<winsim::SpoolerValue> stored = PrinterValues();
        const bool probed = std::any_of(stored.begin(), stored.end(),
                                        [](const winsim::SpoolerValue& v) { return v.name == u"PScriptOffsets"; });
        EXPECT_EQ(probed, c.probes) << c.name;
    }
}

// A text of an item: a resource number of the common UI ("#64740") or a
// text ("Option Flag").
std::string ItemText(LPCWSTR text)
{
    if (!text) return "-";
    // IS_INTRESOURCE holds for a pointer value whose high bits are zero, printed here as a number
    // after #.
    if (IS_INTRESOURCE(text)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(text));
    return Utf8Text(text);
}

// One line per item: position, name, DMPubID, HelpIndex, level, flags,
// type, selection, the choices (text and icon; an up-down item's unit and
// range), and the check box.
std::string DumpItems(const COMPROPSHEETUI& tree)
{
    std::string out;
    for (WORD i = 0; i < tree.cOptItem; ++i) {
        const OPTITEM& item = tree.pOptItem[i];
        const OPTTYPE& type = *item.pOptType;
        out += std::to_string(i) + " " + ItemText(item.pName) + " pub " + std::to_string(item.DMPubID) + " help " +
               std::to_string(item.HelpIndex) + " level " + std::to_string(item.Level) + " flags " +
               std::to_string(item.Flags) + " type " + std::to_string(type.Type) + " sel " + std::to_string(item.Sel) +
               ":";
        // An up-down item keeps its unit text in its first parameter and its range in the second
        // parameter's IconID and lParam.
        if (type.Type == TVOT_UDARROW) {
            out += " " + ItemText(type.pOptParam[0].pData) + "/" + std::to_string(type.pOptParam[0].IconID) +
                   " range " + std::to_string(type.pOptParam[1].IconID) + "-" +
                   std::to_string(type.pOptParam[1].lParam);
        } else {
            for (WORD c = 0; c < type.Count; ++c)
                out += " " + ItemText(type.pOptParam[c].pData) + "/" + std::to_string(type.pOptParam[c].IconID);
        }
        // The extended check box is dumped only when the item has one.
        if (item.pExtChkBox) {
            const EXTCHKBOX& box = *item.pExtChkBox;
            out += " box " + ItemText(box.pTitle) + " " + ItemText(box.pSeparator) + " " + ItemText(box.pCheckedName) +
                   "/" + std::to_string(box.IconID) + " flags " + std::to_string(box.Flags);
        }
        out += "\n";
    }
    return out;
}

std::string ReadGolden(const std::string& name)
{
    // A missing golden file reads as an empty string, so the comparison fails instead of throwing.
    std::ifstream in(std::string(VESSA_TESTDATA_DIR) + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DocumentSheetTest, AdvancedPageItemsForNormalAndRawOnlyPrinters)
{
    // PS5UI.DLL's reference count is taken first, to check afterwards that building the items
    // keeps no reference.
    const LONG module = winsim::SystemModuleReferences(u"PS5UI.DLL");
    for (bool rawOnly : {false, true}) {
        winsim::SpoolerPrinter printer;
        printer.name = kPrinterName;
        printer.driverName = kDriverName;
        printer.ports = {kPortName};
        // The printer is added again with or without PRINTER_ATTRIBUTE_RAW_ONLY and reopened, and
        // a fresh host loads the plug-in for it, so the attribute is read anew.
        printer.attributes = PRINTER_ATTRIBUTE_LOCAL | (rawOnly ? PRINTER_ATTRIBUTE_RAW_ONLY : 0);
        ASSERT_EQ(winsim::SpoolerRemovePrinter(kPrinterName), ERROR_SUCCESS);
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        ClosePrinter(printer_);
        std::u16string name = kPrinterName;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));
        UiHostOptions options;
        options.printerName = kPrinterName;
        options.printer = printer_;
        hosts_.push_back(std::make_unique<UiHost>(ppd_, options));
        ASSERT_TRUE(hosts_.back()->LoadPlugin(PluginPath())) << hosts_.back()->Error();
        DocumentSheet& sheet = OpenSheet({}, hosts_.back().get());
        // The advanced page is the sheet's second page, built as a tree of items.
        ASSERT_EQ(sheet.Sheet().Pages().size(), 2u);
        const ComPropSheet::Page& page = sheet.Sheet().Pages()[1];
        ASSERT_TRUE(page.isTree);
        const COMPROPSHEETUI& tree = page.tree;
        EXPECT_EQ(tree.Flags, CPSUIF_UPDATE_PERMISSION);
        EXPECT_EQ(tree.pDlgPage, CPSUI_PDLGPAGE_ADVDOCPROP);
        EXPECT_EQ(tree.IconID, 64062u);
        EXPECT_EQ(std::u16string(tree.pCallerName), kPrinterName);
        EXPECT_EQ(std::u16string(tree.pOptItemName), kPrinterName);
        // CallerVersion holds the low 16 bits of the schema fingerprint.
        EXPECT_EQ(tree.CallerVersion, ComputeSchemaFingerprint() & 0xFFFF);
        EXPECT_EQ(tree.OptItemVersion, 0);
        // The whole item list is compared with one golden text per kind of printer.
        EXPECT_EQ(DumpItems(tree), ReadGolden(rawOnly ? "advanced_items_raw_only.txt" : "advanced_items.txt"))
            << (rawOnly ? "raw-only" : "normal");
        EXPECT_TRUE(sheet.Close()) << sheet.Error();
    }
    EXPECT_EQ(winsim::SystemModuleReferences(u"PS5UI.DLL"), module) << "no reference kept per string";
}

TEST_F(DocumentSheetTest, AdvancedPageAppliesItsItemsAndSetsCollateInTheDriver)
{
    for (bool collate : {true, false}) {
        DocumentSheet& sheet = OpenSheet({}, &SecondHost());
        UiHost& host = *hosts_.back();
        OPTITEM* items = sheet.Sheet().Pages().at(1).tree.pOptItem;
        // Item 0 carries dmCopies, and its check box carries dmCollate.
        items[0].Sel = 3;
        items[0].Flags = collate ? OPTIF_ECB_CHECKED : 0;
        items[3].Sel = 2;    // byte 124
        items[6].Sel = 0;    // byte 4, bit 0x02 set
        items[8].Sel = 150;  // dmScale
        items[9].Sel = 2;    // dmICMMethod 3
        items[12].Sel = 0;   // monochrome
        // Each item's selection ends up in a public DEVMODE field or in a private byte after
        // dmSize.
        ASSERT_EQ(sheet.PressOk(), ComPropSheet::ApplyResult::Applied);
        const DEVMODEW* dm = host.Devmode();
        // The private part starts dmSize bytes after the DEVMODE's start.
        const BYTE* priv = reinterpret_cast<const BYTE*>(dm) + dm->dmSize;
        EXPECT_EQ(dm->dmCopies, 3);
        EXPECT_EQ(dm->dmCollate, collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE);
        EXPECT_EQ(priv[124], 2);
        EXPECT_EQ(priv[4], 0x02);
        EXPECT_EQ(dm->dmScale, 150);
        EXPECT_EQ(dm->dmICMMethod, 3u);
        EXPECT_EQ(dm->dmColor, DMCOLOR_MONOCHROME);
        // Collate also goes to the driver as its own last SetOptions call, True or False after the
        // check box.
        const SetOptionsCall& last = host.DriverState().setOptionsCalls.back();
        EXPECT_EQ(last.flags, SETOPTIONS_FLAG_KEEP_CONFLICT);
        EXPECT_EQ(last.buffer, collate ? std::string("Collate\0True\0\0", 14) : std::string("Collate\0False\0\0", 15));
        EXPECT_TRUE(sheet.Close()) << sheet.Error();
    }
}

TEST_F(DocumentSheetTest, AdvancedPageFitsItsTreeViewWhenActivated)
{
    DocumentSheet& sheet = OpenSheet();
    const ComPropSheet::Page& page = sheet.Sheet().Pages().at(1);
    // The advanced page's tree view is fitted to the page only when the page is activated.
    HWND tree = FindWindowExW(page.window, nullptr, u"SysTreeView32", nullptr);
    ASSERT_NE(tree, nullptr);
    RECT before{};
    GetWindowRect(tree, &before);
    ASSERT_TRUE(sheet.Sheet().Activate(1));
    RECT pageRect{};
    RECT treeRect{};
    GetWindowRect(page.window, &pageRect);
    GetWindowRect(tree, &treeRect);
    EXPECT_EQ(treeRect.left, before.left);
    EXPECT_EQ(treeRect.top, before.top);
    // After activation the right and bottom margins equal the left and top ones, while the
    // top-left corner stays where it was.
    EXPECT_EQ(pageRect.right - treeRect.right, treeRect.left - pageRect.left);
    EXPECT_EQ(pageRect.bottom - treeRect.bottom, treeRect.top - pageRect.top);
    EXPECT_TRUE(GetWindowLongPtrW(tree, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(DocumentSheetTest, AdvancedPageLeftOutWholeWhenTheHeapRunsOut)
{
    bool sawWithout = false;
    bool sawWith = false;
    // Lets 0, 1, 2 and so on heap allocations succeed before HeapAlloc fails, stopping once a run
    // shows both pages or after 120 tries.
    for (unsigned successes = 0; successes < 120 && !sawWith; ++successes) {
        winsim::FailCall("HeapAlloc", ERROR_NOT_ENOUGH_MEMORY, successes);
        DocumentSheet sheet(Host());
        if (sheet.Open()) {
            const size_t pages = sheet.Sheet().Pages().size();
            // Some failure point must give a sheet with only the own page: the advanced page is
            // left out rather than built in part.
            sawWithout = sawWithout || pages == 1;
            sawWith = pages == 2;
            if (sawWith) {
                // Whenever the advanced page appears, it has all 14 items.
                EXPECT_EQ(sheet.Sheet().Pages()[1].tree.cOptItem, 14) << successes;
            }
        }
        // Every run closes cleanly whether or not Open succeeded, and the fault is cleared before
        // the next run.
        EXPECT_TRUE(sheet.Close()) << successes << ": " << sheet.Error();
        winsim::ResetFaults();
    }
    EXPECT_TRUE(sawWithout);
    EXPECT_TRUE(sawWith);
}

}  // namespace
}  // namespace uitest
