/*
 * Tests ApplyPublicDevmode against a simulated spooler holding one printer whose driver reports
 * six bins through a device capabilities hook. Each test fills a 400-byte DEVMODE buffer, adds
 * forms or printer data such as stored custom papers and installable options where needed, imports
 * into a default settings record and paper state, and checks the record's page size, custom size,
 * name and type, tray, orientation, resolution and duplex. Most table-driven tests reset the
 * record and the buffer for each case so one case cannot leak into the next; the fixture opens the
 * printer handle in SetUp and closes it before stopping the spooler.
 */
#include "devmode/public_devmode.h"

#include "psdriver/driver_layout.h"
#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"
#include "settings/user_locale.h"
#include "spooler/spooler_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The spooler simulation registers the printer under this name and the driver under the next; the
// capability hook is keyed by the driver name.
constexpr char16_t kPrinter[] = u"Exchange Printer";
constexpr char16_t kDriver[] = u"Exchange Driver";

struct Bin {
    WORD code;
    std::u16string name;
};

// The printer's six bins as the UI plug-in reports them.
const std::vector<Bin> kBins = {
    {7, u"Auto"},     {257, u"Standard tray"}, {258, u"High capacity feeder"},
    {259, u"Tray 1"}, {260, u"Tray 2"},        {261, u"Tray 3"},
};

// Answers only the two bin queries, and 0 to every other. Bin codes go out as 16-bit values
// through the wide-character buffer and names in 24-character slots padded with NULs; the count of
// 6 is returned even for a null output, so a caller can size its buffer first.
DWORD AnswerBins(WORD capability, LPWSTR output)
{
    if (capability != kCapabilityTrayBins && capability != kCapabilityTrayBinNames) return 0;
    for (size_t i = 0; output != nullptr && i < kBins.size(); ++i) {
        if (capability == kCapabilityTrayBins) {
            output[i] = kBins[i].code;
        } else {
            std::u16string name = kBins[i].name;
            name.resize(24, u'\0');
            std::copy(name.begin(), name.end(), output + i * 24);
        }
    }
    return static_cast<DWORD>(kBins.size());
}

// The raw bytes of one stored custom paper record of 300000 x 400000; the name is copied up to the
// size of its field, with no NUL when it fills the field, which the 132-character case below
// depends on.
std::vector<BYTE> CustomPaper(DWORD fromEngine, const std::string& name)
{
    CustomPaperRecord paper{};
    paper.fromEngine = fromEngine;
    paper.height = 400000;
    paper.width = 300000;
    std::memcpy(paper.name, name.data(), std::min(name.size(), sizeof paper.name));
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&paper);
    return std::vector<BYTE>(bytes, bytes + sizeof paper);
}

class PublicDevmodeImportTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::ResetSimulation();
        // The user locale and tray map caches are reset so that nothing cached by an earlier test
        // carries over.
        ResetUserLocaleCachesForTest();
        ResetTrayMapCacheForTest();
        winsim::SpoolerPrinter printer;
        printer.name = kPrinter;
        printer.driverName = kDriver;
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        // Capability queries for this driver are answered by AnswerBins, so the tray map sees the
        // six bins of kBins.
        winsim::SpoolerSetDeviceCapabilitiesHook(kDriver,
                                                 [](HANDLE, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
                                                     return AnswerBins(capability, output);
                                                 });
        OpenPrinterHandle(&holder_, kPrinter);
        ASSERT_TRUE(holder_.IsUsable());
        SetTotalSize(400);
        Devmode().dmSpecVersion = DM_SPECVERSION;
        MakeDefaultPaperState(&state_);
    }
    void TearDown() override
    {
        // The handle is closed before the spooler stops, and the caches are reset again
        // afterwards.
        ClosePrinterHandle(&holder_);
        ResetTrayMapCacheForTest();
        StopSpooler();
        winsim::ResetSimulation();
        ResetUserLocaleCachesForTest();
    }

    DEVMODEW& Devmode() { return *reinterpret_cast<DEVMODEW*>(devmodeBytes_.data()); }

    // dmSize + dmDriverExtra; the buffer always holds the driver's custom size.
    void SetTotalSize(WORD total)
    {
        Devmode().dmSize = sizeof(DEVMODEW);
        Devmode().dmDriverExtra = static_cast<WORD>(total - sizeof(DEVMODEW));
    }

    // Writes the driver's custom size at its fixed offsets in the driver extra; whether the import
    // sees it depends on the total size set through SetTotalSize.
    void SetDriverCustomSize(DWORD width, DWORD height)
    {
        std::memcpy(devmodeBytes_.data() + sizeof(DEVMODEW) + kDriverCustomWidthOffset, &width, sizeof width);
        std::memcpy(devmodeBytes_.data() + sizeof(DEVMODEW) + kDriverCustomHeightOffset, &height, sizeof height);
    }

    void SetFormName(const std::u16string& name)
    {
        // The name is zeroed first and then cut to CCHFORMNAME, so a 32-character name ends
        // without a NUL.
        std::memset(Devmode().dmFormName, 0, sizeof Devmode().dmFormName);
        std::copy_n(name.begin(), std::min<size_t>(name.size(), CCHFORMNAME), Devmode().dmFormName);
    }

    // The size is in 1/1000 mm and the import scales it to 0.1 mm, so 100000 becomes 1000, which
    // in turn becomes a custom width of 100000.
    static void AddForm(const std::u16string& name, LONG width, LONG height)
    {
        winsim::SpoolerForm form;
        form.name = name;
        form.size = {width, height};
        form.imageableArea = {0, 0, width, height};
        ASSERT_EQ(winsim::SpoolerAddForm(form), ERROR_SUCCESS);
    }

    static void SetPrinterData(const std::u16string& name, const std::vector<BYTE>& bytes)
    {
        ASSERT_EQ(winsim::SpoolerSetPrinterData(kPrinter, {winsim::kPrinterDriverDataKey, name, REG_BINARY, bytes}),
                  ERROR_SUCCESS);
    }

    // Imports into both record_ and state_ through the open printer; the result says whether the
    // record changed.
    bool Import() { return ApplyPublicDevmode(&Devmode(), &record_, &state_, holder_.handle); }

    std::string PageSizeName() const { return record_.GetText(FieldId::PageSizeName); }

    std::vector<BYTE> devmodeBytes_ = std::vector<BYTE>(400, 0);
    PrinterHandle holder_;
    SettingsRecord record_ = GetDefaultSettings();
    PaperState state_{};
};

TEST_F(PublicDevmodeImportTest, NothingToDoGivesFalseAndChangesNothing)
{
    // Neither a null DEVMODE nor two null outputs touches the record, which is compared byte for
    // byte.
    const SettingsRecord before = record_;
    Devmode().dmFields = DM_ORIENTATION;
    Devmode().dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_FALSE(ApplyPublicDevmode(nullptr, &record_, &state_, holder_.handle));
    EXPECT_FALSE(ApplyPublicDevmode(&Devmode(), nullptr, nullptr, holder_.handle));
    EXPECT_EQ(std::memcmp(record_.bytes, before.bytes, kSettingsRecordSize), 0);
}

struct DriverSize {
    DWORD width, height;  // 1/1000 mm at DEVMODE offsets 372 and 376
};

// One import: the DEVMODE's paper fields and total size in, the record's page size, custom size
// and name out.
struct PaperCase {
    const char* what;
    DWORD fields;
    SHORT paperSize;
    SHORT width, length;  // dmPaperWidth and dmPaperLength, flagged or not
    std::u16string formName;
    std::optional<DriverSize> driverSize;
    WORD totalSize;  // dmSize + dmDriverExtra
    BYTE pageSize;
    DWORD customWidth, customHeight;
    std::string name;
};

