// Page 9: the driver's manufacturer and model from a driver INF, and the
// name of the printer to create.
#pragma once

#include "setup/wizard/inf_catalogue.h"
#include "setup/wizard/property_page_ex.h"

#include <string>
#include <vector>

class CListModelPage : public CPropertyPageExEx {
public:
    // What the printer name holds (NameState).
    enum : LONG {
        kNameFromServer = 0,  // NamePrefix, the server's display name, NameSuffix
        kNameOwn = 1,         // a name of the user's own
        kNameOfModel = 2,     // the text of a listed model
    };

    CListModelPage();
    ~CListModelPage() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnSetActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;

    void OnHaveDisk();
    void OnPrinterNameChange();
    void OnManufacturerClick(NMHDR* header, LRESULT* result);
    void OnModelClick(NMHDR* header, LRESULT* result);
    void OnListColumnClick(NMHDR* header, LRESULT* result);

    void LoadManufacturers(const std::u16string& infPath);
    void LoadModels(const std::u16string& infPath, const std::u16string& modelsSection);
    bool GetSelectedModelsSection(std::u16string* section);
    bool GetSelectedModel(std::u16string* model);

    LONG NameState() const { return nameState_; }
    const std::u16string& RememberedSection() const { return rememberedSection_; }
    const std::u16string& RememberedModel() const { return rememberedModel_; }

private:
    // The remembered manufacturer's item: the one whose models section is
    // the remembered one, else the first whose text begins with it (without
    // its decoration); -1 for none.
    int FindRememberedManufacturer() const;
    void ApplyModelClickRule();
    void RememberSelection();

    CListCtrl manufacturers_;
    CListCtrl models_;
    // The models section of each manufacturer item (its item data indexes it).
    std::vector<InfManufacturer> catalogue_;
    std::u16string rememberedSection_;
    std::u16string rememberedModel_;
    bool fillingPage_ = false;
    LONG nameState_ = kNameFromServer;
    std::u16string namePrefix_;
    std::u16string nameSuffix_;
    bool manufacturerSortAscending_ = false;
    bool modelSortAscending_ = false;

    DECLARE_MESSAGE_MAP()
};
