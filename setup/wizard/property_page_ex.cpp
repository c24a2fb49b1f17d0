/*
 * Builds each wizard page from its dialog template, captioned with the application title string
 * and carrying the header texts and the program's icon.
 */
#include "setup/wizard/property_page_ex.h"

#include "mfc/resources.h"
#include "mfc/win_app.h"
#include "setup/wizard/page_ids.h"

CPropertyPageExEx::CPropertyPageExEx(UINT templateId, const std::u16string& headerTitle,
                                     const std::u16string& headerSubTitle)
    : CPropertyPage(templateId, AFX_IDS_APP_TITLE), headerTitle_(headerTitle), headerSubTitle_(headerSubTitle)
{
    m_psp.hInstance = AfxGetInstanceHandle();
    m_psp.hIcon = LoadIconW(m_psp.hInstance, MAKEINTRESOURCEW(kProgramIcon));
    // Without this flag the sheet would ignore the hIcon set above.
    m_psp.dwFlags |= PSP_USEHICON;
}