TEST_F(PublicDevmodeImportTest, PaperByCodeNameAndSize)
{
    constexpr DWORD kSize = DM_PAPERWIDTH | DM_PAPERLENGTH;
    constexpr DWORD kUser = DM_PAPERSIZE | kSize;
    // A code other than DMPAPER_USER wins over a different name, whose text is still stored. A
    // user size of 2100 x 2970 finds A4 unless its name is unknown, when it stays custom at 210000
    // x 297000. The driver's custom size is used only when the DEVMODE reaches it at 380 bytes and
    // both sides are non-zero; otherwise the unflagged 1234 x 2345 gives 123400 x 234500.
    const PaperCase cases[] = {
        {"a paper code with another form name", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_A4, 0, 0, u"Letter", std::nullopt,
         400, PageSize::A4, 0, 0, "Letter"},
        {"a user size without a name", kUser, DMPAPER_USER, 2100, 2970, u"", std::nullopt, 400, PageSize::A4, 0, 0, ""},
        {"a user size with its paper's name", kUser | DM_FORMNAME, DMPAPER_USER, 2100, 2970, u"A4", std::nullopt, 400,
         PageSize::A4, 0, 0, "A4"},
        {"a user size with an unknown name", kUser | DM_FORMNAME, DMPAPER_USER, 2100, 2970, u"Office Special",
         std::nullopt, 400, PageSize::Custom, 210000, 297000, "Office Special"},
        {"a size without a paper code", kSize, 0, 2970, 4200, u"", std::nullopt, 400, PageSize::A3, 0, 0, ""},
        {"a name alone", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_USER, 0, 0, u"B5", std::nullopt, 400, PageSize::B5, 0, 0,
         "B5"},
        {"the driver's custom size, DEVMODE of 380 bytes", DM_PAPERSIZE, kDriverCustomPaperSize, 1234, 2345, u"",
         DriverSize{200000, 300000}, 380, PageSize::Custom, 200000, 300000, ""},
        {"the driver's custom size beyond a DEVMODE of 379 bytes", DM_PAPERSIZE, kDriverCustomPaperSize, 1234, 2345,
         u"", DriverSize{200000, 300000}, 379, PageSize::Custom, 123400, 234500, ""},
        {"the driver's custom size with a zero side", DM_PAPERSIZE, kDriverCustomPaperSize, 1234, 2345, u"",
         DriverSize{200000, 0}, 400, PageSize::Custom, 123400, 234500, ""},
        {"the driver's custom size of a known paper stays custom", DM_PAPERSIZE, kDriverCustomPaperSize, 0, 0, u"",
         DriverSize{210000, 297000}, 400, PageSize::Custom, 210000, 297000, ""},
        {"a form name of 32 characters without a NUL", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_A4, 0, 0,
         std::u16string(32, u'F'), std::nullopt, 400, PageSize::A4, 0, 0, std::string(32, 'F')},
        // A negative length from the application is no length: no paper of
        // 4 km, and a size alone that is no size brings no paper at all.
        {"a user code with negative lengths", kUser, DMPAPER_USER, -1, -2970, u"", std::nullopt, 400, PageSize::Custom,
         0, 0, ""},
        {"an unflagged negative length", DM_PAPERSIZE, DMPAPER_USER, 2100, -1, u"", std::nullopt, 400, PageSize::Custom,
         210000, 0, ""},
        {"negative lengths alone", kSize, 0, -2100, -2970, u"", std::nullopt, 400, PageSize::Letter, 1, 2, "Before"},
        {"a zero length alone", kSize, 0, 2100, 0, u"", std::nullopt, 400, PageSize::Letter, 1, 2, "Before"},
    };
    for (const PaperCase& c : cases) {
        // The record starts from Letter, 1 x 2 and "Before", so a case that brings no paper shows
        // those values unchanged.
        record_ = GetDefaultSettings();
        record_.SetIndex(FieldId::PageSize, PageSize::Letter);
        record_.SetU32(FieldId::CustomPageSizeWidth, 1);
        record_.SetU32(FieldId::CustomPageSizeHeight, 2);
        record_.SetText(FieldId::PageSizeName, "Before");
        std::fill(devmodeBytes_.begin(), devmodeBytes_.end(), 0);
        SetTotalSize(c.totalSize);
        Devmode().dmFields = c.fields;
        Devmode().dmPaperSize = c.paperSize;
        Devmode().dmPaperWidth = c.width;
        Devmode().dmPaperLength = c.length;
        SetFormName(c.formName);
        if (c.driverSize) SetDriverCustomSize(c.driverSize->width, c.driverSize->height);

        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::PageSize), c.pageSize) << c.what;
        EXPECT_EQ(record_.GetU32(FieldId::CustomPageSizeWidth), c.customWidth) << c.what;
        EXPECT_EQ(record_.GetU32(FieldId::CustomPageSizeHeight), c.customHeight) << c.what;
        EXPECT_EQ(PageSizeName(), c.name) << c.what;
        // Every case expects NotFromEngine because no custom papers are stored in this test.
        EXPECT_EQ(record_.GetIndex(FieldId::PageSizeType), PageSizeType::NotFromEngine) << c.what;
    }
}

