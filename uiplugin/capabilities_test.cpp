// Paper and bin capabilities of the real vessa_ui.dll, asked the way
// applications and the input-tray mapping ask: DeviceCapabilitiesW of the
// spooler, which the simulated driver answers and hands to the plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/paper_table.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"
#include "uiplugin/ui_test_support.h"

namespace {

using uitest::kPortName;
using uitest::kPrinterName;
using uitest::UiPluginTest;

// The simulated driver's paper count; custom papers start at this index.
constexpr size_t kDriverPapers = 29;
// The driver's bins at positions 0 to 5, in the same order as kDriverBinNames.
constexpr WORD kDriverBins[] = {DMBIN_FORMSOURCE, DMBIN_USER,     DMBIN_USER + 1,
                                DMBIN_USER + 2,   DMBIN_USER + 3, DMBIN_USER + 4};
const std::u16string kDriverBinNames[] = {
    u"Automatically Select", u"Standard", u"MassFeedTray", u"Tray-1", u"Tray-2", u"Tray-3"};
// It is as long as a paper-name slot, so it comes back without a terminator.
const std::u16string kLongName(64, u'L');
// Buffers and the plug-in's result start with this value, so any word the code under test writes
// shows.
constexpr WORD kGuard = 0xA5A5;

// The printer value as stored: the records laid end to end, with no header.
std::vector<BYTE> CustomPapers(const std::vector<CustomPaperRecord>& papers)
{
    std::vector<BYTE> bytes(papers.size() * sizeof(CustomPaperRecord));
    std::memcpy(bytes.data(), papers.data(), bytes.size());
    return bytes;
}

CustomPaperRecord Paper(const char* name, LONG width, LONG height)
{
    CustomPaperRecord paper{};
    paper.fromEngine = 1;
    paper.paperIndex = 29;
    paper.width = width;
    paper.height = height;
    // A name may fill all 132 bytes without a NUL, as stored records can.
    std::memcpy(paper.name, name, std::min(std::strlen(name), sizeof(paper.name)));
    return paper;
}

// Ten bytes, the only length the plug-in accepts, with only the two tray bytes set.
std::vector<BYTE> Hardware(BYTE optionalTrays, BYTE mainFeedTray)
{
    std::vector<BYTE> bytes(10, 0);
    bytes[5] = optionalTrays;
    bytes[7] = mainFeedTray;
    return bytes;
}

// A capability's answer read whole: `count` entries of `entryWords` 16-bit
// words, with guard words behind them that must stay untouched.
struct Answer {
    int count = -1;
    std::vector<WORD> words;
    bool guardsKept = false;
};

// The first call counts and the second fills a buffer of count entries plus 8 guard words; the
// second call must report the same count.
Answer Ask(WORD capability, size_t entryWords)
{
    Answer answer;
    answer.count = DeviceCapabilitiesW(kPrinterName, kPortName, capability, nullptr, nullptr);
    if (answer.count < 0) return answer;
    // entryWords turns entries into 16-bit words: a POINT takes 4, a paper name CCHPAPERNAME.
    std::vector<WORD> buffer(answer.count * entryWords + 8, kGuard);
    const int again =
        DeviceCapabilitiesW(kPrinterName, kPortName, capability, reinterpret_cast<LPWSTR>(buffer.data()), nullptr);
    EXPECT_EQ(again, answer.count);
    answer.guardsKept = std::all_of(buffer.end() - 8, buffer.end(), [](WORD w) { return w == kGuard; });
    // The guards are dropped after the check, so words holds exactly count entries.
    buffer.resize(answer.count * entryWords);
    answer.words = buffer;
    return answer;
}

std::u16string NameAt(const Answer& answer, size_t index, size_t chars)
{
    const WORD* at = answer.words.data() + index * chars;
    // A full slot is read and cut at its first NUL; a slot with no NUL comes back whole.
    std::u16string name(at, at + chars);
    return name.substr(0, name.find(u'\0'));
}

class CapabilitiesTest : public UiPluginTest {
protected:
    void SetUp() override
    {
        UiPluginTest::SetUp();
        // After the spooler's built-in forms: at positions 119 to 121.
        for (const char16_t* form : {u"Custom Banner", u"Photo 10x15", kLongName.c_str()})
            ASSERT_EQ(winsim::SpoolerAddForm({form, FORM_USER, {100000, 100000}, {0, 0, 100000, 100000}}), 0u);
        ResetTrayMapCacheForTest();
    }

