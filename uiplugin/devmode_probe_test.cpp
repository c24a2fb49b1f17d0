/*
 * Runs the probe against a simulated spooler and a simulated PostScript driver built from a small
 * PPD. The driver's CoreHelperUI answers the helper calls, and its script injects conflicts, odd
 * slots, duplicate or overlong lists and broadcasts. SetUp makes a fresh printer at version 0x600,
 * a driver DEVMODE with the driver's selections loaded from it, and a cleared ProbeDone; TearDown
 * releases the helper and stops the spooler. Cases check the result, ProbeDone, the PScriptOffsets
 * and PScriptValues texts, and that selections and DEVMODE end at their baseline.
 */
#include "uiplugin/devmode_probe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "devmode/private_devmode.h"
#include "pssim/driver_devmode.h"
#include "pssim/ui_helpers.h"
#include "settings/schema_fingerprint.h"
#include "spooler/spooler_test_support.h"
#include "uiplugin/probe_maps.h"

namespace {

constexpr char16_t kPrinterName[] = u"TARQ Probe Printer";

// The driver's list: PageSize 0, KVCollate 1, KVOrientation 2 (options in
// another order than the catalogue's), KVStapleMode 3, and a feature the
// plug-in does not know.  KVOrientation is the catalogue's first feature
// the probe may use.
const char kPpd[] = "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                    "*PageSize Letter: \"letter\"\n*PageSize A4: \"a4\"\n*CloseUI: *PageSize\n"
                    "*OpenUI *KVCollate: PickOne\n*DefaultKVCollate: True\n"
                    "*KVCollate True: \"\"\n*KVCollate False: \"\"\n*CloseUI: *KVCollate\n"
                    "*OpenUI *KVOrientation: PickOne\n*DefaultKVOrientation: Port\n"
                    "*KVOrientation Land: \"\"\n*KVOrientation Port: \"\"\n*CloseUI: *KVOrientation\n"
                    "*OpenUI *KVStapleMode: PickOne\n*DefaultKVStapleMode: NonStaple\n"
                    "*KVStapleMode NonStaple: \"\"\n*KVStapleMode 2Staples: \"\"\n*KVStapleMode 1StapleLeft: \"\"\n"
                    "*CloseUI: *KVStapleMode\n"
                    "*OpenUI *OtherFeature: PickOne\n*DefaultOtherFeature: A\n"
                    "*OtherFeature A: \"\"\n*OtherFeature B: \"\"\n*CloseUI: *OtherFeature\n";

// A record as stored: the key, a zero byte, then the value low byte first; Record("KVCollate",
// 162) ends in the bytes 162 and 0.
std::string Record(const std::string& key, WORD value)
{
    return key + std::string(1, '\0') + std::string(1, static_cast<char>(value & 0xFF)) +
           std::string(1, static_cast<char>(value >> 8));
}

// A stored map: the current schema fingerprint as hex text, a zero byte, then the records;
// Stored("") is what the give-up cases expect.
std::string Stored(const std::string& records)
{
    return ToHexString(ComputeSchemaFingerprint()) + std::string(1, '\0') + records;
}

class DevmodeProbeTest : public testing::Test, protected winsim::SpoolerFixture {
public:  // for the cases' preparations
    void SetUp() override
    {
        StartSpooler(winsim::StoreKind::InProcess);
        winsim::SpoolerPrinter printer;
        printer.name = kPrinterName;
        printer.driverName = u"TARQ PS Driver";
        printer.ports = {u"LPT1:"};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
        std::u16string name = kPrinterName;
        ASSERT_TRUE(OpenPrinterW(name.data(), &printer_, nullptr));
        // From 0x600 the probe also requires the PRIV tag and the SMTJ marker.
        SetVersion(0x600);
        std::string error;
        ASSERT_TRUE(ParsePpd(kPpd, ppd_, error)) << error;
        devmode_ = MakeDriverDevmode(ppd_, kPrinterName, kPrivateDevmodeSize);
        // Kept so cases can check that the probe's last store put the bytes back.
        original_ = devmode_;
        state_ = UiDriverState();
        state_.ppd = &ppd_;
        state_.uiObject = &use_;
        state_.devmode = &devmode_;
        LoadDriverSelections(state_);
        // With false instead, as in the older-helper case of Endings, the probe writes the empty
        // maps.
        helper_ = new CoreHelperUI(&state_, true);
        // ProbeDone is process-wide, so each test starts with it cleared.
        ProbeDone = false;
    }

