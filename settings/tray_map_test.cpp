#include "settings/tray_map.h"

#include "settings/localized_text.h"
#include "settings/option_catalogue.h"
#include "spooler/spooler_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char16_t kDriver[] = u"Tray Driver";
constexpr char16_t kPrinter[] = u"Tray Printer";
constexpr size_t kNameChars = 24;

using Hardware = InstallableOptionsRecord;

// Byte 5: the optional trays; byte 7: the main feed tray (0 the standard
// tray, 1 the mass feed tray, 2 both count as fitted).
Hardware MakeHardware(BYTE optionalTrays, BYTE mainFeedTray)
{
    Hardware io{};
    io.bytes[5] = optionalTrays;
    io.bytes[7] = mainFeedTray;
    return io;
}
const Hardware kEverything = MakeHardware(1, 2);

struct Bin {
    WORD code;
    std::u16string name;
};

// The printer's driver with the UI plug-in: the six bins through the
// private capabilities (unless it does not answer them) and the bins the
// driver lists through DC_BINS and DC_BINNAMES.
struct FakeDriver {
    std::vector<Bin> privateBins;  // answered through 1000 and 1001 when not empty
    std::vector<Bin> listedBins;   // DC_BINS and DC_BINNAMES
    int namesCount = -2;           // another count of names than of codes, when not -2
    int calls = 0;

    DWORD Answer(WORD capability, LPWSTR output)
    {
        ++calls;
        const bool isPrivate = capability == kCapabilityTrayBins || capability == kCapabilityTrayBinNames;
        if (isPrivate && privateBins.empty()) return static_cast<DWORD>(-1);
        const std::vector<Bin>& bins = isPrivate ? privateBins : listedBins;
        const bool names = capability == kCapabilityTrayBinNames || capability == DC_BINNAMES;
        if (capability != kCapabilityTrayBins && capability != DC_BINS && !names) return 0;
        if (names && namesCount != -2) return static_cast<DWORD>(namesCount);
        for (size_t i = 0; output != nullptr && i < bins.size(); ++i) {
            if (names) {
                // 24 characters a name, not terminated when it fills them.
                std::u16string name = bins[i].name.substr(0, kNameChars);
                name.resize(kNameChars, u'\0');
                std::copy(name.begin(), name.end(), output + i * kNameChars);
            } else {
                output[i] = bins[i].code;
            }
        }
        return static_cast<DWORD>(bins.size());
    }
};

class TrayMapTest : public ::testing::Test, protected winsim::SpoolerFixture {
protected:
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        ResetTrayMapCacheForTest();
        winsim::SpoolerPrinter printer;
        printer.name = kPrinter;
        printer.driverName = kDriver;
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        winsim::SpoolerSetDeviceCapabilitiesHook(
            kDriver, [this](HANDLE, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
                return driver_.Answer(capability, output);
            });
        OpenPrinterHandle(&holder_, kPrinter);
        ASSERT_TRUE(holder_.IsUsable());
    }
    void TearDown() override
    {
        ClosePrinterHandle(&holder_);
        ResetTrayMapCacheForTest();
        StopSpooler();
    }

    // The six bins answered unfiltered, and also listed by the driver.
    void SetBins(const std::vector<Bin>& bins)
    {
        driver_.privateBins = bins;
        driver_.listedBins = bins;
    }

    LONG Lookup(const Hardware& io, DWORD code) { return LookupTraySlot(holder_, io, code); }

    std::vector<LONG> SlotsOf(const std::vector<Bin>& bins, const Hardware& io)
    {
        std::vector<LONG> slots;
        for (const Bin& bin : bins) slots.push_back(Lookup(io, bin.code));
        return slots;
    }

    void SetPublishedNames(const std::u16string& names)
    {
        const BYTE* bytes = reinterpret_cast<const BYTE*>(names.data());
        ASSERT_EQ(winsim::SpoolerSetPrinterData(kPrinter, {u"DsDriver", u"printBinNames", REG_MULTI_SZ,
                                                           std::vector<BYTE>(bytes, bytes + names.size() * 2)}),
                  ERROR_SUCCESS);
    }

    static std::vector<Bin> EnglishBins()
    {
        return {{7, u"Auto"},     {1, u"Standard tray"}, {101, u"High capacity feeder"},
                {260, u"Tray 1"}, {261, u"Tray 2"},      {262, u"Tray 3"}};
    }

    FakeDriver driver_;
    PrinterHandle holder_;
};

TEST_F(TrayMapTest, FormSourceIsAutoEvenWithoutAPrinter)
{
    PrinterHandle none;
    EXPECT_EQ(LookupTraySlot(none, kEverything, 15), 0);
    EXPECT_EQ(LookupTraySlot(none, kEverything, 7), kTraySlotUnknown);
    EXPECT_EQ(LookupTraySlot(holder_, kEverything, 15), 0);
    EXPECT_EQ(driver_.calls, 0);
}

