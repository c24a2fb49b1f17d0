/*
 * Drives the wizard through the model page with a simulated user. Each Do queues an action, and
 * run_.app.InitInstance runs the wizard, which performs the queued actions in order while it runs.
 * Results are gathered into locals inside the actions and checked after InitInstance returns. The
 * fixture registers a fake server named printroom and passes the test INF on the command line;
 * ToModelPage queues the steps that reach the page. The tests cover the lists' order and speed,
 * how the printer name follows model clicks and edits, refusals on Next, and Have Disk.
 */
#include "setup/wizard/default_inf.h"
#include "setup/wizard/list_model_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/page_test_support.h"

#include "base/windows_class.h"
#include "spooler/spooler_control.h"
#include "win32/command_line.h"
#include "win32/cost_test_support.h"
#include "win32/paths.h"
#include "win32/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

// The test INF's host path, converted to the simulated Windows form.
std::u16string CatalogueInf() { return winsim::WindowsPathFromHost(VESSA_TESTDATA_DIR "/quillan/catalogue.inf"); }

// The model page reached on the road of a new driver from disk, with the
// test INF as the wizard's command-line argument.
class ModelPageTest : public ::testing::Test {
protected:
    // Members initialize in declaration order, so display_, still empty, and network_ exist before
    // they are used. The server therefore has no display name unless a derived fixture sets one.
    ModelPageTest() : network_(std::make_shared<FakeNetwork>()), run_(ServicesOf(network_))
    {
        // Resetting the simulated spooler here and in the destructor keeps drivers added by one
        // test out of the next.
        winsim::SpoolerReset();
        UseInf(CatalogueInf());
        network_->known[u"printroom"] = *MakeServer(u"192.0.2.2", u"printroom", display_);
    }
    ~ModelPageTest() override
    {
        winsim::SpoolerReset();
        ResetWindowsClassCacheForTest();
    }

    void UseInf(const std::u16string& inf)
    {
        // Both the program path and the INF are quoted, so each stays one argument even with
        // spaces.
        winsim::SetCommandLine(u"\"" + run_.ProgramPath() + u"\" \"" + inf + u"\"");
    }

    // Queues the way to page 9; the server's display name is display_.
    void ToModelPage()
    {
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { EXPECT_TRUE(winsim::UserType(run_.Control(IDC_SEARCH_NAME), u"printroom")); });
        Do([&] { Press(ID_WIZNEXT); });
        Do([&] { Press(ID_WIZNEXT); });
        // An ASSERT inside a lambda returns only from that action, not from the test.
        Do([&] { ASSERT_EQ(run_.ActivePage(), kModelPage); });
    }
    void Do(std::function<void()> action)
    {
        // The window handle passed to each action is ignored.
        run_.user.actions.push_back([action](HWND) { action(); });
    }
    void Press(int id) { EXPECT_TRUE(run_.Press(id)) << id; }
    // Valid only while the model page is the active page.
    CListModelPage& Page() { return *static_cast<CListModelPage*>(run_.Sheet().GetActivePage()); }
    std::u16string Name() { return WindowText(run_.Control(IDC_MODEL_PRINTER_NAME)); }
    std::u16string Selected(int list)
    {
        const int i = SelectedItem(run_.Control(list));
        return i < 0 ? u"<none>" : ListTexts(run_.Control(list))[static_cast<size_t>(i)];
    }
    void ClickItem(int list, int index) { EXPECT_TRUE(winsim::UserClickListItem(run_.Control(list), index)); }
    int Find(int list, const std::u16string& text)
    {
        const auto texts = ListTexts(run_.Control(list));
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return static_cast<int>(i);
        // Returns -1 when no item has exactly this text.
        return -1;
    }
    WizardState& State() { return run_.app.State(); }

    std::u16string display_;
    std::shared_ptr<FakeNetwork> network_;
    WizardRun run_;
};

