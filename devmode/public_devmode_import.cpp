/*
 * Reads a public DEVMODE into the driver's settings record and paper state. ApplyPublicDevmode
 * gathers orientation, input tray, paper, duplex and resolution into a DevmodeValues set, compares
 * that set against the record to decide whether anything changed, and then applies it; the paper
 * state is updated on the way from the same paper choice. The paper is resolved from code, name
 * and size first, then from a printer form of that name, the driver's custom size, or the form at
 * the code's position, and a custom paper is matched against the printer's stored custom papers
 * for its spelling and type. Duplex follows the record's mixed-size mode and is only taken while
 * the current settings leave it available.
 */
#include "devmode/public_devmode.h"

#include "base/dual_string.h"
#include "base/printer_handle.h"
#include "base/rescale.h"
#include "devmode/devmode_values.h"
#include "feasibility/duplex_availability.h"
#include "psdriver/driver_layout.h"
#include "settings/devmode_paper.h"
#include "settings/driver_custom_size.h"
#include "settings/option_values.h"
#include "settings/paper_table.h"
#include "settings/printer_data_values.h"
#include "settings/tray_map.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// True only when every bit asked for is set, so DM_PAPERWIDTH | DM_PAPERLENGTH needs both.
bool Has(const DEVMODEW& devmode, DWORD bits) { return (devmode.dmFields & bits) == bits; }

// A length the application gives; one below 1 gives no size.
LONG GivenLength(SHORT value) { return value >= 1 ? value : 0; }

