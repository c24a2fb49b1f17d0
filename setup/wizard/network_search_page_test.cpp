/*
 * Checks the server page through simulated runs. Start builds a WizardRun over the fake network's
 * services, or over a test's own services when they carry a RunDiscovery. It points the fake at
 * the run's user, so the fake can read user state such as the wait-cursor count, and queues the
 * way to page 11. Tests queue actions with Do, start with InitInstance and assert captured values
 * afterwards. StartUpPassTest holds the first discovery call on a promise, so the start-up pass is
 * still running when the page arrives.
 */
#include "setup/wizard/network_search_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"

#include "ui/timers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

class NetworkPageTest : public ::testing::Test {
protected:
    NetworkPageTest() : network_(std::make_shared<FakeNetwork>()) {}

    // Starts the run with the network's services (or the given ones) and
    // queues the way to page 11.
    void Start(WizardServices services = {})
    {
        // Default-constructed services have no RunDiscovery, so the fake network's services are
        // used instead.
        run_ = std::make_unique<WizardRun>(services.RunDiscovery ? services : ServicesOf(network_));
        network_->user = &run_->user;
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { ASSERT_EQ(run_->ActivePage(), kNetworkSearchPage); });
    }
    void Do(std::function<void()> action)
    {
        run_->user.actions.push_back([action](HWND) { action(); });
    }
    void Press(int id) { EXPECT_TRUE(run_->Press(id)) << id; }
    HWND List() { return run_->Control(IDC_SEARCH_LIST); }
    WizardState& State() { return run_->app.State(); }
    std::vector<std::u16string> Boxes()
    {
        std::vector<std::u16string> texts;
        for (const auto& box : run_->user.boxes) texts.push_back(box.text);
        return texts;
    }

    std::shared_ptr<FakeNetwork> network_;
    // Held by pointer because each test builds its run in Start, with the services that test
    // chooses.
    std::unique_ptr<WizardRun> run_;
};

TEST_F(NetworkPageTest, ListsServersByTheirBestNameAndQueriesTheChosenOne)
{
    // Includes a later duplicate of the first server with another display name, a server without a
    // host name, one with neither name, and a null record. The expected list has three rows.
    network_->found = {MakeServer(u"192.0.2.10", u"alpha", u"Alpha Room"), MakeServer(u"192.0.2.2", u"", u"Bee"),
                       MakeServer(u"2001:db8::5", u"", u""), MakeServer(u"192.0.2.10", u"alpha", u"Again"),
                       RefPtr<ServerRecord>()};
    // Only the second server answers queries, and it reports host name "bee" although it was
    // listed as "Bee". The stored server therefore comes from the query, not the list.
    network_->known[u"192.0.2.2"] = *MakeServer(u"192.0.2.2", u"bee", u"Bee", {u"Hold", u"Normal", u"Colour"});
    Start();
    std::vector<std::u16string> names, addresses;
    std::vector<int> selected;
    Do([&] {
        names = ListTexts(List(), 0);
        addresses = ListTexts(List(), 1);
        // The first arrival selects row 0. After Back, row 1 is reselected from the remembered
        // address.
        selected.push_back(SelectedItem(List()));
        EXPECT_TRUE(IsChecked(run_->Control(IDC_SEARCH_FOUND)));
        EXPECT_TRUE(winsim::UserClickListItem(List(), 1));
        Press(ID_WIZNEXT);
    });
    Do([&] {
        EXPECT_EQ(run_->ActivePage(), kQueuePage);
        Press(ID_WIZBACK);
    });
    Do([&] { selected.push_back(SelectedItem(List())); });
    run_->app.InitInstance();
    EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"Bee", u"2001:db8::5"}));
    EXPECT_EQ(addresses, (std::vector<std::u16string>{u"192.0.2.10", u"192.0.2.2", u"2001:db8::5"}));
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(network_->queries, (std::vector<std::u16string>{u"192.0.2.2"}));
    EXPECT_EQ(State().Server.HostName, u"bee");
    EXPECT_EQ(State().Job.SelectedQueues, (std::vector<std::u16string>{u"Hold", u"Normal", u"Colour"}));
    EXPECT_EQ(State().Job.ConnectionKind, kQueuePorts);
    EXPECT_EQ(State().NetworkChoice, IDC_SEARCH_FOUND);
    EXPECT_TRUE(run_->user.boxes.empty());
}

