#include "spooler/spooler_state.h"

#include "win32/wow64.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace winsim {
namespace {

constexpr std::string_view kHeader = "winsim-spooler 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kEmpty = "-";
constexpr char kHexDigits[] = "0123456789abcdef";

char16_t FoldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Writing.  The records' layouts are written once, to a sink: the text
// itself, or its length alone, which costs a step per field and not per
// byte (what the state holds, measured on every change).

class TextSink {
public:
    explicit TextSink(std::string* out) : m_out(out) {}
    void Word(std::string_view word) { m_out->append(word); }
    void EndLine() { m_out->push_back('\n'); }
    void Text(std::u16string_view text)
    {
        m_out->push_back(' ');
        if (text.empty()) {
            m_out->append(kEmpty);
            return;
        }
        for (char16_t c : text) {
            for (int shift = 12; shift >= 0; shift -= 4) m_out->push_back(kHexDigits[(c >> shift) & 0xF]);
        }
    }
    void Bytes(const std::vector<BYTE>& bytes)
    {
        m_out->push_back(' ');
        if (bytes.empty()) {
            m_out->append(kEmpty);
            return;
        }
        size_t at = m_out->size();
        m_out->resize(at + 2 * bytes.size());
        char* digits = &(*m_out)[at];
        for (const BYTE *b = bytes.data(), *end = b + bytes.size(); b != end; ++b) {
            *digits++ = kHexDigits[*b >> 4];
            *digits++ = kHexDigits[*b & 0xF];
        }
    }
    void Number(long long value)
    {
        m_out->push_back(' ');
        m_out->append(std::to_string(value));
    }

private:
    std::string* m_out;
};

class LengthSink {
public:
    void Word(std::string_view word) { m_length += word.size(); }
    void EndLine() { ++m_length; }
    void Text(std::u16string_view text) { m_length += 1 + (text.empty() ? kEmpty.size() : 4 * text.size()); }
    void Bytes(const std::vector<BYTE>& bytes) { m_length += 1 + (bytes.empty() ? kEmpty.size() : 2 * bytes.size()); }
    void Number(long long value) { m_length += 1 + std::to_string(value).size(); }
    size_t Length() const { return m_length; }

private:
    size_t m_length = 0;
};

template <typename Sink>
void AppendValue(Sink& out, const SpoolerValue& value)
{
    out.Text(value.key);
    out.Text(value.name);
    out.Number(value.type);
    out.Bytes(value.data);
}

template <typename Sink>
void AppendPrinter(Sink& out, const PrinterRecord& record)
{
    const SpoolerPrinter& p = record.printer;
    out.Word("printer");
    out.Text(p.name);
    out.Text(p.driverName);
    out.Number(p.attributes);
    out.Number(p.grantedAccess);
    for (std::u16string_view port : p.ports) out.Text(port);
    out.EndLine();
    for (const SpoolerValue& value : record.values) {
        out.Word("value");
        AppendValue(out, value);
        out.EndLine();
    }
}

template <typename Sink>
void AppendForm(Sink& out, const SpoolerForm& form)
{
    out.Word("form");
    out.Text(form.name);
    out.Number(form.flags);
    for (LONG v : {form.size.cx, form.size.cy, form.imageableArea.left, form.imageableArea.top,
                   form.imageableArea.right, form.imageableArea.bottom}) {
        out.Number(v);
    }
    out.EndLine();
}

template <typename Sink>
void AppendDriver(Sink& out, const SpoolerDriver& d)
{
    out.Word("driver");
    out.Text(d.name);
    out.Text(d.environment);
    out.Number(d.version);
    for (const std::u16string* text :
         {&d.driverPath, &d.dataFile, &d.configFile, &d.helpFile, &d.monitorName, &d.defaultDataType}) {
        out.Text(*text);
    }
    for (std::u16string_view file : d.dependentFiles) out.Text(file);
    out.Text(u"");
    out.EndLine();
}

template <typename Sink>
void AppendPort(Sink& out, const SpoolerPort& port)
{
    out.Word("port");
    for (const std::u16string* text :
         {&port.name, &port.monitor, &port.description, &port.hostAddress, &port.ipAddress, &port.queue}) {
        out.Text(*text);
    }
    out.Number(port.portNumber);
    out.EndLine();
}

template <typename Sink>
void AppendMonitor(Sink& out, const SpoolerMonitor& monitor)
{
    out.Word("monitor");
    out.Text(monitor.name);
    out.Text(monitor.environment);
    out.Text(monitor.dllName);
    out.EndLine();
}

template <typename Sink>
void AppendProfile(Sink& out, const SpoolerColorAssociation& a)
{
    out.Word("profile");
    out.Text(a.printer);
    out.Text(a.profile);
    out.EndLine();
}

template <typename Sink>
void AppendState(Sink& out, const SpoolerState& state)
{
    out.Word(kHeader);
    out.EndLine();
    for (const PrinterRecord& record : state.printers) AppendPrinter(out, record);
    for (const SpoolerForm& form : state.forms) AppendForm(out, form);
    for (const SpoolerDriver& driver : state.drivers) AppendDriver(out, driver);
    for (const SpoolerPort& port : state.ports) AppendPort(out, port);
    for (const SpoolerMonitor& monitor : state.monitors) AppendMonitor(out, monitor);
    for (const SpoolerColorAssociation& a : state.colorAssociations) AppendProfile(out, a);
    out.Word(kEnd);
    out.EndLine();
}

// Reading: every field is checked; anything unexpected rejects the file.
// A line is read field by field, and a list is checked whole before any of
// it is kept, so that refusing a damaged line costs no more than the line.

class FieldReader {
public:
    explicit FieldReader(std::string_view line) : m_rest(line) {}
    // The next field; false once every field was taken.
    bool Next(std::string_view* field)
    {
        if (m_done) return false;
        size_t space = m_rest.find(' ');
        if (space == std::string_view::npos) {
            *field = m_rest;
            m_done = true;
        } else {
            *field = m_rest.substr(0, space);
            m_rest.remove_prefix(space + 1);
        }
        return true;
    }
    size_t Left() const { return m_done ? 0 : 1 + static_cast<size_t>(std::count(m_rest.begin(), m_rest.end(), ' ')); }

private:
    std::string_view m_rest;
    bool m_done = false;
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsHex(std::string_view field, size_t digits)
{
    if (field == kEmpty) return true;
    if (field.empty() || field.size() % digits != 0) return false;
    return std::all_of(field.begin(), field.end(), [](char c) { return HexDigit(c) >= 0; });
}

// Units of `digits` hexadecimal digits each, or "-" for none.
template <typename Units>
bool ParseHex(std::string_view field, size_t digits, Units* units)
{
    units->clear();
    if (field == kEmpty) return true;
    if (field.empty() || field.size() % digits != 0) return false;
    units->resize(field.size() / digits);
    const char* hex = field.data();
    for (auto *unit = &(*units)[0], *end = unit + units->size(); unit != end; ++unit) {
        unsigned value = 0;
        for (size_t d = 0; d < digits; ++d) {
            int digit = HexDigit(*hex++);
            if (digit < 0) {
                units->clear();
                return false;
            }
            value = (value << 4) | static_cast<unsigned>(digit);
        }
        *unit = static_cast<typename Units::value_type>(value);
    }
    return true;
}

bool ParseText(FieldReader& fields, std::u16string* text)
{
    std::string_view field;
    return fields.Next(&field) && ParseHex(field, 4, text);
}

bool ParseBytes(FieldReader& fields, std::vector<BYTE>* bytes)
{
    std::string_view field;
    return fields.Next(&field) && ParseHex(field, 2, bytes);
}

// `count` names, none empty, every one checked before any is kept: the
// lists that end a line, bounded so that the room they take is bounded
// too, whatever the line's length, and held in about the room their text
// took.
bool ParseNames(FieldReader& fields, size_t count, NameList* names)
{
    FieldReader check = fields;
    std::string_view field;
    size_t units = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!check.Next(&field) || field == kEmpty || !IsHex(field, 4)) return false;
        units += field.size() / 4;
    }
    names->clear();
    names->reserve(count, units);
    std::u16string name;
    for (size_t i = 0; i < count; ++i) {
        ParseText(fields, &name);
        names->push_back(name);
    }
    return true;
}

