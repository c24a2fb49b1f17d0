#include "pssim/ppd.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "pssim/host_file.h"
#include "pssim/host_text.h"

namespace {

// One statement: *Keyword Option/Translation: Value.  Its parts are views
// of the text (a quoted value over lines that end in CR, of the reader's copy
// joined by LF), so that reading a statement copies nothing.
struct Statement {
    std::string_view keyword;
    std::string_view option;
    std::string_view translation;
    std::string_view value;
    size_t line = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

bool IsKeywordChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != ':' && c != '/';
}

// PostScript code in a PPD is printable 7-bit ASCII with tabs and line ends.
bool IsCodeByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 0x20 && u < 0x7F) || c == '\t' || c == '\n' || c == '\r';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsValidKeyword(std::string_view s)
{
    if (s.empty() || s.size() > kPpdMaxKeywordLength) return false;
    for (char c : s)
        if (!IsKeywordChar(c)) return false;
    return true;
}

// "width height" in points, each a non-negative number.
bool ReadDimension(std::string_view value, PpdPaperDimension& paper)
{
    double numbers[2];
    const char* at = value.data();
    const char* end = value.data() + value.size();
    for (double& number : numbers) {
        while (at < end && IsBlank(*at)) ++at;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || next == at || !std::isfinite(number) || number < 0) return false;
        at = next;
    }
    while (at < end && IsBlank(*at)) ++at;
    paper.width = numbers[0];
    paper.height = numbers[1];
    return at == end;
}

// Room for the papers the text can hold, given at once: a list that grows by
// doubling peaks at three times its size while it moves, several times the
// lines the papers come from.  Each *PaperDimension statement starts a line
// so, and takes at least the bytes of "*PaperDimension A:1 1".
size_t PaperRoom(std::string_view text)
{
    constexpr std::string_view kStart = "*PaperDimension";
    constexpr size_t kShortestStatement = kStart.size() + 6;
    size_t count = 0;
    for (size_t at = text.find(kStart); at != std::string_view::npos; at = text.find(kStart, at + kStart.size()))
        if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') ++count;
    return std::min(count, text.size() / kShortestStatement + 1);
}

// The papers' keywords for the duplicate check: each paper's index in an
// open-addressed table kept at most two thirds full, a few bytes a paper
// where a set of strings would cost more than the lines.
class PaperKeywordTable {
public:
    // Room for that many papers before the table grows.
    explicit PaperKeywordTable(size_t papers) : slots_(SlotsFor(papers)) {}

    // Adds the last paper of the list; false when one before it has its
    // keyword.
    bool Add(const std::vector<PpdPaperDimension>& papers)
    {
        if (papers.size() > slots_.size() * 2 / 3) {
            const std::vector<size_t> full = std::exchange(slots_, std::vector<size_t>(SlotsFor(2 * papers.size())));
            for (size_t index : full)
                if (index != 0) slots_[FreeSlot(papers, papers[index - 1].keyword)] = index;
        }
        const std::string& keyword = papers.back().keyword;
        const size_t at = FreeSlot(papers, keyword);
        if (at == slots_.size()) return false;
        slots_[at] = papers.size();
        return true;
    }

private:
    static size_t SlotsFor(size_t papers) { return papers + papers / 2 + 1; }

    // The free slot for the keyword, or the end when a paper has it.
    size_t FreeSlot(const std::vector<PpdPaperDimension>& papers, const std::string& keyword) const
    {
        size_t at = std::hash<std::string>()(keyword) % slots_.size();
        for (; slots_[at] != 0; at = (at + 1) % slots_.size())
            if (papers[slots_[at] - 1].keyword == keyword) return slots_.size();
        return at;
    }

    std::vector<size_t> slots_;  // index of the paper + 1; 0 is free
};

// The feature a *Default statement names; empty for another statement.
std::string_view DefaultedFeature(const Statement& st)
{
    constexpr std::string_view kDefault = "Default";
    if (st.keyword.size() <= kDefault.size() || st.keyword.compare(0, kDefault.size(), kDefault) != 0 ||
        !st.option.empty())
        return {};
    return st.keyword.substr(kDefault.size());
}

constexpr size_t kEarlyDefaultMarks = 4096;

size_t EarlyDefaultMark(std::string_view keyword)
{
    return std::hash<std::string_view>()(keyword) % kEarlyDefaultMarks;
}