TEST_F(NetworkPageTest, TheSameServerKeepsTheQueueChoiceAnotherResetsIt)
{
    network_->found = {MakeServer(u"192.0.2.10", u"alpha", u""), MakeServer(u"192.0.2.11", u"beta", u"")};
    for (const auto& s : network_->found) network_->known[s->Address] = *s;
    Start();
    std::vector<std::vector<std::u16string>> chosen;
    // The first Next queries row 0, which is selected on arrival.
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] {
        // Unchecking the first queue leaves only "Normal" chosen; Back stores that choice in the
        // job.
        EXPECT_TRUE(winsim::UserCheckListItem(run_->Control(IDC_QUEUE_LIST), 0, false));
        Press(ID_WIZBACK);
    });
    Do([&] {
        chosen.push_back(State().Job.SelectedQueues);
        Press(ID_WIZNEXT);  // the same server again
    });
    Do([&] {
        chosen.push_back(State().Job.SelectedQueues);
        Press(ID_WIZBACK);
    });
    Do([&] {
        // Another server resets the choice to all of its queues.
        EXPECT_TRUE(winsim::UserClickListItem(List(), 1));
        Press(ID_WIZNEXT);
    });
    Do([&] { chosen.push_back(State().Job.SelectedQueues); });
    run_->app.InitInstance();
    EXPECT_EQ(chosen, (std::vector<std::vector<std::u16string>>{{u"Normal"}, {u"Normal"}, {u"Hold", u"Normal"}}));
}

TEST_F(NetworkPageTest, TypedNamesSearchesAndTheirErrors)
{
    Start();
    std::vector<bool> typedChecked;
    int cursorsBefore = 0;
    Do([&] {
        // Nothing was found at start-up: Next on the empty list.
        Press(ID_WIZNEXT);
    });
    Do([&] {
        cursorsBefore = run_->user.waitCursors;
        Press(IDC_SEARCH_BUTTON);  // finds nothing: the placeholder
        EXPECT_EQ(ListTexts(List()), (std::vector<std::u16string>{u"No printers found"}));
        EXPECT_GT(network_->waitCursorsSeen, cursorsBefore);
        // The placeholder row carries no record, so this Next gives the second "select a printer"
        // box.
        EXPECT_TRUE(winsim::UserClickListItem(List(), 0));
        Press(ID_WIZNEXT);
    });
    Do([&] {
        // Typing, even only spaces, switches to the typed-name button. Trimmed empty text gives
        // the network-name box.
        EXPECT_TRUE(winsim::UserType(run_->Control(IDC_SEARCH_NAME), u"   "));
        typedChecked.push_back(IsChecked(run_->Control(IDC_SEARCH_TYPED)));
        Press(ID_WIZNEXT);
    });
    Do([&] {
        EXPECT_TRUE(winsim::UserType(run_->Control(IDC_SEARCH_NAME), u" nowhere "));
        cursorsBefore = run_->user.waitCursors;
        Press(ID_WIZNEXT);
    });
    Do([&] {
        // The query ran under a wait cursor and failed, so the page stays and the connect box
        // follows.
        EXPECT_GT(network_->waitCursorsSeen, cursorsBefore);
        EXPECT_EQ(run_->ActivePage(), kNetworkSearchPage);
        // Clicking the list switches back to the found-servers button.
        EXPECT_TRUE(winsim::UserClickListItem(List(), 0));
        typedChecked.push_back(IsChecked(run_->Control(IDC_SEARCH_TYPED)));
    });
    run_->app.InitInstance();
    EXPECT_EQ(Boxes(), (std::vector<std::u16string>{
                           u"Please select a printer you want to use.", u"Please select a printer you want to use.",
                           u"Please specify the network name or IP address of the printer you want to use.",
                           u"Could not connect to the printer."}));
    EXPECT_EQ(typedChecked, (std::vector<bool>{true, false}));
    EXPECT_EQ(network_->queries, (std::vector<std::u16string>{u"nowhere"}));  // trimmed
    // The failed query's result stays; the job is untouched.
    EXPECT_EQ(State().Server.Address, u"nowhere");
    EXPECT_FALSE(State().Server.Resolved);
    EXPECT_TRUE(State().Job.SelectedQueues.empty());
    // Refused and failed Next presses push nothing onto the history.
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7}));
}

TEST_F(NetworkPageTest, DoubleClickIsNextAndOtherConnectionAsksNobody)
{
    network_->found = {MakeServer(u"192.0.2.10", u"alpha", u"")};
    network_->known[u"192.0.2.10"] = *network_->found[0];
    Start();
    Do([&] { EXPECT_TRUE(winsim::UserDoubleClickListItem(List(), 0)); });
    Do([&] {
        EXPECT_EQ(run_->ActivePage(), kQueuePage);
        Press(ID_WIZBACK);
    });
    Do([&] {
        // The other-connection choice goes to the connection page without asking any server, so
        // the query count stays at one.
        Press(IDC_SEARCH_OTHER);
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_->ActivePage(), kConnectionPage); });
    run_->app.InitInstance();
    EXPECT_EQ(network_->queries.size(), 1u);
    EXPECT_EQ(State().NetworkChoice, IDC_SEARCH_OTHER);
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 11}));
}