    void TearDown() override
    {
        helper_->Release();
        ClosePrinter(printer_);
        StopSpooler();
    }

    static void SetVersion(DWORD version)
    {
        std::vector<BYTE> data(sizeof(version));
        std::memcpy(data.data(), &version, sizeof(version));
        ASSERT_EQ(winsim::SpoolerSetPrinterData(kPrinterName,
                                                {winsim::kPrinterDriverDataKey, u"InitDriverVersion", REG_DWORD, data}),
                  ERROR_SUCCESS);
    }

    ProbeDriver Driver()
    {
        ProbeDriver driver;
        driver.printer = printer_;
        driver.driverInterface = helper_;
        driver.uiObject = &use_;
        driver.devmode = reinterpret_cast<DEVMODEW*>(devmode_.data());
        // The returned bool stands for a broadcast during the store, as the script's
        // announcedStores chooses.
        driver.storeDevmode = [this] { return StoreDriverSelections(state_); };
        return driver;
    }

    // The printer's value as text; "-" when it has none.
    static std::string Value(const std::u16string& name)
    {
        std::vector<winsim::SpoolerValue> values;
        EXPECT_EQ(winsim::SpoolerGetPrinterData(kPrinterName, &values), ERROR_SUCCESS);
        for (const winsim::SpoolerValue& value : values) {
            // Compared as raw bytes, so records with their zero bytes come back whole.
            if (value.name == name) return std::string(value.data.begin(), value.data.end());
        }
        return "-";
    }

    std::string Selections()
    {
        std::string buffer(256, '\0');
        DWORD needed = 0;
        EXPECT_EQ(helper_->GetOptions(&use_, 0, nullptr, 0, buffer.data(), 256, &needed), S_OK);
        buffer.resize(needed);
        return buffer;
    }

    // Cases write into the driver's part from here, taking it to start at sizeof(DEVMODEW).
    BYTE* Priv() { return devmode_.data() + sizeof(DEVMODEW); }