TEST_F(PublicDevmodeImportTest, FormsByNameAndByPosition)
{
    // After the spooler's built-in forms, at positions 119 to 122.
    AddForm(u"Alpha", 100000, 200000);
    AddForm(u"Letter Wide", 279400, 431800);  // the size of a paper of the table
    AddForm(u"Form 121", 150000, 150000);
    AddForm(u"B6", 128000, 182000);

    // By name the DEVMODE's spelling stays and the form's size makes the paper custom, as Alpha's
    // 100000 x 200000 does; a name beats the size, so Letter Wide stays custom. A table paper's
    // code wins before any name. By position the form's own name replaces the DEVMODE's, and a
    // form that is a table paper gives that paper with no custom size. A code at no form, such as
    // 300, gives a custom paper of 0 x 0 with no name.
    struct {
        const char* what;
        DWORD fields;
        SHORT paperSize;
        std::u16string formName;
        BYTE pageSize;
        DWORD customWidth, customHeight;
        std::string name;
    } cases[] = {
        {"by name, ignoring case", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_USER, u"ALPHA", PageSize::Custom, 100000, 200000,
         "ALPHA"},
        {"by name at its own position", DM_PAPERSIZE | DM_FORMNAME, 119, u"alpha", PageSize::Custom, 100000, 200000,
         "alpha"},
        {"a paper's code before a form's name", DM_PAPERSIZE | DM_FORMNAME, 1, u"alpha", PageSize::Letter, 0, 0,
         "alpha"},
        {"a form of a table paper's size and another name", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_USER, u"Letter Wide",
         PageSize::Custom, 279400, 431800, "Letter Wide"},
        {"a name of no form", DM_PAPERSIZE | DM_FORMNAME, DMPAPER_USER, u"Nothing", PageSize::Custom, 0, 0, "Nothing"},
        {"a form name alone brings no paper", DM_FORMNAME, 0, u"Alpha", PageSize::A4, 0, 0, ""},
        // A code of no paper is the position of a form, which gives its
        // name and size.
        {"by position", DM_PAPERSIZE, 122, u"", PageSize::B6, 0, 0, "B6"},
        {"by position, a name of no form", DM_PAPERSIZE | DM_FORMNAME, 122, u"Nothing", PageSize::B6, 0, 0, "B6"},
        {"by position, a form of no paper", DM_PAPERSIZE, 121, u"", PageSize::Custom, 150000, 150000, "Form 121"},
        {"a built-in form of no paper", DM_PAPERSIZE, 7, u"", PageSize::Custom, 184200, 266700, "Executive"},
        {"no form at that position", DM_PAPERSIZE, 300, u"", PageSize::Custom, 0, 0, ""},
    };
    // The forms stay for all cases, while the record and the DEVMODE are reset each time.
    for (const auto& c : cases) {
        record_ = GetDefaultSettings();
        std::fill(devmodeBytes_.begin(), devmodeBytes_.end(), 0);
        SetTotalSize(400);
        Devmode().dmFields = c.fields;
        Devmode().dmPaperSize = c.paperSize;
        SetFormName(c.formName);
        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::PageSize), c.pageSize) << c.what;
        EXPECT_EQ(record_.GetU32(FieldId::CustomPageSizeWidth), c.customWidth) << c.what;
        EXPECT_EQ(record_.GetU32(FieldId::CustomPageSizeHeight), c.customHeight) << c.what;
        EXPECT_EQ(PageSizeName(), c.name) << c.what;
    }
}

