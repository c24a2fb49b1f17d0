// The base of the wizard's nine pages: the page of a dialog template,
// titled with the application name (string AFX_IDS_APP_TITLE) and the
// program's icon, with its header texts looked up once, when the page is
// made.  Exterior pages have no header.
#pragma once

#include "mfc/property_sheet.h"
#include "setup/wizard/language_keys.h"

#include <string>

class CPropertyPageExEx : public CPropertyPage {
public:
    // Interior page with the header texts of the two keys.
    CPropertyPageExEx(UINT templateId, TextId headerTitle, TextId headerSubTitle);
    // Exterior page (PSP_HIDEHEADER), with empty header texts.
    explicit CPropertyPageExEx(UINT templateId);

    const std::u16string& HeaderTitle() const { return headerTitle_; }
    const std::u16string& HeaderSubTitle() const { return headerSubTitle_; }

private:
    std::u16string headerTitle_;
    std::u16string headerSubTitle_;
};
