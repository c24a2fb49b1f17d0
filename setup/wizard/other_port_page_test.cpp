/*
 * Tests the connection page by running the whole wizard against a simulated spooler and user. The
 * fixture installs one printer on LPT1: and swaps CanConnect and QueryServer for versions that
 * record their calls. Its helpers queue button presses and actions, and nothing runs until
 * run.app.InitInstance() plays the queue, page show by page show. The recorded pages, message
 * boxes and connection attempts are checked afterwards. Every test takes the installed-printer
 * road, so an accepted Next leads to the completion page; PortDropDownTest reuses the fixture to
 * measure the port list's dropped width.
 */
#include "setup/wizard/other_port_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_test_support.h"

#include "base/windows_class.h"
#include "spooler/spooler_control.h"
#include "ui/control_input.h"
#include "win32/faults.h"
#include "win32/simulation.h"
#include "win32/win32.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One recorded CanConnect call, kept in the order made.
struct Connection {
    std::string host;
    USHORT port;
};

// A wizard on the road based on an installed printer, whose local port
// leads from page 10 to page 8.
class ConnectionPageTest : public ::testing::Test {
protected:
    // The run is built with the recording services; the printer it sees installed uses the LPT1:
    // port.
    ConnectionPageTest() : run(Services())
    {
        winsim::SpoolerPrinter printer;
        printer.name = u"Local One";
        printer.driverName = u"Vessa 9000 PS";
        printer.ports = {u"LPT1:"};
        winsim::SpoolerAddPrinter(printer);
    }
    // Clears injected failures and the cached Windows class so that a failing call or OS version
    // set by one test does not reach the next.
    ~ConnectionPageTest() override
    {
        winsim::ResetFaults();
        ResetWindowsClassCacheForTest();
    }

    WizardServices Services()
    {
        WizardServices services = WizardRun::QuietServices();
        // Records every attempt and refuses only the host named unreachable, so one URL case can
        // fail at the connection check.
        services.CanConnect = [this](const char* host, USHORT port) {
            tried.push_back({host, port});
            return std::string(host) != "unreachable";
        };
        // Counts server queries; a local port is expected to make none.
        services.QueryServer = [this](const std::u16string&, ServerRecord*) {
            ++queries;
            return true;
        };
        return services;
    }

