/*
 * Wizard page where the user picks a driver's manufacturer and model from an INF and names the
 * printer. catalogue_ holds the INF's manufacturers, and each manufacturer item's data is its
 * index there, so sorting the list never loses the mapping. OnSetActive loads both lists and
 * restores the remembered manufacturer and model, and a manufacturer click reloads the models. A
 * model click may replace the printer name depending on nameState_, which OnPrinterNameChange
 * recomputes on each edit except while fillingPage_ is set. Back and Next both remember the
 * selection; Next also validates it and stores it in the wizard state.
 */
#include "setup/wizard/list_model_page.h"

#include "setup/services/spooler_lists.h"
#include "setup/wizard/default_inf.h"
#include "setup/wizard/language_texts.h"
#include "setup/wizard/list_compare.h"
#include "setup/wizard/list_items.h"
#include "setup/wizard/message_boxes.h"
#include "setup/wizard/page_ids.h"
#include "setup/wizard/printer_name_limit.h"
#include "setup/wizard/wizard_app.h"

#include <algorithm>

// Column clicks from both lists share one handler, which tells them apart by the control ID in the
// notification.
BEGIN_MESSAGE_MAP(CListModelPage, CPropertyPageExEx)
ON_BN_CLICKED(IDC_MODEL_HAVE_DISK, &CListModelPage::OnHaveDisk)
ON_EN_CHANGE(IDC_MODEL_PRINTER_NAME, &CListModelPage::OnPrinterNameChange)
ON_NOTIFY(NM_CLICK, IDC_MODEL_MANUFACTURERS, &CListModelPage::OnManufacturerClick)
ON_NOTIFY(NM_CLICK, IDC_MODEL_MODELS, &CListModelPage::OnModelClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_MODEL_MANUFACTURERS, &CListModelPage::OnListColumnClick)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_MODEL_MODELS, &CListModelPage::OnListColumnClick)
END_MESSAGE_MAP()

CListModelPage::CListModelPage()
    : CPropertyPageExEx(kModelPage, LookupText(TextId::HeadModel), LookupText(TextId::SubModel))
{
}

CListModelPage::~CListModelPage() = default;

void CListModelPage::DoDataExchange(CDataExchange* exchange)
{
    CPropertyPageExEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_MODEL_MANUFACTURERS, manufacturers_);
    DDX_Control(exchange, IDC_MODEL_MODELS, models_);
}