// The *Default option of a feature, as the file last gave it.
struct FeatureDefault {
    bool given = false;
    std::string option;
    size_t line = 0;
};

// "order type minimum maximum" of a custom page size parameter: its place
// on the stack (1 to 5), int, real or points, and a range of finite numbers.
bool ReadCustomParameter(std::string_view value, PpdCustomParameter& parameter)
{
    const char* at = value.data();
    const char* end = value.data() + value.size();
    auto blanks = [&at, end] {
        const char* start = at;
        while (at < end && IsBlank(*at)) ++at;
        return at > start;
    };
    blanks();
    const auto [afterOrder, orderError] = std::from_chars(at, end, parameter.order);
    if (orderError != std::errc() || parameter.order < 1 || parameter.order > 5) return false;
    at = afterOrder;
    if (!blanks()) return false;
    const char* type = at;
    while (at < end && !IsBlank(*at)) ++at;
    const std::string_view typeName(type, static_cast<size_t>(at - type));
    if (typeName != "int" && typeName != "real" && typeName != "points") return false;
    for (double* bound : {&parameter.minimum, &parameter.maximum}) {
        if (!blanks()) return false;
        const auto [next, error] = std::from_chars(at, end, *bound);
        if (error != std::errc() || !std::isfinite(*bound)) return false;
        at = next;
    }
    blanks();
    return at == end && parameter.minimum <= parameter.maximum;
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text), paperRoom_(PaperRoom(text)), paperKeywords_(paperRoom_) {}

    bool Run(PpdFile& ppd, std::string& error);

private:
    using Applier = bool (Reader::*)(const Statement& st, PpdFile& ppd);

    bool ReadStatements(Applier apply, PpdFile& ppd);
    bool NextLine(std::string_view& line);
    bool ReadStatement(std::string_view line, Statement& st);
    bool ReadQuoted(std::string_view first, std::string_view& value);
    bool Apply(const Statement& st, PpdFile& ppd);
    bool ApplyDefault(const Statement& st, PpdFile& ppd);
    bool CheckCode(const Statement& st, const std::string& what);
    bool DecodeQuoted(const Statement& st, std::string& bytes);
    bool Finish(PpdFile& ppd);
    bool Fail(size_t line, const std::string& message);

    std::string_view text_;
    size_t paperRoom_;
    size_t pos_ = 0;
    size_t lineNo_ = 0;
    std::string joined_;  // the last quoted value over lines that end in CR, joined by LF
    std::string error_;
    int open_ = -1;  // feature whose *OpenUI block is open
    size_t openLine_ = 0;
    std::vector<FeatureDefault> defaults_;  // by feature
    // A *Default is kept only for a feature already opened, as keeping each
    // one costs several times its line: one for a keyword not yet opened
    // marks its hash here, and the opening of a marked feature has the
    // defaults read again once every feature is known.
    std::bitset<kEarlyDefaultMarks> earlyDefaults_;
    bool readDefaultsAgain_ = false;
    // Keywords seen so far, so that each duplicate check takes constant time.
    std::unordered_map<std::string_view, size_t> featureIndex_;
    std::unordered_set<std::string_view> openOptionKeywords_;
    PaperKeywordTable paperKeywords_;
};

bool Reader::Fail(size_t line, const std::string& message)
{
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

// A line ends in CR, LF or CR LF.
bool Reader::NextLine(std::string_view& line)
{
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++lineNo_;
    return true;
}

// A quoted value may run over several lines; they are joined by LF.
bool Reader::ReadQuoted(std::string_view first, std::string_view& value)
{
    const size_t startLine = lineNo_;
    const char* const start = first.data() + 1;
    std::string_view rest = first.substr(1);
    bool carriageReturns = false;
    for (;;) {
        const size_t quote = rest.find('"');
        if (quote != std::string_view::npos) {
            value = std::string_view(start, static_cast<size_t>(rest.data() + quote - start));
            if (!TrimRight(rest.substr(quote + 1)).empty()) return Fail(lineNo_, "text after the closing quote");
            break;
        }
        const size_t lineEnd = static_cast<size_t>(rest.data() + rest.size() - text_.data());
        if (lineEnd < text_.size() && text_[lineEnd] == '\r') carriageReturns = true;
        if (!NextLine(rest)) return Fail(startLine, "quoted value is not closed");
    }
    if (carriageReturns) {
        joined_.clear();
        joined_.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            joined_.push_back(value[i] == '\r' ? '\n' : value[i]);
            if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        }
        value = joined_;
    }
    if (value.find('\0') != std::string_view::npos) return Fail(startLine, "NUL byte in a quoted value");
    return true;
}