// Names compared as the C runtime compares them ignoring case in the "C"
// locale: only the ASCII letters fold.
template <typename Char>
bool EqualIgnoringCase(std::basic_string_view<Char> a, std::basic_string_view<Char> b)
{
    // Lengths are compared first, so a prefix never matches; "ALPHA" and "alpha" match.
    auto fold = [](Char c) { return c >= 'A' && c <= 'Z' ? static_cast<Char>(c + ('a' - 'A')) : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The DEVMODE's form name up to its NUL, never beyond its 32 characters.
std::u16string FormNameOf(const DEVMODEW& devmode)
{
    const WCHAR* name = devmode.dmFormName;
    size_t length = 0;
    while (length < CCHFORMNAME && name[length] != 0) ++length;
    return std::u16string(name, length);
}

// One printer form with its size converted to 0.1 mm, the unit of the DEVMODE's paper fields.
struct Form {
    std::u16string name;
    LONG width;  // 0.1 mm
    LONG length;
};

// The printer's forms in enumeration order, asked for at most once; none
// when the enumeration fails.
class PrinterForms {
public:
    explicit PrinterForms(HANDLE printer) : printer_(printer) {}

    // The form at a 1-based position, or none.
    const Form* At(LONG position)
    {
        const std::vector<Form>& forms = Forms();
        // Positions outside 1 to the count, 0 and negatives included, give null.
        return position >= 1 && static_cast<size_t>(position) <= forms.size() ? &forms[position - 1] : nullptr;
    }

    // The form at the position when it has that name, else the first of
    // that name.
    const Form* Named(LONG position, std::u16string_view name)
    {
        // The position is tried first so a form at the DEVMODE's own position wins over an earlier
        // form of the same name; otherwise the search runs in enumeration order and ignores case.
        const Form* form = At(position);
        if (form != nullptr && EqualIgnoringCase<char16_t>(form->name, name)) return form;
        for (const Form& other : Forms()) {
            if (EqualIgnoringCase<char16_t>(other.name, name)) return &other;
        }
        return nullptr;
    }

private:
    const std::vector<Form>& Forms()
    {
        // forms_ is set to an empty list before the query, so a failed or empty enumeration is
        // remembered and not retried; returned pointers point into this list and live as long as
        // this object.
        if (!forms_) {
            forms_.emplace();
            DWORD needed = 0;
            DWORD count = 0;
            // This first call only asks for the size needed; a size of zero leaves the list empty.
            EnumFormsW(printer_, 1, nullptr, 0, &needed, &count);
            if (needed == 0) return *forms_;
            std::vector<BYTE> buffer(needed, 0);
            if (!EnumFormsW(printer_, 1, buffer.data(), needed, &needed, &count)) return *forms_;
            const FORM_INFO_1W* info = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
            // The loop stops at count or at the last whole FORM_INFO_1W in the buffer, whichever
            // comes first. Sizes arrive in 1/1000 mm and are scaled to 0.1 mm, so 210000 becomes
            // 2100; a null name becomes empty.
            for (DWORD i = 0; i < count && (i + 1) * sizeof(FORM_INFO_1W) <= buffer.size(); ++i) {
                forms_->push_back(Form{info[i].pName ? info[i].pName : u"", RescaleSigned(info[i].Size.cx, 1000, 10),
                                       RescaleSigned(info[i].Size.cy, 1000, 10)});
            }
        }
        return *forms_;
    }

    HANDLE printer_;
    // Empty until the first lookup; then the enumerated forms, possibly none.
    std::optional<std::vector<Form>> forms_;
};

// What the DEVMODE says of the paper.
struct PaperChoice {
    bool given = false;      // the DEVMODE brings a paper
    bool sizeFound = false;  // width and length hold its size
    LONG width = 0;          // 0.1 mm
    LONG length = 0;
    // The DEVMODE's code, or DMPAPER_USER when only a size brings the paper.
    INT code = DMPAPER_USER;
    // The resolved paper index; kCustomPaper when no paper of the table fits.
    INT index = kCustomPaper;
    DWORD customWidth = 0;  // 1/1000 mm, for the custom paper
    DWORD customHeight = 0;
    BYTE type = PageSizeType::NotFromEngine;
    // The DEVMODE's form name, or a form's name when the paper is found by position, or the
    // spelling of a matching stored custom paper.
    DualString name;
};

void SetName(PaperChoice& paper, const std::u16string& name) { SetDualStringUtf16(&paper.name, name.c_str()); }

std::string_view Utf8Name(const PaperChoice& paper) { return paper.name.utf8 ? paper.name.utf8 : ""; }

// The paper by code, name, form or size, its custom size, and the name and
// type of the printer's custom paper of that name.
PaperChoice ChoosePaper(const DEVMODEW& devmode, const PrinterHandle& holder, HANDLE printer)
{
    PaperChoice paper;
    // A size alone brings a paper only when both bits are set and both lengths are at least 1, so
    // 2100 x 0 or negative values alone bring none.
    const bool sizeGiven =
        Has(devmode, DM_PAPERWIDTH | DM_PAPERLENGTH) && devmode.dmPaperWidth >= 1 && devmode.dmPaperLength >= 1;
    paper.given = Has(devmode, DM_PAPERSIZE) || sizeGiven;
    if (!paper.given) return paper;

    paper.sizeFound = sizeGiven;
    // Width and length are kept even when unflagged, values below 1 becoming 0, so an unflagged
    // dmPaperWidth of 1234 still yields a custom width of 123400 when nothing else gives a size.
    paper.width = GivenLength(devmode.dmPaperWidth);
    paper.length = GivenLength(devmode.dmPaperLength);
    const std::u16string formName = Has(devmode, DM_FORMNAME) ? FormNameOf(devmode) : std::u16string();
    std::u16string name = formName;
    paper.code = Has(devmode, DM_PAPERSIZE) ? devmode.dmPaperSize : DMPAPER_USER;
    // The size takes part in the lookup only when it is flagged and valid; otherwise the code and
    // the name alone decide.
    paper.index = ResolvePaperIndex(paper.code, name.c_str(), paper.sizeFound ? paper.width : 0,
                                    paper.sizeFound ? paper.length : 0, 10);

    PrinterForms forms(printer);
    auto takeForm = [&paper](const Form& form) {
        paper.width = form.width;
        paper.length = form.length;
        paper.sizeFound = true;
    };
    // A form is looked up by name only when code, name and size left a custom paper without a
    // size, with the code tried as its position first. The index is resolved again with the form's
    // size, but the DEVMODE's spelling of the name is kept.
    if (paper.index == kCustomPaper && !paper.sizeFound && Has(devmode, DM_FORMNAME)) {
        if (const Form* form = forms.Named(devmode.dmPaperSize, formName)) {
            takeForm(*form);
            paper.index = ResolvePaperIndex(paper.code, formName.c_str(), paper.width, paper.length, 10);
        }
    }
    const std::optional<DriverCustomSize> driverSize = ReadDriverCustomSize(devmode);
    const bool driverCustomPaper = Has(devmode, DM_PAPERSIZE) && devmode.dmPaperSize == kDriverCustomPaperSize;
    // Still no size: the driver's custom size is taken only under its own paper code and only when
    // ReadDriverCustomSize yields one, and the index is not resolved again, so a custom size equal
    // to a table paper stays custom. Otherwise the code is tried as the 1-based position of a
    // printer form, whose name then replaces the DEVMODE's.
    if (paper.index == kCustomPaper && !paper.sizeFound) {
        if (driverCustomPaper && driverSize) {
            // 1/1000 mm to 0.1 mm: 200000 becomes 2000.
            paper.width = static_cast<LONG>(Rescale(driverSize->width, 1000, 10));
            paper.length = static_cast<LONG>(Rescale(driverSize->height, 1000, 10));
            paper.sizeFound = true;
        } else if (const Form* form = forms.At(devmode.dmPaperSize)) {
            name = form->name;
            takeForm(*form);
            paper.index = ResolvePaperIndex(devmode.dmPaperSize, name.c_str(), paper.width, paper.length, 10);
        }
    }
    SetName(paper, name);

    // A paper of the table skips the custom size and the stored custom papers, so its custom size
    // stays 0.
    if (paper.index != kCustomPaper) return paper;
    // 0.1 mm to 1/1000 mm: 2100 becomes 210000.
    paper.customWidth = Rescale(static_cast<DWORD>(paper.width), 10, 1000);
    paper.customHeight = Rescale(static_cast<DWORD>(paper.length), 10, 1000);
    std::vector<CustomPaperRecord> customPapers;
    ReadLastCustomPapers(holder, &customPapers);
    // The first stored custom paper whose name matches, ignoring case, gives the name its stored
    // spelling and gives the type; later matches are not looked at.
    for (const CustomPaperRecord& custom : customPapers) {
        const std::string customName = CustomPaperName(custom);
        if (!EqualIgnoringCase<char>(customName, Utf8Name(paper))) continue;
        SetDualStringUtf8(&paper.name, customName.c_str());
        // fromEngine of 1 gives FromEngine whatever the code; otherwise the driver's own custom
        // code gives BuiltInCustomSize.
        paper.type = custom.fromEngine == 1 ? PageSizeType::FromEngine
                     : driverCustomPaper    ? PageSizeType::BuiltInCustomSize
                                            : PageSizeType::NotFromEngine;
        break;
    }
    return paper;
}

// The paper state takes the DEVMODE's paper, or loses its paper fields.
void UpdatePaperState(PaperState& state, const PaperChoice& paper, const DEVMODEW& devmode)
{
    constexpr DWORD kSizeBits = DM_PAPERLENGTH | DM_PAPERWIDTH;
    // Without a paper the bits and the whole name are cleared, but code, sizes and custom size
    // keep their old values.
    if (!paper.given) {
        state.fields &= ~(DM_FORMNAME | kSizeBits | DM_PAPERSIZE);
        std::memset(reinterpret_cast<BYTE*>(&state) + offsetof(PaperState, formName), 0, sizeof state.formName);
        return;
    }
    // Unflagged sizes lose their bits, but their old values stay.
    if (paper.sizeFound) {
        state.paperLength = paper.length;
        state.paperWidth = paper.width;
        state.fields |= kSizeBits;
    } else {
        state.fields &= ~kSizeBits;
    }
    state.paperSize = paper.code;
    state.fields |= DM_PAPERSIZE;
    // The custom size is replaced only when the DEVMODE carries the driver's one; otherwise the
    // old value stays, as after a DEVMODE too short to hold it.
    if (const std::optional<DriverCustomSize> custom = ReadDriverCustomSize(devmode)) {
        state.customWidth = static_cast<LONG>(Rescale(custom->width, 1000, 10));
        state.customHeight = static_cast<LONG>(Rescale(custom->height, 1000, 10));
    }
    WCHAR formName[kPaperStateFormNameChars] = {};
    const WCHAR* name = paper.name.utf16 ? paper.name.utf16 : u"";
    // At most kPaperStateFormNameChars - 1 characters are copied so the last stays NUL; building
    // the name in a zeroed array and copying all of it by byte offset also clears the rest of the
    // field.
    for (size_t i = 0; i + 1 < kPaperStateFormNameChars && name[i] != 0; ++i) formName[i] = name[i];
    std::memcpy(reinterpret_cast<BYTE*>(&state) + offsetof(PaperState, formName), formName, sizeof formName);
    // DM_FORMNAME follows whether any name is left.
    if (formName[0] != 0) {
        state.fields |= DM_FORMNAME;
    } else {
        state.fields &= ~DM_FORMNAME;
    }
}

// The record's three duplex indices after the DEVMODE's duplex has been applied to them.
struct DuplexChoice {
    BYTE duplex;
    BYTE smallPages;
    BYTE bigPages;
};

// The DEVMODE's duplex over the record's; with mixed page sizes the mixed
// mode stays and the edge goes to the binding of the paper's class.
DuplexChoice ChooseDuplex(const DEVMODEW& devmode, const SettingsRecord& record, bool bigPaper)
{
    DuplexChoice choice{record.GetIndex(FieldId::Duplex), record.GetIndex(FieldId::DuplexSmallPages),
                        record.GetIndex(FieldId::DuplexBigPages)};
    // Refers to the binding of the paper's class, so in the mixed mode only that binding changes.
    BYTE& binding = bigPaper ? choice.bigPages : choice.smallPages;
    const bool mixed = record.GetIndex(FieldId::MixedPageSize) == MixedPageSize::True;
    // DMDUP_VERTICAL keeps either mixed mode and otherwise picks MixedSizeL; DMDUP_HORIZONTAL
    // keeps only MixedSizeL and turns anything else, MixedSizeS included, into MixedSizeS.
    if (devmode.dmDuplex == DMDUP_VERTICAL) {
        if (!mixed) {
            choice.duplex = Duplex::LongEdge;
        } else {
            if (choice.duplex != Duplex::MixedSizeL && choice.duplex != Duplex::MixedSizeS) {
                choice.duplex = Duplex::MixedSizeL;
            }
            binding = DuplexSmallPages::LongEdge;
        }
    } else if (devmode.dmDuplex == DMDUP_HORIZONTAL) {
        if (!mixed) {
            choice.duplex = Duplex::ShortEdge;
        } else {
            if (choice.duplex != Duplex::MixedSizeL) choice.duplex = Duplex::MixedSizeS;
            binding = DuplexSmallPages::ShortEdge;
        }
    } else {
        // Simplex or any other value, 0 included, gives Simplex and leaves both bindings as they
        // were.
        choice.duplex = Duplex::Simplex;
    }
    return choice;
}

// Duplex is out while the current settings disable it as a whole option.
bool IsDuplexAvailable(const SettingsRecord& record, const InstallableOptionsRecord& installableOptions)
{
    AvailabilityLists lists;
    // Availability is computed from the record as it stands, before this DEVMODE's values are
    // applied.
    ComputeAvailability(lists, record, &installableOptions);
    return !IsWholeOptionMarked(lists.disabledBySettings, FieldId::Duplex);
}

BYTE ChooseResolution(const DEVMODEW& devmode)
{
    // Without DM_PRINTQUALITY the result is 300x300, not the record's value, so every import sets
    // the resolution.
    if (!Has(devmode, DM_PRINTQUALITY)) return Resolution::N300x300dpi;
    // Without DM_YRESOLUTION the y resolution equals the quality, so a quality of 300 alone looks
    // for a 300x300 row. The first row matching both wins; no match, such as 600x600, also gives
    // 300x300.
    const SHORT y = Has(devmode, DM_YRESOLUTION) ? devmode.dmYResolution : devmode.dmPrintQuality;
    for (const ResolutionRow& row : ResolutionTable) {
        if (row.xDpi == devmode.dmPrintQuality && row.yDpi == y) return static_cast<BYTE>(row.resolution);
    }
    return Resolution::N300x300dpi;
}

bool Differs(const SettingsRecord& record, FieldId field, const DevmodeValue<BYTE>& v)
{
    // A value that was never applied counts as no difference.
    return !v.skip && record.GetIndex(field) != v.value;
}

bool Differs(const SettingsRecord& record, FieldId field, const DevmodeValue<DWORD>& v)
{
    return !v.skip && record.GetU32(field) != v.value;
}

}  // namespace

bool ApplyPublicDevmode(const DEVMODEW* devmode, SettingsRecord* record, PaperState* paperState, HANDLE printer)
{
    // With nothing to read from, or nowhere to write, the result is false and nothing is touched.
    if (devmode == nullptr || (record == nullptr && paperState == nullptr)) return false;
    PrinterHandle holder;
    AttachPrinterHandle(&holder, printer);
    // Read once here; both the tray lookup and the duplex availability use it.
    const InstallableOptionsRecord installableOptions = ReadInstallableOptions(holder);
    DevmodeValues values;

    if (record != nullptr && Has(*devmode, DM_ORIENTATION)) {
        // Any orientation other than landscape, 0 included, reads as portrait.
        values.orientation.Apply(devmode->dmOrientation == DMORIENT_LANDSCAPE ? Orientation::Land : Orientation::Port);
    }

    if (record != nullptr && Has(*devmode, DM_DEFAULTSOURCE)) {
        // Bin codes are 16-bit; dmDefaultSource carries them as they are.
        const WORD source = static_cast<WORD>(devmode->dmDefaultSource);
        // DMBIN_AUTO maps straight to the automatic slot; other codes, DMBIN_FORMSOURCE among
        // them, go through the printer's tray map, and an unknown slot leaves the record's tray as
        // it was.
        const LONG slot = devmode->dmDefaultSource == DMBIN_AUTO ? InputSlot::Auto
                                                                 : LookupTraySlot(holder, installableOptions, source);
        if (slot != kTraySlotUnknown) values.inputSlot.Apply(static_cast<BYTE>(slot));
    }
    if (paperState != nullptr) {
        if (Has(*devmode, DM_DEFAULTSOURCE)) {
            // The paper state's source follows the DEVMODE even when the tray map knows no slot
            // for it.
            paperState->defaultSource = devmode->dmDefaultSource;
            paperState->fields |= DM_DEFAULTSOURCE;
        } else {
            paperState->fields &= ~DM_DEFAULTSOURCE;
        }
    }

    // The paper is chosen even without a record, since the paper state needs it.
    const PaperChoice paper = ChoosePaper(*devmode, holder, printer);
    if (paperState != nullptr) UpdatePaperState(*paperState, paper, *devmode);
    // Without a record there is nothing to compare, so the result is false even when the paper
    // state changed.
    if (record == nullptr) return false;

    // Only a DEVMODE that brings a paper sets the name, type, custom size and page size; otherwise
    // all five stay.
    if (paper.given) {
        values.pageSizeName.Apply(paper.name.utf8 ? paper.name.utf8 : "");
        values.pageSizeType.Apply(paper.type);
        values.customPageSizeWidth.Apply(paper.customWidth);
        values.customPageSizeHeight.Apply(paper.customHeight);
        values.pageSize.Apply(static_cast<BYTE>(paper.index));
    }

    if (Has(*devmode, DM_DUPLEX)) {
        // The paper counts as big only when the DEVMODE brings it; without one the small-pages
        // binding is used, whatever paper the record holds.
        const DuplexChoice duplex = ChooseDuplex(*devmode, *record, paper.given && IsBigPaper(paper.index));
        // While duplex is unavailable none of the three values is applied, so they also count as
        // no change.
        if (IsDuplexAvailable(*record, installableOptions)) {
            values.duplex.Apply(duplex.duplex);
            values.duplexSmallPages.Apply(duplex.smallPages);
            values.duplexBigPages.Apply(duplex.bigPages);
        }
    }

    values.resolution.Apply(ChooseResolution(*devmode));

    // Compared before applying; the page size name and type are left out, so a new name alone
    // gives false even though it is still applied.
    const bool changed = Differs(*record, FieldId::Orientation, values.orientation) ||
                         Differs(*record, FieldId::InputSlot, values.inputSlot) ||
                         Differs(*record, FieldId::CustomPageSizeWidth, values.customPageSizeWidth) ||
                         Differs(*record, FieldId::CustomPageSizeHeight, values.customPageSizeHeight) ||
                         Differs(*record, FieldId::PageSize, values.pageSize) ||
                         Differs(*record, FieldId::Duplex, values.duplex) ||
                         Differs(*record, FieldId::DuplexSmallPages, values.duplexSmallPages) ||
                         Differs(*record, FieldId::DuplexBigPages, values.duplexBigPages) ||
                         Differs(*record, FieldId::Resolution, values.resolution);
    // Applied after the comparison, so changed describes the record as it was before this call.
    ApplyDevmodeValues(*record, values, nullptr);
    return changed;
}