BOOL CListModelPage::OnSetActive()
{
    WizardState& state = TheApp().State();
    CPropertySheet* sheet = GetSheet();
    if (sheet) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const std::pair<CListCtrl*, TextId> lists[] = {{&manufacturers_, TextId::ColumnManufacturer},
                                                   {&models_, TextId::ColumnModel}};
    for (const auto& [list, heading] : lists) {
        // Column 0 is deleted and inserted again on each arrival, so repeated arrivals never stack
        // columns. Its width is the client width less a scroll bar and 2 more pixels.
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list->DeleteColumn(0);
        list->InsertColumn(0, LookupText(heading));
        list->SetColumnWidth(0, ListColumnSpace(*list) - 2);
    }

    SetDlgItemText(IDC_MODEL_HAVE_DISK, LookupText(TextId::HaveDisk));
    SetDlgItemText(IDC_MODEL_INTRO, LookupText(TextId::IntroListModel));
    SetDlgItemText(IDC_MODEL_NAME_LABEL, LookupText(TextId::PrinterNameLabel));
    CFont* sheetFont = sheet ? sheet->GetFont() : nullptr;
    for (int id :
         {IDC_MODEL_HAVE_DISK, IDC_MODEL_INTRO, IDC_MODEL_NAME_LABEL, IDC_MODEL_MANUFACTURERS, IDC_MODEL_MODELS}) {
        if (CWnd* control = GetDlgItem(id)) control->SetFont(sheetFont);
    }

    // When no INF is found, both lists and the stored INF path stay as they were.
    const std::u16string inf = FindDefaultInf();
    if (!inf.empty()) {
        state.Driver.InfPath = inf;
        LoadManufacturers(inf);
        const int remembered = FindRememberedManufacturer();
        // Falls back to the first manufacturer; on an empty list nothing is selected.
        SelectListItem(manufacturers_, remembered >= 0 ? remembered : 0);
        // Overwrites rememberedSection_ with the selected manufacturer's models section.
        if (GetSelectedModelsSection(&rememberedSection_)) {
            LoadModels(inf, rememberedSection_);
        } else {
            models_.DeleteAllItems();  // no models of another INF stay on show
        }
        // LoadModels has already selected the first model. The remembered one replaces it when an
        // item's text begins with it; when none does, FindItem's -1 becomes 0 and the first stays
        // selected.
        if (!rememberedModel_.empty()) {
            LVFINDINFOW find{};
            find.flags = LVFI_STRING | LVFI_PARTIAL;
            find.psz = rememberedModel_.c_str();
            SelectListItem(models_, std::max(models_.FindItem(&find), 0));
        }
    }

    CWnd* name = GetDlgItem(IDC_MODEL_PRINTER_NAME);
    // EM_LIMITTEXT limits only typing. Text set by the program can be longer, and OnWizardNext
    // checks for that.
    if (name) name->SendMessage(EM_LIMITTEXT, PrinterNameLimit());

    // Stays set until the base class has run, so the change notifications caused by filling the
    // name neither reclassify it nor store it in the job.
    fillingPage_ = true;
    // The server form is rebuilt from the parts OnPrinterNameChange kept: prefix "My ", display
    // name "Print Room" and suffix " 2" give "My Print Room 2".
    if (GetDlgItemText(IDC_MODEL_PRINTER_NAME).empty() || nameState_ == kNameFromServer) {
        SetDlgItemText(IDC_MODEL_PRINTER_NAME, namePrefix_ + state.Server.DisplayName + nameSuffix_);
    }
    // The name is still empty only when the display name and both kept parts are empty. The model
    // click rule may then take the selected model's name, and because fillingPage_ is set, that
    // change is not reclassified.
    if (GetDlgItemText(IDC_MODEL_PRINTER_NAME).empty()) ApplyModelClickRule();
    if (name) name->ShowWindow(SW_SHOW);
    if (CWnd* label = GetDlgItem(IDC_MODEL_NAME_LABEL)) label->ShowWindow(SW_SHOW);
    const BOOL shown = CPropertyPageExEx::OnSetActive();
    fillingPage_ = false;
    return shown;
}

int CListModelPage::FindRememberedManufacturer() const
{
    for (int i = 0; i < manufacturers_.GetItemCount(); ++i) {
        const size_t entry = static_cast<size_t>(manufacturers_.GetItemData(i));
        if (entry < catalogue_.size() && catalogue_[entry].modelsSection == rememberedSection_) return i;
    }
    // The section carries the decoration that the item's text lacks.
    const std::u16string undecorated = WithoutAmd64Decoration(rememberedSection_);
    LVFINDINFOW find{};
    find.flags = LVFI_STRING | LVFI_PARTIAL;
    find.psz = undecorated.c_str();
    // LVFI_PARTIAL makes this a prefix match; FindItem returns the first matching item or -1.
    return manufacturers_.FindItem(&find);
}

