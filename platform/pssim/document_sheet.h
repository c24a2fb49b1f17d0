// The UI half's document property sheet (Printing Preferences) over a
// loaded UI plug-in, driven in the real driver's order:
//   open     HideStandardUI (DOCPROP), CommonUIProp (DOCPROP, no driver
//            items), DocumentPropertySheets (INIT) with the sheet's
//            parameters on a heap of its own; the sheet opens its pages
//            (WM_INITDIALOG, PSN_SETACTIVE)
//   using    Help (PSN_HELP or WM_HELP), OK (PSN_KILLACTIVE, PSN_APPLY) or
//            Cancel (PSN_RESET); a page's CPSFUNC_SET_RESULT reaches the
//            driver, which stores its selections into the DEVMODE it works
//            on (the spooler announcing it when the driver's script says
//            so) and passes the result to DocumentPropertySheets (SET_RESULT)
//   close    WM_DESTROY of the pages, DocumentPropertySheets (DESTROY), the
//            driver's selections stored after OK, the heap destroyed, checking that the plug-in took its data back
//            and gave every block back; the plug-in object is released
//            after the sheet (UiHost::Unload)
#pragma once

#include <string>

#include "pssim/ui_host.h"
#include "ui/com_prop_sheet.h"

struct DocumentSheetOptions {
    // The user may not change the settings (DM_NOPERMISSION).
    bool readOnly = false;
};

class DocumentSheet {
public:
    explicit DocumentSheet(UiHost& host, DocumentSheetOptions options = {});
    ~DocumentSheet();  // closes the sheet when it is open
    DocumentSheet(const DocumentSheet&) = delete;
    DocumentSheet& operator=(const DocumentSheet&) = delete;

    bool Open();
    // OK: Apply with the sheet closing; Cancel.
    winsim::ComPropSheet::ApplyResult PressOk();
    void PressCancel();
    bool Close();

    winsim::ComPropSheet& Sheet() { return sheet_; }
    // The SET_RESULT calls that reached the driver.
    int SetResults() const { return setResults_; }
    const std::string& Error() const { return error_; }

private:
    bool Fail(const std::string& message);
    HRESULT CallPlugin(WORD reason, LPARAM lParam);
    LONG_PTR DriverSetResult(HANDLE page, LRESULT result);

    UiHost& host_;
    DocumentSheetOptions options_;
    winsim::ComPropSheet sheet_;
    HANDLE heap_ = nullptr;
    std::u16string printerName_;
    OEMUIPSPARAM param_{};
    PROPSHEETUI_INFO info_{};
    bool initialised_ = false;
    bool accepted_ = false;  // OK applied
    int setResults_ = 0;
    std::string error_;
};
