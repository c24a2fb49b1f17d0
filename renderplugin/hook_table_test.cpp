/*
 * Tests the hook table and the own hooks against one device built the way the driver passes it.
 * That device is a DEVMODE from the printer test support, a DEVOBJ whose pdevOEM is a
 * RenderPdevBlock, and a surface whose dhpdev points at that DEVOBJ, as DeviceOf expects. The
 * block holds only two driver functions, recorders for DrvEscape and DrvStartDoc, so every other
 * hook falls back to its failure value. The recorders append to globals that SetUp clears, which
 * tell whether a call reached the driver.
 */
#include "renderplugin/hook_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gdi/escapes.h"
#include "renderplugin/render_test_support.h"

namespace {

using rendertest::Dm;

// A value no hook returns on its own, so a result of 77 means the call reached the driver's
// DrvEscape.
constexpr ULONG kDriverAnswer = 77;

// The driver's own DrvEscape: records what reached it.
struct EscapeCall {
    ULONG escape;
    ULONG cjIn;
    ULONG cjOut;
};
// Globals, since the driver functions are plain function pointers stored in the block.
std::vector<EscapeCall> g_driverEscapes;

ULONG DriverEscape(SURFOBJ*, ULONG iEsc, ULONG cjIn, PVOID, ULONG cjOut, PVOID)
{
    g_driverEscapes.push_back({iEsc, cjIn, cjOut});
    return kDriverAnswer;
}

std::vector<std::u16string> g_driverDocuments;

BOOL DriverStartDoc(SURFOBJ*, LPWSTR name, DWORD)
{
    g_driverDocuments.emplace_back(name ? name : u"");
    return TRUE;
}

// kHookCount when the index is not hooked.
size_t Position(ULONG index)
{
    return static_cast<size_t>(std::find(std::begin(kHookedFunctions), std::end(kHookedFunctions), index) -
                               std::begin(kHookedFunctions));
}

// One device as the driver passes it: its DEVMODE, device object, block and
// surface.
class HookTest : public rendertest::RenderPrinterTest {
protected:
    void SetUp() override
    {
        RenderPrinterTest::SetUp();
        g_driverEscapes.clear();
        g_driverDocuments.clear();
        devmode_ = NewDevmode();
        devobj_.dwSize = sizeof(devobj_);
        devobj_.hPrinter = printer_;
        devobj_.pPublicDM = Dm(devmode_);
        devobj_.pOEMDM = PluginPart(devmode_);
        devobj_.pdevOEM = &block_;
        // Only these two driver functions are saved, so DrvStartPage and DrvEndDoc reach no driver
        // function and return FALSE.
        block_.savedDriverEntries[Position(INDEX_DrvEscape)] = reinterpret_cast<PFN>(&DriverEscape);
        block_.savedDriverEntries[Position(INDEX_DrvStartDoc)] = reinterpret_cast<PFN>(&DriverStartDoc);
        // DeviceOf reads dhpdev as the DEVOBJ.
        surface_.dhpdev = reinterpret_cast<DHPDEV>(&devobj_);
        surface_.sizlBitmap = {4960, 7014};
    }

    ULONG QuerySupport(ULONG asked, ULONG size)
    {
        BYTE input[8] = {};
        const ULONGLONG value = asked;
        // The input holds the escape's low `size` bytes and the rest stays zero, so a larger
        // escape in one byte keeps only its low byte.
        std::memcpy(input, &value, std::min<size_t>(size, sizeof(value)));  // little-endian: the low bytes
        return DrvEscape(&surface_, QUERYESCSUPPORT, size, input, 0, nullptr);
    }

    ULONG QueryNup(DWORD feature, ULONG cjIn, ULONG cjOut, DWORD& answer)
    {
        // A value the hook never writes, so an untouched output shows.
        answer = 0xDEAD;
        return DrvEscape(&surface_, GET_PS_FEATURESETTING, cjIn, &feature, cjOut, &answer);
    }

    // A reference into the DEVMODE's driver part at the flag's offset.
    BYTE& NupFlag() { return DriverPrivatePart(Dm(devmode_))[kDriverNupOffset]; }