void CListModelPage::LoadManufacturers(const std::u16string& infPath)
{
    // The list is cleared first, so a failed read leaves it empty after the error message.
    manufacturers_.DeleteAllItems();
    if (!ReadInfManufacturers(infPath, &catalogue_)) {
        ShowErrorMessage(this, LookupText(TextId::Error5));
        return;
    }
    std::vector<std::u16string> names;
    names.reserve(catalogue_.size());
    for (const InfManufacturer& manufacturer : catalogue_) names.push_back(manufacturer.name);
    for (size_t i : SortedListOrder(names)) {
        const int at = manufacturers_.InsertItem(manufacturers_.GetItemCount(), catalogue_[i].name);
        // A failed insert returns -1 and gets no data; the data of each other item is its
        // catalogue index, which later lookups and column sorts rely on.
        if (at >= 0) manufacturers_.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
}

void CListModelPage::LoadModels(const std::u16string& infPath, const std::u16string& modelsSection)
{
    // Cleared before reading, so a failure leaves no models of the previous manufacturer on show.
    models_.DeleteAllItems();
    std::vector<std::u16string> models;
    if (!ReadInfModels(infPath, modelsSection, &models)) {
        ShowErrorMessage(this, LookupText(TextId::Error5));
        return;
    }
    for (size_t i : SortedListOrder(models)) models_.InsertItem(models_.GetItemCount(), models[i]);
    // Selects the first model, or nothing when the list is empty.
    SelectListItem(models_, 0);
}

bool CListModelPage::GetSelectedModelsSection(std::u16string* section)
{
    const int selected = SelectedListItem(manufacturers_);
    // With no selection, or an item index outside catalogue_, the output is left untouched.
    // Callers that pass rememberedSection_ keep its earlier value in that case.
    if (selected < 0) return false;
    const size_t entry = static_cast<size_t>(manufacturers_.GetItemData(selected));
    if (entry >= catalogue_.size()) return false;
    *section = catalogue_[entry].modelsSection;
    return true;
}

bool CListModelPage::GetSelectedModel(std::u16string* model)
{
    // Reads the first selected model's text; without a selection the output is untouched.
    const int selected = SelectedListItem(models_);
    if (selected < 0) return false;
    *model = models_.GetItemText(selected, 0);
    return true;
}

void CListModelPage::ApplyModelClickRule()
{
    std::u16string model;
    if (!GetSelectedModel(&model)) return;
    // A model replaces the name only while the name is the bare server name or a model's text. A
    // name of the user's own, or the server name with additions, is kept. Setting the text fires
    // OnPrinterNameChange, which reclassifies it unless the page is filling.
    const bool serverNameAlone = nameState_ == kNameFromServer && namePrefix_.empty() && nameSuffix_.empty();
    if (serverNameAlone || nameState_ == kNameOfModel) SetDlgItemText(IDC_MODEL_PRINTER_NAME, model);
}

void CListModelPage::OnHaveDisk()
{
    // The dialog starts at the default INF's path and accepts only an existing file.
    CFileDialog dialog(TRUE, u"inf", FindDefaultInf(), OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, u"*.inf|*.inf||", nullptr);
    // Cancelling changes nothing.
    if (dialog.DoModal() != IDOK) return;
    const std::u16string path = dialog.GetPathName();
    TheApp().State().Driver.InfPath = path;
    // The chosen path is stored both in the wizard state and in the application profile.
    TheApp().WriteProfileString(kInfProfileSection, kInfProfileEntry, path);
    LoadManufacturers(path);
    // A new INF starts at its first manufacturer, not the remembered one.
    SelectListItem(manufacturers_, 0);
    if (GetSelectedModelsSection(&rememberedSection_)) {
        LoadModels(path, rememberedSection_);
    } else {
        models_.DeleteAllItems();
    }
    // The name takes the model's text only when empty, so a typed name survives a new INF.
    if (GetDlgItemText(IDC_MODEL_PRINTER_NAME).empty()) ApplyModelClickRule();
}

void CListModelPage::OnManufacturerClick(NMHDR*, LRESULT*)
{
    // A click that leaves no valid selection keeps the current models.
    if (!GetSelectedModelsSection(&rememberedSection_)) return;
    // Reads from the INF path in the wizard state, which OnSetActive and OnHaveDisk keep current.
    LoadModels(TheApp().State().Driver.InfPath, rememberedSection_);
}

void CListModelPage::OnModelClick(NMHDR*, LRESULT*) { ApplyModelClickRule(); }

void CListModelPage::OnPrinterNameChange()
{
    // Ignores the edits that OnSetActive makes itself.
    if (fillingPage_) return;
    WizardState& state = TheApp().State();
    const std::u16string name = GetDlgItemText(IDC_MODEL_PRINTER_NAME);
    // Each edit is stored in the job at once, so an emptied name reaches the state too.
    state.Job.PrinterName = name;
    const std::u16string& display = state.Server.DisplayName;
    // Without a display name only an empty name is the server's: any other
    // is the user's own or a model's, so that model clicks still follow.
    const size_t at = display.empty() ? (name.empty() ? 0 : std::u16string::npos) : name.find(display);
    namePrefix_.clear();
    nameSuffix_.clear();
    if (at != std::u16string::npos) {
        nameState_ = kNameFromServer;
        if (name != display) {
            namePrefix_ = name.substr(0, at);
            nameSuffix_ = name.substr(at + display.size());
        }
        return;
    }
    // Otherwise the name is the user's own, unless it equals some model's text exactly, case
    // included.
    nameState_ = kNameOwn;
    for (int i = 0; i < models_.GetItemCount(); ++i) {
        if (models_.GetItemText(i, 0) == name) nameState_ = kNameOfModel;
    }
}

void CListModelPage::OnListColumnClick(NMHDR* header, LRESULT*)
{
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!click) return;
    if (click->hdr.idFrom == static_cast<UINT_PTR>(IDC_MODEL_MANUFACTURERS)) {
        // Each list keeps its own direction flag. Both flags start false, so a list's first header
        // click sorts it descending.
        SortListByColumn(manufacturers_, click->iSubItem, &manufacturerSortAscending_);
    } else {
        SortListByColumn(models_, click->iSubItem, &modelSortAscending_);
    }
}

