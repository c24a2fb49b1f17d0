#include "pssim/driver_devmode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "spooler/spooler_test_support.h"
#include "spooler/winspool.h"

namespace {

const char kPpd[] = "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                    "*PageSize Letter: \"\"\n*PageSize A4: \"\"\n*CloseUI: *PageSize\n"
                    "*OpenUI *KVStapleMode: PickOne\n*DefaultKVStapleMode: NonStaple\n"
                    "*KVStapleMode NonStaple: \"\"\n*KVStapleMode 2Staples: \"\"\n*KVStapleMode 1StapleLeft: \"\"\n"
                    "*CloseUI: *KVStapleMode\n";

class DriverDevmode : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd, error)) << error;
    }
    static DEVMODEW* Dm(std::vector<BYTE>& b) { return reinterpret_cast<DEVMODEW*>(b.data()); }

    PpdFile ppd;
};

TEST_F(DriverDevmode, HasTheDocumentedLayout)
{
    std::vector<BYTE> buffer = MakeDriverDevmode(ppd, u"A printer with a name longer than thirty-one", 5176);
    DEVMODEW* dm = Dm(buffer);
    const size_t s = 164 + 2 * 2;
    ASSERT_EQ(buffer.size(), 220 + s + 5176);
    EXPECT_EQ(dm->dmSize, 220);
    EXPECT_EQ(dm->dmDriverExtra, s + 5176);
    EXPECT_EQ(std::u16string(dm->dmDeviceName), u"A printer with a name longer th");
    EXPECT_EQ(std::u16string(dm->dmFormName), u"A4");

    const BYTE* priv = buffer.data() + 220;
    EXPECT_EQ(std::memcmp(priv, "PRIV", 4), 0);
    EXPECT_EQ(priv[114] | (priv[115] << 8), static_cast<int>(s));
    EXPECT_EQ(priv[140], 3);
    // Slots hold the option's index plus one.
    EXPECT_EQ(priv[160], 2);  // PageSize A4
    EXPECT_EQ(priv[161], 0);
    EXPECT_EQ(priv[162], 1);  // KVStapleMode NonStaple
    EXPECT_EQ(std::memcmp(priv + 164, "SMTJ", 4), 0);
    for (size_t i = s; i < buffer.size() - 220; ++i) ASSERT_EQ(priv[i], 0) << i;

    SetDriverOption(dm, 1, 2);
    EXPECT_EQ(priv[162], 3);
    EXPECT_EQ(GetDriverOption(dm, ppd, 1), 2u);
    // No such option, a slot never set and one kept elsewhere: the default stands.
    for (WORD slot : {WORD{4}, WORD{0}, kDriverSlotElsewhere}) {
        SetDriverSlot(dm, 1, slot);
        EXPECT_EQ(GetDriverOption(dm, ppd, 1), 0u) << slot;
    }
}

TEST_F(DriverDevmode, MergeTakesNamedPublicFieldsWithinDmSize)
{
    std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 0);
    DEVMODEW in{};
    in.dmSize = 156;  // an older DEVMODE without the ICM fields
    in.dmFields = DM_ORIENTATION | DM_COPIES | DM_ICMMETHOD;
    in.dmOrientation = DMORIENT_LANDSCAPE;
    in.dmCopies = 7;
    in.dmScale = 50;     // not named
    in.dmICMMethod = 3;  // past dmSize
    PluginPartView plugin;
    std::string error;
    ASSERT_TRUE(MergeDriverDevmode(ppd, reinterpret_cast<BYTE*>(&in), sizeof(in), Dm(out), plugin, error));
    EXPECT_EQ(Dm(out)->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(Dm(out)->dmCopies, 7);
    EXPECT_EQ(Dm(out)->dmScale, 100);
    EXPECT_EQ(Dm(out)->dmICMMethod, 0u);
    EXPECT_FALSE(Dm(out)->dmFields & DM_ICMMETHOD);
    EXPECT_TRUE(Dm(out)->dmFields & DM_FORMNAME);  // no paper named: the driver's paper stays
    EXPECT_EQ(plugin.data, nullptr);

    in.dmFields = DM_PAPERSIZE;
    in.dmPaperSize = DMPAPER_LETTER;
    ASSERT_TRUE(MergeDriverDevmode(ppd, reinterpret_cast<BYTE*>(&in), sizeof(in), Dm(out), plugin, error));
    EXPECT_EQ(Dm(out)->dmPaperSize, DMPAPER_LETTER);
    EXPECT_TRUE(Dm(out)->dmFields & DM_PAPERSIZE);
    EXPECT_FALSE(Dm(out)->dmFields & DM_FORMNAME);
}

