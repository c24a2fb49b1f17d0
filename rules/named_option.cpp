/*
 * Lets callers address one-byte option fields by name, through the field tables in
 * kSettingsFields. SetOptionByName finds a field by its record name and a value by its internal
 * name. It then either writes the byte directly or, when kOptionSetters lists the field, runs that
 * setter with a fresh correction context and the field locked. FindNamedChoice and CurrentChoice
 * also accept PPD feature keywords and options. ShownChoice turns a choice back into text, and
 * ChangedFieldNames compares two records field by field.
 */
#include "rules/named_option.h"

#include <algorithm>

#include "rules/correction_context.h"
#include "rules/option_fields.h"
#include "settings/settings_fields.h"

namespace {

// Pairs a field with the setter that applies its correction rules; SetOptionByName searches these
// pairs linearly by field.
struct FieldSetter {
    FieldId field;
    OptionSetter set;
};

// The options whose setters apply correction rules (rules/setters.h).
constexpr FieldSetter kOptionSetters[] = {
    {FieldId::PageSize, &SetPageSize},
    {FieldId::PageSizeType, &SetPageSizeType},
    {FieldId::Orientation, &SetOrientation},
    {FieldId::InputSlot, &SetInputSlot},
    {FieldId::MediaType, &SetMediaType},
    {FieldId::Duplex, &SetDuplex},
    {FieldId::Imposition, &SetImposition},
    {FieldId::ImpositionDirection, &SetImpositionDirection},
    {FieldId::GutterAutoReducing, &SetGutterAutoReducing},
    {FieldId::NupPageOrder, &SetNupPageOrder},
    {FieldId::NupPagesPerSheet, &SetNupPagesPerSheet},
    {FieldId::TargetPaperSize, &SetTargetPaperSize},
    {FieldId::ScaleToFit, &SetScaleToFit},
    {FieldId::ImageRotation, &SetImageRotation},
    {FieldId::TrayPPS, &SetTrayPPS},
    {FieldId::OutputTray, &SetOutputTray},
    {FieldId::ContinuousOutput, &SetContinuousOutput},
    {FieldId::MixedPageSize, &SetMixedPageSize},
    {FieldId::FinishSide, &SetFinishSide},
    {FieldId::StapleMode, &SetStapleMode},
    {FieldId::PunchMode, &SetPunchMode},
    {FieldId::SimplexPrintSpeedPriority, &SetSimplexPrintSpeedPriority},
    {FieldId::FoldMode, &SetFoldMode},
    {FieldId::FoldInOut, &SetFoldInOut},
    {FieldId::RotateBigPages, &SetRotateBigPages},
    {FieldId::DuplexBigPages, &SetDuplexBigPages},
    {FieldId::DuplexSmallPages, &SetDuplexSmallPages},
    {FieldId::ReverseOrder, &SetReverseOrder},
    {FieldId::OutputFace, &SetOutputFace},
    {FieldId::Collate, &SetCollate},
    {FieldId::JogMode, &SetJogMode},
    {FieldId::JobSepSheet, &SetJobSepSheet},
    {FieldId::JobSepSheetTray, &SetJobSepSheetTray},
    {FieldId::BookletSplitting, &SetBookletSplitting},
    {FieldId::BookletPages, &SetBookletPages},
    {FieldId::SealEnvelope, &SetSealEnvelope},
    {FieldId::EnvelopeDuplex, &SetEnvelopeDuplex},
    {FieldId::EnvelopeIncludeContents, &SetEnvelopeIncludeContents},
    {FieldId::ContentDuplex, &SetContentDuplex},
    {FieldId::EnvelopeProofPrint, &SetEnvelopeProofPrint},
    {FieldId::HeaderPage, &SetHeaderPage},
    {FieldId::FrontCover, &SetFrontCover},
    {FieldId::BackCover, &SetBackCover},
    {FieldId::PerfectBinding, &SetPerfectBinding},
    {FieldId::PbCoverSheetTray, &SetPbCoverSheetTray},
    {FieldId::PbCoverPaperType, &SetPbCoverPaperType},
    {FieldId::PbCoverDuplex, &SetPbCoverDuplex},
    {FieldId::PbBodyPaperSize, &SetPbBodyPaperSize},
    {FieldId::PbBodySheetTray, &SetPbBodySheetTray},
    {FieldId::PbBodyDuplex, &SetPbBodyDuplex},
    {FieldId::Resolution, &SetResolution},
    {FieldId::Screening, &SetScreening},
    {FieldId::ScreenFreq, &SetScreenFreq},
    {FieldId::DraftMode, &SetDraftMode},
    {FieldId::EnvelopeProcessing, &SetEnvelopeProcessing},
    {FieldId::LineSmoothing, &SetLineSmoothing},
    {FieldId::BarcodeAreaProof, &SetBarcodeAreaProof},
    {FieldId::FormPrintPattern, &SetFormPrintPattern},
    {FieldId::FormFrontBackSep, &SetFormFrontBackSep},
    {FieldId::Form1, &SetForm1},
    {FieldId::Form2, &SetForm2},
    {FieldId::Prepend, &SetPrepend},
    {FieldId::Append, &SetAppend},
    {FieldId::ShiftFrontBack, &SetShiftFrontBack},
    {FieldId::PrintPosition, &SetPrintPosition},
    {FieldId::OutputDev, &SetOutputDev},
    {FieldId::WaitAfterProof, &SetWaitAfterProof},
    {FieldId::PrivatePrinting, &SetPrivatePrinting},
    {FieldId::Delegation, &SetDelegation},
    {FieldId::JobSplitting, &SetJobSplitting},
};
// Adding or removing an entry fails to compile until this count is changed to match.
static_assert(std::size(kOptionSetters) == 70, "every option with a one-byte setter");

// A one-byte option field: an option table and one element of one byte.
bool IsNamedOption(const FieldInfo& info)
{
    // Only fields passing this test can be found, listed or set by name; other fields are
    // invisible to every function here.
    return info.kind == FieldKind::Option && info.options && info.size == 1 && info.count == 1;
}

const FieldInfo* FindField(const std::string& name)
{
    // A linear scan; the first field with the name wins.
    for (const FieldInfo& info : kSettingsFields) {
        if (IsNamedOption(info) && name == info.name) return &info;
    }
    return nullptr;
}

// Lets missing table strings become empty strings, which the lookups below treat as "no text".
const char* TextOrEmpty(const char* text) { return text ? text : ""; }

// A field by its own name, else by its PPD feature.
const FieldInfo* FindFieldEitherWay(const std::string& name)
{
    // A field's own name takes priority over any field whose PPD keyword is that same text.
    if (const FieldInfo* info = FindField(name)) return info;
    for (const FieldInfo& info : kSettingsFields) {
        if (IsNamedOption(info) && info.options->ppdKeyword && name == info.options->ppdKeyword) return &info;
    }
    return nullptr;
}

// The value's PPD option, read back as this value: an option that several
// values send (3-4Holes, sent for 3Holes and 4Holes) is the first one's,
// so that the option a command shows is taken back; "" for the others.
std::string OwnPpdOption(const OptionTable& table, DWORD index)
{
    // The caller must pass an index below the table's count. The loop scans only the entries
    // before the index, so the lowest index sharing an option text keeps it.
    const char* option = table.entries[index].ppdOption;
    if (!table.ppdKeyword || !option) return "";
    for (DWORD i = 0; i < index; ++i) {
        const char* other = table.entries[i].ppdOption;
        if (other && std::string(other) == option) return "";
    }
    return option;
}

// Builds the choice as field name, value name, PPD feature, PPD option; missing texts become "".
NamedChoice ChoiceOf(const FieldInfo& info, DWORD index)
{
    return {info.name, TextOrEmpty(info.options->entries[index].internalName), TextOrEmpty(info.options->ppdKeyword),
            OwnPpdOption(*info.options, index)};
}

}  // namespace

