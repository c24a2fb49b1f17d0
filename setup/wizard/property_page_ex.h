// The base of the wizard's nine pages: the page of a dialog template,
// titled with the application name (string AFX_IDS_APP_TITLE) and the
// program's icon.  Pages look their header texts up when they are made,
// that is once; exterior pages pass empty texts and hide the header.
#pragma once

#include "mfc/property_sheet.h"

#include <string>

class CPropertyPageExEx : public CPropertyPage {
public:
    CPropertyPageExEx(UINT templateId, const std::u16string& headerTitle, const std::u16string& headerSubTitle);

    const std::u16string& HeaderTitle() const { return headerTitle_; }
    const std::u16string& HeaderSubTitle() const { return headerSubTitle_; }

private:
    std::u16string headerTitle_;
    std::u16string headerSubTitle_;
};
