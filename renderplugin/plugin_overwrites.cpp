/*
 * Builds PostScript text for a userdict dictionary, KVPlugInOverwrites, whose PlugInKeyCode
 * subdictionary maps feature keywords to procedures and whose BeforeHandler runs the procedure for
 * a keyword. BuildPlugInOverwrites writes the fixed head lines and one page-size entry built from
 * the KV options block. It then writes one entry for each driver feature whose settings option the
 * driver lists but has not selected. The fixed tail and the caller's ending line close the text.
 * Line and IndentLines produce each line, with CR LF endings and space indents that follow the
 * nesting.
 */
#include "renderplugin/plugin_overwrites.h"

#include <string_view>

#include "renderplugin/kv_options_block.h"
#include "settings/ppd_options.h"

namespace {

// Indents of the entries inside PlugInKeyCode and of their bodies, the same 6 and 9 that
// kDictionaryTail uses.
constexpr size_t kEntryIndent = 6;
constexpr size_t kBodyIndent = 9;

// The page-size procedure serves these features too.
constexpr const char* kPageSizeKeyword = "PageSize";
constexpr const char* kPageSizeAliases[] = {"CustomPageSize", "PageRegion"};

struct DictionaryLine {
    size_t indent;
    const char* text;
};

constexpr DictionaryLine kDictionaryHead[] = {
    {0, "userdict /KVPlugInOverwrites"},
    {0, "<<"},
    {3, "/PlugInKeyCode"},
    {3, "<<"},
};

// While InKOVENBeforeHandler is true, the handler pops both operands and answers true, so a
// procedure that triggers it does not re-enter the lookup. Otherwise it drops its top operand,
// looks the one beneath up in PlugInKeyCode and leaves the procedure's result as the answer, or
// true when there is no entry.
constexpr DictionaryLine kDictionaryTail[] = {
    {3, ">>"},
    {3, "/BeforeHandler"},
    {3, "{"},
    {6, "userdict /InKOVENBeforeHandler 2 copy known { get }{ pop pop false } ifelse"},
    {6, "not"},
    {6, "{"},
    {9, "userdict /InKOVENBeforeHandler true put"},
    {9, "pop"},
    {9, "userdict /KVPlugInOverwrites get /PlugInKeyCode get exch 2 copy known"},
    {9, "{ get exec }"},
    {9, "{ pop pop true }"},
    {9, "ifelse"},
    {9, "userdict /InKOVENBeforeHandler false put"},
    {6, "}"},
    {6, "{ pop pop true }"},
    {6, "ifelse"},
    {3, "}"},
    {0, ">>"},
};

// Every line ends with CR LF, the final ending line included.
std::string Line(size_t indent, std::string_view text)
{
    std::string line(indent, ' ');
    line += text;
    line += "\r\n";
    return line;
}

bool IsPageSizeFeature(const std::string& keyword)
{
    if (keyword == kPageSizeKeyword) return true;
    for (const char* alias : kPageSizeAliases)
        if (keyword == alias) return true;
    return false;
}

std::string PageSizeEntry(const SettingsRecord& settings)
{
    // Written whenever the map is non-empty, whether or not the driver lists PageSize itself.
    std::string entry = Line(kEntryIndent, std::string("/") + kPageSizeKeyword);
    entry += Line(kEntryIndent, "{");
    entry += IndentLines(BuildKvOptionsBlock(settings), kBodyIndent);
    // The page-size procedure leaves true and feature procedures leave false; BeforeHandler hands
    // that value back as its answer.
    entry += Line(kBodyIndent, "true");
    entry += Line(kEntryIndent, "}");
    // After /PageSize and its procedure, each "dup /alias exch" pushes the alias and the same
    // procedure, so CustomPageSize and PageRegion share the entry.
    for (const char* alias : kPageSizeAliases) entry += Line(kEntryIndent, std::string("dup /") + alias + " exch");
    return entry;
}

// The entry of one feature: the code of the settings' option when the
// driver has not selected it already; the first of the settings' pairs for
// the feature whose option the driver lists decides.
std::string FeatureEntry(const std::string& feature, const DriverOptionMap& options, const PpdOptionList& pairs)
{
    for (const PpdOptionPair& pair : pairs) {
        if (pair.keyword != feature) continue;
        const auto option = options.find(pair.option);
        if (option == options.end()) continue;
        // Only the first pair whose option the driver lists decides; when the driver has already
        // selected that option, no entry is written.
        if (option->second.state == OptionState::Selected) return std::string();
        std::string entry = Line(kEntryIndent, "/" + feature);
        entry += Line(kEntryIndent, "{");
        // The invocation is indented at entry level, each of its lines after an LF too, and gets a
        // CR LF of its own.
        entry += IndentLines(option->second.invocation, kEntryIndent) + "\r\n";
        entry += Line(kBodyIndent, "false");
        entry += Line(kEntryIndent, "}");
        return entry;
    }
    return std::string();
}

}  // namespace

std::string IndentLines(const std::string& text, size_t n)
{
    // An n of 0 returns the text unchanged; otherwise even empty text gets the n spaces, and
    // "a\nb" with 2 gives "  a\n  b".
    if (n == 0) return text;
    const std::string spaces(n, ' ');
    std::string out = spaces;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A trailing LF gets no spaces after it, so "a\r\nb\r\n" still ends in its CR LF.
        if (text[i] == '\n' && i + 1 < text.size()) out += spaces;
    }
    return out;
}

std::string BuildPlugInOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map, const char* ending)
{
    // No driver features means no dictionary at all, not even the page-size entry.
    if (map.empty()) return std::string();
    PpdOptionList pairs;
    BuildPpdOptionList(settings, pairs);

    std::string text;
    for (const DictionaryLine& line : kDictionaryHead) text += Line(line.indent, line.text);
    text += PageSizeEntry(settings);
    for (const auto& [feature, options] : map) {
        // Page-size keywords are skipped because PageSizeEntry already covers them.
        if (feature.empty() || options.empty() || IsPageSizeFeature(feature)) continue;
        text += FeatureEntry(feature, options, pairs);
    }
    for (const DictionaryLine& line : kDictionaryTail) text += Line(line.indent, line.text);
    // "put" stores the dictionary under its name in userdict; "pop pop pop" discards userdict, the
    // name and the dictionary.
    text += Line(0, ending);
    return text;
}

std::string BuildPrologOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map)
{
    return BuildPlugInOverwrites(settings, map, "put");
}

std::string BuildSetupOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map)
{
    return BuildPlugInOverwrites(settings, map, "pop pop pop");
}