NamedOptionResult SetOptionByName(SettingsRecord& record, const std::string& field, const std::string& value)
{
    // Only record names are accepted here, not PPD keywords or options.
    const FieldInfo* info = FindField(field);
    if (!info) return NamedOptionResult::UnknownField;
    const OptionTable& table = *info->options;
    DWORD index = 0;
    // Entries without an internal name are skipped, so they can never be chosen by name.
    while (index < table.count && !(table.entries[index].internalName && value == table.entries[index].internalName))
        ++index;
    if (index == table.count) return NamedOptionResult::UnknownValue;
    // Relies on kSettingsFields being laid out in FieldId order, so a field's position in the
    // table is its id.
    const auto id = static_cast<FieldId>(info - kSettingsFields);
    const BYTE byte = static_cast<BYTE>(index);
    const auto setter = std::find_if(std::begin(kOptionSetters), std::end(kOptionSetters),
                                     [&](const FieldSetter& s) { return s.field == id; });
    // Fields with no setter are written without any correction rules.
    if (setter == std::end(kOptionSetters)) {
        record.SetIndex(id, byte);
        return NamedOptionResult::Set;
    }
    // The run's snapshot is taken before the write, so that the rules'
    // previous value is the one being replaced (as TrialSetFinishSide does).
    CorrectionContext context = CreateCorrectionContext(record, nullptr);
    record.SetIndex(id, byte);
    // Locking the field keeps the rules the setter runs from changing the value the caller just
    // chose.
    AppendToLockList(context, id);
    setter->set(record, byte, context);
    // Destroyed only after the setter has run, since the setter uses the context throughout.
    DestroyCorrectionContext(context);
    return NamedOptionResult::Set;
}

