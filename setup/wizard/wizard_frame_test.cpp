/*
 * Checks the frame around the pages: error boxes and their captions, the sheet caption and page
 * titles taken from the language file, the company key that names the profile folder, the window
 * icon, the recoloured header picture, and how InitInstance ends while a discovery pass is blocked
 * or already finished.
 */
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/wizard_test_support.h"

#include "ui/gdi_objects.h"
#include "win32/paths.h"
#include "winsock/winsock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

std::u16string TextOf(HWND window)
{
    WCHAR text[512];
    const int n = GetWindowTextW(window, text, 512);
    return std::u16string(text, static_cast<size_t>(n > 0 ? n : 0));
}

TEST(MessageBoxes, SystemErrorTextOrNothing)
{
    WizardRun run;
    CWnd page;
    // A made-up handle attached to a CWnd lets the recorded owner be compared without a real
    // window; it is detached at the end so the CWnd never acts on it.
    page.Attach(reinterpret_cast<HWND>(0x1234));
    // Code 0, a code with no system text and an empty message all show nothing, and the first two
    // answer false.
    EXPECT_FALSE(ShowSystemError(&page, 0));
    EXPECT_FALSE(ShowSystemError(&page, 424242));
    ShowErrorMessage(&page, u"");
    EXPECT_TRUE(run.user.boxes.empty());

    EXPECT_TRUE(ShowSystemError(&page, 5));
    ShowErrorMessage(nullptr, u"Could not install printer(s).");
    ASSERT_EQ(run.user.boxes.size(), 2u);
    EXPECT_EQ(run.user.boxes[0].owner, page.m_hWnd);
    EXPECT_EQ(run.user.boxes[0].text, u"Access is denied.\r\n");
    EXPECT_EQ(run.user.boxes[0].caption, u"Quillan");
    EXPECT_EQ(run.user.boxes[0].type, MB_ICONERROR);
    EXPECT_EQ(run.user.boxes[1].owner, nullptr);

    // A language file written after start-up changes the caption of the next box, so the caption
    // is looked up on each call.
    run.WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Drucker-Assistent\n");
    ShowErrorMessage(&page, u"x");
    EXPECT_EQ(run.user.boxes[2].caption, u"Drucker-Assistent");
    page.Detach();
}

TEST(WizardFrame, ProgNameNamesTheSheetAndPagesKeepTheirTitle)
{
    WizardRun run;
    run.WriteLanguageFile("[Quillan2]\nIDS_PROGNAME=Installer\nIDS_H_NOP=Quelle?\n");
    std::u16string caption, header;
    std::vector<std::u16string> titles;
    run.user.actions.push_back([&](HWND) { EXPECT_TRUE(run.Press(ID_WIZNEXT)); });
    run.user.actions.push_back([&](HWND sheet) {
        caption = TextOf(sheet);
        header = TextOf(run.Control(ID_WIZHEADERTITLE));
        for (int i = 0; i < run.Sheet().GetPageCount(); ++i) titles.push_back(run.Sheet().GetPage(i)->m_psp.title);
    });
    run.app.InitInstance();
    EXPECT_EQ(caption, u"Installer");
    EXPECT_EQ(header, u"Quelle?");
    // Only the sheet caption and the source page's header follow the language file; the title of
    // each of the nine pages stays Quillan.
    EXPECT_EQ(titles, std::vector<std::u16string>(9, u"Quillan"));
}

// The company text names the key of the profile values, a folder of the
// profile path here: one name component, or the built-in name.
TEST(WizardFrame, CompanyKeyIsOneNameOrTheBuiltInOne)
{
    const struct {
        const char* company;
        const char16_t* key;
    } cases[] = {
        {"Druckerei M\xc3\xbcller", u"Druckerei M\u00fcller"},
        {"..", u"KOVEN"},
        {".", u"KOVEN"},
        {"", u"KOVEN"},
        {"..\\\\..\\\\x", u"KOVEN"},
        {"a/b", u"KOVEN"},
        {"\\x2e\\x2e", u"KOVEN"},  // ".." once decoded
        {"tab\\tbed", u"KOVEN"},
    };
    // Each case gets a fresh run, so the key set by one InitInstance cannot carry into the next;
    // escapes in the language file are decoded before the check, so text that decodes to a path or
    // a control character also falls back to KOVEN.
    for (const auto& c : cases) {
        WizardRun run;
        run.WriteLanguageFile(std::string("[Quillan2]\nIDS_COMPANY=") + c.company + "\n");
        run.app.InitInstance();
        EXPECT_EQ(run.app.m_registryKey, c.key) << c.company;
        const std::u16string folder = winsim::WindowsPathFromHost(run.dir + "/config") + u"\\" + c.key + u"\\";
        // rfind with position 0 can only match at the start, so this checks that the profile path
        // begins with the key's folder under config.
        EXPECT_EQ(run.app.ProfilePath().rfind(folder, 0), 0u) << c.company;
    }
}

