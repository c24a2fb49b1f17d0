/*
 * Builds the layout description text from the settings field table. The text is "1", the
 * fingerprint in hex and the record size, then one colon-separated entry per field, each followed
 * by a blank. BuildSchemaDescription encodes the current layout's text with its zero in Base64,
 * and DescriptionValueName gives the printer-data value name for a fingerprint. SplitString cuts
 * such text back into pieces.
 */
#include "settings/schema_description.h"

#include "base/base64.h"
#include "base/text_format.h"
#include "settings/schema_fingerprint.h"

namespace {

char KindLetter(FieldKind kind)
{
    // Text and Raw share "A", and any kind the switch does not list also falls through to "A".
    switch (kind) {
    case FieldKind::Option:
        return 'S';
    case FieldKind::Number:
        return 'R';
    case FieldKind::Text:
    case FieldKind::Raw:
        break;
    }
    return 'A';
}

// name:size:count:offset:signed:kind, then the option names of an option
// field or the scale of a number.  Texts list no options, not even those
// whose texts come from a table.
std::string DescribeField(const FieldInfo& field)
{
    std::string entry = NormalizeName(field.name);
    entry += ':' + UInt64ToString(field.size);
    entry += ':' + Int32ToString(field.count);
    entry += ':' + UInt64ToString(field.offset);
    entry += ':' + Int32ToString(field.isSigned ? 1 : 0);
    entry += ':';
    entry += KindLetter(field.kind);
    // The joined option names are appended right after "S" with no ':' added here, as in
    // "S:notfromengine:fromengine:builtincustomsize".
    if (field.kind == FieldKind::Option) entry += JoinOptionNames(*field.options);
    if (field.kind == FieldKind::Number) entry += ':' + UInt32ToString(field.scale);
    return entry;
}

}  // namespace

std::string DescriptionValueName(DWORD fingerprint) { return kDescriptionValuePrefix + ToHexString(fingerprint); }

std::string BuildLayoutDescription(const FieldInfo* fields, size_t fieldCount, DWORD fingerprint)
{
    std::string text = "1 " + ToHexString(fingerprint) + ' ' + UInt64ToString(kSettingsRecordSize) + ' ';
    // Every entry, the last one included, ends with a blank.
    for (size_t i = 0; i < fieldCount; ++i) text += DescribeField(fields[i]) + ' ';
    return text;
}

std::string BuildSchemaDescription()
{
    const std::string text = BuildLayoutDescription(kSettingsFields, kSettingsFieldCount, ComputeSchemaFingerprint());
    // The encoded bytes include the terminating zero.
    return Base64Encode(reinterpret_cast<const BYTE*>(text.c_str()), text.size() + 1);
}

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    // Empty text gives no pieces, and with no delimiters the whole text is one piece.
    if (text.empty()) return pieces;
    if (delimiters.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (size_t at = text.find_first_of(delimiters); at != std::string::npos;
         at = text.find_first_of(delimiters, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // A trailing delimiter adds no empty last piece: "a b " gives "a" and "b", while "a  b" keeps
    // an empty middle piece.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}
