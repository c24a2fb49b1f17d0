#include "pssim/driver_devmode.h"

#include <gtest/gtest.h>

#include <cstring>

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
    SetDriverOption(Dm(in), 0, 0);    // Letter
    SetDriverOption(Dm(in), 1, 200);  // out of range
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
    SetDriverOption(Dm(in), 0, 0);  // Letter
    const size_t driverEnd = 220 + DriverPrivateSize(ppd.features.size());
    PluginPartView plugin;
    std::string error;
    // The plug-in's part cut short: the driver's part is taken, the plug-in
    // gets the bytes there are.
    std::vector<BYTE> out = MakeDriverDevmode(ppd, u"P", 16);
    ASSERT_TRUE(MergeDriverDevmode(ppd, in.data(), in.size() - 1, Dm(out), plugin, error)) << error;
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 0), 0u);
    EXPECT_EQ(plugin.data, in.data() + driverEnd);
    EXPECT_EQ(plugin.size, 15u);
    // The driver's part cut short: not taken, and no plug-in part is found.
    out = MakeDriverDevmode(ppd, u"P", 16);
    ASSERT_TRUE(MergeDriverDevmode(ppd, in.data(), driverEnd - 1, Dm(out), plugin, error)) << error;
    EXPECT_EQ(GetDriverOption(Dm(out), ppd, 0), 1u);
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

}  // namespace