    // The plug-in's own slot, asked directly: its HRESULT and result.
    std::pair<HRESULT, DWORD> AskPlugin(WORD capability, DWORD old)
    {
        // The guard value shows whether the plug-in wrote the result at all.
        DWORD result = kGuard;
        std::u16string device = kPrinterName;
        const HRESULT hr = Plugin()->DeviceCapabilities(Host().UiObject(), printer_, device.data(), capability, nullptr,
                                                        Host().Devmode(), nullptr, old, &result);
        return {hr, result};
    }
};

TEST_F(CapabilitiesTest, PapersListTheCustomPapersThatHaveAForm)
{
    // "Gone Paper" has no form and drops out, and "custom banner" matches despite its case, so 29
    // + 3 entries come back.
    SetPrinterValue(u"LastCustomPapers",
                    CustomPapers({Paper("custom banner", 123456, 297000), Paper("Gone Paper", 100000, 100000),
                                  Paper("Photo 10x15", 100050, 150000), Paper(std::string(64, 'L').c_str(), 1, 2)}));
    Host();
    const Answer papers = Ask(DC_PAPERS, 1);
    ASSERT_EQ(papers.count, static_cast<int>(kDriverPapers + 3));
    EXPECT_TRUE(papers.guardsKept);
    EXPECT_EQ(papers.words[0], DMPAPER_LETTER);       // the driver's Letter
    EXPECT_EQ(papers.words[kDriverPapers], 119);      // custom banner: its form's position, in other letter case
    EXPECT_EQ(papers.words[kDriverPapers + 1], 120);  // Photo 10x15
    EXPECT_EQ(papers.words[kDriverPapers + 2], 121);

    const Answer sizes = Ask(DC_PAPERSIZE, 4);
    ASSERT_EQ(sizes.count, static_cast<int>(kDriverPapers + 3));
    EXPECT_TRUE(sizes.guardsKept);
    auto point = [&](size_t index) {
        POINT p;
        std::memcpy(&p, sizes.words.data() + index * 4, sizeof(p));
        return std::make_pair(p.x, p.y);
    };
    EXPECT_EQ(point(7), std::make_pair(2100, 2970));  // the driver's A4, its form's size
    // 123456 and 297000, scaled by 10/1000, give 1235 and 2970.
    EXPECT_EQ(point(kDriverPapers), std::make_pair(1235, 2970));
    EXPECT_EQ(point(kDriverPapers + 1), std::make_pair(1001, 1500));  // a half rounds up

    const Answer names = Ask(DC_PAPERNAMES, CCHPAPERNAME);
    ASSERT_EQ(names.count, static_cast<int>(kDriverPapers + 3));
    EXPECT_TRUE(names.guardsKept);
    EXPECT_EQ(NameAt(names, 7, CCHPAPERNAME), u"A4");
    EXPECT_EQ(NameAt(names, kDriverPapers, CCHPAPERNAME), u"custom banner");
    EXPECT_EQ(NameAt(names, kDriverPapers + 1, CCHPAPERNAME), u"Photo 10x15");
    EXPECT_EQ(NameAt(names, kDriverPapers + 2, CCHPAPERNAME), kLongName);  // fills its slot, no terminator
}

TEST_F(CapabilitiesTest, PapersWithoutUsableCustomPapersAreTheDriversOwn)
{
    Host();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "no value" : "a value that is no whole number of records");
        if (round == 1) {
            // One stray byte makes the value no whole number of records, and then no custom paper
            // is added.
            std::vector<BYTE> broken = CustomPapers({Paper("Custom Banner", 1000, 1000)});
            broken.push_back(0);
            SetPrinterValue(u"LastCustomPapers", broken);
        }
        const Answer papers = Ask(DC_PAPERS, 1);
        ASSERT_EQ(papers.count, static_cast<int>(kDriverPapers));
        EXPECT_TRUE(papers.guardsKept);
        // The driver numbers a paper as the settings do: its Windows code,
        // and DMPAPER_USER plus its index where it has none.
        for (const PaperRow& row : PaperTable)
            EXPECT_EQ(papers.words[row.paperIndex], row.dmPaper ? row.dmPaper : DMPAPER_USER + row.paperIndex)
                << row.paperIndex;
        // On Vista and later the plug-in's list replaces the driver's.
        EXPECT_EQ(AskPlugin(DC_PAPERS, kDriverPapers), std::make_pair(S_DEVCAP_OUTPUT_FULL_REPLACEMENT, DWORD{29}));
    }
    // Capabilities the plug-in leaves alone keep the driver's result.
    EXPECT_EQ(AskPlugin(7, 5), std::make_pair(S_OK, DWORD{5}));
    // The simulated driver itself answers -1 for this capability.
    EXPECT_EQ(DeviceCapabilitiesW(kPrinterName, kPortName, 7, nullptr, nullptr), -1);
}

