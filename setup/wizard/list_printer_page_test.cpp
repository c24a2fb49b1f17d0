/*
 * Drives the whole wizard through WizardRun, with printers added to the simulated spooler and a
 * scripted user, to check the installed-printer page and the existing-driver page. Each test
 * queues button presses and actions in order, then InitInstance runs the wizard, which replays
 * them. Assertions inside queued lambdas run while the matching page is shown, and missedPresses
 * collects presses that found nothing to press. The fixture's QueryServer lambda records every
 * address it is asked about and answers with two queues, unless serverAnswers is false.
 */
#include "setup/wizard/list_printer_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"
#include "setup/wizard/wizard_test_support.h"

#include "spooler/spooler_control.h"
#include "ui/control_input.h"
#include "win32/command_line.h"
#include "win32/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InstalledPrinterPageTest : public ::testing::Test {
protected:
    // Services() captures this, so the lambda reads asked, serverAnswers and serverName at each
    // query. That lets a test change them in the middle of a run.
    InstalledPrinterPageTest() : run(Services()) {}

    WizardServices Services()
    {
        WizardServices services = WizardRun::QuietServices();
        services.QueryServer = [this](const std::u16string& address, ServerRecord* server) {
            asked.push_back(address);
            if (!serverAnswers) return false;
            // With serverName empty the display name equals the address asked, so the page keeps
            // the installed printer's name.
            server->DisplayName = serverName.empty() ? address : serverName;
            server->HostName = address;
            server->Resolved = true;
            server->QueueNames = {u"Colour", u"Mono"};
            return true;
        };
        return services;
    }

    // Every printer gets the driver "Driver of <name>", which the tests check after Next. The
    // default LPT1: port is local, so no server is asked.
    static void AddPrinter(const std::u16string& name, const std::u16string& port = u"LPT1:")
    {
        winsim::SpoolerPrinter printer;
        printer.name = name;
        printer.driverName = u"Driver of " + name;
        printer.ports = {port};
        ASSERT_EQ(winsim::SpoolerAddPrinter(printer), 0u);
    }

    // From the start of the wizard: Next, choose the installed-printer source, then Next to reach
    // this page.
    void ToPrinterPage() { run.PressInTurn({ID_WIZNEXT, IDC_SOURCE_INSTALLED_PRINTER, ID_WIZNEXT}); }
    void Then(std::function<void()> action)
    {
        run.user.actions.push_back([action](HWND) { action(); });
    }
    // Reads the items through window messages in display order, so tests see the control's own
    // sorting. Texts are cut at 255 characters.
    std::vector<std::u16string> Items()
    {
        std::vector<std::u16string> items;
        HWND list = run.Control(IDC_PRINTERS_LIST);
        const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            WCHAR text[256] = {};
            LVITEMW item{};
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            items.push_back(text);
        }
        return items;
    }
    // The selected item's text, empty for none.
    std::u16string Selected()
    {
        HWND list = run.Control(IDC_PRINTERS_LIST);
        // Starting from -1 searches from the top and returns the first selected item.
        const int at = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        return at < 0 ? std::u16string() : Items().at(static_cast<size_t>(at));
    }
    // Looks up the index at run time because sorting moves items. A missing name yields the item
    // count, which is shown in the failure message.
    void Select(const std::u16string& name)
    {
        Then([this, name] {
            const std::vector<std::u16string> items = Items();
            const auto at = std::find(items.begin(), items.end(), name) - items.begin();
            EXPECT_TRUE(winsim::UserClickListItem(run.Control(IDC_PRINTERS_LIST), static_cast<int>(at))) << at;
        });
    }
    WizardState& State() { return run.app.State(); }

    WizardRun run;
    std::vector<std::u16string> asked;
    bool serverAnswers = true;
    std::u16string serverName;
};