bool Reader::ReadStatement(std::string_view line, Statement& st)
{
    st = Statement();
    st.line = lineNo_;
    std::string_view s = line.substr(1);  // after '*'
    size_t i = 0;
    while (i < s.size() && IsKeywordChar(s[i])) ++i;
    st.keyword = s.substr(0, i);
    if (st.keyword.empty()) return Fail(st.line, "statement without a keyword");
    s.remove_prefix(i);
    if (!s.empty() && IsBlank(s.front())) {
        s = TrimLeft(s);
        const size_t end = s.find_first_of("/:");
        // Many PPDs in use close a block without the colon ("*CloseUI *F");
        // readers of the format accept that form.
        const bool closeUi = st.keyword == "CloseUI" || st.keyword == "JCLCloseUI";
        if (end == std::string_view::npos && closeUi) {
            st.value = TrimRight(s);
            return true;
        }
        if (end == std::string_view::npos) return Fail(st.line, "missing ':' after *" + ShownText(st.keyword));
        st.option = TrimRight(s.substr(0, end));
        const bool featureKeyword = st.keyword == "OpenUI" || st.keyword == "JCLOpenUI";
        if (!featureKeyword && !st.option.empty() && !IsValidKeyword(st.option))
            return Fail(st.line, "invalid option keyword '" + ShownText(st.option) + "'");
        s.remove_prefix(end);
        if (s.front() == '/') {
            const size_t colon = s.find(':');
            if (colon == std::string_view::npos) return Fail(st.line, "missing ':' after *" + ShownText(st.keyword));
            st.translation = s.substr(1, colon - 1);
            s.remove_prefix(colon);
        }
    } else if (!s.empty() && s.front() == '/') {
        return Fail(st.line, "translation without an option after *" + ShownText(st.keyword));
    }
    if (s.empty() || s.front() != ':') return Fail(st.line, "missing ':' after *" + ShownText(st.keyword));
    s = TrimLeft(s.substr(1));
    if (!s.empty() && s.front() == '"') return ReadQuoted(s, st.value);
    st.value = TrimRight(s);
    if (st.value.find('\0') != std::string_view::npos) return Fail(st.line, "NUL byte in a value");
    if (!st.value.empty() && st.value.back() == '"')
        return Fail(st.line, "quoted value of *" + ShownText(st.keyword) + " without its opening quote");
    return true;
}

// Option code of a PostScript feature: printable ASCII, tabs and line ends.
bool Reader::CheckCode(const Statement& st, const std::string& what)
{
    size_t line = st.line;
    for (char c : st.value) {
        if (c == '\n') ++line;
        if (!IsCodeByte(c)) {
            char hex[8];
            std::snprintf(hex, sizeof(hex), "0x%02X", static_cast<unsigned char>(c));
            return Fail(line, "byte " + std::string(hex) + " in the code of " + what +
                                  " (PostScript code is printable ASCII)");
        }
    }
    return true;
}

// A quoted value as the bytes it stands for: each hex substring (<1B>,
// <0A>, blanks allowed between the digits) is decoded.
bool Reader::DecodeQuoted(const Statement& st, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(st.value.size());
    size_t line = st.line;
    const std::string_view v = st.value;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\n') ++line;
        if (v[i] != '<') {
            bytes.push_back(v[i]);
            continue;
        }
        int high = -1;
        for (++i;; ++i) {
            if (i >= v.size()) return Fail(line, "hex substring in *" + std::string(st.keyword) + " is not closed");
            const char c = v[i];
            if (c == '>') break;
            if (c == '\n') ++line;
            if (IsBlank(c) || c == '\n') continue;
            const int digit = HexDigit(c);
            if (digit < 0)
                return Fail(line, "'" + ShownText(std::string_view(&v[i], 1)) + "' in a hex substring of *" +
                                      std::string(st.keyword));
            if (high < 0) {
                high = digit;
            } else {
                bytes.push_back(static_cast<char>(high * 16 + digit));
                high = -1;
            }
        }
        if (high >= 0) return Fail(line, "odd number of digits in a hex substring of *" + std::string(st.keyword));
    }
    return true;
}