TEST_F(PublicDevmodeImportTest, CustomPaperOfThePrinter)
{
    // Four records packed end to end, with fromEngine 0, 1, 1 and 1.
    std::vector<BYTE> papers;
    for (const std::vector<BYTE>& paper : {CustomPaper(0, "Banner"), CustomPaper(1, "Poster"), CustomPaper(1, "banner"),
                                           CustomPaper(1, std::string(132, 'N'))}) {
        papers.insert(papers.end(), paper.begin(), paper.end());
    }
    SetPrinterData(u"LastCustomPapers", papers);
    // Names longer than a DEVMODE holds come from forms, here the first two
    // after the spooler's built-in ones.
    AddForm(std::u16string(132, u'n'), 300000, 400000);
    AddForm(std::u16string(133, u'N'), 300000, 400000);

    // The first case-insensitive match gives the stored spelling, so BANNER finds Banner with
    // fromEngine 0 before banner. The form at 119 has 132 lowercase n's and matches the record of
    // 132 N's; the 133 N's at 120 match no record, whose name field holds 132 bytes.
    struct {
        const char* what;
        SHORT paperSize;
        std::u16string formName;
        std::string name;
        BYTE type;
    } cases[] = {
        {"a paper the printer reported, named as the printer names it", DMPAPER_USER, u"POSTER", "Poster",
         PageSizeType::FromEngine},
        {"the first of the name", DMPAPER_USER, u"BANNER", "Banner", PageSizeType::NotFromEngine},
        {"the driver's custom size", kDriverCustomPaperSize, u"banner", "Banner", PageSizeType::BuiltInCustomSize},
        {"a name of no custom paper", kDriverCustomPaperSize, u"Flyer", "Flyer", PageSizeType::NotFromEngine},
        {"a name that fills the record's 132 bytes", 119, u"", std::string(132, 'N'), PageSizeType::FromEngine},
        {"a name one character longer", 120, u"", std::string(133, 'N'), PageSizeType::NotFromEngine},
    };
    for (const auto& c : cases) {
        record_ = GetDefaultSettings();
        std::fill(devmodeBytes_.begin(), devmodeBytes_.end(), 0);
        SetTotalSize(400);
        SetDriverCustomSize(300000, 400000);
        // DM_FORMNAME is set only when a name is given, so the cases by position take the form's
        // name.
        Devmode().dmFields = DM_PAPERSIZE | (c.formName.empty() ? 0 : DM_FORMNAME);
        Devmode().dmPaperSize = c.paperSize;
        // Width and length are unflagged; every path here yields 3000 x 4000 in 0.1 mm, whether
        // from the driver's 300000 x 400000, from a form of that size or from these fields, so the
        // custom width is always 300000.
        Devmode().dmPaperWidth = 3000;
        Devmode().dmPaperLength = 4000;
        SetFormName(c.formName);
        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::PageSize), PageSize::Custom) << c.what;
        EXPECT_EQ(record_.GetU32(FieldId::CustomPageSizeWidth), 300000u) << c.what;
        // The record keeps at most 127 characters of the name, so the long names are compared cut.
        EXPECT_EQ(PageSizeName(), c.name.substr(0, 127)) << c.what;
        EXPECT_EQ(record_.GetIndex(FieldId::PageSizeType), c.type) << c.what;
    }
}

TEST_F(PublicDevmodeImportTest, TrayByBinCode)
{
    const std::vector<BYTE> allTrays = {0, 0, 0, 0, 0, 1, 0, 2, 0, 0};  // optional trays, both main trays
    // DMBIN_AUTO maps directly, DMBIN_FORMSOURCE reaches Auto through the tray map, and codes 259
    // and 258 are the bins the hook names Tray 1 and High capacity feeder. A code the printer does
    // not report, a missing source bit, a tray not installed, or installable options of other than
    // ten bytes all end with the record's Tray3.
    struct {
        const char* what;
        std::vector<BYTE> hardware;  // "InstallableOptions"
        DWORD fields;
        SHORT source;
        BYTE inputSlot;
    } cases[] = {
        {"the form source", allTrays, DM_DEFAULTSOURCE, DMBIN_FORMSOURCE, InputSlot::Auto},
        {"automatic selection", allTrays, DM_DEFAULTSOURCE, DMBIN_AUTO, InputSlot::Auto},
        {"a bin by its name", allTrays, DM_DEFAULTSOURCE, 259, InputSlot::Tray1},
        {"the mass feed bin", allTrays, DM_DEFAULTSOURCE, 258, InputSlot::MassFeedTray},
        {"a bin the printer does not report", allTrays, DM_DEFAULTSOURCE, 999, InputSlot::Tray3},
        {"no source", allTrays, 0, 259, InputSlot::Tray3},
        {"a tray that is not installed", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, DM_DEFAULTSOURCE, 259, InputSlot::Tray3},
        {"hardware bytes not of ten bytes are none",
         {0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 0},
         DM_DEFAULTSOURCE,
         259,
         InputSlot::Tray3},
    };
    for (const auto& c : cases) {
        SetPrinterData(u"InstallableOptions", c.hardware);
        // The record is set back to Tray3 before each import, so Tray3 as a result means no slot
        // from the DEVMODE was applied.
        record_.SetIndex(FieldId::InputSlot, InputSlot::Tray3);
        Devmode().dmFields = c.fields;
        Devmode().dmDefaultSource = c.source;
        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::InputSlot), c.inputSlot) << c.what;
    }
}

