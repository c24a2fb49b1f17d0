/*
 * Drives the queue page through simulated wizard runs. Each test queues user actions with Do,
 * starts the run with InitInstance, and asserts the values it captured only after InitInstance
 * returns. ToQueuePage queues the presses that reach the network page, types the server name there
 * and presses Next. The fake network answers that name with a server that has the given display
 * name and queues.
 */
#include "setup/wizard/list_queues_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"

#include "base/windows_class.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

namespace {

// The queue page reached from the network page with a typed server that
// answers with `queues_`.
class QueuePageTest : public ::testing::Test {
protected:
    // The run's services share the fake network, so a test can change the fake's answers between
    // actions, as the printer-name test does with the display name.
    QueuePageTest() : network_(std::make_shared<FakeNetwork>()), run_(ServicesOf(network_)) {}
    // Clears the cached Windows class so that a class computed under one test's simulated OS
    // version does not carry into the next test.
    ~QueuePageTest() override { ResetWindowsClassCacheForTest(); }

    // `beforeQuery` runs on the network page just before the name is typed, so the state it sets
    // is in place when the queue page first arrives.
    void ToQueuePage(const std::u16string& display = u"", std::function<void()> beforeQuery = {},
                     std::list<std::u16string> queues = {u"Hold", u"Normal", u"A"})
    {
        // `known` is keyed by the text typed at the network page, which is what QueryServer asks
        // the fake for.
        network_->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", display, queues);
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { Press(ID_WIZNEXT); });
        // Captures `beforeQuery` by value because this action runs after ToQueuePage has returned,
        // when its parameters are gone.
        Do([this, beforeQuery] {
            if (beforeQuery) beforeQuery();
            EXPECT_TRUE(winsim::UserType(run_.Control(IDC_SEARCH_NAME), u"printroom"));
            Press(ID_WIZNEXT);
        });
        Do([&] { ASSERT_EQ(run_.ActivePage(), kQueuePage); });
    }
    void Do(std::function<void()> action)
    {
        // The run hands each action a window handle, which these actions do not need.
        run_.user.actions.push_back([action](HWND) { action(); });
    }
    // Streaming the id makes a failed press name the control.
    void Press(int id) { EXPECT_TRUE(run_.Press(id)) << id; }
    HWND List() { return run_.Control(IDC_QUEUE_LIST); }
    WizardState& State() { return run_.app.State(); }

    std::shared_ptr<FakeNetwork> network_;
    WizardRun run_;
};

TEST_F(QueuePageTest, FirstArrivalChecksAllThenTheChoiceIsKept)
{
    ToQueuePage();
    std::vector<std::vector<bool>> checks;
    bool nameShown = true;
    Do([&] {
        checks.push_back(ListChecks(List()));
        // Off the installed-printer road, the printer name field is hidden.
        nameShown = IsWindowVisible(run_.Control(IDC_QUEUE_PRINTER_NAME));
        Press(IDC_QUEUE_UNSELECT_ALL);
        Press(ID_WIZNEXT);  // none checked: refused
    });
    Do([&] { Press(ID_WIZBACK); });
    Do([&] {
        // After Back the stored choice is empty, so the unchecked state survived the refused Next.
        EXPECT_TRUE(State().Job.SelectedQueues.empty());
        // QueryServer keeps SelectedQueues when SameServer holds, so the second visit shows every
        // box unchecked instead of rechecking them all.
        Press(ID_WIZNEXT);  // the same server: its choice stays
    });
    Do([&] {
        checks.push_back(ListChecks(List()));
        EXPECT_TRUE(winsim::UserCheckListItem(List(), 2, true));
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_.ActivePage(), kModelPage); });
    run_.app.InitInstance();
    EXPECT_EQ(checks, (std::vector<std::vector<bool>>{{true, true, true}, {false, false, false}}));
    EXPECT_FALSE(nameShown);
    ASSERT_EQ(run_.user.boxes.size(), 1u);
    EXPECT_EQ(run_.user.boxes[0].text, u"Please select a queue to install.");
    EXPECT_EQ(State().Job.SelectedQueues, (std::vector<std::u16string>{u"A"}));
    EXPECT_EQ(State().Job.ConnectionKind, kQueuePorts);
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 11, 12}));
}

TEST_F(QueuePageTest, OnlyQueuesThatCanBeInstalledAreOffered)
{
    // Of these seven names, only "Hold" and "Normal" are expected in the list; the names with
    // punctuation or brackets are not offered.
    ToQueuePage(u"", {}, {u"Hold", u"a?b", u"c#d", u"e@f", u"[g]", u"h,i", u"Normal"});
    std::vector<std::u16string> offered;
    Do([&] {
        offered = ListTexts(List());
        Press(ID_WIZNEXT);
    });
    run_.app.InitInstance();
    EXPECT_EQ(offered, (std::vector<std::u16string>{u"Hold", u"Normal"}));
    EXPECT_EQ(State().Job.SelectedQueues, (std::vector<std::u16string>{u"Hold", u"Normal"}));
}