bool Reader::Apply(const Statement& st, PpdFile& ppd)
{
    const bool openUi = st.keyword == "OpenUI" || st.keyword == "JCLOpenUI";
    const bool closeUi = st.keyword == "CloseUI" || st.keyword == "JCLCloseUI";
    if (openUi) {
        if (open_ >= 0)
            return Fail(st.line,
                        "*" + std::string(st.keyword) + " inside the open block of *" + ppd.features[open_].keyword);
        if (st.option.size() < 2 || st.option.front() != '*')
            return Fail(st.line, "*" + std::string(st.keyword) + " needs a feature keyword starting with '*'");
        const std::string_view keyword = st.option.substr(1);
        if (!IsValidKeyword(keyword)) return Fail(st.line, "invalid feature keyword '" + ShownText(keyword) + "'");
        if (featureIndex_.count(keyword)) return Fail(st.line, "feature *" + std::string(keyword) + " is opened twice");
        if (st.value != "PickOne" && st.value != "PickMany" && st.value != "Boolean")
            return Fail(st.line, "unknown UI type '" + ShownText(st.value) + "' of *" + std::string(keyword));
        if (ppd.features.size() >= kPpdMaxFeatures)
            return Fail(st.line, "more than " + std::to_string(kPpdMaxFeatures) + " features");
        PpdFeature feature;
        feature.keyword = keyword;
        feature.translation = st.translation;
        feature.uiType = st.value;
        feature.jcl = st.keyword == "JCLOpenUI";
        featureIndex_.emplace(keyword, ppd.features.size());
        if (earlyDefaults_.test(EarlyDefaultMark(keyword))) readDefaultsAgain_ = true;
        openOptionKeywords_.clear();
        ppd.features.push_back(std::move(feature));
        defaults_.emplace_back();
        open_ = static_cast<int>(ppd.features.size()) - 1;
        openLine_ = st.line;
        return true;
    }
    if (closeUi) {
        if (open_ < 0) return Fail(st.line, "*" + std::string(st.keyword) + " without an open block");
        if (st.value != "*" + ppd.features[open_].keyword)
            return Fail(st.line, "*" + std::string(st.keyword) + " '" + ShownText(st.value) + "' does not close *" +
                                     ppd.features[open_].keyword);
        open_ = -1;
        return true;
    }
    if (st.keyword == "PaperDimension" && !st.option.empty()) {
        const std::string option(st.option);
        PpdPaperDimension paper;
        paper.keyword = option;
        if (!ReadDimension(st.value, paper))
            return Fail(st.line, "*PaperDimension " + option + " is not a width and a height");
        ppd.paperDimensions.push_back(std::move(paper));
        if (!paperKeywords_.Add(ppd.paperDimensions))
            return Fail(st.line, "*PaperDimension " + option + " is listed twice");
        return true;
    }
    if (st.keyword == "CustomPageSize" && st.option == "True") {
        if (!CheckCode(st, "*CustomPageSize True")) return false;
        ppd.customPageSize.invocation = std::string(st.value);
        return true;
    }
    if (st.keyword == "ParamCustomPageSize" && !st.option.empty()) {
        const std::string_view names[] = {"Width", "Height", "WidthOffset", "HeightOffset", "Orientation"};
        const auto name = std::find(std::begin(names), std::end(names), st.option);
        if (name == std::end(names))
            return Fail(st.line,
                        "*ParamCustomPageSize " + ShownText(st.option) + " is no parameter of a custom page size");
        if (!ReadCustomParameter(st.value, ppd.customPageSize.parameters[name - std::begin(names)]))
            return Fail(st.line,
                        "*ParamCustomPageSize " + ShownText(st.option) + " is not an order, a type and a range");
        return true;
    }
    const bool jclCode = st.keyword == "JCLBegin" || st.keyword == "JCLToPSInterpreter" || st.keyword == "JCLEnd";
    if (jclCode && st.option.empty()) {
        std::string& code = st.keyword == "JCLBegin" ? ppd.jclBegin
                            : st.keyword == "JCLEnd" ? ppd.jclEnd
                                                     : ppd.jclToPsInterpreter;
        return DecodeQuoted(st, code);
    }
    const std::string_view defaulted = DefaultedFeature(st);
    if (!defaulted.empty()) {
        if (!featureIndex_.count(defaulted)) earlyDefaults_.set(EarlyDefaultMark(defaulted));
        return ApplyDefault(st, ppd);
    }
    if (open_ >= 0 && !st.option.empty() && st.keyword == ppd.features[open_].keyword) {
        PpdFeature& feature = ppd.features[open_];
        const std::string option(st.option);
        if (openOptionKeywords_.count(st.option))
            return Fail(st.line, "option " + option + " of *" + feature.keyword + " is listed twice");
        if (feature.options.size() >= kPpdMaxOptions)
            return Fail(st.line,
                        "*" + feature.keyword + " has more than " + std::to_string(kPpdMaxOptions) + " options");
        std::string code;
        if (feature.jcl ? !DecodeQuoted(st, code) : !CheckCode(st, "*" + feature.keyword + " " + option)) return false;
        if (!feature.jcl) code = st.value;
        openOptionKeywords_.insert(st.option);
        feature.options.push_back(PpdOption{option, std::string(st.translation), std::move(code)});
    }
    return true;
}