bool ParseNumber(std::string_view field, long long low, long long high, long long* value)
{
    size_t i = 0;
    bool negative = !field.empty() && field[0] == '-';
    if (negative) i = 1;
    if (i == field.size() || field.size() - i > 18) return false;
    long long v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return false;
        v = v * 10 + (field[i] - '0');
    }
    if (negative) v = -v;
    if (v < low || v > high) return false;
    *value = v;
    return true;
}

template <typename T>
bool ParseField(FieldReader& fields, T* out)
{
    std::string_view field;
    long long v = 0;
    if (!fields.Next(&field) || !ParseNumber(field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v)) {
        return false;
    }
    *out = static_cast<T>(v);
    return true;
}

bool ParseValue(FieldReader& fields, SpoolerValue* value)
{
    return ParseText(fields, &value->key) && ParseText(fields, &value->name) && ParseField(fields, &value->type) &&
           ParseBytes(fields, &value->data);
}

constexpr size_t kNoPrinter = std::numeric_limits<size_t>::max();

// The printer of that name, searched from the last: a change mostly
// concerns a printer added lately.
size_t PrinterIndex(const SpoolerState& state, std::u16string_view name)
{
    for (size_t i = state.printers.size(); i-- > 0;) {
        if (SameSpoolerName(state.printers[i].printer.name, name)) return i;
    }
    return kNoPrinter;
}

