/*
 * Tests the two exports into a public DEVMODE: ExportSettingsToDevmode writes orientation,
 * resolution and duplex from a settings record and reports whether anything in the DEVMODE
 * changed, and ExportPaperStateToDevmode writes paper code, size, form name, source and the
 * driver's custom size. A zeroed 400-byte buffer stands for the DEVMODE with its driver extra, so
 * values written past the public part can be read back through DriverValue. The Windows class is
 * switched through the simulated OS version, and TearDown undoes both the simulation and the
 * cached class so neither carries into the next test.
 */
#include "devmode/public_devmode.h"

#include "base/windows_class.h"
#include "psdriver/driver_layout.h"
#include "settings/option_values.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class PublicDevmodeExportTest : public ::testing::Test {
protected:
    // Every test starts with a DEVMODE whose dmSize plus dmDriverExtra fills the whole 400-byte
    // buffer; tests that want a shorter DEVMODE call SetTotalSize again.
    void SetUp() override { SetTotalSize(400); }
    void TearDown() override
    {
        winsim::ResetSimulation();
        ResetWindowsClassCacheForTest();
    }

    // Windows XP (class 3) or Vista (class 4).
    static void SetWindowsClass(int windowsClass)
    {
        winsim::SetSimulatedOsVersion(
            {windowsClass == 3 ? 5u : 6u, windowsClass == 3 ? 1u : 0u, 0, VER_PLATFORM_WIN32_NT});
        // The class is cached, so the cache must be reset after the version changes or
        // GetWindowsClass would return the previous class. On failure this ASSERT returns only
        // from the helper; the calling test goes on.
        ResetWindowsClassCacheForTest();
        ASSERT_EQ(GetWindowsClass(), windowsClass);
    }

    // The start of the buffer is viewed as the public DEVMODEW; the driver extra follows directly
    // after sizeof(DEVMODEW) bytes.
    DEVMODEW& Devmode() { return *reinterpret_cast<DEVMODEW*>(bytes_.data()); }

    void SetTotalSize(WORD total)
    {
        Devmode().dmSize = sizeof(DEVMODEW);
        // dmDriverExtra is whatever part of the total lies beyond the public structure; a total
        // below sizeof(DEVMODEW) would wrap the WORD.
        Devmode().dmDriverExtra = static_cast<WORD>(total - sizeof(DEVMODEW));
    }

    DWORD DriverValue(size_t offset) const
    {
        DWORD value;
        // The offset counts from the end of the public part; memcpy reads the DWORD without
        // assuming any alignment of the byte buffer.
        std::memcpy(&value, bytes_.data() + sizeof(DEVMODEW) + offset, sizeof value);
        return value;
    }

    std::vector<BYTE> bytes_ = std::vector<BYTE>(400, 0);
    // Default settings, changed per test through SetIndex before each export.
    SettingsRecord record_ = GetDefaultSettings();
};

