// Page 12: the chosen print server's queues as check boxes, whether the
// printers are Internet printers, and on the road based on an installed
// printer the printer name.
#pragma once

#include "setup/wizard/property_page_ex.h"

#include <string>

class CListQueuesPage : public CPropertyPageExEx {
public:
    CListQueuesPage();
    ~CListQueuesPage() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    void OnSelectAll();
    void OnUnselectAll();
    void OnQueueListClick(NMHDR* header, LRESULT* result);

    void FillQueueList(bool firstArrival);
    void StoreSelectedQueues();
    bool AnyQueueChecked() const;

    const std::u16string& TypedPrinterName() const { return typedPrinterName_; }

private:
    void CheckAll(BOOL check);

    CListCtrl list_;
    std::u16string typedPrinterName_;

    DECLARE_MESSAGE_MAP()
};