std::u16string FoldedName(std::u16string_view name)
{
    std::u16string folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

// A hash of the name as SameSpoolerName compares it (FNV-1a).
uint64_t FoldedHash(std::u16string_view name)
{
    uint64_t hash = 14695981039346656037ull;
    for (char16_t c : name) hash = (hash ^ FoldCase(c)) * 1099511628211ull;
    return hash;
}

// True when two printers have the same name: a state that names a printer
// twice is not one the spooler wrote, and a writer and a reader could each
// take another of the two.  Sorted by the names' hashes, without a copy of
// any name.
bool NamesAPrinterTwice(const std::vector<PrinterRecord>& printers)
{
    std::vector<std::pair<uint64_t, size_t>> hashes;  // a name's hash, the printer's place
    hashes.reserve(printers.size());
    for (size_t i = 0; i < printers.size(); ++i) hashes.emplace_back(FoldedHash(printers[i].printer.name), i);
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 1; i < hashes.size(); ++i) {
        for (size_t j = i; j-- > 0 && hashes[j].first == hashes[i].first;) {
            const std::u16string& name = printers[hashes[i].second].printer.name;
            if (SameSpoolerName(name, printers[hashes[j].second].printer.name)) return true;
        }
    }
    return false;
}

// A value's key and name folded, as SameSpoolerName compares them.
struct FoldedValueName {
    std::u16string key;
    std::u16string name;

    explicit FoldedValueName(const SpoolerValue& value) : key(FoldedName(value.key)), name(FoldedName(value.name)) {}
    bool operator==(const FoldedValueName& other) const { return key == other.key && name == other.name; }
};

struct FoldedValueNameHash {
    size_t operator()(const FoldedValueName& v) const
    {
        const std::hash<std::u16string> hash;
        return hash(v.key) * 31 + hash(v.name);
    }
};

// Where each of a printer's values is in its list.
using ValueIndex = std::unordered_map<FoldedValueName, size_t, FoldedValueNameHash>;

