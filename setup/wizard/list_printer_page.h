// Page 10: the road that bases the new printer on an installed one.  It
// lists the local printers, takes the chosen one's driver and name into
// the job, and learns from its port which print server it prints to: on to
// the queue page when the port names a server, else to the connection page.
#pragma once

#include "setup/wizard/property_page_ex.h"

class CListPrinterPage : public CPropertyPageExEx {
public:
    CListPrinterPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void DoDataExchange(CDataExchange* exchange) override;

    void FillPrinterList();
    // True when the selected printer's port names a print server, which
    // has then been asked for its queues.
    bool SelectInstalledPrinter();

private:
    void OnListDoubleClick(NMHDR*, LRESULT*);
    void OnColumnClick(NMHDR* header, LRESULT*);

    CListCtrl printers_;
    std::u16string selectedPrinterName_;  // the printer last chosen here
    bool ascending_ = false;

    DECLARE_MESSAGE_MAP()
};