TEST_F(ModelPageTest, ListsTheCatalogueAndRemembersTheDecoratedManufacturer)
{
    ToModelPage();
    std::vector<std::u16string> manufacturers, models;
    Do([&] {
        manufacturers = ListTexts(run_.Control(IDC_MODEL_MANUFACTURERS));
        // With nothing remembered yet, the first manufacturer in sorted order is selected.
        EXPECT_EQ(Selected(IDC_MODEL_MANUFACTURERS), u"Plain Co");
        EXPECT_EQ(State().Driver.InfPath, CatalogueInf());
        ClickItem(IDC_MODEL_MANUFACTURERS, Find(IDC_MODEL_MANUFACTURERS, u"Vessa Works"));
        models = ListTexts(run_.Control(IDC_MODEL_MODELS));
        ClickItem(IDC_MODEL_MODELS, Find(IDC_MODEL_MODELS, u"Vessa Model B"));
    });
    // Back stores the selection; the following Next rebuilds the page and restores it.
    Do([&] { Press(ID_WIZBACK); });
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] {
        // The remembered section is Vessa.NTamd64; its manufacturer and
        // model are found again.
        EXPECT_EQ(Page().RememberedSection(), u"Vessa.NTamd64");
        EXPECT_EQ(Selected(IDC_MODEL_MANUFACTURERS), u"Vessa Works");
        EXPECT_EQ(Selected(IDC_MODEL_MODELS), u"Vessa Model B");
        // A manufacturer whose key names its section, decorated.
        ClickItem(IDC_MODEL_MANUFACTURERS, Find(IDC_MODEL_MANUFACTURERS, u"Zeta"));
        Press(ID_WIZBACK);
    });
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] {
        EXPECT_EQ(Selected(IDC_MODEL_MANUFACTURERS), u"Zeta");
        EXPECT_EQ(Selected(IDC_MODEL_MODELS), u"Zeta Z");
        ClickItem(IDC_MODEL_MANUFACTURERS, Find(IDC_MODEL_MANUFACTURERS, u"Vessa Works"));
        // Item 1 of Vessa Works' models is Vessa Model B. Next then reaches the completion page,
        // since no such driver is installed.
        ClickItem(IDC_MODEL_MODELS, 1);
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_.ActivePage(), kCompletionPage); });
    // Runs the wizard and every queued action; the checks below see the final state.
    run_.app.InitInstance();
    EXPECT_EQ(manufacturers, (std::vector<std::u16string>{u"Plain Co", u"Vessa Works", u"Zeta"}));
    EXPECT_EQ(models, (std::vector<std::u16string>{u"Vessa Model A", u"Vessa Model B"}));
    EXPECT_EQ(State().Driver.ModelsSection, u"Vessa.NTamd64");
    EXPECT_EQ(State().Driver.ModelName, u"Vessa Model B");
    EXPECT_EQ(State().Job.DriverName, u"Vessa Model B");
    // Without a display name, the printer name followed the model clicks.
    EXPECT_EQ(State().Job.PrinterName, u"Vessa Model B");
    EXPECT_FALSE(State().DriverInstalled);
    // The pages passed, ending with this page, which the successful Next pushed.
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 11, 12, 9}));
    // No message box was shown on this path.
    EXPECT_TRUE(run_.user.boxes.empty());
}

