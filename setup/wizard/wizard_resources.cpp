#include "setup/wizard/wizard_resources.h"

#include "mfc/property_sheet.h"
#include "mfc/resources.h"
#include "setup/wizard/page_ids.h"
#include "ui/resource_writer.h"
#include "win32/modules.h"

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
    // The bytes stay in place for the life of the process, as a module's do.
    static const std::vector<std::vector<BYTE>> data = [] {
        std::vector<std::vector<BYTE>> d;
        for (const PageTemplate& page : kPages) d.push_back(winsim::WriteDialogTemplate(MakeDialog(page)));
        std::vector<std::u16string> block(16);
        block[AFX_IDS_APP_TITLE & 15] = u"Quillan";
        d.push_back(winsim::WriteStringBlock(block));
        d.push_back(winsim::WriteIconGroup());
        return d;
    }();
    std::vector<winsim::ModuleResource> resources;
    for (size_t i = 0; i < std::size(kPages); ++i) {
        resources.push_back({5, static_cast<WORD>(kPages[i].id), data[i].data(), static_cast<DWORD>(data[i].size())});
    }
    const std::vector<BYTE>& strings = data[std::size(kPages)];
    const std::vector<BYTE>& icon = data[std::size(kPages) + 1];
    resources.push_back({RT_STRING_ID, static_cast<WORD>((AFX_IDS_APP_TITLE >> 4) + 1), strings.data(),
                         static_cast<DWORD>(strings.size())});
    resources.push_back({RT_GROUP_ICON_ID, kProgramIcon, icon.data(), static_cast<DWORD>(icon.size())});
    winsim::RegisterModuleResources(GetModuleHandleW(nullptr), resources);
}
