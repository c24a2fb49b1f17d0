// Page 14, the last page of every road: the summary of what will be
// installed, and Finish, which installs it (the driver, then the ports and
// printers).  A failure is shown (naming the queues whose printers were not
// made) and the page stays; Finish may be pressed again and runs every step
// anew, but keeps the printers an earlier press made.
#pragma once

#include "setup/wizard/property_page_ex.h"

#include <memory>

// The key of the remembered INF file among the profile values.
constexpr char16_t kInfProfileSection[] = u"Directories";
constexpr char16_t kInfProfileEntry[] = u"INFFile";

class CCompletePage : public CPropertyPageExEx {
public:
    CCompletePage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    BOOL OnWizardFinish() override;

    // Printer name, driver and the ports the installation will make.
    void FillSummary();

private:
    std::unique_ptr<CFont> headlineFont_;
    std::unique_ptr<CFont> labelFont_;
};
