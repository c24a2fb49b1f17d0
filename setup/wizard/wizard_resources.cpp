#include "setup/wizard/wizard_resources.h"

#include "mfc/property_sheet.h"
#include "mfc/resources.h"
#include "setup/wizard/page_ids.h"

#include <iterator>

namespace {

struct ItemTemplate {
    int id;
    const char16_t* className;
    DWORD style;
    SHORT x, y, cx, cy;
};

struct PageTemplate {
    UINT id;
    bool exterior;
    const ItemTemplate* items;
    size_t count;
};

constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_MULTILINE;

// clang-format off
constexpr ItemTemplate kWelcomeItems[] = {
    {-1, u"Static", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 123, 193},
    {IDC_WELCOME_HEAD, u"Static", kStatic, 125, 11, 194, 49},
    {IDC_WELCOME_TEXT, u"Static", kStatic, 125, 66, 194, 49},
    {IDC_WELCOME_CONTINUE, u"Static", kStatic, 125, 121, 194, 28},
    {IDC_WELCOME_VERSION, u"Static", WS_CHILD | WS_VISIBLE | SS_RIGHT, 125, 183, 194, 10},
};

constexpr ItemTemplate kSourceItems[] = {
    {IDC_SOURCE_SELECT, u"Static", kStatic, 23, 9, 280, 10},
    {IDC_SOURCE_NEW_DRIVER, u"Button", kRadio | WS_GROUP, 34, 32, 268, 17},
    {IDC_SOURCE_INSTALLED_PRINTER, u"Button", kRadio, 34, 53, 268, 17},
    {IDC_SOURCE_INFO, u"Static", kStatic | WS_GROUP, 23, 81, 280, 54},
};

constexpr ItemTemplate kPendingItems[] = {
    {IDC_PENDING_NOTICE, u"Static", kStatic, 23, 9, 280, 20},
};

constexpr PageTemplate kPages[] = {
    {kWelcomePage, true, kWelcomeItems, std::size(kWelcomeItems)},
    {kSourcePage, false, kSourceItems, std::size(kSourceItems)},
    {kConnectionPage, false, kPendingItems, std::size(kPendingItems)},
    {kModelPage, false, kPendingItems, std::size(kPendingItems)},
    {kInstalledPrinterPage, false, kPendingItems, std::size(kPendingItems)},
    {kNetworkSearchPage, false, kPendingItems, std::size(kPendingItems)},
    {kQueuePage, false, kPendingItems, std::size(kPendingItems)},
    {kExistingDriverPage, false, kPendingItems, std::size(kPendingItems)},
    {kCompletionPage, true, kPendingItems, std::size(kPendingItems)},
};
// clang-format on

static_assert(std::size(kPages) == 9, "nine pages");

winsim::DialogTemplate MakeDialog(const PageTemplate& page)
{
    winsim::DialogTemplate t;
    t.style = WS_CHILD | DS_CONTROL | DS_SHELLFONT;
    t.units = RECT{0, 0, 317, page.exterior ? 194 : 143};
    t.pointSize = 8;
    t.faceName = u"MS Shell Dlg";
    for (size_t i = 0; i < page.count; ++i) {
        const ItemTemplate& item = page.items[i];
        winsim::DialogItem d;
        d.id = static_cast<DWORD>(item.id);
        d.className = item.className;
        d.style = item.style;
        d.units = RECT{item.x, item.y, item.x + item.cx, item.y + item.cy};
        t.items.push_back(d);
    }
    return t;
}

}  // namespace

void RegisterWizardResources()
{
    for (const PageTemplate& page : kPages) winsim::RegisterDialogResource(page.id, MakeDialog(page));
    winsim::RegisterStringResource(AFX_IDS_APP_TITLE, u"Quillan");
    winsim::RegisterIconResource(kProgramIcon);
}