TEST_F(PublicDevmodeExportTest, SettingsNothingChangedOnClass3And4)
{
    record_.SetIndex(FieldId::Orientation, Orientation::Land);
    record_.SetIndex(FieldId::Resolution, Resolution::N300x600dpi);
    record_.SetIndex(FieldId::Duplex, Duplex::LongEdge);
    // The DEVMODE already holds landscape and 300x600 with their bits, matching the record, and a
    // horizontal duplex without DM_DUPLEX, so only the duplex could change.
    Devmode().dmFields = DM_ORIENTATION | DM_PRINTQUALITY | DM_YRESOLUTION;
    Devmode().dmOrientation = DMORIENT_LANDSCAPE;
    Devmode().dmPrintQuality = 300;
    Devmode().dmYResolution = 600;
    Devmode().dmDuplex = DMDUP_HORIZONTAL;

    // Before Vista the export leaves dmDuplex and DM_DUPLEX alone, so with everything else equal
    // it reports no change.
    SetWindowsClass(3);
    EXPECT_FALSE(ExportSettingsToDevmode(&record_, &Devmode())) << "the duplex is not the plug-in's before Vista";
    EXPECT_EQ(Devmode().dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(Devmode().dmFields & DM_DUPLEX, 0u);

    // From class 4 on, LongEdge becomes DMDUP_VERTICAL with DM_DUPLEX set; a second export then
    // finds everything equal and returns false.
    SetWindowsClass(4);
    EXPECT_TRUE(ExportSettingsToDevmode(&record_, &Devmode())) << "the duplex bit and value";
    EXPECT_EQ(Devmode().dmDuplex, DMDUP_VERTICAL);
    EXPECT_FALSE(ExportSettingsToDevmode(&record_, &Devmode()));

    // Only the bit is cleared while dmYResolution still holds 600, so setting the bit again is the
    // one change reported.
    Devmode().dmFields &= ~DM_YRESOLUTION;
    EXPECT_TRUE(ExportSettingsToDevmode(&record_, &Devmode())) << "a bit alone counts";
    record_.SetIndex(FieldId::Orientation, Orientation::Port);
    EXPECT_TRUE(ExportSettingsToDevmode(&record_, &Devmode()));
    EXPECT_EQ(Devmode().dmOrientation, DMORIENT_PORTRAIT);

    // Either pointer null gives false.
    EXPECT_FALSE(ExportSettingsToDevmode(nullptr, &Devmode()));
    EXPECT_FALSE(ExportSettingsToDevmode(&record_, nullptr));
}

TEST_F(PublicDevmodeExportTest, SettingsResolutionWithoutARowStays)
{
    // Index 7 matches no row of the resolution table, so neither the quality nor its two bits are
    // written and the 1200 stays.
    record_.SetIndex(FieldId::Resolution, 7);
    Devmode().dmPrintQuality = 1200;
    ExportSettingsToDevmode(&record_, &Devmode());
    EXPECT_EQ(Devmode().dmPrintQuality, 1200);
    EXPECT_EQ(Devmode().dmFields & (DM_PRINTQUALITY | DM_YRESOLUTION), 0u);
}

TEST_F(PublicDevmodeExportTest, SettingsDuplexByTheBindingOfThePaperClass)
{
    SetWindowsClass(4);
    // Outside the mixed modes the bindings are ignored, so LongEdge with both bindings at 1 still
    // gives DMDUP_VERTICAL. In a mixed mode the edge comes from the binding of the paper's class:
    // A3, B4 and Tabloid take the big-pages binding, A4 and Custom the small one. A binding or
    // duplex index with no value gives DMDUP_SIMPLEX.
    struct {
        BYTE duplex, paper, smallPages, bigPages;
        SHORT dmDuplex;
    } cases[] = {
        {Duplex::Simplex, PageSize::A4, 0, 0, DMDUP_SIMPLEX},
        {Duplex::LongEdge, PageSize::A4, 1, 1, DMDUP_VERTICAL},
        {Duplex::ShortEdge, PageSize::A3, 0, 0, DMDUP_HORIZONTAL},
        {Duplex::MixedSizeL, PageSize::A4, DuplexSmallPages::LongEdge, DuplexBigPages::ShortEdge, DMDUP_VERTICAL},
        {Duplex::MixedSizeS, PageSize::A3, DuplexSmallPages::LongEdge, DuplexBigPages::ShortEdge, DMDUP_HORIZONTAL},
        {Duplex::MixedSizeS, PageSize::B4, DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge, DMDUP_VERTICAL},
        {Duplex::MixedSizeL, PageSize::Tabloid, DuplexSmallPages::LongEdge, DuplexBigPages::ShortEdge,
         DMDUP_HORIZONTAL},
        {Duplex::MixedSizeL, PageSize::Custom, DuplexSmallPages::ShortEdge, DuplexBigPages::LongEdge, DMDUP_HORIZONTAL},
        {Duplex::MixedSizeL, PageSize::A4, 5, 0, DMDUP_SIMPLEX},  // a binding of no value
        {9, PageSize::A4, 0, 0, DMDUP_SIMPLEX},
    };
    // dmFields is cleared before each export so every case shows that DM_DUPLEX is set again,
    // simplex and unmapped values included.
    for (const auto& c : cases) {
        record_.SetIndex(FieldId::Duplex, c.duplex);
        record_.SetIndex(FieldId::PageSize, c.paper);
        record_.SetIndex(FieldId::DuplexSmallPages, c.smallPages);
        record_.SetIndex(FieldId::DuplexBigPages, c.bigPages);
        Devmode().dmFields = 0;
        ExportSettingsToDevmode(&record_, &Devmode());
        EXPECT_EQ(Devmode().dmDuplex, c.dmDuplex) << int{c.duplex} << " on " << int{c.paper};
        EXPECT_NE(Devmode().dmFields & DM_DUPLEX, 0u);
    }
}

// Builds a PaperState from the given fields, code and sizes; the name is copied by byte offset and
// cut to kPaperStateFormNameChars - 1 characters, so the zeroed state keeps a closing NUL. Source
// 259 and the custom size 2000 x 3000 in 0.1 mm are fixed here and read back by the tests below.
PaperState MakePaperState(DWORD fields, LONG paperSize, LONG length, LONG width, const std::u16string& name)
{
    PaperState state{};
    state.fields = fields;
    state.paperSize = paperSize;
    state.paperLength = length;
    state.paperWidth = width;
    std::memcpy(reinterpret_cast<BYTE*>(&state) + offsetof(PaperState, formName), name.data(),
                std::min(name.size(), kPaperStateFormNameChars - 1) * sizeof(WCHAR));
    state.defaultSource = 259;
    state.customWidth = 2000;
    state.customHeight = 3000;
    return state;
}

TEST_F(PublicDevmodeExportTest, PaperSizeBitsOnlyForTheUserCode)
{
    constexpr DWORD kSize = DM_PAPERLENGTH | DM_PAPERWIDTH;
    Devmode().dmFields = kSize;
    // A4 with only DM_PAPERLENGTH flagged: the flagged length is copied, the unflagged width is
    // not, and both size bits end cleared because only DMPAPER_USER keeps a size beside the code.
    PaperState state = MakePaperState(DM_PAPERSIZE | DM_PAPERLENGTH, DMPAPER_A4, 2970, 2100, u"");
    EXPECT_TRUE(ExportPaperStateToDevmode(&state, &Devmode()));
    EXPECT_EQ(Devmode().dmPaperLength, 2970);
    EXPECT_EQ(Devmode().dmPaperWidth, 0) << "not carried";
    EXPECT_EQ(Devmode().dmFields, DWORD{DM_PAPERSIZE}) << "a size beside a paper code would override it";
    EXPECT_EQ(Devmode().dmPaperSize, DMPAPER_A4);

    state = MakePaperState(DM_PAPERSIZE | kSize, DMPAPER_USER, 3000, 2000, u"");
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(Devmode().dmFields, DM_PAPERSIZE | kSize);
    EXPECT_EQ(Devmode().dmPaperLength, 3000);
    EXPECT_EQ(Devmode().dmPaperWidth, 2000);

    // The size is flagged but the state lacks DM_PAPERSIZE, so every paper bit is cleared, the
    // size bits included.
    state = MakePaperState(kSize, DMPAPER_USER, 3000, 2000, u"");
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(Devmode().dmFields, 0u) << "without the paper code";
}

TEST_F(PublicDevmodeExportTest, PaperFormNameCutTo31Characters)
{
    const std::u16string name = u"A form name of forty characters, or more";
    PaperState state = MakePaperState(DM_FORMNAME | DM_DEFAULTSOURCE, 0, 0, 0, name);
    // Filling the name with 'x' first shows that the export writes all 32 characters: 31 of the
    // name and then NULs.
    std::fill(std::begin(Devmode().dmFormName), std::end(Devmode().dmFormName), u'x');
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(Devmode().dmFields, DM_FORMNAME | DM_DEFAULTSOURCE);
    EXPECT_EQ(std::u16string(Devmode().dmFormName, CCHFORMNAME), name.substr(0, 31) + u'\0');
    EXPECT_EQ(Devmode().dmDefaultSource, 259);

    // This state has no DM_DEFAULTSOURCE, so that bit is cleared in the DEVMODE; "Short" is 5
    // characters followed by 27 NULs to fill CCHFORMNAME.
    state = MakePaperState(DM_FORMNAME, 0, 0, 0, u"Short");
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(std::u16string(Devmode().dmFormName, CCHFORMNAME), u"Short" + std::u16string(27, u'\0'));
    EXPECT_EQ(Devmode().dmFields, DWORD{DM_FORMNAME}) << "the source bit is cleared";

    EXPECT_FALSE(ExportPaperStateToDevmode(nullptr, &Devmode()));
    EXPECT_FALSE(ExportPaperStateToDevmode(&state, nullptr));
}

TEST_F(PublicDevmodeExportTest, PaperCustomSizeWhereTheDevmodeReachesIt)
{
    // Even with no field flagged the custom size goes into the driver extra, 2000 x 3000 in 0.1 mm
    // becoming 200000 x 300000 in 1/1000 mm.
    const PaperState state = MakePaperState(0, 0, 0, 0, u"");
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(DriverValue(kDriverCustomWidthOffset), 200000u);
    EXPECT_EQ(DriverValue(kDriverCustomHeightOffset), 300000u);

    // The driver extra is zeroed again so zero afterwards means nothing was written; at 379 bytes
    // the DEVMODE ends one byte before the end of the height value, and neither value is written.
    std::fill(bytes_.begin() + sizeof(DEVMODEW), bytes_.end(), 0);
    SetTotalSize(379);
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(DriverValue(kDriverCustomWidthOffset), 0u);
    EXPECT_EQ(DriverValue(kDriverCustomHeightOffset), 0u);
}

TEST_F(PublicDevmodeExportTest, DefaultPaperStateThroughTheDevmodeAndBack)
{
    PaperState state;
    MakeDefaultPaperState(&state);
    // Stale DM_PAPERLENGTH and DM_FORMNAME are replaced: the default state exports as A4 from
    // DMBIN_FORMSOURCE with only those two bits.
    Devmode().dmFields = DM_PAPERLENGTH | DM_FORMNAME;
    ExportPaperStateToDevmode(&state, &Devmode());
    EXPECT_EQ(Devmode().dmFields, DM_PAPERSIZE | DM_DEFAULTSOURCE);
    EXPECT_EQ(Devmode().dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(Devmode().dmDefaultSource, DMBIN_FORMSOURCE);

    PaperState back;
    MakeDefaultPaperState(&back);
    // customWidth is zeroed so the comparison passes only if the import reads the width back from
    // the driver extra; with no record and no printer the import still fills the paper state.
    back.customWidth = 0;
    ApplyPublicDevmode(&Devmode(), nullptr, &back, nullptr);
    EXPECT_EQ(std::memcmp(&back, &state, sizeof state), 0);
}

}  // namespace