// Only "faxserver" lacks a blocked word, since "Fax" is matched case-sensitively. After it is
// removed, Back and Next refill the list with names that all hold one.
TEST_F(InstalledPrinterPageTest, DefaultSelectionAvoidsFaxAndWriterPrinters)
{
    for (const char16_t* name : {u"Adobe PDF", u"Fax", u"Microsoft XPS Document Writer", u"faxserver"}) {
        AddPrinter(name);
    }
    ToPrinterPage();
    Then([&] {
        EXPECT_EQ(run.Text(IDC_PRINTERS_INFO),
                  u"Please select a printer to install a new printer.\nThe new printer's driver will be based on the "
                  u"chosen printer.");
        EXPECT_EQ(Selected(), u"faxserver");
        winsim::SpoolerRemovePrinter(u"faxserver");
        EXPECT_TRUE(run.Press(ID_WIZBACK));
        EXPECT_TRUE(run.Press(ID_WIZNEXT));
        // Every name holds one of the words: nothing is chosen.
        EXPECT_EQ(Selected(), u"");
    });
    // Next with nothing selected shows the error box checked below and stays on the page.
    run.PressInTurn({ID_WIZNEXT});
    Then([&] { EXPECT_EQ(run.ActivePage(), kInstalledPrinterPage); });
    run.app.InitInstance();
    ASSERT_EQ(run.user.boxes.size(), 1u);
    EXPECT_EQ(run.user.boxes[0].text, u"Please select a printer you want to use.");
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// The spooler gives Fax, Zeta, alpha; Fax is blocked, so Zeta is the default. After "a" and "Ab"
// are added, the list reads a, Ab, alpha, Fax, Zeta. Fax moves from index 1 to 3 and is still
// found by name.
TEST_F(InstalledPrinterPageTest, SelectionStaysOnItsPrinterWhenOthersSortBeforeIt)
{
    // Upper case sorts first in the spooler's list, the list control ignores
    // case: "alpha" is placed before "Zeta" after "Zeta" was chosen.
    for (const char16_t* name : {u"Fax", u"Zeta", u"alpha"}) AddPrinter(name);
    ToPrinterPage();
    Then([&] {
        EXPECT_THAT(Items(), ElementsAre(u"alpha", u"Fax", u"Zeta"));
        EXPECT_EQ(Selected(), u"Zeta");
    });
    Select(u"Fax");
    // Next goes to the connection page because LPT1: is local. Back returns here, and the second
    // Back leaves this page, saving "Fax".
    run.PressInTurn({ID_WIZNEXT, ID_WIZBACK, ID_WIZBACK});
    Then([&] {
        AddPrinter(u"a");
        AddPrinter(u"Ab");
    });
    run.PressInTurn({ID_WIZNEXT});
    // Chosen before, and still chosen after the list was made anew.
    Then([&] { EXPECT_EQ(Selected(), u"Fax"); });
    run.PressInTurn({ID_WIZBACK});
    Then([&] { winsim::SpoolerRemovePrinter(u"Fax"); });
    // Neither an exact name nor a "Fax" prefix is left, so nothing is selected.
    run.PressInTurn({ID_WIZNEXT});
    Then([&] { EXPECT_EQ(Selected(), u""); });
    run.app.InitInstance();
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

TEST_F(InstalledPrinterPageTest, ThePortDecidesTheNextPage)
{
    // A TCP port registered with the spooler. Its host address, not its port name, is the server
    // the page must ask.
    winsim::SpoolerPort tcp;
    tcp.name = u"IP_192.0.2.2";
    tcp.monitor = winsim::kTcpPortMonitor;
    tcp.hostAddress = u"printhost";
    tcp.portNumber = 9100;
    ASSERT_EQ(winsim::SpoolerAddPort(tcp), 0u);
    struct Case {
        std::u16string printer;
        std::u16string port;
        UINT next;
        std::u16string address;
    };
    const Case cases[] = {
        {u"Unc", u"\\\\printhost\\Colour", kQueuePage, u"printhost"},
        {u"Url", u"ipp://[2001:db8::2]:631/printers/Colour", kQueuePage, u"2001:db8::2"},
        {u"Tcp", u"IP_192.0.2.2", kQueuePage, u"printhost"},
        {u"Lpr", u"LPR:printhost/Colour", kQueuePage, u"printhost"},
        {u"Local", u"LPT1:", kConnectionPage, u""},
    };
    // Every case's printer is added before the page is first shown, so all five are in one list.
    for (const Case& c : cases) AddPrinter(c.printer, c.port);
    ToPrinterPage();
    std::vector<UINT> next;
    // Each round selects, presses Next, checks the state and presses Back. Back pops what Next
    // pushed, so the history is the same every round.
    for (const Case& c : cases) {
        Select(c.printer);
        run.PressInTurn({ID_WIZNEXT});
        Then([&] {
            next.push_back(run.ActivePage());
            EXPECT_EQ(State().Job.DriverName, u"Driver of " + c.printer);
            EXPECT_EQ(State().Job.PrinterName, c.printer);
            EXPECT_EQ(State().Existing.PortName, c.port);
            EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 10}));
            EXPECT_TRUE(run.Press(ID_WIZBACK));
        });
    }
    run.app.InitInstance();
    std::vector<UINT> expected;
    for (const Case& c : cases) expected.push_back(c.next);
    EXPECT_EQ(next, expected);
    // A local port names no server: nobody is asked.
    EXPECT_THAT(asked, ElementsAre(u"printhost", u"2001:db8::2", u"printhost", u"printhost"));
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// First pass: the answer's display name equals the address, so the name stays "Office". With
// serverName set, the name differs and replaces it. When the server does not answer, Next reloads
// "Office" from the installed printer and goes to the connection page.
TEST_F(InstalledPrinterPageTest, TheServersOwnNameNamesTheNewPrinter)
{
    AddPrinter(u"Office", u"\\\\printhost\\Colour");
    ToPrinterPage();
    run.PressInTurn({ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(State().Job.PrinterName, u"Office");
        EXPECT_EQ(State().Server.DisplayName, u"printhost");
        serverName = u"Print Room";
        EXPECT_TRUE(run.Press(ID_WIZBACK));
        EXPECT_TRUE(run.Press(ID_WIZNEXT));
        EXPECT_EQ(run.ActivePage(), kQueuePage);
        EXPECT_EQ(State().Job.PrinterName, u"Print Room");
        serverAnswers = false;
        EXPECT_TRUE(run.Press(ID_WIZBACK));
        EXPECT_TRUE(run.Press(ID_WIZNEXT));
        EXPECT_EQ(run.ActivePage(), kConnectionPage);
        EXPECT_EQ(State().Job.PrinterName, u"Office");
    });
    run.app.InitInstance();
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// The spooler gives b, C, a; the control ignores case and shows a, b, C. Header clicks alternate
// descending and ascending. Double-clicking item 1 ("b") presses Next, and its local port leads to
// the connection page.
TEST_F(InstalledPrinterPageTest, HeadingSortsBothWaysAndDoubleClickGoesOn)
{
    for (const char16_t* name : {u"b", u"C", u"a"}) AddPrinter(name);
    ToPrinterPage();
    std::vector<std::vector<std::u16string>> orders;
    Then([&] {
        HWND list = run.Control(IDC_PRINTERS_LIST);
        LVCOLUMNW column{};
        WCHAR heading[64] = {};
        column.mask = LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 64;
        EXPECT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(std::u16string(heading), u"Installed Printers");
        EXPECT_FALSE(SendMessageW(list, LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
        orders.push_back(Items());
        EXPECT_TRUE(winsim::UserClickColumn(list, 0));
        orders.push_back(Items());
        EXPECT_TRUE(winsim::UserClickColumn(list, 0));
        orders.push_back(Items());
        EXPECT_TRUE(winsim::UserDoubleClickListItem(list, 1));
    });
    Then([&] { EXPECT_EQ(run.ActivePage(), kConnectionPage); });
    run.app.InitInstance();
    using Order = std::vector<std::u16string>;
    EXPECT_THAT(orders, ElementsAre(Order{u"a", u"b", u"C"}, Order{u"C", u"b", u"a"}, Order{u"a", u"b", u"C"}));
    EXPECT_EQ(State().Job.PrinterName, u"b");
}

// Page 13 follows the model page when the chosen model's driver is
// installed already.
TEST(ExistingDriverPage, TheChoiceIsKeptAcrossBackAndNext)
{
    // Only "printroom" is known to the network. The user types it on the search page.
    auto network = std::make_shared<FakeNetwork>();
    network->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", u"Print Room");
    WizardRun run(ServicesOf(network));
    winsim::SetCommandLine(u"\"" + run.ProgramPath() + u"\" \"" +
                           winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/driver/vessa.inf") + u"\"");
    winsim::SpoolerDriver driver;
    driver.name = u"Vessa 9000 PS";
    // This driver is installed beforehand, which brings the wizard to the existing-driver page.
    ASSERT_EQ(winsim::SpoolerAddDriver(driver), 0u);
    auto checked = [&](int id) { return IsChecked(run.Control(id)); };
    std::vector<bool> keep;
    run.PressInTurn({ID_WIZNEXT, ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) { winsim::UserType(run.Control(IDC_SEARCH_NAME), u"printroom"); });
    run.PressInTurn({ID_WIZNEXT, ID_WIZNEXT, ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) {
        EXPECT_EQ(run.ActivePage(), kExistingDriverPage);
        EXPECT_EQ(run.Text(ID_WIZHEADERTITLE), u"Existing driver");
        EXPECT_EQ(run.Text(IDC_EXIST_KEEP), u"Keep existing driver (recommended)");
        EXPECT_EQ(run.Text(IDC_EXIST_NOTE), u"");
        keep.push_back(checked(IDC_EXIST_KEEP));
    });
    run.PressInTurn({IDC_EXIST_REPLACE, ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) {
        EXPECT_EQ(run.ActivePage(), kCompletionPage);
        keep.push_back(run.app.State().KeepExistingDriver);
    });
    // Back twice and Next return to the existing-driver page. The Replace choice made before is
    // still in force, so Keep reads unchecked.
    run.PressInTurn({ID_WIZBACK, ID_WIZBACK, ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) { keep.push_back(checked(IDC_EXIST_KEEP)); });
    run.PressInTurn({IDC_EXIST_KEEP, ID_WIZBACK, ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) { keep.push_back(checked(IDC_EXIST_KEEP)); });
    run.PressInTurn({ID_WIZNEXT});
    run.user.actions.push_back([&](HWND) {
        keep.push_back(run.app.State().KeepExistingDriver);
        EXPECT_EQ(run.app.State().PageHistory, (std::vector<UINT>{6, 7, 11, 12, 9, 13}));
    });
    run.app.InitInstance();
    // Keep is checked by default, cleared by Replace, still clear after Back and Next, set again
    // by Keep, and stored on Next.
    EXPECT_EQ(keep, (std::vector<bool>{true, false, false, true, true}));
    EXPECT_THAT(run.missedPresses, IsEmpty());
    EXPECT_THAT(run.user.boxes, IsEmpty());
}

}  // namespace
