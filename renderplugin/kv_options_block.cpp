/*
 * Builds the block of setKVOptions lines from a settings record. A fixed table of 49 rows gives
 * each line its setting name, the record field it reads and a line kind. BuildKvOptionsBlock walks
 * the table once, in order, and hands each kind to a small writer. Some kinds can skip their line:
 * Unlisted when the PPD already lists the number, CustomTarget unless the custom size is chosen,
 * and Dynamic unless the dynamic form is selected. Every line goes through FormatKvOptionLine,
 * which picks a literal or a hex string by looking at the value's bytes.
 */
#include "renderplugin/kv_options_block.h"

#include <cstring>
#include <iterator>

#include "base/text_format.h"
#include "renderplugin/job_text_format.h"
#include "renderplugin/per_page_trays.h"
#include "settings/option_catalogue.h"
#include "settings/option_values.h"
#include "settings/schema_fingerprint.h"
#include "settings/settings_fields.h"

namespace {

// The first part of the PDVersion value, so changing it changes the first line of every block and
// every golden file.
constexpr const char* kProgramVersion = "1.3.332";

// How a line of the block is written.
enum class KvLine : BYTE {
    PdVersion,     // always: the program and layout version
    Number,        // always: the field's number
    Unlisted,      // the field's number, unless its PPD feature lists it
    CustomTarget,  // "Custom" when the target paper is the custom size
    PageTray,      // always: the per-page trays
    Barcode,       // always: the four bytes as one number
    Option,        // always: the option keyword of the field's value
    Text,          // always: the field's text
    Dynamic,       // the number of `value` when the field selects a dynamic form
};

// Only Dynamic rows set value and dynamicIndex; every other row keeps the defaults, which nothing
// reads.
struct KvLineRow {
    const char* settingName;
    KvLine kind;
    FieldId field;
    FieldId value = FieldId::PageSize;  // Dynamic: the field that holds the form's number
    BYTE dynamicIndex = 0;              // Dynamic: the option index that selects it
};

// The row order is the output order, and the golden files pin it. The PdVersion row's field is
// never read.
constexpr KvLineRow kKvLines[] = {
    {"PDVersion", KvLine::PdVersion, FieldId::PageSize},
    {"GutterDistance", KvLine::Unlisted, FieldId::GutterDistance},
    {"CreepCompensation", KvLine::Unlisted, FieldId::CreepCompensation},
    {"TargetPaperSize", KvLine::CustomTarget, FieldId::TargetPaperSize},
    {"TargetPaperSizeWidth", KvLine::Number, FieldId::CustomTargetPaperSizeWidth},
    {"TargetPaperSizeHeight", KvLine::Number, FieldId::CustomTargetPaperSizeHeight},
    {"Zoom", KvLine::Unlisted, FieldId::Zoom},
    {"PageTray", KvLine::PageTray, FieldId::PerPageSettings},
    {"PbCoverSheetLength", KvLine::Number, FieldId::PbCoverSheetLength},
    {"CyanGamma", KvLine::Unlisted, FieldId::CyanGamma},
    {"MagentaGamma", KvLine::Unlisted, FieldId::MagentaGamma},
    {"YellowGamma", KvLine::Unlisted, FieldId::YellowGamma},
    {"BlackGamma", KvLine::Unlisted, FieldId::BlackGamma},
    {"BarcodeAreaDefinition", KvLine::Barcode, FieldId::BarcodeAreaDefinition},
    {"BarcodeAreaProof", KvLine::Option, FieldId::BarcodeAreaProof},
    {"DeviceLinkProfile", KvLine::Text, FieldId::DeviceLinkProfile},
    {"OutputProfile", KvLine::Text, FieldId::OutputProfile},
    {"UseSimulationProfile", KvLine::Option, FieldId::UseSimulationProfile},
    {"SimulationProfile", KvLine::Text, FieldId::SimulationProfile},
    {"Form1", KvLine::Dynamic, FieldId::Form1, FieldId::Form1ID, Form1::Dynamic},
    {"Form2", KvLine::Dynamic, FieldId::Form2, FieldId::Form2ID, Form2::Dynamic},
    {"PrependJob", KvLine::Dynamic, FieldId::Prepend, FieldId::PrependID, Prepend::Dynamic},
    {"AppendJob", KvLine::Dynamic, FieldId::Append, FieldId::AppendID, Append::Dynamic},
    {"HeaderLeft", KvLine::Text, FieldId::HeaderLeft},
    {"HeaderCenter", KvLine::Text, FieldId::HeaderCenter},
    {"HeaderRight", KvLine::Text, FieldId::HeaderRight},
    {"FooterLeft", KvLine::Text, FieldId::FooterLeft},
    {"FooterCenter", KvLine::Text, FieldId::FooterCenter},
    {"FooterRight", KvLine::Text, FieldId::FooterRight},
    {"InitNumber", KvLine::Number, FieldId::InitNumber},
    {"StartPage", KvLine::Number, FieldId::StartPage},
    {"HeaderLeftDetails", KvLine::Option, FieldId::HeaderLeftDetails},
    {"HeaderCenterDetails", KvLine::Option, FieldId::HeaderCenterDetails},
    {"HeaderRightDetails", KvLine::Option, FieldId::HeaderRightDetails},
    {"FooterLeftDetails", KvLine::Option, FieldId::FooterLeftDetails},
    {"FooterCenterDetails", KvLine::Option, FieldId::FooterCenterDetails},
    {"FooterRightDetails", KvLine::Option, FieldId::FooterRightDetails},
    {"HorizontalShift", KvLine::Unlisted, FieldId::HorizontalShift},
    {"VerticalShift", KvLine::Unlisted, FieldId::VerticalShift},
    {"HoriShiftBack", KvLine::Unlisted, FieldId::HoriShiftBack},
    {"VertiShiftBack", KvLine::Unlisted, FieldId::VertiShiftBack},
    {"JobName", KvLine::Text, FieldId::JobName},
    {"OwnerName", KvLine::Text, FieldId::OwnerName},
    {"PrivatePrinting", KvLine::Option, FieldId::PrivatePrinting},
    {"PrivatePrintingBoxNumber", KvLine::Text, FieldId::PrivatePrintingBoxNumber},
    {"EmailNotification", KvLine::Option, FieldId::EmailNotification},
    {"EmailNotificationAddress", KvLine::Text, FieldId::EmailNotificationAddress},
    {"JobSplitting", KvLine::Option, FieldId::JobSplitting},
    {"JobSplittingLimit", KvLine::Number, FieldId::JobSplittingLimit},
};
// Adding or removing a row trips this check, so the count has to be changed on purpose, together
// with the goldens.
static_assert(std::size(kKvLines) == 49, "one row per line of the block");

// Letters, digits and the six marks can stand inside a ( ) string as they are. Any other byte,
// such as a space, a parenthesis, a backslash, a slash or one above 0x7F, sends the whole value
// out as hex. strchr would match the set's own terminator when c is 0, and the c != 0 test keeps
// NUL out of the set.
bool IsValueByte(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c != 0 && std::strchr("\"+,-.:", c) != nullptr);
}