TEST_F(DriverDevmode, MergeTakesThePrivatePartOfTheSameLayoutAndFindsThePluginPart)
{
    std::vector<BYTE> in = MakeDriverDevmode(ppd, u"P", 16);
    SelectDriverOption(ppd, Dm(in), 0, 0);  // Letter
    SetDriverOption(Dm(in), 1, 200);       // out of range
    in[220 + kDriverNupOffset] = 2;
    const size_t pluginAt = in.size() - 16;
    in[pluginAt] = 0xAB;

    std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 16);
    PluginPartView plugin;
    std::string error;
    ASSERT_TRUE(MergeDriverDevmode(ppd, in.data(), in.size(), Dm(out), plugin, error));
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 0), 0u);
    EXPECT_EQ(out[220 + DriverOptionOffset(1)], 1);  // reset to the default
    EXPECT_EQ(out[220 + kDriverNupOffset], 2);
    EXPECT_EQ(plugin.data, in.data() + pluginAt);
    EXPECT_EQ(plugin.size, 16u);

    EXPECT_FALSE(plugin.otherPpd);

    // A driver part of another PPD's layout (one feature fewer) is not taken,
    // but the plug-in part after it is found, as after a PPD update.
    PpdFile other;
    ASSERT_TRUE(ParsePpd("*OpenUI *F: PickOne\n*F A: \"\"\n*CloseUI: *F\n", other, error));
    std::vector<BYTE> older = MakeDriverDevmode(other, u"P", 16);
    SetDriverOption(Dm(older), 0, 0);
    older[older.size() - 16] = 0xCD;
    out = MakeDriverDevmode(ppd, u"P", 16);
    ASSERT_TRUE(MergeDriverDevmode(ppd, older.data(), older.size(), Dm(out), plugin, error));
    EXPECT_EQ(plugin.data, older.data() + older.size() - 16);
    EXPECT_EQ(plugin.size, 16u);
    EXPECT_TRUE(plugin.otherPpd);
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 0), 1u);

    // A driver part whose stated size runs past dmDriverExtra, or whose end
    // marker is not where that size puts it, is not this driver's.
    for (const WORD stated : {WORD(older.size()), WORD(DriverPrivateSize(2)), WORD(DriverPrivateSize(0) + 1)}) {
        std::vector<BYTE> broken = older;
        broken[220 + kDriverSizeOffset] = static_cast<BYTE>(stated);
        broken[220 + kDriverSizeOffset + 1] = static_cast<BYTE>(stated >> 8);
        ASSERT_TRUE(MergeDriverDevmode(ppd, broken.data(), broken.size(), Dm(out), plugin, error));
        EXPECT_EQ(plugin.data, nullptr) << stated;
    }
}

TEST_F(DriverDevmode, MergeReadsADevmodeCutShortAsFarAsItGoes)
{
    std::vector<BYTE> in = MakeDriverDevmode(ppd, u"P", 16);
    SetDriverOption(Dm(in), 1, 1);  // 2Staples
    const size_t driverEnd = 220 + DriverPrivateSize(ppd.features.size());
    PluginPartView plugin;
    std::string error;
    // The plug-in's part cut short: the driver's part is taken, the plug-in
    // gets the bytes there are.
    std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 16);
    ASSERT_TRUE(MergeDriverDevmode(ppd, in.data(), in.size() - 1, Dm(out), plugin, error)) << error;
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 1), 1u);
    EXPECT_EQ(plugin.data, in.data() + driverEnd);
    EXPECT_EQ(plugin.size, 15u);
    // The driver's part cut short: not taken, and no plug-in part is found.
    out = MakeDriverDevmode(ppd, u"P", 16);
    ASSERT_TRUE(MergeDriverDevmode(ppd, in.data(), driverEnd - 1, Dm(out), plugin, error)) << error;
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 1), 0u);
    EXPECT_EQ(plugin.data, nullptr);
}