std::vector<NamedOptionField> ListNamedOptions()
{
    std::vector<NamedOptionField> fields;
    for (const FieldInfo& info : kSettingsFields) {
        if (!IsNamedOption(info)) continue;
        NamedOptionField& f = fields.emplace_back();
        f.name = info.name;
        f.feature = TextOrEmpty(info.options->ppdKeyword);
        for (DWORD i = 0; i < info.options->count; ++i) {
            // Values and options are pushed together and skipped together, so the two lists stay
            // index for index.
            if (!info.options->entries[i].internalName) continue;
            const NamedChoice choice = ChoiceOf(info, i);
            f.values.push_back(choice.value);
            f.options.push_back(choice.option);
        }
    }
    return fields;
}

NamedOptionResult FindNamedChoice(const std::string& name, const std::string& value, NamedChoice& choice)
{
    const FieldInfo* info = FindFieldEitherWay(name);
    if (!info) return NamedOptionResult::UnknownField;
    // Filled before the search, so a caller that gets UnknownValue still has the field name and
    // feature.
    choice = {info->name, "", TextOrEmpty(info->options->ppdKeyword), ""};
    // The record's name first: a value's PPD option may be another value's name.
    for (bool byPpdOption : {false, true}) {
        for (DWORD i = 0; i < info->options->count; ++i) {
            const NamedChoice candidate = ChoiceOf(*info, i);
            const std::string& text = byPpdOption ? candidate.option : candidate.value;
            if (!text.empty() && text == value) {
                choice = candidate;
                return NamedOptionResult::Set;
            }
        }
    }
    return NamedOptionResult::UnknownValue;
}

bool CurrentChoice(const SettingsRecord& record, const std::string& name, NamedChoice& choice)
{
    const FieldInfo* info = FindFieldEitherWay(name);
    if (!info) return false;
    const BYTE index = record.GetIndex(static_cast<FieldId>(info - kSettingsFields));
    // An index outside the table, or one with no internal name, has no choice to report, so the
    // function returns false.
    if (index >= info->options->count || !info->options->entries[index].internalName) return false;
    choice = ChoiceOf(*info, index);
    return true;
}

std::string ShownChoice(const NamedChoice& choice)
{
    // A value whose own PPD option is empty is shown by record name. For example, a value that
    // shares another's PPD option falls back to field=value.
    if (!choice.feature.empty() && !choice.option.empty()) return choice.feature + "=" + choice.option;
    return choice.field + "=" + choice.value;
}

std::vector<std::string> ChangedFieldNames(const SettingsRecord& before, const SettingsRecord& after)
{
    std::vector<std::string> names;
    // Compares every field byte for byte over its length, so a number field counts as changed when
    // any one of its bytes differs.
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        const FieldId field = static_cast<FieldId>(i);
        const BYTE* a = before.FieldBytes(field);
        if (!std::equal(a, a + SettingsRecord::FieldLength(field), after.FieldBytes(field)))
            names.push_back(kSettingsFields[i].name);
    }
    return names;
}