// A number field as the record holds it: 16-bit or 32-bit, signed or not.
std::string NumberText(const SettingsRecord& settings, FieldId id)
{
    // A 2-byte field is always read unsigned, and any other size is read as 32 bits, signed only
    // when the field says so. For example, HorizontalShift set to -1500 gives "-1500".
    const FieldInfo& field = GetFieldInfo(id);
    if (field.size == 2) return UInt16ToString(settings.GetU16(id));
    if (field.isSigned) return Int32ToString(settings.GetI32(id));
    return UInt32ToString(settings.GetU32(id));
}

// Whether the number is one of the values its PPD feature lists; the listed
// texts are decimal in the record's own scale, so the texts compare exactly.
bool IsListedValue(const NumericOptionTable& table, const std::string& number)
{
    // The scan stops at the first null entry or at the end of the array, whichever comes first. A
    // match must be the exact same text, so "1500" does not match "1500.0".
    for (const char* listed : table.values) {
        if (!listed) break;
        if (number == listed) return true;
    }
    return false;
}

void WriteNumericKvOption(std::string& block, const KvLineRow& row, const SettingsRecord& settings)
{
    const std::string number = NumberText(settings, row.field);
    const NumericOptionTable* listed = GetFieldInfo(row.field).numeric;
    // Number rows are written even when their value is listed. An Unlisted field that has no
    // numeric table is always written. For example, a GutterDistance of 1500 is not listed and
    // gets a line, while a CreepCompensation of 200 is listed and gets none.
    if (row.kind == KvLine::Unlisted && listed && IsListedValue(*listed, number)) return;
    block += FormatKvOptionLine(row.settingName, number.c_str());
}