TEST_F(PublicDevmodeImportTest, OrientationAndResolution)
{
    struct {
        DWORD fields;
        SHORT orientation, quality, yResolution;
        BYTE expectedOrientation, expectedResolution;
    } cases[] = {
        {DM_ORIENTATION, DMORIENT_LANDSCAPE, 0, 0, Orientation::Land, Resolution::N300x300dpi},
        {DM_ORIENTATION, DMORIENT_PORTRAIT, 0, 0, Orientation::Port, Resolution::N300x300dpi},
        {DM_ORIENTATION, 0, 0, 0, Orientation::Port, Resolution::N300x300dpi},
        {DM_PRINTQUALITY | DM_YRESOLUTION, 0, 300, 600, Orientation::Land, Resolution::N300x600dpi},
        {DM_PRINTQUALITY, 0, 300, 600, Orientation::Land, Resolution::N300x300dpi},  // y from the quality
        {DM_PRINTQUALITY | DM_YRESOLUTION, 0, 600, 600, Orientation::Land, Resolution::N300x300dpi},
        {DM_YRESOLUTION, 0, 300, 600, Orientation::Land, Resolution::N300x300dpi},
    };
    // Both values are set back each time: an unflagged orientation keeps Land, an orientation of 0
    // gives Port, and every case without a 300x600 match, DM_YRESOLUTION alone included, resets
    // the resolution to 300x300.
    for (const auto& c : cases) {
        record_.SetIndex(FieldId::Orientation, Orientation::Land);
        record_.SetIndex(FieldId::Resolution, Resolution::N300x600dpi);
        Devmode().dmFields = c.fields;
        Devmode().dmOrientation = c.orientation;
        Devmode().dmPrintQuality = c.quality;
        Devmode().dmYResolution = c.yResolution;
        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::Orientation), c.expectedOrientation) << c.fields << " " << c.orientation;
        EXPECT_EQ(record_.GetIndex(FieldId::Resolution), c.expectedResolution) << c.quality << " " << c.yResolution;
    }
}