// A catalogue of 50,000 models and 1,000 manufacturers, each listed in
// descending order: the sorted lists show them ascending, a model named
// twice once, and texts equal but for case in the INF's order.  Sorted
// inserts that search their place item by item made the page's arrival
// cost grow with the square of the models (over a minute for 100,000).
TEST_F(ModelPageTest, AHugeCatalogueIsListedInOrderInLinearTime)
{
    // The lists' contents are checked exactly. The cost of arriving is compared between this size
    // and one kCostSizeRatio times smaller.
    constexpr int kModels = 50000;
    constexpr int kManufacturers = 1000;
    auto numbered = [](const char* prefix, int i) {
        char text[32];
        snprintf(text, sizeof text, "%s %05d", prefix, i);
        return std::string(text);
    };
    const auto writeInf = [&](int models) {
        const std::string path = run_.dir + "/huge" + std::to_string(models) + ".inf";
        std::ofstream inf(path, std::ios::binary | std::ios::trunc);
        inf << "[Version]\nSignature=\"$Windows NT$\"\n[Manufacturer]\n";
        // Written in descending order so the page's sorting does all the work; %05d makes text
        // order match number order.
        for (int i = kManufacturers - 1; i >= 0; --i) inf << numbered("Maker", i) << " = Many\n";
        inf << "[Many]\n";
        for (int i = models - 1; i >= 0; --i) inf << numbered("Model", i) << " = INSTALL\n";
        // Model 00007 appears a second time. model 00003 differs from Model 00003 only in case and
        // comes after it in the file.
        inf << "Model 00007 = INSTALL_AGAIN\nmodel 00003 = INSTALL_LOWER\n";
        return winsim::WindowsPathFromHost(path);
    };
    const std::u16string fewer = writeInf(kModels / winsim::kCostSizeRatio);
    const std::u16string all = writeInf(kModels);
    // The first arrivals use the smaller INF.
    UseInf(fewer);
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] { EXPECT_TRUE(winsim::UserType(run_.Control(IDC_SEARCH_NAME), u"printroom")); });
    // Four steps reach the page before this one; each arrivingWith call does the last Next and
    // then Back.
    Do([&] { Press(ID_WIZNEXT); });
    // The model page reads the INF and fills both lists on every arrival.
    const auto arrivingWith = [&](const std::u16string& inf) {
        return [&] {
            // The command line names the INF that this arrival reads.
            UseInf(inf);
            Press(ID_WIZNEXT);
            ASSERT_EQ(run_.ActivePage(), kModelPage);
            Press(ID_WIZBACK);
        };
    };
    std::vector<std::u16string> manufacturers, models;
    Do([&] {
        // Compares the arrival cost with the full INF against the smaller one and expects it to
        // grow in proportion to the size.
        EXPECT_TRUE(winsim::CostGrowsInProportion(arrivingWith(all), arrivingWith(fewer)));
        UseInf(all);
        Press(ID_WIZNEXT);
        manufacturers = ListTexts(run_.Control(IDC_MODEL_MANUFACTURERS));
        models = ListTexts(run_.Control(IDC_MODEL_MODELS));
        // Cancel ends the wizard, so InitInstance returns.
        Press(IDCANCEL);
    });
    run_.app.InitInstance();
    ASSERT_EQ(manufacturers.size(), static_cast<size_t>(kManufacturers));
    // There is one extra item: the lowercase model 00003 is listed separately, while the repeated
    // Model 00007 shows once.
    ASSERT_EQ(models.size(), static_cast<size_t>(kModels) + 1);
    EXPECT_EQ(manufacturers.front(), u"Maker 00000");
    EXPECT_EQ(manufacturers.back(), u"Maker 00999");
    EXPECT_TRUE(std::is_sorted(manufacturers.begin(), manufacturers.end()));
    // Texts equal ignoring case keep the INF's order, so Model 00003 comes before model 00003.
    EXPECT_EQ(std::vector<std::u16string>(models.begin(), models.begin() + 6),
              (std::vector<std::u16string>{u"Model 00000", u"Model 00001", u"Model 00002", u"Model 00003",
                                           u"model 00003", u"Model 00004"}));
    EXPECT_EQ(models.back(), u"Model 49999");
    // std::is_sorted compares case-sensitively, and the lowercase entry would be out of place, so
    // it is removed before the check.
    models.erase(models.begin() + 4);
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end()));
}

TEST_F(ModelPageTest, WithoutADisplayNameTheNameFollowsModelClicksUntilTheUserTypes)
{
    ToModelPage();
    std::vector<std::u16string> names;
    std::vector<LONG> states;
    auto note = [&] {
        names.push_back(Name());
        states.push_back(Page().NameState());
    };
    Do([&] {
        // The name was filled while the page was being set up, so the state is still
        // kNameFromServer (0).
        note();  // the selected model's name
        ClickItem(IDC_MODEL_MANUFACTURERS, Find(IDC_MODEL_MANUFACTURERS, u"Vessa Works"));
        // The name follows a model click while it is a model's text (state 2).
        ClickItem(IDC_MODEL_MODELS, 1);
        note();
        ClickItem(IDC_MODEL_MODELS, 0);
        note();
        // A typed name that matches no model is the user's own (state 1), and the next model click
        // leaves it.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), u"Office"));
        ClickItem(IDC_MODEL_MODELS, 1);
        note();
        // Typing a model's exact text makes it a model name again, so the next click replaces it.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), u"Vessa Model A"));
        ClickItem(IDC_MODEL_MODELS, 1);
        note();
        // Without a display name, an empty name counts as the server's (state 0), and the empty
        // text reaches the job.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), u""));
        note();
    });
    run_.app.InitInstance();
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Plain One", u"Vessa Model B", u"Vessa Model A", u"Office",
                                                  u"Vessa Model B", u""}));
    EXPECT_EQ(states, (std::vector<LONG>{0, 2, 2, 1, 2, 0}));
    EXPECT_EQ(State().Job.PrinterName, u"");
}

