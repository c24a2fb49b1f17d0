// The wizard's sheet: the nine pages in their order, made on the heap by
// AddWizardPages and owned by the sheet until DestroyPages (or the sheet's
// end) removes and deletes them.
#pragma once

#include "mfc/property_sheet.h"

#include <memory>
#include <vector>

class CQL2Sheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    ~CQL2Sheet() override;

    void AddWizardPages();
    // Removes the pages one by one, always the first, and deletes each.
    void DestroyPages();
    LRESULT OnGetIcon(WPARAM which, LPARAM);

protected:
    // Each page's description with PSP_USEHEADERTITLE and
    // PSP_USEHEADERSUBTITLE where its header texts are not empty.
    void BuildPropPageArray() override;

private:
    std::vector<std::unique_ptr<CPropertyPage>> ownedPages_;
    HICON icons_[2] = {nullptr, nullptr};

    DECLARE_MESSAGE_MAP()
};