// Reads lines onto a state.  In blocks of changes printers are found by
// name through an index of the names (made at the first printer or "set"
// of the blocks), and a printer's values, once a "set" names it, through an
// index of its values, so that reading costs about what the text is long.
// The whole state names each printer once; in blocks of changes a printer
// replaces the one of its name.
class StateReader {
public:
    explicit StateReader(SpoolerState* state) : m_state(state) {}

    // What follows are blocks of changes to the state read so far.
    void StartChanges() { m_inChanges = true; }

    // The "value" records that follow a printer are its own, up to the
    // block's end.
    void StartBlock() { m_current = kNoPrinter; }

    bool ReadLine(std::string_view line)
    {
        FieldReader fields(line);
        std::string_view tag;
        fields.Next(&tag);
        const size_t count = fields.Left();
        if (tag == "printer" && count >= 4 && count - 4 <= kMaxPrinterPorts) return ReadPrinter(fields, count - 4);
        if (tag == "value" && count == 4) {
            // No "set" can have indexed the printer's values yet: one ends
            // the printer's "value" records.
            SpoolerValue value;
            if (m_current == kNoPrinter || !ParseValue(fields, &value)) return false;
            m_state->printers[m_current].values.push_back(std::move(value));
            return true;
        }
        if (tag == "clear" && count == 1) {
            std::string_view list;
            fields.Next(&list);
            m_current = kNoPrinter;
            return Clear(list);
        }
        if (tag == "form" && count == 8) {
            SpoolerForm form;
            RECTL& area = form.imageableArea;
            if (!ParseText(fields, &form.name) || !ParseField(fields, &form.flags) ||
                !ParseField(fields, &form.size.cx) || !ParseField(fields, &form.size.cy) ||
                !ParseField(fields, &area.left) || !ParseField(fields, &area.top) || !ParseField(fields, &area.right) ||
                !ParseField(fields, &area.bottom)) {
                return false;
            }
            m_state->forms.push_back(std::move(form));
            return true;
        }
        if (tag == "driver" && count >= 10 && count - 10 <= kMaxDependentFiles) {
            SpoolerDriver d;
            std::string_view end;
            if (!ParseText(fields, &d.name) || !ParseText(fields, &d.environment) || !ParseField(fields, &d.version) ||
                !ParseText(fields, &d.driverPath) || !ParseText(fields, &d.dataFile) ||
                !ParseText(fields, &d.configFile) || !ParseText(fields, &d.helpFile) ||
                !ParseText(fields, &d.monitorName) || !ParseText(fields, &d.defaultDataType) ||
                !ParseNames(fields, count - 10, &d.dependentFiles) || !fields.Next(&end) || end != kEmpty) {
                return false;  // the list ends in a "-" of its own
            }
            m_state->drivers.push_back(std::move(d));
            return true;
        }
        if (tag == "port" && count == 7) {
            SpoolerPort port;
            if (!ParseText(fields, &port.name) || !ParseText(fields, &port.monitor) ||
                !ParseText(fields, &port.description) || !ParseText(fields, &port.hostAddress) ||
                !ParseText(fields, &port.ipAddress) || !ParseText(fields, &port.queue) ||
                !ParseField(fields, &port.portNumber)) {
                return false;
            }
            m_state->ports.push_back(std::move(port));
            return true;
        }
        if (tag == "monitor" && count == 3) {
            SpoolerMonitor monitor;
            if (!ParseText(fields, &monitor.name) || !ParseText(fields, &monitor.environment) ||
                !ParseText(fields, &monitor.dllName)) {
                return false;
            }
            m_state->monitors.push_back(std::move(monitor));
            return true;
        }
        if (tag == "profile" && count == 2) {
            SpoolerColorAssociation a;
            if (!ParseText(fields, &a.printer) || !ParseText(fields, &a.profile)) return false;
            m_state->colorAssociations.push_back(std::move(a));
            return true;
        }
        if (tag == "set" && count == 5 && m_inChanges) {
            std::u16string printer;
            SpoolerValue value;
            if (!ParseText(fields, &printer) || !ParseValue(fields, &value)) return false;
            IndexNames();
            auto found = m_index.find(FoldedName(printer));
            if (found == m_index.end()) return false;
            SetValue(found->second, std::move(value));
            m_current = kNoPrinter;
            return true;
        }
        if (tag == "write" && count == 5) {
            std::u16string printer;
            SpoolerValue value;
            return ParseText(fields, &printer) && ParseValue(fields, &value);
        }
        return false;
    }

private:
    bool ReadPrinter(FieldReader& fields, size_t ports)
    {
        PrinterRecord record;
        SpoolerPrinter& p = record.printer;
        if (!ParseText(fields, &p.name) || !ParseText(fields, &p.driverName) || !ParseField(fields, &p.attributes) ||
            !ParseField(fields, &p.grantedAccess) || !ParseNames(fields, ports, &p.ports)) {
            return false;
        }
        std::vector<PrinterRecord>& printers = m_state->printers;
        m_current = kNoPrinter;
        if (m_inChanges) {
            IndexNames();
            auto found = m_index.emplace(FoldedName(p.name), printers.size());
            if (!found.second) m_current = found.first->second;
        }
        if (m_current == kNoPrinter) {
            m_current = printers.size();
            printers.push_back(std::move(record));
        } else {
            printers[m_current] = std::move(record);
            m_values.erase(m_current);
        }
        return true;
    }