void AppendFormSelectionLine(std::string& block, const KvLineRow& row, const SettingsRecord& settings)
{
    // For example, Form1 at Form1::Dynamic with Form1ID 4711 writes "Form1" with (4711). Form2 at
    // Custom3 writes nothing, whatever Form2ID holds.
    if (settings.GetIndex(row.field) == row.dynamicIndex)
        block += FormatKvOptionLine(row.settingName, NumberText(settings, row.value).c_str());
}

void AppendBarcodeAreaLine(std::string& block, const KvLineRow& row, const SettingsRecord& settings)
{
    // The field is read as one unsigned 32-bit number, so 0x12345678 goes out as (305419896).
    block += FormatKvOptionLine(row.settingName, UInt32ToString(settings.GetU32(row.field)).c_str());
}

void AppendOptionLine(std::string& block, const KvLineRow& row, const SettingsRecord& settings)
{
    // The field's current option index is turned into the keyword of its PPD option table.
    const OptionTable& table = *GetFieldInfo(row.field).options;
    block += FormatKvOptionLine(row.settingName, LookupOptionKeyword(table, settings.GetIndex(row.field)).keyword);
}

}  // namespace

// strlen sets the length, so only the bytes before the first NUL count. An empty value leaves
// plain true and gives "()", the same text as a null value.
std::string FormatKvOptionLine(const char* settingName, const char* value)
{
    // Returning empty text lets the callers' += add nothing for a row without a name.
    if (!settingName) return std::string();
    std::string line = "mark { ";
    if (!value) {
        line += "()";
    } else {
        const size_t length = std::strlen(value);
        const auto* bytes = reinterpret_cast<const unsigned char*>(value);
        bool plain = true;
        // The loop stops at the first byte outside the set, and that single byte is enough to
        // choose hex for the whole value.
        for (size_t i = 0; i < length && plain; ++i) plain = IsValueByte(bytes[i]);
        if (plain)
            line += "(" + std::string(value, length) + ")";
        else
            line += "<" + BytesToHex(bytes, length) + ">";
    }
    line += " /";
    line += settingName;
    // In PostScript, stopped catches an error raised inside the braces, for example a printer
    // without the KVOptions ProcSet. pop drops the boolean that stopped leaves, and cleartomark
    // clears the stack back to the mark, so one failing line does not end the job.
    line += " /KVOptions /ProcSet findresource /setKVOptions get exec } stopped pop cleartomark\r\n";
    return line;
}

// The value changes whenever kProgramVersion or the layout fingerprint changes.
std::string BuildPdVersion() { return std::string(kProgramVersion) + ":0x" + ToHexString(ComputeSchemaFingerprint()); }

// The block is every written line joined together, each one ending in CR LF, and an empty record
// field still gets its line unless its kind skips it.
std::string BuildKvOptionsBlock(const SettingsRecord& settings)
{
    std::string block;
    for (const KvLineRow& row : kKvLines) {
        switch (row.kind) {
        case KvLine::PdVersion:
            block += FormatKvOptionLine(row.settingName, BuildPdVersion().c_str());
            break;
        case KvLine::Number:
        case KvLine::Unlisted:
            WriteNumericKvOption(block, row, settings);
            break;
        case KvLine::CustomTarget:
            // Only the custom choice writes a TargetPaperSize line. The width and height rows are
            // Number rows, so they are written for every paper choice.
            if (settings.GetIndex(row.field) == TargetPaperSize::Custom)
                block += FormatKvOptionLine(row.settingName, "Custom");
            break;
        case KvLine::PageTray:
            // BuildPageTrayValue builds the tray text from the record, and any byte outside the
            // plain set turns it into hex.
            block += FormatKvOptionLine(row.settingName, BuildPageTrayValue(settings).c_str());
            break;
        case KvLine::Barcode:
            AppendBarcodeAreaLine(block, row, settings);
            break;
        case KvLine::Option:
            AppendOptionLine(block, row, settings);
            break;
        case KvLine::Text:
            // Text fields are written even when empty, giving "()". Non-ASCII bytes force hex.
            block += FormatKvOptionLine(row.settingName, settings.GetText(row.field).c_str());
            break;
        case KvLine::Dynamic:
            AppendFormSelectionLine(block, row, settings);
            break;
        }
    }
    return block;
}
