#include "setup/wizard/property_page_ex.h"

#include "mfc/resources.h"
#include "mfc/win_app.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/page_ids.h"

namespace {

void SetPageIcon(PageDescription& psp)
{
    psp.hInstance = AfxGetInstanceHandle();
    psp.hIcon = LoadIconW(psp.hInstance, MAKEINTRESOURCEW(kProgramIcon));
    psp.dwFlags |= PSP_USEHICON;
}

}  // namespace

CPropertyPageExEx::CPropertyPageExEx(UINT templateId, TextId headerTitle, TextId headerSubTitle)
    : CPropertyPage(templateId, AFX_IDS_APP_TITLE), headerTitle_(LookupText(headerTitle)),
      headerSubTitle_(LookupText(headerSubTitle))
{
    SetPageIcon(m_psp);
}

CPropertyPageExEx::CPropertyPageExEx(UINT templateId) : CPropertyPage(templateId, AFX_IDS_APP_TITLE)
{
    SetPageIcon(m_psp);
    m_psp.dwFlags |= PSP_HIDEHEADER;
}
