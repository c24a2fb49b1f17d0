// Page 13, after the model page when the chosen model's driver is already
// installed: keep it (Finish then installs no driver) or replace it.
#pragma once

#include "setup/wizard/property_page_ex.h"

class CExistDriverPage : public CPropertyPageExEx {
public:
    CExistDriverPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
};
