// The layout description that the real vessa_ui.dll writes into the
// printer's data on printer events and driver upgrades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/schema_description.h"
#include "settings/schema_fingerprint.h"
#include "uiplugin/ui_test_support.h"
#include "win32/faults.h"

namespace {

using uitest::kDriverName;
using uitest::kPrinterName;
using uitest::UiPluginTest;
using uitest::Widen;

// Helpers that compute on their own what the plug-in should store, so the checks compare the
// printer's data with it.
class PrinterEventsTest : public UiPluginTest {
protected:
    static std::u16string CurrentValueName() { return Widen(DescriptionValueName(ComputeSchemaFingerprint())); }

    static std::vector<BYTE> CurrentDescription()
    {
        const std::string text = BuildSchemaDescription();
        std::vector<BYTE> data(text.begin(), text.end());
        // The plug-in stores the text and its terminating NUL, so the expected bytes end in 0.
        data.push_back(0);
        return data;
    }

    // The printer's description values by name, with their type.
    static std::vector<winsim::SpoolerValue> Descriptions(const std::u16string& printer = kPrinterName)
    {
        std::vector<winsim::SpoolerValue> values;
        EXPECT_EQ(winsim::SpoolerGetPrinterData(printer, &values), ERROR_SUCCESS);
        std::vector<winsim::SpoolerValue> descriptions;
        for (const winsim::SpoolerValue& value : values)
            if (value.name.rfind(u"CoreDataDescription.", 0) == 0) descriptions.push_back(value);
        return descriptions;
    }

    // A printer of the driver that this user may print on but not manage.
    static void AddUseOnlyPrinter(const std::u16string& name)
    {
        winsim::SpoolerPrinter printer;
        printer.name = name;
        printer.driverName = kDriverName;
        // Use access only, so opening this printer with full access fails.
        printer.grantedAccess = PRINTER_ACCESS_USE;
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), ERROR_SUCCESS);
    }

    static void Forget()
    {
        // Removes only the current layout's value, so each case starts with none stored.
        winsim::SpoolerDeletePrinterData(kPrinterName, winsim::kPrinterDriverDataKey, CurrentValueName());
    }

    void ExpectStoredOnce()
    {
        const std::vector<winsim::SpoolerValue> stored = Descriptions();
        // Exactly one description value, so a write never leaves a second copy.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].name, CurrentValueName());
        EXPECT_EQ(stored[0].key, winsim::kPrinterDriverDataKey);
        EXPECT_EQ(stored[0].type, REG_BINARY);
        EXPECT_EQ(stored[0].data, CurrentDescription());
    }
};

TEST_F(PrinterEventsTest, EventsAfterAnInstallationOrAChangeStoreTheDescription)
{
    struct Case {
        INT event;
        bool stores;
    };
    // Events 0 to 9 in turn; only the four described events store.
    const Case cases[] = {
        {0, false},
        {PRINTER_EVENT_ADD_CONNECTION, true},
        {PRINTER_EVENT_DELETE_CONNECTION, false},
        {PRINTER_EVENT_INITIALIZE, true},
        {PRINTER_EVENT_DELETE, false},
        {5, false},
        {6, false},
        {PRINTER_EVENT_ATTRIBUTES_CHANGED, true},
        {PRINTER_EVENT_CONFIGURATION_UPDATE, true},
        {9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Cleared before each case so a store made by the previous case cannot satisfy this one.
        Forget();
        EXPECT_EQ(Host().PrinterEvent(c.event, 1), S_OK);
        if (c.stores)
            ExpectStoredOnce();
        else
            EXPECT_TRUE(Descriptions().empty());
    }
    // No printer name: the event still succeeds and nothing is written.
    EXPECT_EQ(Plugin()->PrinterEvent(nullptr, PRINTER_EVENT_INITIALIZE, 0, 0), S_OK);
}

TEST_F(PrinterEventsTest, DriverUpgradesStoreItForThePrinterTheyName)
{
    for (DWORD level : {1u, 2u}) {
        SCOPED_TRACE(level);
        Forget();
        EXPECT_EQ(Host().UpgradePrinter(level), S_OK);
        ExpectStoredOnce();
    }
    Forget();
    DRIVER_UPGRADE_INFO_1W noName{nullptr, nullptr};
    std::u16string name = kPrinterName;
    DRIVER_UPGRADE_INFO_1W named{name.data(), nullptr};
    // Each call misses one condition: level 0, level 3, no information, or information without a
    // name; none stores, all succeed.
    EXPECT_EQ(Host().UpgradePrinter(0), S_OK);
    EXPECT_EQ(Plugin()->UpgradePrinter(0, reinterpret_cast<PBYTE>(&named)), S_OK);
    EXPECT_EQ(Plugin()->UpgradePrinter(3, reinterpret_cast<PBYTE>(&named)), S_OK);  // no such level
    EXPECT_EQ(Plugin()->UpgradePrinter(1, nullptr), S_OK);
    EXPECT_EQ(Plugin()->UpgradePrinter(1, reinterpret_cast<PBYTE>(&noName)), S_OK);
    EXPECT_TRUE(Descriptions().empty());
}

TEST_F(PrinterEventsTest, DescriptionsOfEarlierLayoutsStayAndTheCurrentOneIsStoredOnce)
{
    const std::vector<BYTE> earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r', 0};
    // A value left by an earlier layout under another fingerprint; two events later it is
    // unchanged and the current value appears just once.
    SetPrinterValue(u"CoreDataDescription.0A1B2C3D", earlier);
    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_ATTRIBUTES_CHANGED), S_OK);
    const std::vector<winsim::SpoolerValue> stored = Descriptions();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].data, earlier);
    EXPECT_EQ(stored[1].name, CurrentValueName());
    EXPECT_EQ(stored[1].data, CurrentDescription());
}

