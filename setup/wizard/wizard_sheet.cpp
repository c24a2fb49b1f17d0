/*
 * Builds and runs the setup wizard's sheet. AddWizardPages creates the nine pages on the heap,
 * hands them to the sheet in display order and turns on the Wizard97 style with the program icon.
 * When the sheet builds its page array, BuildPropPageArray adds each page's header title and
 * subtitle to the page descriptions. DestroyPages, which the destructor also runs, detaches the
 * pages before freeing them. OnGetIcon answers WM_GETICON with the program icon, loading each size
 * once.
 */
#include "setup/wizard/wizard_sheet.h"

#include "mfc/resources.h"
#include "mfc/win_app.h"
#include "setup/wizard/complete_page.h"
#include "setup/wizard/exist_driver_page.h"
#include "setup/wizard/list_model_page.h"
#include "setup/wizard/list_printer_page.h"
#include "setup/wizard/list_queues_page.h"
#include "setup/wizard/network_search_page.h"
#include "setup/wizard/new_old_page.h"
#include "setup/wizard/other_port_page.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/welcome_page.h"

BEGIN_MESSAGE_MAP(CQL2Sheet, CPropertySheet)
ON_MESSAGE(WM_GETICON, &CQL2Sheet::OnGetIcon)
END_MESSAGE_MAP()

CQL2Sheet::~CQL2Sheet() { DestroyPages(); }

void CQL2Sheet::AddWizardPages()
{
    ownedPages_.push_back(std::make_unique<CWelcomePage>());
    ownedPages_.push_back(std::make_unique<CNewOldPage>());
    ownedPages_.push_back(std::make_unique<CNetworkSearchPage>());
    ownedPages_.push_back(std::make_unique<CListQueuesPage>());
    ownedPages_.push_back(std::make_unique<COtherPortPage>());
    ownedPages_.push_back(std::make_unique<CListModelPage>());
    ownedPages_.push_back(std::make_unique<CListPrinterPage>());
    ownedPages_.push_back(std::make_unique<CExistDriverPage>());
    ownedPages_.push_back(std::make_unique<CCompletePage>());
    // AddPage receives raw pointers, while ownedPages_ keeps ownership, so each page lives exactly
    // as long as its vector entry.
    for (auto& page : ownedPages_) AddPage(page.get());
    // The flags are ORed into whatever the base constructor set, so they are added rather than
    // replacing its choices.
    m_psh.dwFlags |= PSH_WIZARD97 | PSH_USEHICON;
    m_psh.hInstance = AfxGetInstanceHandle();
    m_psh.hIcon = LoadIconW(m_psh.hInstance, MAKEINTRESOURCEW(kProgramIcon));
}

void CQL2Sheet::DestroyPages()
{
    while (GetPageCount() > 0) RemovePage(0);
    // The vector is cleared only after the sheet has given up every page, so the sheet keeps no
    // pointer to a freed page.
    ownedPages_.clear();
}

void CQL2Sheet::BuildPropPageArray()
{
    // The base builds one description per page first; this loop then only adds header fields to
    // the description at the page's own index.
    CPropertySheet::BuildPropPageArray();
    for (int i = 0; i < GetPageCount(); ++i) {
        // A page that is not a CPropertyPageExEx keeps the base description unchanged.
        auto* page = dynamic_cast<CPropertyPageExEx*>(GetPage(i));
        if (!page) continue;
        PageDescription& d = m_pageDescriptions[static_cast<size_t>(i)];
        if (!page->HeaderTitle().empty()) {
            d.dwFlags |= PSP_USEHEADERTITLE;
            d.headerTitle = page->HeaderTitle();
        }
        if (!page->HeaderSubTitle().empty()) {
            d.dwFlags |= PSP_USEHEADERSUBTITLE;
            d.headerSubTitle = page->HeaderSubTitle();
        }
    }
}

LRESULT CQL2Sheet::OnGetIcon(WPARAM which, LPARAM)
{
    // ICON_SMALL and ICON_BIG are 0 and 1, the two slots of icons_; any other request is answered
    // with 0, meaning no icon.
    if (which != ICON_SMALL && which != ICON_BIG) return 0;
    CWinApp* app = AfxGetApp();
    // The icon for a size is loaded once, and only after the application has a main window. It is
    // also pushed to that window with WM_SETICON. Until the main window exists the answer stays
    // null.
    if (!icons_[which] && app && app->m_pMainWnd) {
        icons_[which] = app->LoadIcon(kProgramIcon);
        app->m_pMainWnd->SendMessage(WM_SETICON, which, reinterpret_cast<LPARAM>(icons_[which]));
    }
    return reinterpret_cast<LRESULT>(icons_[which]);
}