    void IndexNames()
    {
        if (m_indexed) return;
        m_indexed = true;
        const std::vector<PrinterRecord>& printers = m_state->printers;
        for (size_t i = 0; i < printers.size(); ++i) m_index.emplace(FoldedName(printers[i].printer.name), i);
    }

    // As StoreValue does: the value of the same key and name takes the new
    // type and data, or the value is added.
    void SetValue(size_t printer, SpoolerValue value)
    {
        std::vector<SpoolerValue>& values = m_state->printers[printer].values;
        auto indexed = m_values.try_emplace(printer);
        ValueIndex& index = indexed.first->second;
        if (indexed.second) {
            for (size_t i = 0; i < values.size(); ++i) index.emplace(FoldedValueName(values[i]), i);
        }
        auto found = index.emplace(FoldedValueName(value), values.size());
        if (found.second) {
            values.push_back(std::move(value));
        } else {
            SpoolerValue& existing = values[found.first->second];
            existing.type = value.type;
            existing.data = std::move(value.data);
        }
    }

    bool Clear(std::string_view list)
    {
        SpoolerState& s = *m_state;
        if (list == "printers") {
            s.printers.clear();
            m_index.clear();
            m_indexed = true;
            m_values.clear();
        } else if (list == "forms") {
            s.forms.clear();
        } else if (list == "drivers") {
            s.drivers.clear();
        } else if (list == "ports") {
            s.ports.clear();
        } else if (list == "monitors") {
            s.monitors.clear();
        } else if (list == "profiles") {
            s.colorAssociations.clear();
        } else if (list != "journal") {
            return false;
        }
        return true;
    }

    SpoolerState* m_state;
    bool m_inChanges = false;
    size_t m_current = kNoPrinter;
    bool m_indexed = false;
    std::unordered_map<std::u16string, size_t> m_index;  // folded name to index
    std::unordered_map<size_t, ValueIndex> m_values;     // by the printer's index
};

// Reads the lines of `text` up to and with its first line "end"; false
// for a damaged line.  *used stays 0 when there is no such line.
bool ParseUpToEnd(std::string_view text, StateReader* reader, size_t* used)
{
    *used = 0;
    reader->StartBlock();
    size_t start = 0;
    while (start < text.size()) {
        size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) return true;  // a cut line: no end yet
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        if (line == kEnd) {
            *used = start;
            return true;
        }
        if (!reader->ReadLine(line)) return false;
    }
    return true;
}