TEST_F(PrinterEventsTest, APrinterThatCannotBeWrittenKeepsItsDataAndTheEventStillSucceeds)
{
    std::u16string name = u"Managed Elsewhere";
    // Opening with full access fails on a use-only printer, so the event writes nothing yet
    // succeeds.
    AddUseOnlyPrinter(name);
    EXPECT_EQ(Plugin()->PrinterEvent(name.data(), PRINTER_EVENT_INITIALIZE, 0, 0), S_OK);
    EXPECT_TRUE(Descriptions(name).empty());

    std::u16string unknown = u"Nobody";
    // A printer that does not exist also answers S_OK.
    EXPECT_EQ(Plugin()->PrinterEvent(unknown.data(), PRINTER_EVENT_INITIALIZE, 0, 0), S_OK);

    // The write fails with ERROR_DISK_FULL; the event still succeeds and nothing is stored.
    winsim::FailCall("SetPrinterDataW", ERROR_DISK_FULL);
    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    winsim::ResetFaults();
    EXPECT_TRUE(Descriptions().empty());
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 1u) << "the plug-in closes the printers it opened";
}

// A user who may not manage the printer (no administrator, or one whose
// token is filtered): nothing is stored, and the slots still succeed.
TEST_F(PrinterEventsTest, AUserWhoMayNotManageThePrinterStoresNothing)
{
    for (const winsim::AdminMode user : {winsim::AdminMode::None, winsim::AdminMode::Limited}) {
        SCOPED_TRACE(static_cast<int>(user));
        // Neither a user without administrator rights nor a limited one stores anything; only the
        // elevated user below does.
        winsim::SetSimulatedAdmin(user);
        EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
        EXPECT_EQ(Host().UpgradePrinter(1), S_OK);
        EXPECT_TRUE(Descriptions().empty());
    }
    winsim::SetSimulatedAdmin(winsim::AdminMode::Elevated);
    EXPECT_EQ(Host().PrinterEvent(PRINTER_EVENT_INITIALIZE), S_OK);
    ExpectStoredOnce();
}

// The printer of the event may be one this user cannot manage, or gone; a
// printer whose name merely begins with the event's is never written.
TEST_F(PrinterEventsTest, APrinterWhoseNameBeginsWithTheEventsIsNotWritten)
{
    // Neither the use-only "TARQ" nor the fixture's printer is written, whichever of the two names
    // the event carries.
    AddUseOnlyPrinter(u"TARQ");
    for (std::u16string name : {u"TARQ", u"TARQ Test"}) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(Plugin()->PrinterEvent(name.data(), PRINTER_EVENT_INITIALIZE, 0, 0), S_OK);
        EXPECT_TRUE(Descriptions().empty());
        EXPECT_TRUE(Descriptions(u"TARQ").empty());
    }
    EXPECT_EQ(winsim::SpoolerOpenHandleCount(), 1u);
}

}  // namespace