TEST_F(DriverDevmode, MergeRefusesAPublicPartThatDoesNotFit)
{
    std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 0);
    const std::vector<BYTE> before = out;
    std::vector<BYTE> in = MakeDriverDevmode(ppd, u"P", 0);
    PluginPartView plugin;
    std::string error;
    EXPECT_FALSE(MergeDriverDevmode(ppd, in.data(), 219, Dm(out), plugin, error));
    EXPECT_EQ(error, "the DEVMODE's dmSize 220 does not fit its 219 bytes");
    Dm(in)->dmSize = 221;
    EXPECT_FALSE(MergeDriverDevmode(ppd, in.data(), in.size(), Dm(out), plugin, error));
    Dm(in)->dmSize = 10;
    EXPECT_FALSE(MergeDriverDevmode(ppd, in.data(), in.size(), Dm(out), plugin, error));
    EXPECT_FALSE(MergeDriverDevmode(ppd, in.data(), 75, Dm(out), plugin, error));
    EXPECT_EQ(error, "the DEVMODE is shorter than its fixed fields");
    EXPECT_EQ(out, before);
}

// A PPD with the papers, trays and collation the public part can name, a
// custom page size from 1 to 1000 points each way, and two papers of one
// size.  Letter, A4, A3 and Legal are the spooler's built-in forms 1, 9, 8
// and 5; A4Small, of A4's size, has a number of its own, DMPAPER_USER (256)
// plus its index.
const char kPaperPpd[] =
    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n*PageSize Letter: \"\"\n*PageSize A4: \"\"\n"
    "*PageSize A4Small/A4 Small: \"\"\n*PageSize A3: \"\"\n*PageSize Legal: \"\"\n*CloseUI: *PageSize\n"
    "*OpenUI *InputSlot: PickOne\n*DefaultInputSlot: Standard\n*InputSlot Standard: \"\"\n"
    "*InputSlot MassFeedTray: \"\"\n*InputSlot Tray-1: \"\"\n*InputSlot Tray-2: \"\"\n*InputSlot Tray-3: \"\"\n"
    "*CloseUI: *InputSlot\n"
    "*OpenUI *Collate: Boolean\n*DefaultCollate: False\n*Collate True: \"\"\n*Collate False: \"\"\n"
    "*CloseUI: *Collate\n"
    "*PaperDimension Letter: \"612 792\"\n*PaperDimension A4: \"595 842\"\n*PaperDimension A4Small: \"595 842\"\n"
    "*PaperDimension A3: \"842 1191\"\n*PaperDimension Legal: \"612 1008\"\n"
    "*ParamCustomPageSize Width: 1 points 1 1000\n*ParamCustomPageSize Height: 2 points 1 1000\n"
    "*CustomPageSize True: \"pop pop pop\n<< /PageSize 4 -2 roll 2 array astore >> setpagedevice\"\n*End\n";

enum PaperFeature : size_t { kPageSize, kInputSlot, kCollate };

// The public part's choice as the driver took it: a PageSize option, or
// "custom W x H" (1/1000 mm) for the driver's custom paper.
std::string PaperOf(const PpdFile& ppd, const DEVMODEW* dm)
{
    DWORD width = 0;
    DWORD height = 0;
    if (ChosenCustomPageSize(ppd, dm, width, height))
        return "custom " + std::to_string(width) + " x " + std::to_string(height);
    return ppd.features[kPageSize].options[GetDriverOption(dm, ppd, kPageSize)].keyword;
}

std::string OptionOf(const PpdFile& ppd, const DEVMODEW* dm, size_t feature)
{
    return ppd.features[feature].options[GetDriverOption(dm, ppd, feature)].keyword;
}

void SetFormName(DEVMODEW* dm, std::u16string_view name)
{
    std::fill(std::begin(dm->dmFormName), std::end(dm->dmFormName), u'\0');
    std::copy(name.begin(), name.end(), dm->dmFormName);
}