    HANDLE printer_ = nullptr;
    PpdFile ppd_;
    std::vector<BYTE> devmode_;
    std::vector<BYTE> original_;
    OEMUIOBJ use_{sizeof(OEMUIOBJ), nullptr};
    UiDriverState state_;
    CoreHelperUI* helper_ = nullptr;
};

// KVOrientation, index 2, is the reference at byte 164, and the others follow at 2 bytes per list
// index. PageSize is at 160, KVCollate at 162 and KVStapleMode at 166; OtherFeature, unknown to
// the plug-in, gets none.
const std::string kOffsets = Stored(Record("KVCollate", 162) + Record("KVOrientation", 164) +
                                    Record("KVStapleMode", 166) + Record("PageSize", 160));

TEST_F(DevmodeProbeTest, StoresEachFeaturesSlotAndEachOptionsByteOnce)
{
    // A conflict gives the option's place in the driver's list; a choice the
    // driver keeps elsewhere (0xFF) is not recorded.
    state_.script.conflicts = {{"KVStapleMode", "NonStaple"}};
    state_.script.slots = {{{"KVStapleMode", "1StapleLeft"}, kDriverSlotElsewhere}};
    const std::string baseline = Selections();

    // KVStapleMode_1StapleLeft is missing from the values below, and NonStaple's 0 is its index in
    // the driver's list.
    EXPECT_TRUE(ProbeDriverLayout(Driver()));
    EXPECT_TRUE(ProbeDone);
    EXPECT_EQ(Value(u"PScriptOffsets"), kOffsets);
    EXPECT_EQ(Value(u"PScriptValues"),
              Stored(Record("KVCollate_False", 2) + Record("KVCollate_True", 1) + Record("KVOrientation_Land", 1) +
                     Record("KVOrientation_Port", 2) + Record("KVStapleMode_2Staples", 2) +
                     Record("KVStapleMode_NonStaple", 0) + Record("PageSize_A4", 2) + Record("PageSize_Letter", 1)));
    EXPECT_EQ(Selections(), baseline);
    EXPECT_EQ(devmode_, original_) << "the driver stored its baseline last";

    // Not again in this process; in the next, the stored result is found.
    const size_t calls = state_.setOptionsCalls.size();
    // ProbeDone makes a second call in the same process return false at once.
    EXPECT_FALSE(ProbeDriverLayout(Driver()));
    ProbeDone = false;
    // With ProbeDone cleared, the stored maps are read back and true is returned; the SetOptions
    // count stays unchanged.
    EXPECT_TRUE(ProbeDriverLayout(Driver()));
    EXPECT_TRUE(ProbeDone);
    EXPECT_EQ(state_.setOptionsCalls.size(), calls);
}

// The probe of a user who may not manage the printer (no administrator, or
// one whose token is filtered) runs and succeeds, and leaves the printer's
// data as it was.
TEST_F(DevmodeProbeTest, AUserWhoMayNotManageThePrinterLeavesItsDataAsItWas)
{
    std::vector<winsim::SpoolerValue> before;
    ASSERT_EQ(winsim::SpoolerGetPrinterData(kPrinterName, &before), ERROR_SUCCESS);
    // Each mode runs with ProbeDone cleared, and Member is put back before any ASSERT can leave
    // the test.
    for (const winsim::AdminMode user : {winsim::AdminMode::None, winsim::AdminMode::Limited}) {
        SCOPED_TRACE(static_cast<int>(user));
        ProbeDone = false;
        winsim::SetSimulatedAdmin(user);
        const bool probed = ProbeDriverLayout(Driver());
        winsim::SetSimulatedAdmin(winsim::AdminMode::Member);
        EXPECT_TRUE(probed);
        EXPECT_TRUE(ProbeDone);
        std::vector<winsim::SpoolerValue> after;
        ASSERT_EQ(winsim::SpoolerGetPrinterData(kPrinterName, &after), ERROR_SUCCESS);
        // Same count, names and bytes: these users' probes wrote nothing the spooler keeps.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].name, before[i].name);
            EXPECT_EQ(after[i].data, before[i].data);
        }
    }
    EXPECT_EQ(devmode_, original_);
}