TEST_F(NetworkPageTest, ColumnClicksSortAddressesAscendingFirst)
{
    network_->found = {MakeServer(u"2001:db8::1", u"c", u""), MakeServer(u"10.0.0.10", u"a", u""),
                       MakeServer(u"10.0.0.9", u"b", u"")};
    Start();
    std::vector<std::vector<std::u16string>> orders;
    Do([&] {
        for (int i = 0; i < 2; ++i) {
            // Both clicks go to the address column. The first click sorts ascending, and the
            // second reverses the whole order.
            EXPECT_TRUE(winsim::UserClickColumn(List(), 1));
            orders.push_back(ListTexts(List(), 1));
        }
    });
    run_->app.InitInstance();
    EXPECT_EQ(orders, (std::vector<std::vector<std::u16string>>{{u"10.0.0.9", u"10.0.0.10", u"2001:db8::1"},
                                                                {u"2001:db8::1", u"10.0.0.10", u"10.0.0.9"}}));
}

// The start-up pass still runs when the page is first shown: the page waits
// at most a second, then watches the pass with its timer.
class StartUpPassTest : public NetworkPageTest {
protected:
    // Gates only the first discovery call, the start-up pass: it blocks until the gate opens, then
    // reports one server named "early". Later calls, such as Search, go to the fake network's
    // discovery.
    WizardServices Gated()
    {
        WizardServices services = ServicesOf(network_);
        auto startUp = services.RunDiscovery;
        // Shared because the function object may be copied; every copy must see that the first
        // call has happened.
        auto first = std::make_shared<bool>(true);
        std::shared_future<void> open = gate_.get_future().share();
        services.RunDiscovery = [startUp, first, open](ServerList* servers) {
            if (!*first) return startUp(servers);  // Search: what the network has now
            *first = false;
            open.wait();
            servers->push_back(MakeServer(u"192.0.2.1", u"early", u""));
        };
        return services;
    }
    // Lets the start-up pass end and waits for its thread to mark itself
    // ended (the results reach the state, where the timer takes them), then
    // moves the UI clock past the timer.
    void EndStartUpPass()
    {
        gate_.set_value();
        // Sixty seconds is a generous bound for a thread that has just been released.
        EXPECT_TRUE(State().WaitForDiscovery(60000));
        winsim::AdvanceUiClock(CNetworkSearchPage::kDiscoveryTimerMs);
    }

    std::promise<void> gate_;
};

TEST_F(StartUpPassTest, ArrivalWaitsASecondAndTheTimerFillsTheList)
{
    std::chrono::steady_clock::duration arrival{};
    Start(Gated());
    std::vector<std::u16string> before, after;
    // Drops the actions Start queued, so that the timed press is the one that arrives on page 11,
    // and so that no assert fires before the page has waited.
    run_->user.actions.clear();
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] {
        const auto start = std::chrono::steady_clock::now();
        Press(ID_WIZNEXT);
        arrival = std::chrono::steady_clock::now() - start;
    });
    Do([&] {
        before = ListTexts(List());
        // The arrival wait is over, so Search is enabled again while the pass still runs.
        EXPECT_TRUE(IsWindowEnabled(run_->Control(IDC_SEARCH_BUTTON)));
        EndStartUpPass();
    });
    Do([&] {
        after = ListTexts(List());
        EXPECT_EQ(winsim::ActiveTimerCount(), 0u);
        EXPECT_FALSE(State().DiscoveryThread);
    });
    run_->app.InitInstance();
    // The arrival blocked for the whole kArrivalWaitMs, since the gate was still closed.
    EXPECT_GE(arrival, std::chrono::milliseconds(CNetworkSearchPage::kArrivalWaitMs));
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after, (std::vector<std::u16string>{u"early"}));
}

TEST_F(StartUpPassTest, SearchFirstKeepsItsResultsWhenTheStartUpPassEnds)
{
    network_->found = {MakeServer(u"192.0.2.7", u"searched", u"")};
    Start(Gated());
    std::vector<std::u16string> searched, later;
    Do([&] {
        Press(IDC_SEARCH_BUTTON);
        searched = ListTexts(List());
        EndStartUpPass();
    });
    Do([&] { later = ListTexts(List()); });
    run_->app.InitInstance();
    EXPECT_EQ(searched, (std::vector<std::u16string>{u"searched"}));
    EXPECT_EQ(later, searched);
    // Only Search reached the fake's discovery; the gated start-up call never calls it. The pass's
    // "early" result was not shown, because Search's results were already there.
    EXPECT_EQ(network_->passes, 1);
}

}  // namespace