// The *Default of a feature already opened (any other is passed over); the
// last one counts.
bool Reader::ApplyDefault(const Statement& st, PpdFile&)
{
    const auto feature = featureIndex_.find(DefaultedFeature(st));
    if (feature == featureIndex_.end()) return true;
    FeatureDefault& choice = defaults_[feature->second];
    choice.given = true;
    choice.option = st.value;
    choice.line = st.line;
    return true;
}

bool Reader::Finish(PpdFile& ppd)
{
    if (open_ >= 0) return Fail(openLine_, "*OpenUI *" + ppd.features[open_].keyword + " is never closed");
    bool placeTaken[5] = {};
    for (const PpdCustomParameter& parameter : ppd.customPageSize.parameters) {
        if (placeTaken[parameter.order - 1])
            return Fail(lineNo_,
                        "two parameters of the custom page size take place " + std::to_string(parameter.order));
        placeTaken[parameter.order - 1] = true;
    }
    for (size_t i = 0; i < ppd.features.size(); ++i) {
        PpdFeature& feature = ppd.features[i];
        if (feature.options.empty()) return Fail(lineNo_, "feature *" + feature.keyword + " has no option");
        const FeatureDefault& choice = defaults_[i];
        if (!choice.given) continue;
        const int index = feature.FindOption(choice.option);
        if (index < 0)
            return Fail(choice.line, "default '" + ShownText(choice.option) + "' of *" + feature.keyword +
                                         " is not one of its options");
        feature.defaultIndex = static_cast<size_t>(index);
    }
    return true;
}

// Every statement from the start of the text, each handed to apply; false
// at the first fault.
bool Reader::ReadStatements(Applier apply, PpdFile& ppd)
{
    pos_ = 0;
    lineNo_ = 0;
    std::string_view line;
    Statement st;
    while (NextLine(line)) {
        if (TrimRight(line).empty()) continue;
        if (line.front() != '*') return Fail(lineNo_, "text outside a statement");
        if (line.size() > 1 && line[1] == '%') continue;  // comment
        if (TrimRight(line) == "*End") continue;          // closes a multi-line value; the quote already did
        if (!ReadStatement(line, st) || !(this->*apply)(st, ppd)) return false;
    }
    return true;
}

bool Reader::Run(PpdFile& ppd, std::string& error)
{
    ppd = PpdFile();
    ppd.paperDimensions.reserve(paperRoom_);
    bool ok = ReadStatements(&Reader::Apply, ppd);
    if (ok && readDefaultsAgain_) ok = ReadStatements(&Reader::ApplyDefault, ppd);
    if (ok) ok = Finish(ppd);
    if (!ok) {
        ppd = PpdFile();
        error = error_;
    }
    return ok;
}

}  // namespace

int PpdFeature::FindOption(std::string_view keyword) const
{
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].keyword == keyword) return static_cast<int>(i);
    return -1;
}

int PpdFile::FindFeature(std::string_view keyword) const
{
    for (size_t i = 0; i < features.size(); ++i)
        if (features[i].keyword == keyword) return static_cast<int>(i);
    return -1;
}

const PpdPaperDimension* PpdFile::FindPaperDimension(std::string_view keyword) const
{
    for (const PpdPaperDimension& paper : paperDimensions)
        if (paper.keyword == keyword) return &paper;
    return nullptr;
}

bool ParsePpd(std::string_view text, PpdFile& ppd, std::string& error) { return Reader(text).Run(ppd, error); }

bool LoadPpdFile(const std::string& path, PpdFile& ppd, std::string& error)
{
    ppd = PpdFile();
    std::string text;
    if (!ReadHostFile(path, kMaxPpdSize, text, error)) return false;
    if (!ParsePpd(text, ppd, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