TEST(WizardFrame, SheetAnswersItsIconOnceLoaded)
{
    WizardRun run;
    LRESULT big = 0, small = 0, other = 1;
    run.user.actions.push_back([&](HWND sheet) {
        big = SendMessageW(sheet, WM_GETICON, ICON_BIG, 0);
        small = SendMessageW(sheet, WM_GETICON, ICON_SMALL, 0);
        // Index 2 is neither icon size, so the sheet answers 0 for it; asking for the big icon
        // twice gives the same handle, because the icon is loaded only once.
        other = SendMessageW(sheet, WM_GETICON, 2, 0);
        EXPECT_EQ(SendMessageW(sheet, WM_GETICON, ICON_BIG, 0), big);
        EXPECT_TRUE(run.Press(IDCANCEL));
    });
    run.app.InitInstance();
    EXPECT_NE(big, 0);
    EXPECT_EQ(small, big);
    EXPECT_EQ(other, 0);
}

TEST(WizardFrame, HeaderPictureTakesTheWindowColour)
{
    WizardRun run;
    winsim::SetSysColor(COLOR_WINDOW, 0x00102030);
    run.app.InitInstance();
    const DibPixels& p = run.app.HeaderPixels();
    ASSERT_EQ(p.width, 49);
    // 49 pixels of three bytes make 147 bytes, rounded up to a 148-byte row, times 49 rows.
    ASSERT_EQ(p.bits.size(), 148u * 49u);
    // Corner pixels were teal; the inner square keeps its colour; the
    // padding byte of each row stays 0.
    EXPECT_EQ(p.bits[0], 0x10);  // blue, green, red of 0x00102030
    EXPECT_EQ(p.bits[1], 0x20);
    EXPECT_EQ(p.bits[2], 0x30);
    // Row 20, pixel 20 lies in the inner square (12 to 36 both ways), whose blue byte 0x40 is not
    // recoloured; byte 147 is the padding at the end of row 0.
    const size_t inner = 148 * 20 + 3 * 20;
    EXPECT_EQ(p.bits[inner], 0x40);
    EXPECT_EQ(p.bits[147], 0);
}

TEST(WizardShutdown, EndsWithinTheBoundWhileDiscoveryIsBlocked)
{
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> blocked = gate->get_future().share();
    WizardServices services;
    // The pass blocks until the gate opens at the end of the test, so InitInstance must give up
    // after its bounded wait.
    services.RunDiscovery = [blocked](ServerList* found) {
        blocked.wait();
        found->push_back(RefPtr<ServerRecord>(new ServerRecord));
    };
    const LONG winsockBefore = winsim::WinsockStartupCount();
    {
        WizardRun run(services);
        run.user.actions.push_back([&](HWND) { EXPECT_TRUE(run.Press(IDCANCEL)); });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(run.app.InitInstance());
        const auto took = std::chrono::steady_clock::now() - start;
        // At least the whole wait, since the pass cannot end within it.
        EXPECT_GE(took, std::chrono::milliseconds(CQL2AppRetail::kDiscoveryShutdownWaitMs));
        // Not for the pass, which stays blocked: room for a busy machine.
        EXPECT_LT(took, std::chrono::milliseconds(CQL2AppRetail::kDiscoveryShutdownWaitMs + 30000));
        EXPECT_FALSE(run.app.State().DiscoveryThread);
        EXPECT_TRUE(run.app.DiscoveryStillRunning());
        // Nothing from the still-blocked pass reaches the state, and the Winsock reference is
        // dropped even though the pass is still running.
        EXPECT_TRUE(run.app.State().DiscoveredServers.empty());
        EXPECT_EQ(winsim::WinsockStartupCount(), winsockBefore);
    }
    // The pass ends after everything it could have written into is gone.
    gate->set_value();
}

TEST(WizardShutdown, ResultsOfAFinishedPassAndWinsockReleasedOnEveryRoad)
{
    WizardServices services;
    services.RunDiscovery = [](ServerList* found) {
        RefPtr<ServerRecord> server(new ServerRecord);
        server->Address = u"192.0.2.10";
        found->push_back(server);
    };
    const LONG winsockBefore = winsim::WinsockStartupCount();
    {
        WizardRun run(services);
        run.user.actions.push_back([&](HWND) { EXPECT_TRUE(run.Press(IDCANCEL)); });
        run.app.InitInstance();
        EXPECT_FALSE(run.app.DiscoveryStillRunning());
        ASSERT_EQ(run.app.State().DiscoveredServers.size(), 1u);
        EXPECT_EQ(run.app.State().DiscoveredServers[0]->Address, u"192.0.2.10");
        EXPECT_EQ(winsim::WinsockStartupCount(), winsockBefore);
    }
    {
        // The network page has already seen the pass end and dropped it.
        WizardRun run(services);
        // Waiting and dropping the thread here does the network page's part, so InitInstance skips
        // its own wait but must still drop the Winsock reference.
        run.user.actions.push_back([&](HWND) {
            EXPECT_TRUE(run.app.State().WaitForDiscovery(5000));
            run.app.State().DiscoveryThread.reset();
        });
        run.user.actions.push_back([&](HWND) { EXPECT_TRUE(run.Press(IDCANCEL)); });
        run.app.InitInstance();
        EXPECT_EQ(winsim::WinsockStartupCount(), winsockBefore);
    }
}

}  // namespace
