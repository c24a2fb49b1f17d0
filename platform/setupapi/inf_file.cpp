#include "setupapi/inf_file.h"

#include "setupapi/setupapi.h"
#include "win32/strings.h"
#include "win32/unicode.h"

#include <limits>

namespace winsim {
namespace {

// A quoted percent sign is kept as "%%" until the strings are replaced, so
// that only unquoted %strkey% tokens are replaced.
constexpr char16_t kPercent = u'%';

struct LogicalLine {
    std::u16string text;  // comment removed, continuations joined
    UINT number;          // physical line where it starts
};

struct RawLine {
    bool hasKey = false;
    std::u16string key;
    std::vector<std::u16string> fields;  // templates: quoted "%" doubled
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool DecodeUtf8(std::string_view bytes, std::u16string* text)
{
    if (bytes.empty()) return true;
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
    int n =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    text->assign(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), text->data(), n);
    return true;
}

std::u16string DecodeInfText(std::string_view bytes)
{
    std::u16string text;
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        // UTF-16LE; a lone last byte is not a character.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        }
        return text;
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (DecodeUtf8(bytes, &text)) return text;
    text.clear();
    for (char c : bytes) text.push_back(static_cast<unsigned char>(c));
    return text;
}

// Splits into physical lines, removes comments and joins lines that end in
// a backslash with the next.
std::vector<LogicalLine> LogicalLines(const std::u16string& text)
{
    std::vector<LogicalLine> lines;
    std::u16string pending;
    bool continuing = false;
    UINT start = 0;
    UINT number = 0;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string::npos) end = text.size();
        std::u16string_view physical(text.data() + at, end - at);
        ++number;
        if (!continuing) start = number;
        // Comment: a ";" outside quotes.
        bool quoted = false;
        size_t cut = physical.size();
        for (size_t i = 0; i < physical.size(); ++i) {
            if (physical[i] == u'"') quoted = !quoted;
            if (physical[i] == u';' && !quoted) {
                cut = i;
                break;
            }
        }
        std::u16string_view kept = physical.substr(0, cut);
        while (!kept.empty() && IsBlank(kept.back())) kept.remove_suffix(1);
        continuing = !quoted && !kept.empty() && kept.back() == u'\\';
        if (continuing) kept.remove_suffix(1);
        pending.append(kept);
        if (!continuing) {
            lines.push_back(LogicalLine{std::move(pending), start});
            pending.clear();
        }
        if (end == text.size()) break;
        at = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    if (continuing) lines.push_back(LogicalLine{std::move(pending), start});
    return lines;
}

RawLine Tokenize(std::u16string_view line)
{
    RawLine raw;
    std::u16string field;
    size_t keep = 0;  // the field's length without trailing unquoted blanks
    bool touched = false;
    bool quoted = false;
    bool anyComma = false;
    auto endField = [&] {
        field.resize(keep);
        raw.fields.push_back(std::move(field));
        field.clear();
        keep = 0;
        touched = false;
    };
    for (size_t i = 0; i < line.size(); ++i) {
        char16_t c = line[i];
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                field.push_back(u'"');
                keep = field.size();
                ++i;
            } else {
                quoted = !quoted;
                touched = true;
                keep = field.size();
            }
            continue;
        }
        if (quoted) {
            field.push_back(c);
            if (c == kPercent) field.push_back(c);
            keep = field.size();
            continue;
        }
        if (c == u',') {
            anyComma = true;
            endField();
        } else if (c == u'=' && !raw.hasKey && !anyComma) {
            field.resize(keep);
            raw.key = std::move(field);
            raw.hasKey = true;
            field.clear();
            keep = 0;
            touched = false;
            // "key =" and nothing else has no fields.
            size_t rest = i + 1;
            while (rest < line.size() && IsBlank(line[rest])) ++rest;
            if (rest == line.size()) return raw;
        } else if (IsBlank(c)) {
            if (touched) field.push_back(c);
        } else {
            field.push_back(c);
            keep = field.size();
            touched = true;
        }
    }
    endField();
    return raw;
}

const InfSection* FindSectionIn(const std::vector<InfSection>& sections, std::u16string_view name)
{
    for (const InfSection& section : sections) {
        if (SameInfName(section.name, name)) return &section;
    }
    return nullptr;
}

