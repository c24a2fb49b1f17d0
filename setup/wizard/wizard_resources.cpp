/*
 * Builds the wizard's resources inside the running module rather than from a resource file: a
 * dialog template for each of the nine pages made from tables of controls, a string block holding
 * the application title, an icon group and a manifest. RegisterWizardResources serialises them
 * once into storage that lasts for the process, then registers pointers into that storage for the
 * program's module. It must therefore run before the framework looks up the application name, and
 * the application's constructor calls it for that reason.
 */
#include "setup/wizard/wizard_resources.h"

#include "mfc/property_sheet.h"
#include "mfc/resources.h"
#include "setup/wizard/page_ids.h"
#include "ui/commctrl.h"
#include "ui/resource_writer.h"
#include "win32/modules.h"

#include <iterator>

namespace {

// One control of a page: its id (-1 for controls the code never addresses), its window class, its
// style, and its position and size in dialog units.
struct ItemTemplate {
    int id;
    const char16_t* className;
    DWORD style;
    SHORT x, y, cx, cy;
};

// A page's dialog id, whether it is exterior (given the full height of 194 dialog units rather
// than 143), and its table of items.
struct PageTemplate {
    UINT id;
    bool exterior;
    const ItemTemplate* items;
    size_t count;
};

constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Radio buttons are auto radios whose text may wrap; WS_GROUP on the first radio of a set starts
// the group, and WS_GROUP on the control after the set ends it.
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

constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// CBS_DROPDOWNLIST lets the user only pick from the list, and CBS_SORT keeps the entries in order
// whatever order they are added in.
constexpr DWORD kDropList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT;

constexpr ItemTemplate kConnectionItems[] = {
    {IDC_PORT_RADIO_UNC, u"Button", kRadio | WS_GROUP, 23, 4, 280, 10},
    {IDC_PORT_UNC_LABEL, u"Static", kStatic, 35, 17, 40, 8},
    {IDC_PORT_UNC_NAME, u"Edit", kEdit, 80, 15, 223, 12},
    {IDC_PORT_UNC_EXAMPLE, u"Static", kStatic, 80, 29, 223, 8},
    {IDC_PORT_RADIO_URL, u"Button", kRadio, 23, 40, 280, 10},
    {IDC_PORT_URL_LABEL, u"Static", kStatic, 35, 53, 40, 8},
    {IDC_PORT_URL, u"Edit", kEdit, 80, 51, 223, 12},
    {IDC_PORT_URL_EXAMPLE, u"Static", kStatic, 80, 65, 223, 8},
    {IDC_PORT_RADIO_EXISTING, u"Button", kRadio, 23, 77, 120, 10},
    {IDC_PORT_PORTS, u"ComboBox", kDropList, 150, 76, 153, 80},
    {IDC_PORT_RADIO_NEW, u"Button", kRadio, 23, 93, 120, 10},
    {IDC_PORT_MONITORS, u"ComboBox", kDropList, 150, 92, 153, 80},
    {IDC_PORT_NAME_LABEL, u"Static", kStatic | WS_GROUP, 23, 115, 60, 8},
    {IDC_PORT_PRINTER_NAME, u"Edit", kEdit, 90, 113, 213, 12},
};

constexpr ItemTemplate kInstalledPrinterItems[] = {
    {IDC_PRINTERS_LIST, u"SysListView32",
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
         LVS_SORTASCENDING,
     23, 4, 280, 100},
    {IDC_PRINTERS_INFO, u"Static", kStatic, 23, 110, 280, 28},
};

constexpr ItemTemplate kExistingDriverItems[] = {
    {IDC_EXIST_SELECT, u"Static", kStatic, 23, 9, 280, 10},
    {IDC_EXIST_KEEP, u"Button", kRadio | WS_GROUP, 34, 32, 268, 17},
    {IDC_EXIST_REPLACE, u"Button", kRadio, 34, 53, 268, 17},
    {IDC_EXIST_NOTE, u"Static", kStatic | WS_GROUP, 23, 81, 280, 54},
};

constexpr ItemTemplate kCompletionItems[] = {
    {-1, u"Static", WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 0, 123, 194},
    {IDC_COMPLETE_HEAD, u"Static", kStatic, 125, 7, 194, 29},
    {IDC_COMPLETE_SUB, u"Static", kStatic, 125, 41, 194, 18},
    {IDC_COMPLETE_NAME_LABEL, u"Static", kStatic, 125, 64, 192, 10},
    {IDC_COMPLETE_NAME, u"Static", kStatic, 130, 76, 187, 10},
    {IDC_COMPLETE_DRIVER_LABEL, u"Static", kStatic, 125, 90, 192, 10},
    {IDC_COMPLETE_DRIVER, u"Static", kStatic, 130, 102, 187, 10},
    {IDC_COMPLETE_PORT_LABEL, u"Static", kStatic, 125, 116, 192, 10},
    {IDC_COMPLETE_PORTS, u"Static", kStatic, 130, 128, 187, 40},
    {IDC_COMPLETE_FINISH, u"Static", kStatic, 125, 172, 194, 20},
};

constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT;
constexpr DWORD kPush = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

constexpr ItemTemplate kModelItems[] = {
    {IDC_MODEL_INTRO, u"Static", kStatic, 6, 4, 305, 20},
    {IDC_MODEL_MANUFACTURERS, u"SysListView32", kList | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING, 7, 26, 100, 95},
    {IDC_MODEL_MODELS, u"SysListView32", kList | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING, 109, 26, 200, 95},
    {IDC_MODEL_HAVE_DISK, u"Button", kPush, 9, 125, 96, 14},
    {IDC_MODEL_NAME_LABEL, u"Static", WS_CHILD | WS_VISIBLE | SS_RIGHT, 109, 126, 79, 10},
    {IDC_MODEL_PRINTER_NAME, u"Edit", kEdit, 191, 124, 121, 14},
};

// The group box has no WS_VISIBLE, so it stays hidden unless the page shows it; the third radio
// drops BS_MULTILINE, so its text stays on one line.
constexpr ItemTemplate kNetworkSearchItems[] = {
    {-1, u"Button", WS_CHILD | BS_GROUPBOX, 0, 0, 317, 143},
    {IDC_SEARCH_FOUND, u"Button", kRadio | WS_GROUP, 7, 8, 186, 20},
    {IDC_SEARCH_LIST, u"SysListView32", kList | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 30, 186, 80},
    {IDC_SEARCH_BUTTON, u"Button", kPush, 117, 121, 76, 14},
    {IDC_SEARCH_TYPED, u"Button", kRadio, 199, 8, 102, 20},
    {IDC_SEARCH_NAME, u"Edit", kEdit, 199, 30, 102, 14},
    {IDC_SEARCH_OTHER, u"Button", kRadio & ~BS_MULTILINE, 199, 70, 102, 10},
    {IDC_SEARCH_OTHER_INFO, u"Static", kStatic, 211, 85, 90, 42},
};

constexpr ItemTemplate kQueueItems[] = {
    {-1, u"Button", WS_CHILD | BS_GROUPBOX, 0, 0, 317, 143},
    {IDC_QUEUE_HEAD, u"Static", kStatic, 7, 8, 186, 10},
    {IDC_QUEUE_LIST, u"SysListView32", kList | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER, 7, 20, 186, 100},
    {IDC_QUEUE_SELECT_ALL, u"Button", kPush, 9, 125, 90, 14},
    {IDC_QUEUE_UNSELECT_ALL, u"Button", kPush, 101, 125, 90, 14},
    {IDC_QUEUE_NAME_LABEL, u"Static", kStatic, 199, 78, 106, 10},
    {IDC_QUEUE_PRINTER_NAME, u"Edit", kEdit, 199, 90, 106, 14},
    {IDC_QUEUE_INTERNET, u"Button", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, 199, 115, 106, 23},
};

// The order of this table is the order of the serialised templates in RegisterWizardResources,
// whose indices pair each buffer with its page id.
constexpr PageTemplate kPages[] = {
    {kWelcomePage, true, kWelcomeItems, std::size(kWelcomeItems)},
    {kSourcePage, false, kSourceItems, std::size(kSourceItems)},
    {kConnectionPage, false, kConnectionItems, std::size(kConnectionItems)},
    {kModelPage, false, kModelItems, std::size(kModelItems)},
    {kInstalledPrinterPage, false, kInstalledPrinterItems, std::size(kInstalledPrinterItems)},
    {kNetworkSearchPage, false, kNetworkSearchItems, std::size(kNetworkSearchItems)},
    {kQueuePage, false, kQueueItems, std::size(kQueueItems)},
    {kExistingDriverPage, false, kExistingDriverItems, std::size(kExistingDriverItems)},
    {kCompletionPage, true, kCompletionItems, std::size(kCompletionItems)},
};
// clang-format on

static_assert(std::size(kPages) == 9, "nine pages");

// Common controls version 6; the program asks for administrator rights when
// it starts; written for Windows Vista, 7 and 8.
constexpr char kManifest[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <dependency>
    <dependentAssembly>
      <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                        processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
    </dependentAssembly>
  </dependency>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/>
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
    </application>
  </compatibility>
</assembly>
)";

// Every page is a child control dialog in the shell font at 8 points and 317 units wide; exterior
// pages are 194 units high and interior pages 143, the heights of their full-size bitmap and group
// box items.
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
        // An id of -1 becomes 0xFFFFFFFF after the cast, the usual id of a static that is never
        // addressed.
        d.id = static_cast<DWORD>(item.id);
        d.className = item.className;
        d.style = item.style;
        // The table holds widths and heights, but the rectangle needs right and bottom edges: x 23
        // with cx 280 gives a right edge of 303.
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
        // A string block holds 16 strings; the low four bits of an id choose the slot, and the
        // block number is the id shifted right by four plus one, as used below: id 37 would sit in
        // block 3, slot 5.
        std::vector<std::u16string> block(16);
        block[AFX_IDS_APP_TITLE & 15] = u"Quillan";
        d.push_back(winsim::WriteStringBlock(block));
        d.push_back(winsim::WriteIconGroup());
        return d;
    }();
    std::vector<winsim::ModuleResource> resources;
    for (size_t i = 0; i < std::size(kPages); ++i) {
        // Type 5 is the dialog resource type; each page's template is registered under its page
        // id.
        resources.push_back({5, static_cast<WORD>(kPages[i].id), data[i].data(), static_cast<DWORD>(data[i].size())});
    }
    const std::vector<BYTE>& strings = data[std::size(kPages)];
    const std::vector<BYTE>& icon = data[std::size(kPages) + 1];
    resources.push_back({RT_STRING_ID, static_cast<WORD>((AFX_IDS_APP_TITLE >> 4) + 1), strings.data(),
                         static_cast<DWORD>(strings.size())});
    resources.push_back({RT_GROUP_ICON_ID, kProgramIcon, icon.data(), static_cast<DWORD>(icon.size())});
    // sizeof counts the terminating zero of the string literal, so one is taken off to register
    // only the manifest text.
    resources.push_back(
        {RT_MANIFEST_ID, CREATEPROCESS_MANIFEST_RESOURCE_ID, kManifest, static_cast<DWORD>(sizeof kManifest - 1)});
    // A null module name gives the program's own module, so the resources are registered for the
    // program itself.
    winsim::RegisterModuleResources(GetModuleHandleW(nullptr), resources);
}