// Reads the whole blocks of changes at the start of `text`; *used is their
// length.  False for a damaged block.
bool ApplyBlocks(std::string_view text, StateReader* reader, size_t* used)
{
    *used = 0;
    while (*used < text.size()) {
        // A block is read only once its end is there.
        size_t end = text.find("\nend\n", *used);
        size_t blockEnd = text.compare(*used, 4, "end\n") == 0 ? *used + 4
                          : end == std::string_view::npos      ? std::string_view::npos
                                                               : end + 5;
        if (blockEnd == std::string_view::npos) return true;
        size_t length = 0;
        if (!ParseUpToEnd(text.substr(*used, blockEnd - *used), reader, &length) || length != blockEnd - *used) {
            return false;
        }
        *used = blockEnd;
    }
    return true;
}

// The records' members, for comparing two records as the text form would.
auto Members(const SpoolerValue& v) { return std::tie(v.key, v.name, v.type, v.data); }
auto Members(const SpoolerPrinter& p) { return std::tie(p.name, p.driverName, p.ports, p.attributes, p.grantedAccess); }
auto Members(const SpoolerForm& f)
{
    const RECTL& a = f.imageableArea;
    return std::tie(f.name, f.flags, f.size.cx, f.size.cy, a.left, a.top, a.right, a.bottom);
}
auto Members(const SpoolerDriver& d)
{
    return std::tie(d.name, d.environment, d.version, d.driverPath, d.dataFile, d.configFile, d.helpFile,
                    d.dependentFiles, d.monitorName, d.defaultDataType);
}
auto Members(const SpoolerPort& p)
{
    return std::tie(p.name, p.monitor, p.description, p.hostAddress, p.ipAddress, p.queue, p.portNumber);
}
auto Members(const SpoolerMonitor& m) { return std::tie(m.name, m.environment, m.dllName); }
auto Members(const SpoolerColorAssociation& a) { return std::tie(a.printer, a.profile); }

template <typename Record>
bool Same(const Record& a, const Record& b)
{
    return Members(a) == Members(b);
}

bool SamePrinter(const PrinterRecord& a, const PrinterRecord& b)
{
    return Same(a.printer, b.printer) && a.values.size() == b.values.size() &&
           std::equal(a.values.begin(), a.values.end(), b.values.begin(), Same<SpoolerValue>);
}

// A printer changed in place: the values set or added alone, each as a
// "set" of its printer, so that a write costs its value; after any other
// change the whole printer.
void AppendPrinterChange(TextSink& out, const PrinterRecord& before, const PrinterRecord& after)
{
    const std::vector<SpoolerValue>& was = before.values;
    const std::vector<SpoolerValue>& now = after.values;
    auto sameName = [](const SpoolerValue& a, const SpoolerValue& b) { return a.key == b.key && a.name == b.name; };
    if (!Same(before.printer, after.printer) || now.size() < was.size() ||
        !std::equal(was.begin(), was.end(), now.begin(), sameName)) {
        return AppendPrinter(out, after);
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (i < was.size() && Same(was[i], now[i])) continue;
        out.Word("set");
        out.Text(after.printer.name);
        AppendValue(out, now[i]);
        out.EndLine();
    }
}

}  // namespace

bool SameSpoolerName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

const std::vector<SpoolerPort>& BuiltInPorts()
{
    static const std::vector<SpoolerPort> ports = [] {
        std::vector<SpoolerPort> list;
        for (const char16_t* name : {u"LPT1:", u"COM1:", u"FILE:"}) {
            list.push_back(SpoolerPort{name, kLocalPortMonitor, u"Local Port", u"", u"", u"", 0});
        }
        return list;
    }();
    return ports;
}

std::vector<SpoolerPort> AllPorts(const SpoolerState& state)
{
    std::vector<SpoolerPort> ports = BuiltInPorts();
    ports.insert(ports.end(), state.ports.begin(), state.ports.end());
    return ports;
}