// "%%" gives "%"; "%key%" gives the [Strings] value of the key, or stays
// as it is when there is none.
std::u16string Substitute(const std::u16string& field, const InfSection* strings)
{
    std::u16string out;
    size_t at = 0;
    while (at < field.size()) {
        size_t open = field.find(kPercent, at);
        if (open == std::u16string::npos) break;
        out.append(field, at, open - at);
        size_t close = field.find(kPercent, open + 1);
        if (close == std::u16string::npos) {
            at = open;
            break;
        }
        std::u16string_view key(field.data() + open + 1, close - open - 1);
        const std::u16string* value = nullptr;
        if (!key.empty() && strings) {
            for (const InfLine& line : strings->lines) {
                if (SameInfName(line.key, key) && !line.fields.empty()) {
                    value = &line.fields[0];
                    break;
                }
            }
        }
        if (key.empty())
            out.push_back(kPercent);
        else if (value)
            out.append(*value);
        else
            out.append(field, open, close - open + 1);
        at = close + 1;
    }
    if (at < field.size()) out.append(field, at, std::u16string::npos);
    return out;
}

bool IsStringsSection(std::u16string_view name) { return SameInfName(name, u"Strings"); }

}  // namespace

bool SameInfName(std::u16string_view a, std::u16string_view b)
{
    std::u16string x(a);
    std::u16string y(b);
    return x.size() == y.size() && lstrcmpiW(x.c_str(), y.c_str()) == 0;
}

const InfSection* FindInfSection(const InfFile& inf, std::u16string_view name)
{
    return FindSectionIn(inf.sections, name);
}

DWORD ParseInf(std::string_view bytes, InfFile* inf, UINT* errorLine)
{
    *errorLine = 0;
    std::vector<InfSection> sections;
    std::vector<std::vector<UINT>> lineNumbers;  // per section, per line
    InfSection* current = nullptr;
    std::vector<UINT>* currentNumbers = nullptr;
    for (const LogicalLine& logical : LogicalLines(DecodeInfText(bytes))) {
        std::u16string_view line = logical.text;
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        if (line.empty()) continue;
        *errorLine = logical.number;
        if (line.front() == u'[') {
            size_t close = line.find(u']');
            if (close == std::u16string_view::npos) return ERROR_BAD_SECTION_NAME_LINE;
            std::u16string_view name = line.substr(1, close - 1);
            while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
            while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
            if (name.size() > MAX_SECT_NAME_LEN) return ERROR_SECTION_NAME_TOO_LONG;
            current = nullptr;
            for (size_t i = 0; i < sections.size(); ++i) {
                if (SameInfName(sections[i].name, name)) {
                    current = &sections[i];
                    currentNumbers = &lineNumbers[i];
                }
            }
            if (!current) {
                current = &sections.emplace_back();
                current->name = std::u16string(name);
                currentNumbers = &lineNumbers.emplace_back();
            }
            continue;
        }
        if (!current) return ERROR_EXPECTED_SECTION_NAME;
        if (line.size() > MAX_INF_STRING_LENGTH * 4) return ERROR_GENERAL_SYNTAX;
        RawLine raw = Tokenize(line);
        InfLine& stored = current->lines.emplace_back();
        stored.key = std::move(raw.key);
        stored.fields = std::move(raw.fields);
        if (!raw.hasKey && stored.fields.size() == 1) stored.key = stored.fields[0];
        currentNumbers->push_back(logical.number);
    }
    *errorLine = 0;

    // Replace the strings, the [Strings] section's own values taken as they
    // stand; a field that grows past the longest string is an error.
    InfSection strings;
    if (const InfSection* found = FindSectionIn(sections, u"Strings")) {
        strings = *found;
        for (InfLine& line : strings.lines) {
            for (std::u16string& field : line.fields) field = Substitute(field, nullptr);
        }
    }
    std::vector<InfSection> replaced = sections;
    for (size_t s = 0; s < replaced.size(); ++s) {
        bool isStrings = IsStringsSection(replaced[s].name);
        for (size_t l = 0; l < replaced[s].lines.size(); ++l) {
            InfLine& line = replaced[s].lines[l];
            const InfSection* from = isStrings ? nullptr : &strings;
            line.key = Substitute(line.key, from);
            for (std::u16string& field : line.fields) {
                field = Substitute(field, from);
                if (field.size() >= MAX_INF_STRING_LENGTH) {
                    *errorLine = lineNumbers[s][l];
                    return ERROR_GENERAL_SYNTAX;
                }
            }
            if (line.key.size() >= MAX_INF_STRING_LENGTH) {
                *errorLine = lineNumbers[s][l];
                return ERROR_GENERAL_SYNTAX;
            }
        }
    }
    inf->sections = std::move(replaced);
    return ERROR_SUCCESS;
}

}  // namespace winsim