TEST_F(TrayMapTest, BinsAreRecognisedByNameAndKeptByTheHardware)
{
    SetBins(EnglishBins());
    struct Case {
        const char* what;
        Hardware io;
        std::vector<LONG> slots;
    } cases[] = {
        {"everything fitted", kEverything, {0, 1, 2, 3, 4, 5}},
        {"no optional trays, standard main tray", MakeHardware(0, 0), {0, 1, 6, 6, 6, 6}},
        {"optional trays, mass feed main tray", MakeHardware(1, 1), {0, 6, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(SlotsOf(EnglishBins(), c.io), c.slots) << c.what;
    EXPECT_EQ(Lookup(kEverything, 999), kTraySlotUnknown) << "a code the printer lacks";
}

TEST_F(TrayMapTest, TrayNamesOfEveryLanguage)
{
    // The bins in another order than the slots, so that only the names can
    // give these slots.
    const size_t order[] = {5, 0, 3, 1, 4, 2};
    for (INT language = 0; language < kLanguageCount; ++language) {
        std::vector<Bin> bins;
        for (size_t i = 0; i < 6; ++i) {
            LPCWSTR text = LookupLocalizedText(language, kInputSlotOptions.entries[order[i]].labelTextId);
            bins.push_back({static_cast<WORD>(300 + i), text});
        }
        SetBins(bins);
        ResetTrayMapCacheForTest();
        EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({5, 0, 3, 1, 4, 2})) << "language " << language;
    }
}

TEST_F(TrayMapTest, UnknownNamesMapBySixPositions)
{
    const std::vector<Bin> bins = {{257, u"A"}, {258, u"B"}, {259, u"C"}, {260, u"D"}, {261, u"E"}, {262, u"F"}};
    SetBins(bins);
    EXPECT_EQ(SlotsOf(bins, MakeHardware(1, 0)), std::vector<LONG>({0, 1, 6, 3, 4, 5}));
}

TEST_F(TrayMapTest, PositionIsASignedDistanceFromTheSecondBin)
{
    // Codes below the second bin's lie before the slots, however far: none
    // wraps around into 0..5.
    const std::vector<Bin> bins = {{100, u"A"}, {65535, u"B"}, {1, u"C"}, {2, u"D"}, {3, u"E"}, {65534, u"F"}};
    SetBins(bins);
    EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({0, 1, 6, 6, 6, 0}));
}

TEST_F(TrayMapTest, PublishedBinNamesGiveTheSlotOfTheirPosition)
{
    const std::vector<Bin> bins = {{10, u"Bypass"}, {500, u"Cassette"}, {20, u"Deck"},
                                   {30, u"Upper"},  {40, u"Middle"},    {50, u"Lower"}};
    SetBins(bins);
    // Without the printer's published names only the first bin is known.
    EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({0, 1, 6, 6, 6, 6}));

    SetPublishedNames(std::u16string(u"Bypass\0Cassette\0Deck\0Upper\0Middle\0Lower\0\0", 41));
    ResetTrayMapCacheForTest();
    EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({0, 1, 2, 3, 4, 5}));

    // Not exactly six names: no slot from them.
    SetPublishedNames(std::u16string(u"Bypass\0Cassette\0Deck\0Upper\0Middle\0Lower\0Extra\0\0", 47));
    ResetTrayMapCacheForTest();
    EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({0, 1, 6, 6, 6, 6}));

    // A value that ends inside a name, with no terminator: read within it.
    SetPublishedNames(std::u16string(u"Bypass\0Cassette\0Deck\0Upper\0Middle\0Low", 37));
    ResetTrayMapCacheForTest();
    EXPECT_EQ(SlotsOf(bins, kEverything), std::vector<LONG>({0, 1, 2, 3, 4, 6}));
}

TEST_F(TrayMapTest, DriversOwnBinListServesWhenThePrivateCapabilitiesAreNotAnswered)
{
    // On older Windows, or without the hardware bytes, the plug-in leaves
    // 1000 and 1001 to the driver, which does not know them.
    driver_.listedBins = {{7, u"Auto"}, {1, u"Standard tray"}, {260, u"Tray 1"}};
    EXPECT_EQ(Lookup(kEverything, 260), 3);
    EXPECT_EQ(Lookup(kEverything, 1), 1);

    // When they are answered, they win over the filtered list.
    SetBins(EnglishBins());
    driver_.listedBins = {{7, u"Auto"}};
    ResetTrayMapCacheForTest();
    EXPECT_EQ(Lookup(kEverything, 262), 5);
}

