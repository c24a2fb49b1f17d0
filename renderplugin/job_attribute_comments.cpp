#include "renderplugin/job_attribute_comments.h"

#include <cstring>

#include "renderplugin/job_text_format.h"
#include "settings/option_catalogue.h"
#include "settings/settings_fields.h"

namespace {

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The comment key of a field comes from the catalogue: the option table of an
// option (or of a text that offers values), else the text field's table.
const char* CommentKey(const FieldInfo& field)
{
    if (field.options) return field.options->jobCommentKeyword;
    return field.text ? field.text->jobCommentKeyword : nullptr;
}

// A text field's line is written also when the field is empty.
void AppendJobAttributeComment(std::string& text, const SettingsRecord& settings, FieldId id)
{
    text += FormatVendorComment(CommentKey(GetFieldInfo(id)), settings.GetText(id).c_str());
}

}  // namespace

std::string FormatVendorComment(const char* key, const char* value)
{
    if (!key) return std::string();
    std::string line = "%%KOVEN-";
    line += key;
    line += ": ";
    if (value) {
        const size_t length = std::strlen(value);
        const auto* bytes = reinterpret_cast<const unsigned char*>(value);
        bool plain = true;
        for (size_t i = 0; i < length && plain; ++i) plain = IsAsciiAlnum(bytes[i]);
        if (plain)
            line.append(value, length);
        else
            line += "<" + BytesToHex(bytes, length) + ">";
    }
    line += "\r\n";
    return line;
}

std::string BuildJobAttributeComments(const SettingsRecord& settings)
{
    std::string text;
    AppendJobAttributeComment(text, settings, FieldId::RedirectToQueue);
    AppendJobAttributeComment(text, settings, FieldId::QueueCodeWord);
    const FieldInfo& hold = GetFieldInfo(FieldId::PrintAndHold);
    text += FormatVendorComment(CommentKey(hold),
                                LookupOptionKeyword(*hold.options, settings.GetIndex(FieldId::PrintAndHold)).keyword);
    AppendJobAttributeComment(text, settings, FieldId::JobComment);
    return text;
}