TEST_F(DevmodeProbeTest, Endings)
{
    // The give-up cases expect this text in both values.
    const std::string emptyMaps = Stored("");
    // A stated size of 3 fails stated < 4 before ProbeDone is read. SMTJ at 4 gives 4 compared
    // bytes, under 5, and empty maps. SMTJ at 5 passes that, but no option changes one byte within
    // 5, so FindReference gives up. Empty selections and an overlong list are retries, leaving
    // ProbeDone false and nothing written.
    struct Case {
        const char* what;
        std::function<void(DevmodeProbeTest&)> prepare;
        bool result;
        bool done;
        std::string stored;  // both values
    } cases[] = {
        {"a driver before 0x502", [](DevmodeProbeTest&) { SetVersion(0x501); }, false, false, "-"},
        {"the size at 114 is 3", [](DevmodeProbeTest& t) { t.Priv()[114] = 3, t.Priv()[115] = 0; }, false, false, "-"},
        {"no PRIV", [](DevmodeProbeTest& t) { t.Priv()[0] = 'X'; }, false, true, emptyMaps},
        {"SMTJ at 4", [](DevmodeProbeTest& t) { std::memcpy(t.Priv() + 4, "SMTJ", 4); }, false, true, emptyMaps},
        // Five bytes hold no option: no reference feature.
        {"SMTJ at 5", [](DevmodeProbeTest& t) { std::memcpy(t.Priv() + 5, "SMTJ", 4); }, false, true, emptyMaps},
        {"no SMTJ", [](DevmodeProbeTest& t) { std::memset(t.Priv() + 170, 0, 4); }, false, true, emptyMaps},
        {"a feature listed twice", [](DevmodeProbeTest& t) { t.state_.script.duplicateFeature = true; }, false, true,
         emptyMaps},
        {"two options on one byte",
         [](DevmodeProbeTest& t) {
             // Per the case's name, two KVCollate options end on one value, and Run's final check
             // gives up.
             t.state_.script.slots = {{{"KVCollate", "False"}, DriverOptionSlot(0)}};
         },
         false, true, emptyMaps},
        {"no current options", [](DevmodeProbeTest& t) { t.state_.script.emptySelections = true; }, false, false, "-"},
        {"a list past its size", [](DevmodeProbeTest& t) { t.state_.script.featureListPastItsSize = true; }, false,
         false, "-"},
        {"an older driver's helper",
         [](DevmodeProbeTest& t) {
             // Released first so that TearDown releases only the new helper.
             t.helper_->Release();
             t.helper_ = new CoreHelperUI(&t.state_, false);
         },
         false, true, emptyMaps},
        // Before 0x600 the probe compares all of the driver's part.
        {"a driver of 0x502", [](DevmodeProbeTest&) { SetVersion(0x502); }, true, true, kOffsets},
    };
    // Each case starts from a fresh spooler and printer, so no stored maps or version carry over.
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.prepare(*this);
        // Copied after prepare, so each case's own byte changes are part of the expected bytes.
        const std::vector<BYTE> before = devmode_;
        EXPECT_EQ(ProbeDriverLayout(Driver()), c.result) << c.what;
        EXPECT_EQ(ProbeDone, c.done) << c.what;
        EXPECT_EQ(Value(u"PScriptOffsets"), c.stored) << c.what;
        // Only the empty and absent cases check PScriptValues; the 0x502 case checks offsets
        // alone.
        if (c.stored == emptyMaps || c.stored == "-") {
            EXPECT_EQ(Value(u"PScriptValues"), c.stored) << c.what;
        }
        EXPECT_EQ(devmode_, before) << c.what << ": the baseline is put back";
    }
}

TEST_F(DevmodeProbeTest, WithoutADriverInterfaceOrAStoreNothingIsDone)
{
    // Each missing piece returns false before ProbeDone or any SetOptions call, and so does a null
    // context.
    ProbeDriver none = Driver();
    none.driverInterface = nullptr;
    EXPECT_FALSE(ProbeDriverLayout(none));
    ProbeDriver noStore = Driver();
    noStore.storeDevmode = nullptr;
    EXPECT_FALSE(ProbeDriverLayout(noStore));
    EXPECT_FALSE(ProbeDriverDevmodeLayout(nullptr));
    EXPECT_FALSE(ProbeDone);
    EXPECT_EQ(Value(u"PScriptOffsets"), "-");
    EXPECT_TRUE(state_.setOptionsCalls.empty());
}

TEST_F(DevmodeProbeTest, ABroadcastDuringTheValuesBacksOutAndTheNextCloseProbesAgain)
{
    // Store 1 is the baseline, 2 and 3 find KVOrientation; 5 reads a value.
    state_.script.announcedStores = {5};
    const std::string baseline = Selections();
    // The broadcast at store 5 backs out with the baseline stored again and ProbeDone false, so
    // the same process may probe again.
    EXPECT_FALSE(ProbeDriverLayout(Driver()));
    EXPECT_FALSE(ProbeDone);
    EXPECT_EQ(Value(u"PScriptOffsets"), "-");
    EXPECT_EQ(Selections(), baseline);
    EXPECT_EQ(devmode_, original_);

    // The second run, in the same process, stores the usual offsets.
    EXPECT_TRUE(ProbeDriverLayout(Driver()));
    EXPECT_EQ(Value(u"PScriptOffsets"), kOffsets);
}