TEST_F(PublicDevmodeImportTest, DuplexWithAndWithoutMixedSizes)
{
    // Without mixed sizes the bindings stay and only the duplex changes. With mixed sizes, long
    // edge on A3 keeps MixedSizeS and sets the big binding, already LongEdge; long edge on A4 from
    // simplex gives MixedSizeL with a LongEdge small binding; short edge on codes 12 and 3, B4 and
    // Tabloid by the case names, sets the big binding to ShortEdge.
    struct {
        const char* what;
        BYTE mixed, duplex;
        SHORT dmDuplex;
        std::optional<SHORT> paper;  // dmPaperSize, or no paper in the DEVMODE
        BYTE expectedDuplex, expectedSmall, expectedBig;
    } cases[] = {
        {"long edge", MixedPageSize::False, Duplex::Simplex, DMDUP_VERTICAL, DMPAPER_A4, Duplex::LongEdge,
         DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"short edge", MixedPageSize::False, Duplex::MixedSizeL, DMDUP_HORIZONTAL, DMPAPER_A3, Duplex::ShortEdge,
         DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"simplex", MixedPageSize::False, Duplex::LongEdge, DMDUP_SIMPLEX, std::nullopt, Duplex::Simplex,
         DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"no duplex value", MixedPageSize::False, Duplex::LongEdge, 0, std::nullopt, Duplex::Simplex,
         DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"mixed: long edge of a big paper keeps MixedSizeS", MixedPageSize::True, Duplex::MixedSizeS, DMDUP_VERTICAL,
         DMPAPER_A3, Duplex::MixedSizeS, DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"mixed: long edge of a small paper from simplex", MixedPageSize::True, Duplex::Simplex, DMDUP_VERTICAL,
         DMPAPER_A4, Duplex::MixedSizeL, DuplexSmallPages::LongEdge, DuplexBigPages::LongEdge},
        {"mixed: short edge keeps MixedSizeL", MixedPageSize::True, Duplex::MixedSizeL, DMDUP_HORIZONTAL, DMPAPER_A4,
         Duplex::MixedSizeL, DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        {"mixed: short edge of B4 from long edge", MixedPageSize::True, Duplex::LongEdge, DMDUP_HORIZONTAL, 12,
         Duplex::MixedSizeS, DuplexSmallPages::ShortEdge, DuplexBigPages::ShortEdge},
        {"mixed: short edge of Tabloid", MixedPageSize::True, Duplex::MixedSizeS, DMDUP_HORIZONTAL, 3,
         Duplex::MixedSizeS, DuplexSmallPages::ShortEdge, DuplexBigPages::ShortEdge},
        {"mixed: simplex", MixedPageSize::True, Duplex::MixedSizeL, DMDUP_SIMPLEX, DMPAPER_A3, Duplex::Simplex,
         DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge},
        // Without a paper in the DEVMODE the record's A3 is not big.
        {"mixed: the class binding without a paper", MixedPageSize::True, Duplex::Simplex, DMDUP_VERTICAL, std::nullopt,
         Duplex::MixedSizeL, DuplexSmallPages::LongEdge, DuplexBigPages::LongEdge},
    };
    // The record's paper is A3 with bindings ShortEdge and LongEdge; the DEVMODE brings a paper
    // only when the case gives a code.
    for (const auto& c : cases) {
        record_ = GetDefaultSettings();
        record_.SetIndex(FieldId::PageSize, PageSize::A3);
        record_.SetIndex(FieldId::MixedPageSize, c.mixed);
        record_.SetIndex(FieldId::Duplex, c.duplex);
        record_.SetIndex(FieldId::DuplexSmallPages, DuplexSmallPages::ShortEdge);
        record_.SetIndex(FieldId::DuplexBigPages, DuplexBigPages::LongEdge);
        Devmode().dmFields = DM_DUPLEX | (c.paper ? DM_PAPERSIZE : 0);
        Devmode().dmDuplex = c.dmDuplex;
        Devmode().dmPaperSize = c.paper.value_or(0);
        Import();
        EXPECT_EQ(record_.GetIndex(FieldId::Duplex), c.expectedDuplex) << c.what;
        EXPECT_EQ(record_.GetIndex(FieldId::DuplexSmallPages), c.expectedSmall) << c.what;
        EXPECT_EQ(record_.GetIndex(FieldId::DuplexBigPages), c.expectedBig) << c.what;
    }
}

TEST_F(PublicDevmodeImportTest, WhatCountsAsAChange)
{
    // A DEVMODE that repeats the record: orientation, paper, resolution.
    record_.SetIndex(FieldId::Orientation, Orientation::Land);
    record_.SetIndex(FieldId::PageSize, PageSize::A4);
    record_.SetIndex(FieldId::Resolution, Resolution::N300x300dpi);
    // Orientation, A4 and the implied 300x300 all equal the record, so the form name is the only
    // difference.
    Devmode().dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_FORMNAME;
    Devmode().dmOrientation = DMORIENT_LANDSCAPE;
    Devmode().dmPaperSize = DMPAPER_A4;
    SetFormName(u"Another name");
    EXPECT_FALSE(Import()) << "the paper's name and type are not compared";
    EXPECT_EQ(PageSizeName(), "Another name");

    // 300x600 differs from the record's 300x300 once; importing it again finds it equal.
    Devmode().dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
    Devmode().dmPrintQuality = 300;
    Devmode().dmYResolution = 600;
    EXPECT_TRUE(Import());
    EXPECT_FALSE(Import()) << "applied already";

    Devmode().dmFields |= DM_DUPLEX;
    Devmode().dmDuplex = DMDUP_VERTICAL;
    // Sealed envelopes make duplex unavailable in the current settings, so the flagged
    // DMDUP_VERTICAL is not applied and everything else is already equal.
    record_.SetIndex(FieldId::SealEnvelope, SealEnvelope::True);
    record_.SetIndex(FieldId::Duplex, Duplex::Simplex);
    EXPECT_FALSE(Import()) << "the duplex is left aside while envelopes are sealed";
    EXPECT_EQ(record_.GetIndex(FieldId::Duplex), Duplex::Simplex);
    record_.SetIndex(FieldId::SealEnvelope, SealEnvelope::False);
    // LongEdge comes only from the path without mixed sizes, so the record is not in a mixed-size
    // mode.
    EXPECT_TRUE(Import());
    EXPECT_EQ(record_.GetIndex(FieldId::Duplex), Duplex::LongEdge);
}

TEST_F(PublicDevmodeImportTest, PaperStateFollowsTheDevmode)
{
    // Reads the whole form-name field by byte offset: kPaperStateFormNameChars characters,
    // trailing NULs included.
    auto formName = [this] {
        std::u16string name(kPaperStateFormNameChars, u'\0');
        std::memcpy(name.data(), reinterpret_cast<const BYTE*>(&state_) + offsetof(PaperState, formName),
                    sizeof state_.formName);
        return name;
    };
    // A user size with its name, the driver's custom size and a source.
    Devmode().dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME | DM_DEFAULTSOURCE;
    Devmode().dmPaperSize = DMPAPER_USER;
    Devmode().dmPaperWidth = 2500;
    Devmode().dmPaperLength = 3500;
    Devmode().dmDefaultSource = 260;
    SetFormName(u"Office");
    SetDriverCustomSize(200000, 300000);
    // Without a record the paper state is still filled: the flagged user size, the source, and the
    // driver's 200000 x 300000 as 2000 x 3000.
    EXPECT_FALSE(ApplyPublicDevmode(&Devmode(), nullptr, &state_, holder_.handle)) << "no record, no change";
    EXPECT_EQ(DWORD{state_.fields}, DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME | DM_DEFAULTSOURCE);
    EXPECT_EQ(LONG{state_.paperSize}, DMPAPER_USER);
    EXPECT_EQ(LONG{state_.paperWidth}, 2500);
    EXPECT_EQ(LONG{state_.paperLength}, 3500);
    EXPECT_EQ(LONG{state_.defaultSource}, 260);
    EXPECT_EQ(LONG{state_.customWidth}, 2000);
    EXPECT_EQ(LONG{state_.customHeight}, 3000);
    EXPECT_EQ(formName(), u"Office" + std::u16string(kPaperStateFormNameChars - 6, u'\0'));

    // A paper code alone: the size bits and the name go, the custom size
    // beyond a short DEVMODE stays.
    Devmode().dmFields = DM_PAPERSIZE;
    Devmode().dmPaperSize = DMPAPER_A3;
    SetTotalSize(379);
    ApplyPublicDevmode(&Devmode(), &record_, &state_, holder_.handle);
    EXPECT_EQ(DWORD{state_.fields}, DWORD{DM_PAPERSIZE});
    EXPECT_EQ(LONG{state_.paperSize}, DMPAPER_A3);
    EXPECT_EQ(LONG{state_.customWidth}, 2000);
    EXPECT_EQ(formName(), std::u16string(kPaperStateFormNameChars, u'\0'));

    // A form name of 70 characters keeps 64.
    AddForm(std::u16string(70, u'W'), 250000, 350000);  // after the built-in forms
    // DM_PAPERSIZE stays flagged and the DEVMODE is still 379 bytes long. Position 119 is the
    // first form after the built-in ones; its width of 250000 gives 2500, and the expected field
    // of 64 characters plus a NUL makes kPaperStateFormNameChars 65.
    Devmode().dmPaperSize = 119;
    ApplyPublicDevmode(&Devmode(), &record_, &state_, holder_.handle);
    EXPECT_EQ(DWORD{state_.fields}, DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_FORMNAME);
    EXPECT_EQ(LONG{state_.paperSize}, 119);
    EXPECT_EQ(LONG{state_.paperWidth}, 2500);
    EXPECT_EQ(formName(), std::u16string(64, u'W') + u'\0');

    // No paper: the paper bits and the whole name go, the values stay.
    Devmode().dmFields = DM_ORIENTATION;
    ApplyPublicDevmode(&Devmode(), &record_, &state_, holder_.handle);
    // DM_DEFAULTSOURCE is cleared as well, since this DEVMODE does not flag it.
    EXPECT_EQ(DWORD{state_.fields}, DWORD{0});
    EXPECT_EQ(LONG{state_.paperSize}, 119);
    EXPECT_EQ(formName(), std::u16string(kPaperStateFormNameChars, u'\0'));
}

}  // namespace