TEST_F(CapabilitiesTest, OnWindowsXpPapersStillGetTheCustomPapersButBinsAreTheDrivers)
{
    // The simulated system is XP, whose class comes before kFirstClassWithBinFilter.
    SimulateWindows(5, 1);
    SetPrinterValue(u"LastCustomPapers", CustomPapers({Paper("Custom Banner", 1000, 1000)}));
    SetPrinterValue(u"InstallableOptions", Hardware(0, 1));
    Host();
    // The custom paper is still added (29 + 1), but with S_OK instead of full replacement.
    EXPECT_EQ(AskPlugin(DC_PAPERS, kDriverPapers), std::make_pair(S_OK, DWORD{30}));
    const Answer bins = Ask(DC_BINS, 1);
    // The hardware bytes would keep only positions 0 and 2, yet all six bins come back.
    EXPECT_EQ(bins.words, std::vector<WORD>(std::begin(kDriverBins), std::end(kDriverBins)));
    // On this class the private capabilities get the driver's own -1.
    EXPECT_EQ(DeviceCapabilitiesW(kPrinterName, kPortName, kCapabilityTrayBins, nullptr, nullptr), -1);
    EXPECT_EQ(DeviceCapabilitiesW(kPrinterName, kPortName, kCapabilityTrayBinNames, nullptr, nullptr), -1);
}

TEST_F(CapabilitiesTest, BinsKeepOnlyTheTraysTheHardwareHas)
{
    struct Case {
        BYTE optionalTrays;
        BYTE mainFeedTray;
        std::vector<size_t> positions;
    };
    // Position 0 is always kept. A main feed tray byte of 1 keeps position 2 and a byte of 2 keeps
    // positions 1 and 2. An optional trays byte of 1 keeps positions 3 to 5.
    const Case cases[] = {
        {0, 1, {0, 2}},
        {1, 0, {0, 1, 3, 4, 5}},
        {0, 2, {0, 1, 2}},
        {1, 2, {0, 1, 2, 3, 4, 5}},
    };
    Host();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "optional trays " << int(c.optionalTrays) << ", main feed tray "
                                        << int(c.mainFeedTray));
        SetPrinterValue(u"InstallableOptions", Hardware(c.optionalTrays, c.mainFeedTray));
        const Answer bins = Ask(DC_BINS, 1);
        const Answer names = Ask(DC_BINNAMES, CCHBINNAME);
        ASSERT_EQ(bins.count, static_cast<int>(c.positions.size()));
        ASSERT_EQ(names.count, static_cast<int>(c.positions.size()));
        EXPECT_TRUE(bins.guardsKept && names.guardsKept);
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_EQ(bins.words[i], kDriverBins[c.positions[i]]);
            EXPECT_EQ(NameAt(names, i, CCHBINNAME), kDriverBinNames[c.positions[i]]);
        }
        // The private capabilities give all six, whatever is fitted.
        const Answer all = Ask(kCapabilityTrayBins, 1);
        EXPECT_EQ(all.words, std::vector<WORD>(std::begin(kDriverBins), std::end(kDriverBins)));
        const Answer allNames = Ask(kCapabilityTrayBinNames, CCHBINNAME);
        ASSERT_EQ(allNames.count, 6);
        EXPECT_EQ(NameAt(allNames, 2, CCHBINNAME), u"MassFeedTray");
    }
}