const SpoolerPort* FindPort(const SpoolerState& state, std::u16string_view name)
{
    for (const std::vector<SpoolerPort>* ports : {&BuiltInPorts(), &state.ports}) {
        for (const SpoolerPort& port : *ports) {
            if (SameSpoolerName(port.name, name)) return &port;
        }
    }
    return nullptr;
}

const char16_t* RunningEnvironment() { return Is64BitSystem() ? u"Windows x64" : u"Windows NT x86"; }

const char16_t* CallerEnvironment()
{
    // A 64-bit program never runs on a 32-bit Windows; one that runs here
    // under a 32-bit personality counts as the system's.
    return sizeof(void*) == 8 && Is64BitSystem() ? u"Windows x64" : u"Windows NT x86";
}

std::vector<SpoolerMonitor> AllMonitors(const SpoolerState& state)
{
    std::vector<SpoolerMonitor> monitors{{kLocalPortMonitor, RunningEnvironment(), u"localspl.dll"},
                                         {kTcpPortMonitor, RunningEnvironment(), u"tcpmon.dll"}};
    monitors.insert(monitors.end(), state.monitors.begin(), state.monitors.end());
    return monitors;
}

const SpoolerDriver* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment)
{
    for (const SpoolerDriver& driver : state.drivers) {
        if (SameSpoolerName(driver.name, name) && SameSpoolerName(driver.environment, environment)) return &driver;
    }
    return nullptr;
}

const SpoolerDriver* FindLoadableDriver(const SpoolerState& state, std::u16string_view name)
{
    const SpoolerDriver* own = FindDriver(state, name, CallerEnvironment());
    return own ? own : FindDriver(state, name, RunningEnvironment());
}

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name)
{
    size_t index = PrinterIndex(state, name);
    return index == kNoPrinter ? nullptr : &state.printers[index];
}

PrinterRecord* ChangePrinter(SpoolerState& state, std::u16string_view name)
{
    size_t index = PrinterIndex(state, name);
    if (index == kNoPrinter) return nullptr;
    std::vector<ChangedPrinter>& changed = state.changedPrinters;
    if (std::none_of(changed.begin(), changed.end(), [index](const ChangedPrinter& c) { return c.index == index; })) {
        changed.push_back(ChangedPrinter{index, state.printers[index]});
    }
    return &state.printers[index];
}

SpoolerStateMark MarkOf(const SpoolerState& state)
{
    return SpoolerStateMark{state.printers.size(), state.ports.size(), state.colorAssociations.size(),
                            state.forms,           state.drivers,      state.monitors};
}

const SpoolerValue* FindValue(const PrinterRecord& printer, std::u16string_view key, std::u16string_view name)
{
    for (const SpoolerValue& value : printer.values) {
        if (SameSpoolerName(value.key, key) && SameSpoolerName(value.name, name)) return &value;
    }
    return nullptr;
}

void StoreValue(PrinterRecord& printer, const SpoolerValue& value)
{
    for (SpoolerValue& existing : printer.values) {
        if (SameSpoolerName(existing.key, value.key) && SameSpoolerName(existing.name, value.name)) {
            existing.type = value.type;
            existing.data = value.data;
            return;
        }
    }
    printer.values.push_back(value);
}

bool IsBoundedNameList(const NameList& names, size_t most)
{
    return names.size() <= most &&
           std::none_of(names.begin(), names.end(), [](std::u16string_view name) { return name.empty(); });
}

bool SameSpoolerState(const SpoolerState& a, const SpoolerState& b)
{
    auto same = [](const auto& x, const auto& y, auto compare) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), compare);
    };
    return same(a.printers, b.printers, SamePrinter) && same(a.forms, b.forms, Same<SpoolerForm>) &&
           same(a.drivers, b.drivers, Same<SpoolerDriver>) && same(a.ports, b.ports, Same<SpoolerPort>) &&
           same(a.monitors, b.monitors, Same<SpoolerMonitor>) &&
           same(a.colorAssociations, b.colorAssociations, Same<SpoolerColorAssociation>);
}

