// Page 8: the printer's connection when it is not a discovered server's
// queue: a UNC name, an Internet-printing URL, a port that exists, or a new
// port that a port monitor makes through its own dialog.  It writes
// PortName and ConnectionKind (and, on the road based on an installed
// printer, PrinterName) and empties SelectedQueues, so that one printer is
// made.
#pragma once

#include "setup/wizard/language_keys.h"
#include "setup/wizard/property_page_ex.h"

class COtherPortPage : public CPropertyPageExEx {
public:
    COtherPortPage();
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    void DoDataExchange(CDataExchange* exchange) override;

    // The page into the WizardState: the checked radio, the port and the
    // printer name.
    void StorePortChoice();
    // Checks the stored choice; on a refusal it shows the message and puts
    // the focus on the control at fault.
    bool ValidateConnection();
    void FillPortCombo();
    void SizePortDropDown(const std::vector<std::u16string>& names);
    void FillMonitorCombo();
    // The port the selected monitor's dialog makes becomes the choice;
    // false, without a message, when the dialog made none.
    bool CreateNewPort();

private:
    void OnUncChange();
    void OnUrlChange();
    void OnPortSelect();
    void OnMonitorSelect();
    bool Refuse(TextId text, int control);

    CComboBox ports_;
    CComboBox monitors_;

    DECLARE_MESSAGE_MAP()
};