TEST_F(DevmodeProbeTest, OffsetsStayWithinTheBytesCompared)
{
    // The driver lists three features more than it has slots for: their
    // offsets would reach the marker and the plug-in's part.
    state_.script.extraFeatures = {"KVJogMode", "KVReverseOrder", "KVOutputFace"};
    // Offsets at or past the 170 compared bytes are dropped, so the result is still kOffsets.
    EXPECT_TRUE(ProbeDriverLayout(Driver()));
    EXPECT_EQ(Value(u"PScriptOffsets"), kOffsets);
}

class ProbeMapsTest : public DevmodeProbeTest {};

TEST_F(ProbeMapsTest, UnchangedMapsAreNotWrittenADeniedWriteIsMadeWithFullAccess)
{
    const ProbeMap offsets{{"KVCollate", 162}};
    const ProbeMap values{{"KVCollate_True", 1}};
    {
        // A handle for printing only: the writes are denied, then made through
        // the printer opened again.
        PrinterHandle useOnly;
        AttachPrinterHandle(&useOnly, OpenPrinterByName(kPrinterName, true));
        useOnly.owns = true;
        WriteProbeMaps(useOnly, offsets, values);
    }
    // Both maps are found on the printer itself after the denied writes.
    EXPECT_EQ(Value(u"PScriptOffsets"), Stored(Record("KVCollate", 162)));
    EXPECT_EQ(Value(u"PScriptValues"), Stored(Record("KVCollate_True", 1)));

    std::vector<winsim::SpoolerWrite> before;
    ASSERT_EQ(winsim::SpoolerJournal(&before), ERROR_SUCCESS);
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer_);
    // Repeating the stored maps adds no journal entry; changing only the values adds exactly one
    // write, of PScriptValues.
    WriteProbeMaps(holder, offsets, values);
    WriteProbeMaps(holder, offsets, ProbeMap{{"KVCollate_True", 2}});
    std::vector<winsim::SpoolerWrite> after;
    ASSERT_EQ(winsim::SpoolerJournal(&after), ERROR_SUCCESS);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back().name, u"PScriptValues");
}

// A printer this user may not manage does not have its probe written into
// another, whose name begins with its own.
TEST_F(ProbeMapsTest, ADeniedWriteIsNotMadeOnAnotherPrinter)
{
    winsim::SpoolerPrinter useOnly;
    // Its name is a prefix of the test printer's name, and it grants only PRINTER_ACCESS_USE.
    useOnly.name = u"TARQ Probe";
    useOnly.driverName = u"TARQ PS Driver";
    useOnly.grantedAccess = PRINTER_ACCESS_USE;
    ASSERT_EQ(winsim::SpoolerAddPrinter(useOnly), ERROR_SUCCESS);
    {
        PrinterHandle holder;
        AttachPrinterHandle(&holder, OpenPrinterByName(useOnly.name.c_str(), true));
        holder.owns = true;
        ASSERT_TRUE(holder.IsUsable());
        WriteProbeMaps(holder, ProbeMap{{"KVCollate", 162}}, ProbeMap{{"KVCollate_True", 1}});
    }
    // The printer whose name begins with this one's gets neither map, and the use-only printer
    // keeps no values.
    EXPECT_EQ(Value(u"PScriptOffsets"), "-");
    EXPECT_EQ(Value(u"PScriptValues"), "-");
    std::vector<winsim::SpoolerValue> values;
    ASSERT_EQ(winsim::SpoolerGetPrinterData(useOnly.name, &values), ERROR_SUCCESS);
    EXPECT_TRUE(values.empty());
}

}  // namespace