void CListModelPage::RememberSelection()
{
    // Each value keeps its previous content when its list has no selection.
    GetSelectedModelsSection(&rememberedSection_);
    GetSelectedModel(&rememberedModel_);
}

LRESULT CListModelPage::OnWizardNext()
{
    // Shows the wait cursor until the function returns.
    CWaitCursor wait;
    WizardState& state = TheApp().State();
    std::u16string model;
    if (!GetSelectedModel(&model)) {
        ShowErrorMessage(this, LookupText(TextId::Error12));
        // Returning -1 keeps the wizard on this page.
        return -1;
    }
    // The selection is remembered before the name is checked, so a refused Next still keeps it.
    RememberSelection();
    state.Driver.ModelName = model;
    GetSelectedModelsSection(&state.Driver.ModelsSection);
    state.Job.DriverName = model;
    state.Job.PrinterName = GetDlgItemText(IDC_MODEL_PRINTER_NAME);

    const TextId refusal = state.Job.PrinterName.empty() ? TextId::Error9 : TextId::Error13;
    // Length counts UTF-16 units: with a limit of 31, a 32-character name is refused and a
    // 31-character one is accepted. On refusal the whole name is selected and focused so the user
    // can retype it.
    if (state.Job.PrinterName.empty() || state.Job.PrinterName.size() > PrinterNameLimit()) {
        ShowErrorMessage(this, LookupText(refusal));
        if (CWnd* name = GetDlgItem(IDC_MODEL_PRINTER_NAME)) {
            name->SendMessage(EM_SETSEL, 0, -1);
            name->SetFocus();
        }
        return -1;
    }

    std::vector<std::u16string> drivers;
    EnumDriverNames(&drivers);
    // An exact, case-sensitive match of the model against the installed driver names decides the
    // next page.
    state.DriverInstalled = std::find(drivers.begin(), drivers.end(), model) != drivers.end();
    // Pushed only when Next succeeds; a refused Next leaves the history unchanged.
    state.PageHistory.push_back(kModelPage);
    return state.DriverInstalled ? kExistingDriverPage : kCompletionPage;
}

LRESULT CListModelPage::OnWizardBack()
{
    // The selection is remembered so the next arrival restores it; the page to go back to comes
    // from the history.
    RememberSelection();
    return PopPageHistory(TheApp().State());
}