class ModelPageWithServerNameTest : public ModelPageTest {
protected:
    // Only this fixture gives the server a display name.
    ModelPageWithServerNameTest() { network_->known[u"printroom"].DisplayName = u"Print Room"; }
};

TEST_F(ModelPageWithServerNameTest, UserAdditionsAroundTheServerNameSurviveReturn)
{
    ToModelPage();
    std::vector<std::u16string> names;
    Do([&] {
        names.push_back(Name());
        // The typed name contains the display name, so "My " and " 2" are kept as prefix and
        // suffix.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), u"My Print Room 2"));
        // With a prefix and a suffix the name is not the bare server name, so the model click
        // leaves it.
        ClickItem(IDC_MODEL_MODELS, 0);
        names.push_back(Name());
        Press(ID_WIZBACK);
    });
    // On return the name is rebuilt from the kept prefix, the display name and the kept suffix.
    Do([&] { Press(ID_WIZNEXT); });
    Do([&] { names.push_back(Name()); });
    run_.app.InitInstance();
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Print Room", u"My Print Room 2", u"My Print Room 2"}));
}

TEST_F(ModelPageTest, NextRefusesWhatCannotBeInstalled)
{
    ToModelPage();
    const std::u16string longest(220, u'n');
    Do([&] {
        // An empty name makes Next refuse with the first message.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), u""));
        Press(ID_WIZNEXT);
    });
    Do([&] {
        // Typing is cut at the limit; a name set otherwise is not.
        EXPECT_TRUE(winsim::UserType(run_.Control(IDC_MODEL_PRINTER_NAME), longest + u"x"));
        EXPECT_EQ(Name(), longest);
        SetWindowTextW(run_.Control(IDC_MODEL_PRINTER_NAME), (longest + u"x").c_str());
        Press(ID_WIZNEXT);
    });
    Do([&] {
        EXPECT_EQ(run_.ActivePage(), kModelPage);
        // The chosen file does not exist, so loading fails with the third message. The
        // manufacturer list is emptied, nothing is selected, and the models are cleared.
        run_.user.chosenFiles.push_back(u"\\no\\such\\driver.inf");
        Press(IDC_MODEL_HAVE_DISK);
        EXPECT_TRUE(ListTexts(run_.Control(IDC_MODEL_MODELS)).empty());
        // With no model selected, Next refuses with the fourth message.
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_.ActivePage(), kModelPage); });
    run_.app.InitInstance();
    std::vector<std::u16string> texts;
    for (const auto& box : run_.user.boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Please choose a valid printer name.",
                                                  u"This is not a valid printer name. It has too many characters.",
                                                  u"Could not open specified file.",
                                                  u"Please select a printer Model you want to use."}));
    // No Next succeeded, so this page never entered the history.
    EXPECT_EQ(State().PageHistory, (std::vector<UINT>{6, 7, 11, 12}));
}