    // Next from the welcome page, the installed-printer radio, Next on the source page, then Next
    // on the installed-printer page, whose local port leads to the connection page.
    void ToConnectionPage() { run.PressInTurn({ID_WIZNEXT, IDC_SOURCE_INSTALLED_PRINTER, ID_WIZNEXT, ID_WIZNEXT}); }
    // Runs an action on the page on show.
    void Then(std::function<void()> action)
    {
        // The action ignores the window handle it is given and runs in queue order with the
        // presses.
        run.user.actions.push_back([action](HWND) { action(); });
    }
    void Type(int id, const std::u16string& text)
    {
        // The text goes in as user typing, so the edit's change notification fires and checks its
        // group's radio.
        Then([this, id, text] { EXPECT_TRUE(winsim::UserType(run.Control(id), text)); });
    }
    bool Checked(int id) { return SendMessageW(run.Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // Empty when nothing is selected; the item text is read into a 256-character buffer.
    std::u16string ComboSelection(int id)
    {
        HWND combo = run.Control(id);
        const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        if (at < 0) return u"";
        WCHAR text[256] = {};
        SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        return text;
    }
    WizardState& State() { return run.app.State(); }

    WizardRun run;
    std::vector<Connection> tried;
    int queries = 0;
};

// Two accepted names lead to the completion page, where Back returns so the next case starts on
// the connection page again. Three refused names stay put, each with one message.
TEST_F(ConnectionPageTest, UncNames)
{
    struct Case {
        std::u16string typed;
        bool accepted;
        std::u16string portName;
    };
    const Case cases[] = {
        {u"  \\\\server\\queue  ", true, u"\\\\server\\queue"},
        // Two backslashes and a server without a queue name the server.
        {u"\\\\server", true, u"\\\\server"},
        {u"\\\\server\\", false, u""},
        {u"server\\queue", false, u""},
        {u"", false, u""},
    };
    ToConnectionPage();
    std::vector<UINT> pages;
    for (const Case& c : cases) {
        Type(IDC_PORT_UNC_NAME, c.typed);
        run.PressInTurn({ID_WIZNEXT});
        // Runs on the page shown after Next: completion for an accepted name, the connection page
        // again for a refused one.
        Then([&] {
            pages.push_back(run.ActivePage());
            if (c.accepted) {
                EXPECT_EQ(State().Job.PortName, c.portName);
                EXPECT_EQ(State().Job.ConnectionKind, kUncName);
                EXPECT_EQ(State().PortChoice, IDC_PORT_RADIO_UNC);
                EXPECT_TRUE(run.Press(ID_WIZBACK));
            }
        });
    }
    // Plays every queued press and action; the checks below see what they recorded.
    run.app.InitInstance();
    EXPECT_THAT(pages,
                ElementsAre(kCompletionPage, kCompletionPage, kConnectionPage, kConnectionPage, kConnectionPage));
    // Three refusals, one box each, all with the invalid-port text.
    ASSERT_EQ(run.user.boxes.size(), 3u);
    for (const auto& box : run.user.boxes) EXPECT_EQ(box.text, u"This is not a valid printer port.");
    // A local port asks no server.
    EXPECT_EQ(queries, 0);
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

TEST_F(ConnectionPageTest, UrlsAreTriedOnTheirHostAndPort)
{
    struct Case {
        std::u16string url;
        UINT page;  // where Next leads
        const char* message;
    };
    const Case cases[] = {
        {u"http://printername:631/printers/queue", kCompletionPage, nullptr},
        {u"http://printername/printers/queue", kCompletionPage, nullptr},
        {u"ipp://printername/printers/queue", kCompletionPage, nullptr},
        {u"ipp://printername:0/printers/queue", kCompletionPage, nullptr},  // no port: the scheme's
        {u"http://[2001:db8::2]:8631/printers/queue", kCompletionPage, nullptr},
        {u"http://[2001:db8::2]/printers/queue", kCompletionPage, nullptr},
        {u"http://printername:70000/printers/queue", kConnectionPage, "This is not a valid printer port."},
        {u"   ", kConnectionPage, "This is not a valid printer port."},
        {u"http://unreachable:631/printers/queue", kConnectionPage, "Could not connect to the printer."},
    };
    ToConnectionPage();
    std::vector<UINT> pages;
    for (const Case& c : cases) {
        Type(IDC_PORT_URL, c.url);
        Then([&] { EXPECT_TRUE(Checked(IDC_PORT_RADIO_URL)); });
        run.PressInTurn({ID_WIZNEXT});
        Then([&] {
            pages.push_back(run.ActivePage());
            if (run.ActivePage() == kCompletionPage) {
                EXPECT_EQ(State().Job.ConnectionKind, kInternetPrinting);
                // The stored name equals the typed URL because the accepted cases have no spaces
                // to trim.
                EXPECT_EQ(State().Job.PortName, c.url);
                EXPECT_TRUE(run.Press(ID_WIZBACK));
            }
        });
    }
    run.app.InitInstance();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(pages.at(i), cases[i].page) << i;
    std::vector<std::u16string> messages;
    for (const auto& box : run.user.boxes) messages.push_back(box.text);
    EXPECT_THAT(messages, ElementsAre(u"This is not a valid printer port.", u"This is not a valid printer port.",
                                      u"Could not connect to the printer."));
    std::vector<std::pair<std::string, USHORT>> connections;
    for (const Connection& c : tried) connections.emplace_back(c.host, c.port);
    using P = std::pair<std::string, USHORT>;
    // Seven attempts from nine cases: http without a port is tried at 80, ipp without a port or
    // with port 0 at 631, and bracketed IPv6 hosts lose their brackets.
    EXPECT_THAT(connections,
                ElementsAre(P{"printername", 631}, P{"printername", 80}, P{"printername", 631}, P{"printername", 631},
                            P{"2001:db8::2", 8631}, P{"2001:db8::2", 80}, P{"unreachable", 631}));
}

TEST_F(ConnectionPageTest, NoUrlsOnTheWindows9xFamily)
{
    // An OS version of the 9x family; the cache is reset so that GetWindowsClass reads it.
    winsim::SetSimulatedOsVersion(winsim::OsVersion{4, 10, 0, VER_PLATFORM_WIN32_WINDOWS});
    ResetWindowsClassCacheForTest();
    ToConnectionPage();
    Then([&] {
        for (int id : {IDC_PORT_URL, IDC_PORT_RADIO_URL, IDC_PORT_URL_LABEL, IDC_PORT_URL_EXAMPLE}) {
            EXPECT_FALSE(IsWindowEnabled(run.Control(id))) << id;
        }
        EXPECT_TRUE(IsWindowEnabled(run.Control(IDC_PORT_RADIO_UNC)));
        // The printer name limit is 31 here, against 220 in the test below.
        EXPECT_EQ(SendMessageW(run.Control(IDC_PORT_PRINTER_NAME), EM_GETLIMITTEXT, 0, 0), 31);
    });
    run.app.InitInstance();
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// Checks the page's first show, then two refused printer names and an accepted one, and the
// selection restored after Back.
TEST_F(ConnectionPageTest, TextsCombosAndThePrinterName)
{
    ToConnectionPage();
    Then([&] {
        EXPECT_EQ(run.Text(IDC_PORT_UNC_EXAMPLE), u"Example: \\\\printername\\queue");
        EXPECT_EQ(run.Text(ID_WIZHEADERTITLE), u"Specify a printer connection");
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_UNC));
        // FILE: is selected because no port name is stored yet.
        EXPECT_EQ(ComboSelection(IDC_PORT_PORTS), u"FILE:");
        EXPECT_EQ(ComboSelection(IDC_PORT_MONITORS), u"Local Port");
        // The installed printer's name, for the new one to change.
        EXPECT_TRUE(IsWindowVisible(run.Control(IDC_PORT_PRINTER_NAME)));
        EXPECT_EQ(run.Text(IDC_PORT_PRINTER_NAME), u"Local One");
        EXPECT_EQ(SendMessageW(run.Control(IDC_PORT_PRINTER_NAME), EM_GETLIMITTEXT, 0, 0), 220);
        // Choosing in a group checks its radio button.
        EXPECT_TRUE(winsim::UserSelectComboItem(run.Control(IDC_PORT_MONITORS), 0));
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_NEW));
        EXPECT_TRUE(winsim::UserSelectComboItem(run.Control(IDC_PORT_PORTS), 0));
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_EXISTING));
    });
    // An empty printer name gives the first message.
    Type(IDC_PORT_PRINTER_NAME, u"");
    run.PressInTurn({ID_WIZNEXT});
    // Typing stops at the limit; a name set from elsewhere may be longer.
    Then([&] { SetWindowTextW(run.Control(IDC_PORT_PRINTER_NAME), std::u16string(221, u'x').c_str()); });
    // 221 characters exceed the limit of 220 and give the second message.
    run.PressInTurn({ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(run.ActivePage(), kConnectionPage);
        EXPECT_TRUE(winsim::UserSelectComboItem(run.Control(IDC_PORT_PORTS), 0));  // COM1:, sorted first
    });
    Type(IDC_PORT_PRINTER_NAME, u"Local Two");
    run.PressInTurn({ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(run.ActivePage(), kCompletionPage);
        EXPECT_EQ(State().Job.PortName, u"COM1:");
        EXPECT_EQ(State().Job.PrinterName, u"Local Two");
        EXPECT_EQ(State().Job.ConnectionKind, kExistingPort);
    });
    // Back on the page the port chosen is selected again.
    run.PressInTurn({ID_WIZBACK});
    Then([&] {
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_EXISTING));
        // FillPortCombo finds the stored COM1: and selects it.
        EXPECT_EQ(ComboSelection(IDC_PORT_PORTS), u"COM1:");
    });
    run.app.InitInstance();
    std::vector<std::u16string> messages;
    for (const auto& box : run.user.boxes) messages.push_back(box.text);
    EXPECT_THAT(messages, ElementsAre(u"Please choose a valid printer name.",
                                      u"This is not a valid printer name. It has too many characters."));
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// With port enumeration failing, the port list is empty, so choosing an existing port and pressing
// Next is refused with the invalid-port message and the page stays.
TEST_F(ConnectionPageTest, AnExistingPortIsNeededAtNext)
{
    ToConnectionPage();
    // Every later port enumeration fails with access denied.
    Then([&] { winsim::FailCall("EnumPortsW", ERROR_ACCESS_DENIED); });
    // Back and forth to fill the combo again, now from a spooler that lists
    // no port.
    run.PressInTurn({ID_WIZBACK, ID_WIZNEXT, IDC_PORT_RADIO_EXISTING, ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(SendMessageW(run.Control(IDC_PORT_PORTS), CB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(run.ActivePage(), kConnectionPage);
        EXPECT_EQ(State().PortChoice, IDC_PORT_RADIO_EXISTING);
        // SelectedItem on the empty combo stores an empty name.
        EXPECT_EQ(State().Job.PortName, u"");
    });
    run.app.InitInstance();
    ASSERT_EQ(run.user.boxes.size(), 1u);
    EXPECT_EQ(run.user.boxes[0].text, u"This is not a valid printer port.");
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

TEST_F(ConnectionPageTest, NewPortThroughTheMonitorsDialog)
{
    std::vector<std::u16string> asked;
    std::u16string answer;
    // The monitor's dialog is replaced: it records the monitor asked for and makes the port held
    // in answer, or cancels while answer is empty.
    winsim::SpoolerSetAddPortDialog([&](const std::u16string& monitor, std::u16string* port) -> DWORD {
        asked.push_back(monitor);
        if (answer.empty()) return ERROR_CANCELLED;
        *port = answer;
        return ERROR_SUCCESS;
    });
    ToConnectionPage();
    // The first Next cancels the dialog, so CreateNewPort fails and the page stays without a
    // message.
    run.PressInTurn({IDC_PORT_RADIO_NEW, ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(run.ActivePage(), kConnectionPage);
        answer = u"NEWPORT:";
    });
    run.PressInTurn({ID_WIZNEXT});
    Then([&] {
        // The second Next makes NEWPORT:, which becomes the stored port and turns the choice into
        // an existing port.
        EXPECT_EQ(run.ActivePage(), kCompletionPage);
        EXPECT_EQ(State().Job.PortName, u"NEWPORT:");
        EXPECT_EQ(State().Job.ConnectionKind, kExistingPort);
        EXPECT_EQ(State().PortChoice, IDC_PORT_RADIO_EXISTING);
    });
    run.PressInTurn({ID_WIZBACK});
    Then([&] {
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_EXISTING));
        EXPECT_EQ(ComboSelection(IDC_PORT_PORTS), u"NEWPORT:");
    });
    run.app.InitInstance();
    // Both dialogs were asked for the preselected Local Port monitor.
    EXPECT_THAT(asked, ElementsAre(u"Local Port", u"Local Port"));
    // A cancelled dialog shows nothing.
    EXPECT_THAT(run.user.boxes, IsEmpty());
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

// Typing a URL checks its radio; Back stores it unvalidated, and the return shows it again.
TEST_F(ConnectionPageTest, BackKeepsWhatWasTyped)
{
    ToConnectionPage();
    Type(IDC_PORT_URL, u"ipp://printroom/printers/Colour");
    run.PressInTurn({ID_WIZBACK, ID_WIZNEXT});
    Then([&] {
        EXPECT_EQ(State().PortChoice, IDC_PORT_RADIO_URL);
        EXPECT_TRUE(Checked(IDC_PORT_RADIO_URL));
        EXPECT_EQ(run.Text(IDC_PORT_URL), u"ipp://printroom/printers/Colour");
    });
    run.app.InitInstance();
    // Neither Back nor the return validates, so no connection was tried.
    EXPECT_TRUE(tried.empty());
    EXPECT_THAT(run.missedPresses, IsEmpty());
}

}  // namespace

// The port list drops down wide enough for its longest name in the combo's
// font, with room for a scroll bar past 30 names, within 80 % of the screen.
class PortDropDownTest : public ConnectionPageTest {
protected:
    // Adds count ports named by length P characters plus two letters, from i % 26 and then i / 26,
    // so each name has length + 2 characters; for example, i = 27 ends in BB.
    void AddPorts(int count, size_t length)
    {
        for (int i = 0; i < count; ++i) {
            winsim::SpoolerPort port;
            port.name = std::u16string(length, u'P') + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                        std::u16string(1, static_cast<char16_t>(u'A' + i / 26));
            port.monitor = u"Local Port";
            ASSERT_EQ(winsim::SpoolerAddPort(port), ERROR_SUCCESS);
        }
    }
    struct DropDown {
        LRESULT width = -1;
        LONG clientWidth = 0;
        LONG averageCharWidth = 0;  // of the combo's font
    };
    // Goes to the connection page and reads, on show, the dropped width, the combo's client width
    // and its font's average character width.
    DropDown Measure()
    {
        DropDown seen;
        ToConnectionPage();
        Then([&] {
            const HWND combo = run.Control(IDC_PORT_PORTS);
            seen.width = SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0);
            RECT client{};
            GetClientRect(combo, &client);
            seen.clientWidth = client.right - client.left;
            const HDC dc = GetDC(combo);
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0)));
            TEXTMETRICW metrics{};
            EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
            ReleaseDC(combo, dc);
            seen.averageCharWidth = metrics.tmAveCharWidth;
        });
        run.app.InitInstance();
        return seen;
    }
};