class DriverDevmodePapers : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ParsePpd(kPaperPpd, ppd, error)) << error;
    }
    static DEVMODEW* Dm(std::vector<BYTE>& b) { return reinterpret_cast<DEVMODEW*>(b.data()); }

    // A stored DEVMODE whose driver part says Legal, Tray-1 and no
    // collation, with the public part `setUp` makes; merged into the
    // driver's defaults.
    template <typename SetUp>
    std::vector<BYTE> Merged(SetUp setUp, HANDLE printer = nullptr)
    {
        std::vector<BYTE> in = MakeDriverDevmode(ppd, u"P", 0);
        SetDriverOption(Dm(in), kPageSize, 4);
        SetDriverOption(Dm(in), kInputSlot, 2);
        Dm(in)->dmFields = 0;
        setUp(Dm(in));
        std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 0);
        PluginPartView plugin;
        std::string error;
        EXPECT_TRUE(MergeDriverDevmode(ppd, in.data(), in.size(), Dm(out), plugin, error, printer)) << error;
        return out;
    }

    PpdFile ppd;
};

struct PublicChoice {
    const char* name;
    DWORD fields;
    SHORT paperSize;
    const char16_t* formName;
    SHORT width;  // 0.1 mm
    SHORT length;
    SHORT source;
    SHORT collate;
    const char* paper;
    const char* tray;
    const char* collation;
};

// clang-format off
TEST_F(DriverDevmodePapers, MergeTakesThePublicPaperTrayAndCollationIntoTheDriversFeatures)
{
    constexpr DWORD kSize = DM_PAPERWIDTH | DM_PAPERLENGTH;
    const PublicChoice cases[] = {
        {"nothing named", 0, 259, u"A3", 2500, 1400, 259, DMCOLLATE_TRUE, "Legal", "Tray-1", "False"},
        {"form name and number", DM_FORMNAME | DM_PAPERSIZE, DMPAPER_A3, u"A3", 0, 0, 0, 0, "A3", "Tray-1", "False"},
        {"translation, letter case aside", DM_FORMNAME, 0, u"a4 SMALL", 0, 0, 0, 0, "A4Small", "Tray-1", "False"},
        {"form name before number", DM_FORMNAME | DM_PAPERSIZE, 256, u"A3", 0, 0, 0, 0, "A3", "Tray-1", "False"},
        {"unknown form name: number", DM_FORMNAME | DM_PAPERSIZE, DMPAPER_LETTER, u"Poster", 0, 0, 0, 0, "Letter", "Tray-1", "False"},
        {"number alone", DM_PAPERSIZE, DMPAPER_A3, u"", 0, 0, 0, 0, "A3", "Tray-1", "False"},
        {"the driver's own number", DM_PAPERSIZE, 258, u"", 0, 0, 0, 0, "A4Small", "Tray-1", "False"},
        {"number before size", DM_PAPERSIZE | kSize, DMPAPER_A4, u"", 2970, 4200, 0, 0, "A4", "Tray-1", "False"},
        {"number of no paper", DM_PAPERSIZE, 259, u"", 0, 0, 0, 0, "Legal", "Tray-1", "False"},
        {"user paper with a size", DM_PAPERSIZE | kSize, DMPAPER_USER, u"", 2500, 1400, 0, 0, "custom 250000 x 140000", "Tray-1", "False"},
        {"size alone", kSize, 0, u"", 2500, 1400, 0, 0, "custom 250000 x 140000", "Tray-1", "False"},
        {"size within 1 mm", kSize, 0, u"", 2100, 2965, 0, 0, "A4", "Tray-1", "False"},
        {"width alone", DM_PAPERWIDTH, 0, u"", 2970, 4200, 0, 0, "Legal", "Tray-1", "False"},
        {"size beyond the custom range", kSize, 0, u"", 4000, 3000, 0, 0, "Legal", "Tray-1", "False"},
        {"tray 259", DM_DEFAULTSOURCE, 0, u"", 0, 0, 259, 0, "Legal", "Tray-2", "False"},
        {"tray 260", DM_DEFAULTSOURCE, 0, u"", 0, 0, 260, 0, "Legal", "Tray-3", "False"},
        {"automatic selection", DM_DEFAULTSOURCE, 0, u"", 0, 0, DMBIN_FORMSOURCE, 0, "Legal", "Standard", "False"},
        {"a bin the driver lacks", DM_DEFAULTSOURCE, 0, u"", 0, 0, DMBIN_AUTO, 0, "Legal", "Tray-1", "False"},
        {"collated", DM_COLLATE, 0, u"", 0, 0, 0, DMCOLLATE_TRUE, "Legal", "Tray-1", "True"},
    };
    for (const PublicChoice& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> out = Merged([&c](DEVMODEW* dm) {
            dm->dmFields = c.fields;
            dm->dmPaperSize = c.paperSize;
            SetFormName(dm, c.formName);
            dm->dmPaperWidth = c.width;
            dm->dmPaperLength = c.length;
            dm->dmDefaultSource = c.source;
            dm->dmCollate = c.collate;
        });
        EXPECT_EQ(PaperOf(ppd, Dm(out)), c.paper);
        EXPECT_EQ(OptionOf(ppd, Dm(out), kInputSlot), c.tray);
        EXPECT_EQ(OptionOf(ppd, Dm(out), kCollate), c.collation);
    }
}
// clang-format on