std::string FormatSpoolerState(const SpoolerState& state)
{
    std::string out;
    // Made at its length: a text grown as written takes up to twice that,
    // and three times while it moves.
    out.reserve(FormattedStateLength(state));
    TextSink sink(&out);
    AppendState(sink, state);
    return out;
}

size_t FormattedStateLength(const SpoolerState& state)
{
    LengthSink sink;
    AppendState(sink, state);
    return sink.Length();
}

std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after)
{
    std::string out;
    TextSink sink(&out);
    auto whole = [&sink](const char* name, const auto& records, auto append) {
        sink.Word("clear ");
        sink.Word(name);
        sink.EndLine();
        for (const auto& record : records) append(sink, record);
    };
    // The records added at a list's end, or the whole list again when it
    // was cut.
    auto grown = [&](const char* name, const auto& records, size_t marked, auto append) {
        if (records.size() < marked) return whole(name, records, append);
        for (size_t i = marked; i < records.size(); ++i) append(sink, records[i]);
    };
    auto compared = [&](const char* name, const auto& was, const auto& now, auto same, auto append) {
        if (now.size() < was.size() || !std::equal(was.begin(), was.end(), now.begin(), same)) {
            return whole(name, now, append);
        }
        for (size_t i = was.size(); i < now.size(); ++i) append(sink, now[i]);
    };
    // A printer handed out is written again where it changed; under
    // another name, or where the printers moved, all of them are.
    std::vector<const ChangedPrinter*> changed;
    bool moved = after.printers.size() < before.printers;
    for (const ChangedPrinter& c : after.changedPrinters) {
        if (moved || c.index >= before.printers) continue;
        const PrinterRecord& now = after.printers[c.index];
        moved = now.printer.name != c.before.printer.name;
        if (!SamePrinter(c.before, now)) changed.push_back(&c);
    }
    if (moved) {
        whole("printers", after.printers, AppendPrinter<TextSink>);
    } else {
        std::sort(changed.begin(), changed.end(),
                  [](const ChangedPrinter* a, const ChangedPrinter* b) { return a->index < b->index; });
        for (const ChangedPrinter* c : changed) AppendPrinterChange(sink, c->before, after.printers[c->index]);
        grown("printers", after.printers, before.printers, AppendPrinter<TextSink>);
    }
    compared("forms", before.forms, after.forms, Same<SpoolerForm>, AppendForm<TextSink>);
    compared("drivers", before.drivers, after.drivers, Same<SpoolerDriver>, AppendDriver<TextSink>);
    grown("ports", after.ports, before.ports, AppendPort<TextSink>);
    compared("monitors", before.monitors, after.monitors, Same<SpoolerMonitor>, AppendMonitor<TextSink>);
    grown("profiles", after.colorAssociations, before.colorAssociations, AppendProfile<TextSink>);
    if (!out.empty()) {
        sink.Word(kEnd);
        sink.EndLine();
    }
    return out;
}

bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used)
{
    StateReader reader(state);
    reader.StartChanges();
    return ApplyBlocks(text, &reader, used);
}

bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used)
{
    std::string header = std::string(kHeader) + "\n";
    if (text.substr(0, header.size()) != header) return false;
    SpoolerState parsed;
    StateReader reader(&parsed);
    size_t whole = 0;
    if (!ParseUpToEnd(text.substr(header.size()), &reader, &whole) || whole == 0 ||
        NamesAPrinterTwice(parsed.printers)) {
        return false;
    }
    reader.StartChanges();
    size_t blocks = 0;
    if (!ApplyBlocks(text.substr(header.size() + whole), &reader, &blocks)) return false;
    if (used) {
        *used = header.size() + whole + blocks;
    } else if (header.size() + whole + blocks != text.size()) {
        return false;  // the whole text was to be read
    }
    *state = std::move(parsed);
    return true;
}

}  // namespace winsim
