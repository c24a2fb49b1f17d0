// A page whose own behaviour is not built yet: it says so, posts its
// buttons and follows the navigation table with the state as it stands, so
// that the sheet runs from the start to Finish.  Finish installs nothing.
#pragma once

#include "setup/wizard/property_page_ex.h"

class CPendingPage : public CPropertyPageExEx {
public:
    explicit CPendingPage(UINT templateId);
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    BOOL OnWizardFinish() override;

private:
    UINT templateId_;
};