TEST_F(DriverDevmodePapers, MergeKeepsAChoiceThatFitsAndTheCustomMarkOnlyWithACustomSize)
{
    // Two papers of the size: the current one stays.
    std::vector<BYTE> out = Merged([](DEVMODEW* dm) {
        SetDriverOption(dm, kPageSize, 2);  // A4Small
        dm->dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH;
        dm->dmPaperWidth = 2100;
        dm->dmPaperLength = 2970;
    });
    EXPECT_EQ(PaperOf(ppd, Dm(out)), "A4Small");

    // The driver's custom paper stays custom when the PPD takes its size;
    // one that a paper of the PPD fits becomes that paper, with its number.
    for (const auto& [size, paper] :
         {std::pair<DWORD, const char*>{150000, "custom 150000 x 150000"}, std::pair<DWORD, const char*>{0, "Legal"}}) {
        SCOPED_TRACE(paper);
        out = Merged([size = size](DEVMODEW* dm) {
            dm->dmFields = DM_PAPERSIZE;
            dm->dmPaperSize = kDriverCustomPaperSize;
            std::memcpy(DriverPrivatePart(dm) + kDriverCustomWidthOffset, &size, sizeof(size));
            std::memcpy(DriverPrivatePart(dm) + kDriverCustomHeightOffset, &size, sizeof(size));
        });
        EXPECT_EQ(PaperOf(ppd, Dm(out)), paper);
    }
    out = Merged([](DEVMODEW* dm) {
        const DWORD a3[2] = {297000, 420000};
        dm->dmFields = DM_PAPERSIZE;
        dm->dmPaperSize = kDriverCustomPaperSize;
        std::memcpy(DriverPrivatePart(dm) + kDriverCustomWidthOffset, a3, sizeof(a3));
    });
    EXPECT_EQ(PaperOf(ppd, Dm(out)), "A3") << "beyond the custom range: the paper of that size";
    EXPECT_EQ(Dm(out)->dmPaperSize, DMPAPER_A3);
    // A form name over the custom mark: the named paper, and its number.
    out = Merged([](DEVMODEW* dm) {
        const DWORD custom[2] = {150000, 150000};
        dm->dmFields = DM_PAPERSIZE | DM_FORMNAME;
        dm->dmPaperSize = kDriverCustomPaperSize;
        SetFormName(dm, u"Letter");
        std::memcpy(DriverPrivatePart(dm) + kDriverCustomWidthOffset, custom, sizeof(custom));
    });
    EXPECT_EQ(PaperOf(ppd, Dm(out)), "Letter");
    EXPECT_EQ(Dm(out)->dmPaperSize, DMPAPER_LETTER);
}

// The driver's own choice is also said in the public part, so that taking
// the DEVMODE again keeps it.
TEST_F(DriverDevmodePapers, ADriverChoiceSurvivesTheMerge)
{
    std::vector<BYTE> out = Merged([this](DEVMODEW* dm) {
        dm->dmFields = DM_PAPERSIZE | DM_FORMNAME | DM_DEFAULTSOURCE | DM_COLLATE;
        SelectDriverOption(ppd, dm, kPageSize, 2);   // A4Small
        SelectDriverOption(ppd, dm, kInputSlot, 4);  // Tray-3
        SelectDriverOption(ppd, dm, kCollate, 0);    // True
        EXPECT_EQ(dm->dmPaperSize, 258);
        EXPECT_EQ(std::u16string(dm->dmFormName), u"A4 Small");
        EXPECT_EQ(dm->dmDefaultSource, 260);
        EXPECT_EQ(dm->dmCollate, DMCOLLATE_TRUE);
    });
    EXPECT_EQ(PaperOf(ppd, Dm(out)), "A4Small");
    EXPECT_EQ(OptionOf(ppd, Dm(out), kInputSlot), "Tray-3");
    EXPECT_EQ(OptionOf(ppd, Dm(out), kCollate), "True");
}