    std::vector<BYTE> devmode_;
    DEVOBJ devobj_{};
    RenderPdevBlock block_{};
    SURFOBJ surface_{};
};

TEST(HookTable, HooksTheFunctionsInTheDriversOrder)
{
    // The table's indices, checked against both this list and kHookedFunctions so neither order
    // can change alone.
    const std::vector<ULONG> expected = {12, 19, 18, 20, 69, 70, 74, 71, 68, 23, 14, 15, 16, 33,
                                         32, 24, 35, 34, 26, 27, 28, 53, 47, 37, 64, 65, 76};
    std::vector<ULONG> hooked;
    for (const DRVFN& entry : HookTable) {
        hooked.push_back(entry.iFunc);
        EXPECT_NE(entry.pfn, nullptr) << entry.iFunc;
    }
    EXPECT_EQ(hooked, expected);
    EXPECT_TRUE(std::equal(hooked.begin(), hooked.end(), std::begin(kHookedFunctions)));
}

TEST(HookTable, HooksWithoutBlockOrDriverFunctionReturnTheFailureValue)
{
    // A block with no saved entries: every hook must return its failure value, for a null surface
    // as well as a real one.
    RenderPdevBlock empty{};
    DEVOBJ devobj{};
    devobj.pdevOEM = &empty;
    SURFOBJ surface{};
    surface.dhpdev = reinterpret_cast<DHPDEV>(&devobj);
    WCHAR name[] = u"Report";
    for (SURFOBJ* pso : {static_cast<SURFOBJ*>(nullptr), &surface}) {
        EXPECT_EQ(DrvStartDoc(pso, name, 1), FALSE);
        EXPECT_EQ(DrvStartPage(pso), FALSE);
        EXPECT_EQ(DrvEndDoc(pso, 0), FALSE);
        EXPECT_EQ(DrvEscape(pso, QUERYESCSUPPORT, 0, nullptr, 0, nullptr), 0u);
    }
    const auto queryFontData = reinterpret_cast<PFN_DrvQueryFontData>(HookTable[Position(INDEX_DrvQueryFontData)].pfn);
    EXPECT_EQ(queryFontData(surface.dhpdev, nullptr, 0, 0, nullptr, nullptr, 0), static_cast<LONG>(FD_ERROR));
    const auto queryFont = reinterpret_cast<PFN_DrvQueryFont>(HookTable[Position(INDEX_DrvQueryFont)].pfn);
    EXPECT_EQ(queryFont(surface.dhpdev, 0, 1, nullptr), nullptr);
    const auto textOut = reinterpret_cast<PFN_DrvTextOut>(HookTable[Position(INDEX_DrvTextOut)].pfn);
    EXPECT_EQ(textOut(&surface, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), FALSE);
    EXPECT_EQ(textOut(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), FALSE);
    EXPECT_EQ(DrvRealizeBrush(nullptr, nullptr, nullptr, nullptr, nullptr, 0), TRUE);
    EXPECT_EQ(DrvStartDoc(&surface, name, 1), FALSE);
    EXPECT_EQ(empty.documentName[0], u'R') << "the name is kept even though the driver has no DrvStartDoc";
}

TEST_F(HookTest, DocumentNameIsCutAt511UnitsAndForgottenAtTheEnd)
{
    // 600 units cycling through A to Z, so a cut in the wrong place shows.
    std::u16string name(600, u'x');
    for (size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char16_t>(u'A' + i % 26);
    EXPECT_EQ(DrvStartDoc(&surface_, name.data(), 7), TRUE);
    EXPECT_EQ(std::u16string(block_.documentName), name.substr(0, 511));
    EXPECT_EQ(block_.surfaceSize.cx, 4960);
    EXPECT_EQ(block_.surfaceSize.cy, 7014);
    ASSERT_EQ(g_driverDocuments.size(), 1u);
    EXPECT_EQ(g_driverDocuments[0], name) << "the driver gets the name as it came";

    // A swapped size shows that DrvStartPage stores the size anew even though the driver has no
    // DrvStartPage.
    surface_.sizlBitmap = {7014, 4960};
    EXPECT_EQ(DrvStartPage(&surface_), FALSE) << "the driver's missing DrvStartPage";
    EXPECT_EQ(block_.surfaceSize.cx, 7014);

    // A shorter name replaces the whole field; no name keeps the old one.
    WCHAR shorter[] = u"Memo";
    DrvStartDoc(&surface_, shorter, 8);
    EXPECT_EQ(std::u16string(block_.documentName), u"Memo");
    EXPECT_TRUE(std::all_of(std::begin(block_.documentName) + 4, std::end(block_.documentName),
                            [](WCHAR c) { return c == 0; }));
    DrvStartDoc(&surface_, nullptr, 9);
    EXPECT_EQ(std::u16string(block_.documentName), u"Memo");

    DrvEndDoc(&surface_, 0);
    EXPECT_EQ(block_.documentName[0], 0);
    EXPECT_EQ(block_.surfaceSize.cx, 0);
    EXPECT_EQ(block_.surfaceSize.cy, 0);
}

TEST_F(HookTest, PassThroughSupportQueriesAreDeclinedWhenThePrinterAsks)
{
    // Missing leaves the value unset; Zero and One then write it in this order, so each pass sees
    // only its own value.
    enum class Decline { Missing, Zero, One };
    const ULONG escapes[] = {POSTSCRIPT_PASSTHROUGH, POSTSCRIPT_DATA, POSTSCRIPT_IDENTIFY, POSTSCRIPT_IGNORE, 4116,
                             GET_PS_FEATURESETTING};
    // Sizes 3 and 0 cannot be read, so they are never declined.
    const ULONG sizes[] = {1, 2, 3, 4, 8, 0};
    for (Decline decline : {Decline::Missing, Decline::Zero, Decline::One}) {
        if (decline != Decline::Missing) SetPrinterDword(u"DeclinePassThroughAndData", decline == Decline::One ? 1 : 0);
        for (ULONG escape : escapes) {
            for (ULONG size : sizes) {
                // The escape as the application's input of that size holds it.
                const ULONGLONG asked = size >= 8 ? escape : escape & ((ULONGLONG{1} << (8 * size)) - 1);
                const bool passThrough = asked == POSTSCRIPT_PASSTHROUGH || asked == POSTSCRIPT_DATA ||
                                         asked == POSTSCRIPT_IDENTIFY || asked == POSTSCRIPT_IGNORE;
                // Declined only with the value 1, a readable size, and a truncated escape that is
                // one of the four. 4116 and GET_PS_FEATURESETTING show that other escapes pass on.
                const bool declined = decline == Decline::One && size != 3 && size != 0 && passThrough;
                g_driverEscapes.clear();
                EXPECT_EQ(QuerySupport(escape, size), declined ? 0u : kDriverAnswer)
                    << "decline " << static_cast<int>(decline) << ", escape " << escape << ", size " << size;
                EXPECT_EQ(g_driverEscapes.size(), declined ? 0u : 1u);
            }
        }
    }
    // A one-byte input holding 37 is POSTSCRIPT_DATA.
    EXPECT_EQ(QuerySupport(POSTSCRIPT_DATA, 1), 0u);
    // No input, or a device without printer, goes to the driver.
    EXPECT_EQ(DrvEscape(&surface_, QUERYESCSUPPORT, 4, nullptr, 0, nullptr), kDriverAnswer);
    // Without a printer handle the decline value is not read.
    devobj_.hPrinter = nullptr;
    EXPECT_EQ(QuerySupport(POSTSCRIPT_PASSTHROUGH, 4), kDriverAnswer);
}

TEST_F(HookTest, DeclineValueThatCannotBeReadDeclinesNothing)
{
    SetPrinterValue(u"DeclinePassThroughAndData", std::vector<BYTE>(8, 1));  // longer than 32 bits
    EXPECT_EQ(QuerySupport(POSTSCRIPT_PASSTHROUGH, 4), kDriverAnswer);
    SetPrinterValue(u"DeclinePassThroughAndData", {1});  // shorter: read as far as it goes
    EXPECT_EQ(QuerySupport(POSTSCRIPT_PASSTHROUGH, 4), 0u);
}

TEST_F(HookTest, NupQueryIsAnsweredFromTheDriversFlagByte)
{
    DWORD answer = 0;
    NupFlag() = 1;
    // Answered here: 1 is written to the output and the driver is not called.
    EXPECT_EQ(QueryNup(FEATURESETTING_NUP, 4, 4, answer), 1u);
    EXPECT_EQ(answer, 1u);
    EXPECT_TRUE(g_driverEscapes.empty());

    struct Case {
        const char* what;
        DWORD feature;
        ULONG cjIn;
        ULONG cjOut;
    };
    // Each case misses one condition of the n-up query, so the driver answers and the output keeps
    // 0xDEAD.
    for (const Case& c :
         {Case{"another feature", 1, 4, 4}, Case{"short input", 0, 2, 2}, Case{"output of another size", 0, 4, 8}}) {
        g_driverEscapes.clear();
        EXPECT_EQ(QueryNup(c.feature, c.cjIn, c.cjOut, answer), kDriverAnswer) << c.what;
        EXPECT_EQ(answer, 0xDEADu) << c.what;
        EXPECT_EQ(g_driverEscapes.size(), 1u) << c.what;
    }
    // Only a flag of exactly 1 is answered here.
    for (BYTE flag : {0, 2, 3}) {
        NupFlag() = flag;
        EXPECT_EQ(QueryNup(FEATURESETTING_NUP, 4, 4, answer), kDriverAnswer) << int{flag};
    }
    NupFlag() = 1;
    DWORD feature = FEATURESETTING_NUP;
    // A null output or input buffer goes to the driver too.
    EXPECT_EQ(DrvEscape(&surface_, GET_PS_FEATURESETTING, 4, &feature, 4, nullptr), kDriverAnswer);
    EXPECT_EQ(DrvEscape(&surface_, GET_PS_FEATURESETTING, 4, nullptr, 4, &answer), kDriverAnswer);
}

TEST_F(HookTest, NupQueryNeedsTheJobsCurrentPartAndTheFlagInsideTheDriversPart)
{
    DWORD answer = 0;
    NupFlag() = 1;
    OEM_DMEXTRAHEADER header;
    std::memcpy(&header, PluginPart(devmode_), sizeof(header));
    // A plugin part of another version is not current, so the query goes to the driver even with
    // the flag set.
    header.dwVersion ^= 1;  // another layout
    std::memcpy(PluginPart(devmode_), &header, sizeof(header));
    EXPECT_EQ(QueryNup(FEATURESETTING_NUP, 4, 4, answer), kDriverAnswer);

    // A driver part of exactly 124 bytes: byte 124 is already ours.
    std::vector<BYTE> devmode(sizeof(DEVMODEW) + kDriverNupOffset + kPrivateDevmodeSize);
    std::memcpy(devmode.data(), devmode_.data(), sizeof(DEVMODEW));
    Dm(devmode)->dmDriverExtra = static_cast<WORD>(kDriverNupOffset + kPrivateDevmodeSize);
    BYTE* priv = DriverPrivatePart(Dm(devmode));
    std::memcpy(priv, kDriverSignature, sizeof(kDriverSignature));
    // The driver part states its own size as kDriverNupOffset, so the flag byte at that offset
    // lies outside it.
    priv[kDriverSizeOffset] = kDriverNupOffset;
    BYTE* part = priv + kDriverNupOffset;
    std::memcpy(part, PluginPart(devmode_), kPrivateDevmodeSize);
    // Restores the version so the part is current again, as the ASSERT checks.
    header.dwVersion ^= 1;
    header.dwSize = kPrivateDevmodeSize;
    std::memcpy(part, &header, sizeof(header));
    part[0] = 1;  // the size's low byte, where a flag would be read past the driver's part
    part[1] = 0x15;
    devobj_.pPublicDM = Dm(devmode);
    devobj_.pOEMDM = part;
    ASSERT_TRUE(HasCurrentPrivatePart(&devobj_));
    // Bounded by the stated size, the flag reads 0 and the query goes to the driver, though the
    // byte at that offset is 1.
    EXPECT_EQ(ReadCoreDriverFlag(Dm(devmode)), 0);
    EXPECT_EQ(QueryNup(FEATURESETTING_NUP, 4, 4, answer), kDriverAnswer);
}

TEST_F(HookTest, DriverFlagIsReadOnlyFromAPrivPart)
{
    NupFlag() = 3;
    EXPECT_EQ(ReadCoreDriverFlag(Dm(devmode_)), 3);
    EXPECT_EQ(ReadCoreDriverFlag(nullptr), 0);
    // A part that does not start with its signature is not read.
    DriverPrivatePart(Dm(devmode_))[0] = 'Q';
    EXPECT_EQ(ReadCoreDriverFlag(Dm(devmode_)), 0);
    DriverPrivatePart(Dm(devmode_))[0] = 'P';
    // A part of exactly kDriverNupOffset bytes ends before the flag.
    Dm(devmode_)->dmDriverExtra = kDriverNupOffset;
    EXPECT_EQ(ReadCoreDriverFlag(Dm(devmode_)), 0);
}

}  // namespace