TEST_F(QueuePageTest, InternetPrinterCheckBoxSetsTheConnectionKind)
{
    ToQueuePage();
    std::vector<int> kinds;
    Do([&] {
        // Pressing the box checks it. The second press, after Back, unchecks it and brings back
        // kQueuePorts.
        Press(IDC_QUEUE_INTERNET);
        Press(ID_WIZNEXT);
    });
    Do([&] {
        kinds.push_back(State().Job.ConnectionKind);
        Press(ID_WIZBACK);
    });
    Do([&] {
        EXPECT_TRUE(IsChecked(run_.Control(IDC_QUEUE_INTERNET)));  // kept on the page
        Press(IDC_QUEUE_INTERNET);
        Press(ID_WIZNEXT);
    });
    Do([&] { kinds.push_back(State().Job.ConnectionKind); });
    run_.app.InitInstance();
    EXPECT_EQ(kinds, (std::vector<int>{kInternetPrinting, kQueuePorts}));
}

// On the road based on an installed printer the page asks for the name.
TEST_F(QueuePageTest, PrinterNamePrefillAndItsChecks)
{
    ToQueuePage(u"", [&] {
        State().BasedOnInstalledPrinter = true;
        State().Existing.PrinterName = u"Installed One";
        State().Existing.DriverName = u"Vessa Model A";
    });
    std::vector<std::u16string> names;
    HWND name = nullptr;
    Do([&] {
        name = run_.Control(IDC_QUEUE_PRINTER_NAME);
        EXPECT_TRUE(IsWindowVisible(name));
        // With no typed name and no server display name, the field shows the installed printer's
        // name.
        names.push_back(WindowText(name));  // no typed name, no display name
        EXPECT_TRUE(winsim::UserType(name, u""));
        Press(ID_WIZNEXT);
    });
    Do([&] {
        // A 221-character name is refused with the "too many characters" box, yet it is still
        // written to Job.PrinterName.
        SetWindowTextW(name, std::u16string(221, u'n').c_str());
        Press(ID_WIZNEXT);
    });
    Do([&] {
        EXPECT_EQ(State().Job.PrinterName, std::u16string(221, u'n'));  // a refused name is kept
        EXPECT_TRUE(winsim::UserType(name, u"Typed"));
        Press(ID_WIZBACK);
    });
    Do([&] {
        // The server now has a display name. The prefill still shows the name typed before Back,
        // so a typed name takes precedence over the display name.
        network_->known[u"printroom"].DisplayName = u"Print Room";
        Press(ID_WIZNEXT);
    });
    Do([&] {
        names.push_back(WindowText(name));  // the typed name comes first
        EXPECT_TRUE(winsim::UserType(name, u"Last"));
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_.ActivePage(), kCompletionPage); });
    run_.app.InitInstance();
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Installed One", u"Typed"}));
    std::vector<std::u16string> texts;
    for (const auto& box : run_.user.boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Please choose a valid printer name.",
                                                  u"This is not a valid printer name. It has too many characters."}));
    EXPECT_EQ(State().Job.PrinterName, u"Last");
    // The driver name comes from the installed printer the road is based on.
    EXPECT_EQ(State().Job.DriverName, u"Vessa Model A");
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 11, 12}));
}

TEST_F(QueuePageTest, ServerDisplayNameBeforeTheInstalledPrinterAndWindows9x)
{
    // The OS version must be set and the class cache cleared before the run starts, so the pages
    // see the 9x class.
    winsim::SetSimulatedOsVersion({4, 10, 1998, 1});  // the 9x family: class 0
    ResetWindowsClassCacheForTest();
    ToQueuePage(u"Print Room", [&] {
        State().BasedOnInstalledPrinter = true;
        State().Existing.PrinterName = u"Installed One";
    });
    std::u16string name;
    bool internetEnabled = true;
    UINT limit = 0;
    Do([&] {
        name = WindowText(run_.Control(IDC_QUEUE_PRINTER_NAME));
        internetEnabled = IsWindowEnabled(run_.Control(IDC_QUEUE_INTERNET));
        limit = static_cast<UINT>(SendMessageW(run_.Control(IDC_QUEUE_PRINTER_NAME), EM_GETLIMITTEXT, 0, 0));
    });
    run_.app.InitInstance();
    // Without a typed name, the server's display name comes before the installed printer's name.
    EXPECT_EQ(name, u"Print Room");
    EXPECT_FALSE(internetEnabled);
    EXPECT_EQ(limit, 31u);
}

}  // namespace
