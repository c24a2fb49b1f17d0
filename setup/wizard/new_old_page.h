// Page 7: a new driver from an installation disk, or the driver of an
// installed printer; the choice decides the road through the wizard.
#pragma once

#include "setup/wizard/property_page_ex.h"

class CNewOldPage : public CPropertyPageExEx {
public:
    CNewOldPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

private:
    void StoreChoice();
};
