#include "setupapi/inf_file.h"

#include "setupapi/setupapi.h"
#include "win32/strings.h"
#include "win32/unicode.h"

#include <algorithm>
#include <limits>

namespace winsim {
namespace {

// A quoted percent sign is kept as "%%" until the strings are replaced, so
// that only unquoted %strkey% tokens are replaced.
constexpr char16_t kPercent = u'%';
// The longest line, before and after its strings are replaced.
constexpr size_t kMaxLineLength = MAX_INF_STRING_LENGTH * 4;
// What the lines of a file may take in memory, before and after.
constexpr size_t kMaxMemory = 64 * 1024 * 1024;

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
// a backslash with the next; `take` gets each logical line and its first
// physical line's number, and ends the reading with an error.
template <typename Take>
DWORD ForEachLogicalLine(const std::u16string& text, Take take)
{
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
            if (DWORD error = take(std::u16string_view(pending), start)) return error;
            pending.clear();
        }
        if (end == text.size()) break;
        at = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return continuing ? take(std::u16string_view(pending), start) : ERROR_SUCCESS;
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

// The [Strings] values by key: the first line of a key that has a value.
using StringValues = std::map<std::u16string, const std::u16string*, InfNameOrder>;

// "%%" gives "%"; "%key%" gives the [Strings] value of the key, or stays
// as it is when there is none.  False when the result would be longer
// than `limit`.
bool Substitute(const std::u16string& field, const StringValues* strings, size_t limit, std::u16string* out)
{
    out->clear();
    auto append = [&](std::u16string_view text) {
        if (text.size() > limit - out->size()) return false;
        out->append(text);
        return true;
    };
    std::u16string_view rest(field);
    for (;;) {
        size_t open = rest.find(kPercent);
        size_t close = open == std::u16string_view::npos ? open : rest.find(kPercent, open + 1);
        if (close == std::u16string_view::npos) return append(rest);
        if (!append(rest.substr(0, open))) return false;
        std::u16string key(rest.substr(open + 1, close - open - 1));
        auto value = key.empty() || !strings ? StringValues::const_iterator() : strings->find(key);
        bool ok = key.empty()                          ? append(u"%")
                  : strings && value != strings->end() ? append(*value->second)
                                                       : append(rest.substr(open, close - open + 1));
        if (!ok) return false;
        rest.remove_prefix(close + 1);
    }
}

// What a line takes in memory, roughly: the reader's bound on a whole file.
size_t MemoryOf(const InfLine& line)
{
    size_t bytes = sizeof(InfLine) + line.key.size() * sizeof(char16_t);
    for (const std::u16string& field : line.fields) bytes += sizeof(field) + field.size() * sizeof(char16_t);
    return bytes;
}

bool IsStringsSection(std::u16string_view name) { return SameInfName(name, u"Strings"); }

}  // namespace

bool SameInfName(std::u16string_view a, std::u16string_view b)
{
    std::u16string x(a);
    std::u16string y(b);
    return x.size() == y.size() && lstrcmpiW(x.c_str(), y.c_str()) == 0;
}

bool InfNameOrder::operator()(const std::u16string& a, const std::u16string& b) const
{
    int order = lstrcmpiW(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a.size() < b.size();
}

const InfSection* FindInfSection(const InfFile& inf, std::u16string_view name)
{
    auto found = inf.sectionIndex.find(std::u16string(name));
    return found == inf.sectionIndex.end() ? nullptr : &inf.sections[found->second];
}

DWORD ParseInf(std::string_view bytes, InfFile* inf, UINT* errorLine)
{
    *errorLine = 0;
    InfFile parsed;
    std::vector<std::vector<UINT>> lineNumbers;  // per section, per line
    size_t section = 0;
    bool inSection = false;
    size_t memory = 0;
    DWORD error = ForEachLogicalLine(DecodeInfText(bytes), [&](std::u16string_view line, UINT number) -> DWORD {
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        if (line.empty()) return ERROR_SUCCESS;
        *errorLine = number;
        if (line.front() == u'[') {
            size_t close = line.find(u']');
            if (close == std::u16string_view::npos) return ERROR_BAD_SECTION_NAME_LINE;
            std::u16string_view name = line.substr(1, close - 1);
            while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
            while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
            if (name.size() > MAX_SECT_NAME_LEN) return ERROR_SECTION_NAME_TOO_LONG;
            auto added = parsed.sectionIndex.emplace(std::u16string(name), parsed.sections.size());
            if (added.second) {
                parsed.sections.emplace_back().name = std::u16string(name);
                lineNumbers.emplace_back();
                // The section, its entry in the index and its line numbers.
                memory += 2 * (sizeof(InfSection) + name.size() * sizeof(char16_t)) + sizeof(lineNumbers[0]);
                if (memory > kMaxMemory) return ERROR_NOT_ENOUGH_MEMORY;
            }
            section = added.first->second;
            inSection = true;
            return ERROR_SUCCESS;
        }
        if (!inSection) return ERROR_EXPECTED_SECTION_NAME;
        if (line.size() > kMaxLineLength) return ERROR_GENERAL_SYNTAX;
        RawLine raw = Tokenize(line);
        InfLine& stored = parsed.sections[section].lines.emplace_back();
        stored.key = std::move(raw.key);
        stored.fields = std::move(raw.fields);
        if (!raw.hasKey && stored.fields.size() == 1) stored.key = stored.fields[0];
        lineNumbers[section].push_back(number);
        memory += MemoryOf(stored);
        return memory > kMaxMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_SUCCESS;
    });
    if (error != ERROR_SUCCESS) return error;
    *errorLine = 0;

    // Replace the strings, the [Strings] section's own values taken as they
    // stand; a field longer than the longest string, a line longer than
    // the reader takes, or a file larger than the reader keeps is an error.
    InfSection strings;
    StringValues values;
    if (const InfSection* found = FindInfSection(parsed, u"Strings")) {
        strings = *found;
        for (InfLine& line : strings.lines) {
            for (std::u16string& field : line.fields) {
                std::u16string text;
                Substitute(field, nullptr, field.size(), &text);  // "%%" only shortens
                field = std::move(text);
            }
            if (!line.fields.empty()) values.emplace(line.key, &line.fields[0]);
        }
    }
    // The sections are counted still; the lines again as replaced.
    for (const InfSection& section : parsed.sections) {
        for (const InfLine& line : section.lines) memory -= MemoryOf(line);
    }
    for (size_t s = 0; s < parsed.sections.size(); ++s) {
        const StringValues* from = IsStringsSection(parsed.sections[s].name) ? nullptr : &values;
        for (size_t l = 0; l < parsed.sections[s].lines.size(); ++l) {
            InfLine& line = parsed.sections[s].lines[l];
            size_t room = kMaxLineLength;
            std::u16string text;
            bool fits = Substitute(line.key, from, std::min(room, MAX_INF_STRING_LENGTH - 1), &text);
            room -= text.size();
            line.key = std::move(text);
            for (size_t f = 0; fits && f < line.fields.size(); ++f) {
                fits = Substitute(line.fields[f], from, std::min(room, MAX_INF_STRING_LENGTH - 1), &text);
                room -= text.size();
                line.fields[f] = std::move(text);
            }
            if (!fits) {
                *errorLine = lineNumbers[s][l];
                return ERROR_GENERAL_SYNTAX;
            }
            memory += MemoryOf(line);
            if (memory > kMaxMemory) {
                *errorLine = lineNumbers[s][l];
                return ERROR_NOT_ENOUGH_MEMORY;
            }
        }
    }
    parsed.path = std::move(inf->path);
    *inf = std::move(parsed);
    return ERROR_SUCCESS;
}

}  // namespace winsim