TEST_F(CapabilitiesTest, BinsWithoutTenHardwareBytesAreTheDrivers)
{
    Host();
    // The cases are no value at all, a value one byte short and a value one byte long.
    for (size_t length : {0u, 9u, 11u}) {
        SCOPED_TRACE(length);
        if (length) SetPrinterValue(u"InstallableOptions", std::vector<BYTE>(length, 0));
        const Answer bins = Ask(DC_BINS, 1);
        EXPECT_EQ(bins.words, std::vector<WORD>(std::begin(kDriverBins), std::end(kDriverBins)));
        EXPECT_EQ(Ask(DC_BINNAMES, CCHBINNAME).count, 6);
        EXPECT_EQ(DeviceCapabilitiesW(kPrinterName, kPortName, kCapabilityTrayBins, nullptr, nullptr), -1);
    }
}

TEST_F(CapabilitiesTest, BinCountsNeverPassTheDriversBins)
{
    // A driver with two trays: three bins with the automatic one.
    ppd_.features[ppd_.FindFeature("InputSlot")].options.resize(2);
    const std::filesystem::path twoTrays = folder_ / "two_trays.ppd";
    {
        std::ifstream in(VESSA_TESTDATA_DIR "/vessa_test.ppd");
        std::ofstream out(twoTrays);
        for (std::string line; std::getline(in, line);) {
            // rfind starting at 0 tests whether the line starts with the prefix.
            if (line.rfind("*InputSlot Tray-", 0) != 0) out << line << '\n';
        }
    }
    InstallDriver(twoTrays.string());
    // Every tray is fitted, yet no answer may go past the driver's three bins.
    SetPrinterValue(u"InstallableOptions", Hardware(1, 2));
    Host();
    const std::vector<WORD> driverBins = {DMBIN_FORMSOURCE, DMBIN_USER, DMBIN_USER + 1};
    for (WORD capability : {kCapabilityTrayBins, WORD(DC_BINS)}) {
        SCOPED_TRACE(capability);
        const Answer bins = Ask(capability, 1);
        // Positions 3 to 5 do not exist in this driver, so they are neither counted nor written,
        // and the guards stay intact.
        EXPECT_EQ(bins.words, driverBins);
        EXPECT_TRUE(bins.guardsKept);
    }
    for (WORD capability : {kCapabilityTrayBinNames, WORD(DC_BINNAMES)}) {
        SCOPED_TRACE(capability);
        const Answer names = Ask(capability, CCHBINNAME);
        ASSERT_EQ(names.count, 3);
        EXPECT_EQ(NameAt(names, 2, CCHBINNAME), u"MassFeedTray");
        EXPECT_TRUE(names.guardsKept);
    }
    // Without the mass-feed tray the filter drops position 2 of the three.
    SetPrinterValue(u"InstallableOptions", Hardware(1, 0));
    // A main feed tray byte of 0 keeps Standard but not MassFeedTray.
    EXPECT_EQ(Ask(DC_BINS, 1).words, (std::vector<WORD>{DMBIN_FORMSOURCE, DMBIN_USER}));
}

TEST_F(CapabilitiesTest, TheInputTrayMappingFindsTheBinsThroughThePlugin)
{
    SetPrinterValue(u"InstallableOptions", Hardware(0, 1));
    Host();
    PrinterHandle printer;
    AttachPrinterHandle(&printer, printer_);
    InstallableOptionsRecord massFeedOnly{};
    std::memcpy(massFeedOnly.bytes, Hardware(0, 1).data(), 10);
    // All six bins come through 1000 and 1001; the mapping keeps the trays
    // that are fitted.
    EXPECT_EQ(LookupTraySlot(printer, massFeedOnly, DMBIN_FORMSOURCE), 0);
    EXPECT_EQ(LookupTraySlot(printer, massFeedOnly, DMBIN_USER + 1), 2);
    EXPECT_EQ(LookupTraySlot(printer, massFeedOnly, DMBIN_USER), kTraySlotUnknown);
    EXPECT_EQ(LookupTraySlot(printer, massFeedOnly, DMBIN_USER + 2), kTraySlotUnknown);
    InstallableOptionsRecord everything{};
    std::memcpy(everything.bytes, Hardware(1, 2).data(), 10);
    // With everything fitted, Standard is slot 1 and Tray-3 is slot 5.
    EXPECT_EQ(LookupTraySlot(printer, everything, DMBIN_USER), 1);
    EXPECT_EQ(LookupTraySlot(printer, everything, DMBIN_USER + 4), 5);
}

}  // namespace