// With only the built-in ports no name is wider than the combo, so the dropped width stays the
// client width.
TEST_F(PortDropDownTest, ShortNamesKeepTheCombosWidth)
{
    const DropDown seen = Measure();
    EXPECT_GT(seen.clientWidth, 0);
    EXPECT_EQ(seen.width, seen.clientWidth);
}

TEST_F(PortDropDownTest, TheLongestNameSetsTheWidth)
{
    AddPorts(1, 98);  // 100 characters
    const DropDown seen = Measure();
    ASSERT_GT(seen.averageCharWidth, 0);
    // One 100-character name gives its extent, taken here as 100 average widths, plus two average
    // widths and 2 pixels.
    EXPECT_EQ(seen.width, 100 * seen.averageCharWidth + 2 * seen.averageCharWidth + 2);
}

TEST_F(PortDropDownTest, MoreThanThirtyNamesAddTheScrollBar)
{
    AddPorts(40, 98);  // with the built-in ports, over 40 names
    const DropDown seen = Measure();
    // Over 40 names exceed the list's visible count, so the scroll bar's width is added.
    EXPECT_EQ(seen.width, 100 * seen.averageCharWidth + 2 * seen.averageCharWidth + 2 + GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(PortDropDownTest, AtMostEightyPerCentOfTheScreen)
{
    AddPorts(1, 2000);
    // A 2002-character name is wider than the cap, so the width is 80 % of the virtual screen.
    EXPECT_EQ(Measure().width, GetSystemMetrics(SM_CXVIRTUALSCREEN) * 8 / 10);
}