// The sheet's driver follows a changed paper or tray, and keeps a selection
// of its own while they stay.
TEST_F(DriverDevmodePapers, TheSheetFollowsAChangedPaperOrTray)
{
    DEVMODEW before{};
    before.dmFields = DM_PAPERSIZE | DM_DEFAULTSOURCE;
    before.dmPaperSize = 256;
    before.dmDefaultSource = 256;
    std::vector<size_t> selections = {3, 1, 1};  // A3, MassFeedTray: chosen on a page
    FollowPublicPaperAndTray(before, before, ppd, selections);
    EXPECT_EQ(selections, (std::vector<size_t>{3, 1, 1}));

    DEVMODEW now = before;
    now.dmFields = DM_PAPERWIDTH | DM_PAPERLENGTH | DM_DEFAULTSOURCE;
    now.dmPaperWidth = 2159;
    now.dmPaperLength = 2794;
    now.dmDefaultSource = 259;
    FollowPublicPaperAndTray(before, now, ppd, selections);
    EXPECT_EQ(selections, (std::vector<size_t>{0, 3, 1}));  // Letter, Tray-2
    // A custom size leaves the paper to the job's merge.
    now.dmPaperWidth = 2500;
    now.dmPaperLength = 1400;
    FollowPublicPaperAndTray(before, now, ppd, selections);
    EXPECT_EQ(selections[kPageSize], 0u);
}

// Paper numbers are the built-in forms', with or without the printer; a
// form name is a paper of the driver's, else the size of the printer's form
// of that name.
class DriverDevmodeForms : public DriverDevmodePapers, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        DriverDevmodePapers::SetUp();
        StartSpooler(winsim::StoreKind::InProcess);
        for (const winsim::SpoolerForm& form :
             {winsim::SpoolerForm{u"Poster", FORM_USER, {250000, 140000}, {0, 0, 250000, 140000}},
              winsim::SpoolerForm{u"Almost A4", FORM_USER, {210500, 296500}, {0, 0, 210500, 296500}}})
            ASSERT_EQ(winsim::SpoolerAddForm(form), ERROR_SUCCESS);
        winsim::SpoolerPrinter printer;
        printer.name = u"P";
        printer.driverName = u"TARQ PS Driver";
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = printer.name;
        ASSERT_TRUE(OpenPrinterW(name.data(), &handle, nullptr));
    }
    void TearDown() override
    {
        ClosePrinter(handle);
        StopSpooler();
    }

    HANDLE handle = nullptr;
};

TEST_F(DriverDevmodeForms, ResolvesPaperNumbersAndFormsOfThePrinter)
{
    auto paper = [this](SHORT number, const char16_t* form, HANDLE printer) {
        std::vector<BYTE> out = Merged(
            [&](DEVMODEW* dm) {
                dm->dmFields = (number ? DM_PAPERSIZE : 0) | (*form ? DM_FORMNAME : 0);
                dm->dmPaperSize = number;
                SetFormName(dm, form);
            },
            printer);
        return PaperOf(ppd, Dm(out));
    };
    for (HANDLE printer : {handle, static_cast<HANDLE>(nullptr)}) {
        SCOPED_TRACE(printer ? "with the printer" : "without it");
        EXPECT_EQ(paper(DMPAPER_A3, u"", printer), "A3");
        EXPECT_EQ(paper(DMPAPER_LETTER, u"", printer), "Letter");
        EXPECT_EQ(paper(DMPAPER_A4, u"", printer), "A4");
        EXPECT_EQ(paper(2, u"", printer), "Legal") << "Letter Small: no paper of the PPD has its number";
    }
    EXPECT_EQ(paper(0, u"poster", handle), "custom 250000 x 140000");
    EXPECT_EQ(paper(0, u"Almost A4", handle), "A4");
    EXPECT_EQ(paper(0, u"a4 transverse", handle), "A4") << "a built-in form, by its size";
    EXPECT_EQ(paper(0, u"Poster", nullptr), "Legal") << "without the printer its forms are unknown";
}

}  // namespace