TEST_F(TrayMapTest, PrinterWithoutBinsIsAskedAgainEachTime)
{
    EXPECT_EQ(Lookup(kEverything, 7), kTraySlotUnknown);
    const int calls = driver_.calls;
    EXPECT_GT(calls, 0);
    EXPECT_EQ(Lookup(kEverything, 7), kTraySlotUnknown);
    EXPECT_EQ(driver_.calls, 2 * calls);

    // Codes and names in different counts.
    SetBins(EnglishBins());
    driver_.namesCount = 5;
    EXPECT_EQ(Lookup(kEverything, 7), kTraySlotUnknown);

    // The spooler cannot ask the driver at all.
    winsim::FailCall("DeviceCapabilitiesW", ERROR_ACCESS_DENIED);
    driver_.namesCount = -2;
    EXPECT_EQ(Lookup(kEverything, 7), kTraySlotUnknown);
    winsim::ResetFaults();
    EXPECT_EQ(Lookup(kEverything, 7), 0);
}

TEST_F(TrayMapTest, CacheBuildsOncePerPrinterAndHardwareState)
{
    SetBins(EnglishBins());
    EXPECT_EQ(Lookup(kEverything, 261), 4);
    const int perBuild = driver_.calls;
    EXPECT_EQ(Lookup(kEverything, 262), 5);
    EXPECT_EQ(Lookup(kEverything, 1), 1);
    EXPECT_EQ(driver_.calls, perBuild) << "a repeat asks nothing";

    const Hardware mass = MakeHardware(1, 1);
    EXPECT_EQ(Lookup(mass, 1), kTraySlotUnknown);
    EXPECT_EQ(driver_.calls, 2 * perBuild);
    EXPECT_EQ(Lookup(kEverything, 1), 1);
    EXPECT_EQ(Lookup(mass, 1), kTraySlotUnknown);
    EXPECT_EQ(driver_.calls, 2 * perBuild) << "either state again asks nothing";

    // A cached map is the map of its state: a changed driver is not seen.
    SetBins({{7, u"Auto"}});
    EXPECT_EQ(Lookup(kEverything, 262), 5);
}

TEST_F(TrayMapTest, TwoHundredFiftySeventhStateDropsTheFirst)
{
    SetBins(EnglishBins());
    auto state = [](size_t i) {
        Hardware io = kEverything;
        io.bytes[0] = static_cast<BYTE>(i);
        io.bytes[9] = static_cast<BYTE>(i >> 8);
        return io;
    };
    for (size_t i = 0; i <= kTrayMapCacheCapacity; ++i) EXPECT_EQ(Lookup(state(i), 260), 3);
    const int calls = driver_.calls;

    // The newest (last found) and the oldest left are still there.
    EXPECT_EQ(Lookup(state(kTrayMapCacheCapacity), 261), 4);
    EXPECT_EQ(Lookup(state(1), 261), 4);
    EXPECT_EQ(Lookup(state(kTrayMapCacheCapacity), 262), 5);
    EXPECT_EQ(driver_.calls, calls);

    // The first was dropped and is built again.
    EXPECT_EQ(Lookup(state(0), 261), 4);
    EXPECT_GT(driver_.calls, calls);
}

TEST_F(TrayMapTest, LookupsOnSeveralThreadsShareTheCache)
{
    SetBins(EnglishBins());
    // More states than the cache holds, so that threads drop entries that
    // others have just found.
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t, &wrong] {
            for (size_t i = 0; i < 300; ++i) {
                Hardware io = kEverything;
                io.bytes[0] = static_cast<BYTE>(i);
                io.bytes[9] = static_cast<BYTE>((i >> 8) + 4 * t);
                if (Lookup(io, 261) != 4 || Lookup(io, 1) != 1) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(TrayMapTest, PrintersAreToldApartByTheirExactName)
{
    SetBins(EnglishBins());
    EXPECT_EQ(Lookup(kEverything, 1), 1);
    const int calls = driver_.calls;

    winsim::SpoolerPrinter other;
    other.name = u"Tray Printer 2";
    other.driverName = kDriver;
    ASSERT_EQ(winsim::SpoolerAddPrinter(other), ERROR_SUCCESS);
    PrinterHandle second;
    OpenPrinterHandle(&second, u"Tray Printer 2");
    driver_.privateBins = {{7, u"Auto"}, {2, u"Standard tray"}, {3, u"X"}, {4, u"Y"}, {5, u"Z"}, {6, u"W"}};
    EXPECT_EQ(LookupTraySlot(second, kEverything, 2), 1);
    EXPECT_GT(driver_.calls, calls);
    EXPECT_EQ(Lookup(kEverything, 1), 1);
}

}  // namespace