TEST_F(ModelPageTest, OlderWindowsTakeShorterNamesAndAnInstalledDriverLeadsToItsPage)
{
    // On this simulated version, the name limit read back below is 31.
    winsim::SetSimulatedOsVersion({4, 0, 1381, 2});  // NT 4: class 1
    ResetWindowsClassCacheForTest();
    winsim::SpoolerDriver driver;
    driver.name = u"Plain One";
    // Installing a driver named like the first model makes Next go to the existing-driver page.
    ASSERT_EQ(winsim::SpoolerAddDriver(driver), 0u);
    ToModelPage();
    UINT limit = 0;
    Do([&] {
        limit = static_cast<UINT>(SendMessageW(run_.Control(IDC_MODEL_PRINTER_NAME), EM_GETLIMITTEXT, 0, 0));
        // 32 characters, set past the typing limit, are refused with the too-long message; the 31
        // set next are accepted.
        SetWindowTextW(run_.Control(IDC_MODEL_PRINTER_NAME), std::u16string(32, u'n').c_str());
        Press(ID_WIZNEXT);
    });
    Do([&] {
        SetWindowTextW(run_.Control(IDC_MODEL_PRINTER_NAME), std::u16string(31, u'n').c_str());
        Press(ID_WIZNEXT);
    });
    Do([&] { EXPECT_EQ(run_.ActivePage(), kExistingDriverPage); });
    run_.app.InitInstance();
    EXPECT_EQ(limit, 31u);
    ASSERT_EQ(run_.user.boxes.size(), 1u);
    EXPECT_EQ(run_.user.boxes[0].text, u"This is not a valid printer name. It has too many characters.");
    EXPECT_TRUE(State().DriverInstalled);
}

TEST_F(ModelPageTest, HaveDiskRemembersTheInfAndColumnClicksAlternate)
{
    // An INF path that does not exist leaves both lists empty on arrival. The name stays empty
    // too, because there is no model to take.
    UseInf(u"\\no\\such\\file.inf");
    // Have Disk is given a copy of the catalogue at a new path.
    const std::u16string copy = winsim::WindowsPathFromHost(run_.dir + "/chosen.inf");
    {
        std::ifstream in(VESSA_TESTDATA_DIR "/quillan/catalogue.inf", std::ios::binary);
        std::ofstream(run_.dir + "/chosen.inf", std::ios::binary) << in.rdbuf();
    }
    ToModelPage();
    std::vector<std::vector<std::u16string>> orders;
    Do([&] {
        EXPECT_TRUE(ListTexts(run_.Control(IDC_MODEL_MANUFACTURERS)).empty());
        EXPECT_EQ(Name(), u"");
        // An empty chosen file acts as a cancel.
        run_.user.chosenFiles.push_back(u"");  // cancelled: nothing changes
        Press(IDC_MODEL_HAVE_DISK);
        EXPECT_TRUE(ListTexts(run_.Control(IDC_MODEL_MANUFACTURERS)).empty());
        run_.user.chosenFiles.push_back(copy);
        Press(IDC_MODEL_HAVE_DISK);
        // The name was empty, so it takes the first model of the new INF.
        EXPECT_EQ(Name(), u"Plain One");
        for (int i = 0; i < 2; ++i) {
            // Two header clicks: the first sorts descending, the second ascending.
            EXPECT_TRUE(winsim::UserClickColumn(run_.Control(IDC_MODEL_MANUFACTURERS), 0));
            orders.push_back(ListTexts(run_.Control(IDC_MODEL_MANUFACTURERS)));
        }
        Press(ID_WIZBACK);
    });
    Do([&] { Press(ID_WIZNEXT); });
    // The next arrival uses the INF chosen with Have Disk.
    Do([&] { EXPECT_EQ(State().Driver.InfPath, copy); });  // found again as the remembered INF
    run_.app.InitInstance();
    ASSERT_EQ(run_.user.fileRequests.size(), 2u);
    // The dialog's initial name is the default INF path, which was empty on the first press.
    EXPECT_EQ(run_.user.fileRequests[0].initialName, u"");
    EXPECT_EQ(run_.user.fileRequests[0].defaultExtension, u"inf");
    EXPECT_EQ(run_.user.fileRequests[0].flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    EXPECT_EQ(run_.user.fileRequests[0].owner, nullptr);
    // The chosen path was written to the profile.
    EXPECT_EQ(run_.app.GetProfileString(kInfProfileSection, kInfProfileEntry), copy);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0], (std::vector<std::u16string>{u"Zeta", u"Vessa Works", u"Plain Co"}));
    EXPECT_EQ(orders[1], (std::vector<std::u16string>{u"Plain Co", u"Vessa Works", u"Zeta"}));
}

}  // namespace
