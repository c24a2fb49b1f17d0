// Page 6: greets the user and shows the program's version.
#pragma once

#include "setup/wizard/property_page_ex.h"

#include <memory>

class CWelcomePage : public CPropertyPageExEx {
public:
    CWelcomePage();
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

private:
    // Made anew on every arrival; one exists at a time.
    std::unique_ptr<CFont> headlineFont_;
};
