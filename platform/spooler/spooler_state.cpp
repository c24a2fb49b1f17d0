#include "spooler/spooler_state.h"

#include "win32/wow64.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace winsim {
namespace {

constexpr std::string_view kHeader = "winsim-spooler 1";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kEmpty = "-";
constexpr char kHexDigits[] = "0123456789abcdef";

char16_t FoldCase(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Writing.

void AppendHexUnit(std::string* out, unsigned value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out->push_back(kHexDigits[(value >> shift) & 0xF]);
}

void AppendText(std::string* out, const std::u16string& text)
{
    out->push_back(' ');
    if (text.empty()) {
        out->append(kEmpty);
        return;
    }
    for (char16_t c : text) AppendHexUnit(out, c, 4);
}

void AppendBytes(std::string* out, const std::vector<BYTE>& bytes)
{
    out->push_back(' ');
    if (bytes.empty()) {
        out->append(kEmpty);
        return;
    }
    size_t at = out->size();
    out->resize(at + 2 * bytes.size());
    char* digits = &(*out)[at];
    for (const BYTE *b = bytes.data(), *end = b + bytes.size(); b != end; ++b) {
        *digits++ = kHexDigits[*b >> 4];
        *digits++ = kHexDigits[*b & 0xF];
    }
}

void AppendNumber(std::string* out, long long value)
{
    out->push_back(' ');
    out->append(std::to_string(value));
}

void AppendValue(std::string* out, const SpoolerValue& value)
{
    AppendText(out, value.key);
    AppendText(out, value.name);
    AppendNumber(out, value.type);
    AppendBytes(out, value.data);
}

void AppendPrinter(std::string* out, const PrinterRecord& record)
{
    const SpoolerPrinter& p = record.printer;
    out->append("printer");
    AppendText(out, p.name);
    AppendText(out, p.driverName);
    AppendNumber(out, p.attributes);
    AppendNumber(out, p.grantedAccess);
    for (const std::u16string& port : p.ports) AppendText(out, port);
    out->push_back('\n');
    for (const SpoolerValue& value : record.values) {
        out->append("value");
        AppendValue(out, value);
        out->push_back('\n');
    }
}

void AppendForm(std::string* out, const SpoolerForm& form)
{
    out->append("form");
    AppendText(out, form.name);
    AppendNumber(out, form.flags);
    for (LONG v : {form.size.cx, form.size.cy, form.imageableArea.left, form.imageableArea.top,
                   form.imageableArea.right, form.imageableArea.bottom}) {
        AppendNumber(out, v);
    }
    out->push_back('\n');
}

void AppendDriver(std::string* out, const SpoolerDriver& d)
{
    out->append("driver");
    AppendText(out, d.name);
    AppendText(out, d.environment);
    AppendNumber(out, d.version);
    for (const std::u16string* text :
         {&d.driverPath, &d.dataFile, &d.configFile, &d.helpFile, &d.monitorName, &d.defaultDataType}) {
        AppendText(out, *text);
    }
    for (const std::u16string& file : d.dependentFiles) AppendText(out, file);
    AppendText(out, u"");
    out->push_back('\n');
}

void AppendPort(std::string* out, const SpoolerPort& port)
{
    out->append("port");
    for (const std::u16string* text :
         {&port.name, &port.monitor, &port.description, &port.hostAddress, &port.ipAddress, &port.queue}) {
        AppendText(out, *text);
    }
    AppendNumber(out, port.portNumber);
    out->push_back('\n');
}

void AppendMonitor(std::string* out, const SpoolerMonitor& monitor)
{
    out->append("monitor");
    AppendText(out, monitor.name);
    AppendText(out, monitor.environment);
    AppendText(out, monitor.dllName);
    out->push_back('\n');
}

void AppendProfile(std::string* out, const SpoolerColorAssociation& a)
{
    out->append("profile");
    AppendText(out, a.printer);
    AppendText(out, a.profile);
    out->push_back('\n');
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

// The texts that end a line, every one checked before any is kept.
bool ParseTexts(FieldReader& fields, std::vector<std::u16string>* texts)
{
    FieldReader check = fields;
    for (std::string_view field; check.Next(&field);) {
        if (!IsHex(field, 4)) return false;
    }
    texts->resize(fields.Left());
    for (std::u16string& text : *texts) ParseText(fields, &text);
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

// Reads lines onto a state.  In blocks of changes a printer replaces the
// one of its name, found through an index of the names (made at the first
// printer of the blocks): the whole state names each once.
class StateReader {
public:
    StateReader(SpoolerState* state, bool inChanges) : m_state(state), m_inChanges(inChanges) {}

    // The "value" records that follow a printer are its own, up to the
    // block's end.
    void StartBlock() { m_current = kNoPrinter; }

    bool ReadLine(std::string_view line)
    {
        FieldReader fields(line);
        std::string_view tag;
        fields.Next(&tag);
        const size_t count = fields.Left();
        if (tag == "printer" && count >= 4) return ReadPrinter(fields);
        if (tag == "value" && count == 4) {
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
        if (tag == "driver" && count >= 10) {
            SpoolerDriver d;
            if (!ParseText(fields, &d.name) || !ParseText(fields, &d.environment) || !ParseField(fields, &d.version) ||
                !ParseText(fields, &d.driverPath) || !ParseText(fields, &d.dataFile) ||
                !ParseText(fields, &d.configFile) || !ParseText(fields, &d.helpFile) ||
                !ParseText(fields, &d.monitorName) || !ParseText(fields, &d.defaultDataType) ||
                !ParseTexts(fields, &d.dependentFiles) || !d.dependentFiles.back().empty()) {
                return false;
            }
            d.dependentFiles.pop_back();  // the list ends in a "-" of its own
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
            StoreValue(m_state->printers[found->second], value);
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
    bool ReadPrinter(FieldReader& fields)
    {
        PrinterRecord record;
        SpoolerPrinter& p = record.printer;
        if (!ParseText(fields, &p.name) || !ParseText(fields, &p.driverName) || !ParseField(fields, &p.attributes) ||
            !ParseField(fields, &p.grantedAccess) || !ParseTexts(fields, &p.ports)) {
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

    bool Clear(std::string_view list)
    {
        SpoolerState& s = *m_state;
        if (list == "printers") {
            s.printers.clear();
            m_index.clear();
            m_indexed = true;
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
    bool m_inChanges;
    size_t m_current = kNoPrinter;
    bool m_indexed = false;
    std::unordered_map<std::u16string, size_t> m_index;  // folded name to index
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
void AppendPrinterChange(std::string* out, const PrinterRecord& before, const PrinterRecord& after)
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
        out->append("set");
        AppendText(out, after.printer.name);
        AppendValue(out, now[i]);
        out->push_back('\n');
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
    std::string out(kHeader);
    out.push_back('\n');
    for (const PrinterRecord& record : state.printers) AppendPrinter(&out, record);
    for (const SpoolerForm& form : state.forms) AppendForm(&out, form);
    for (const SpoolerDriver& driver : state.drivers) AppendDriver(&out, driver);
    for (const SpoolerPort& port : state.ports) AppendPort(&out, port);
    for (const SpoolerMonitor& monitor : state.monitors) AppendMonitor(&out, monitor);
    for (const SpoolerColorAssociation& a : state.colorAssociations) AppendProfile(&out, a);
    out.append(kEnd);
    out.push_back('\n');
    return out;
}

std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after)
{
    std::string out;
    auto whole = [&out](const char* name, const auto& records, auto append) {
        out.append("clear ").append(name).push_back('\n');
        for (const auto& record : records) append(&out, record);
    };
    // The records added at a list's end, or the whole list again when it
    // was cut.
    auto grown = [&](const char* name, const auto& records, size_t marked, auto append) {
        if (records.size() < marked) return whole(name, records, append);
        for (size_t i = marked; i < records.size(); ++i) append(&out, records[i]);
    };
    auto compared = [&](const char* name, const auto& was, const auto& now, auto same, auto append) {
        if (now.size() < was.size() || !std::equal(was.begin(), was.end(), now.begin(), same)) {
            return whole(name, now, append);
        }
        for (size_t i = was.size(); i < now.size(); ++i) append(&out, now[i]);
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
        whole("printers", after.printers, AppendPrinter);
    } else {
        std::sort(changed.begin(), changed.end(),
                  [](const ChangedPrinter* a, const ChangedPrinter* b) { return a->index < b->index; });
        for (const ChangedPrinter* c : changed) AppendPrinterChange(&out, c->before, after.printers[c->index]);
        grown("printers", after.printers, before.printers, AppendPrinter);
    }
    compared("forms", before.forms, after.forms, Same<SpoolerForm>, AppendForm);
    compared("drivers", before.drivers, after.drivers, Same<SpoolerDriver>, AppendDriver);
    grown("ports", after.ports, before.ports, AppendPort);
    compared("monitors", before.monitors, after.monitors, Same<SpoolerMonitor>, AppendMonitor);
    grown("profiles", after.colorAssociations, before.colorAssociations, AppendProfile);
    if (!out.empty()) out.append(kEnd).push_back('\n');
    return out;
}

bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used)
{
    StateReader reader(state, true);
    *used = 0;
    while (*used < text.size()) {
        // A block is read only once its end is there.
        size_t end = text.find("\nend\n", *used);
        size_t blockEnd = text.compare(*used, 4, "end\n") == 0 ? *used + 4
                          : end == std::string_view::npos      ? std::string_view::npos
                                                               : end + 5;
        if (blockEnd == std::string_view::npos) return true;
        size_t length = 0;
        if (!ParseUpToEnd(text.substr(*used, blockEnd - *used), &reader, &length) || length != blockEnd - *used) {
            return false;
        }
        *used = blockEnd;
    }
    return true;
}

bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used, size_t* whole)
{
    std::string header = std::string(kHeader) + "\n";
    if (text.substr(0, header.size()) != header) return false;
    SpoolerState parsed;
    StateReader wholeReader(&parsed, false);
    size_t snapshot = 0;
    if (!ParseUpToEnd(text.substr(header.size()), &wholeReader, &snapshot) || snapshot == 0) return false;
    size_t blocks = 0;
    if (!ApplySpoolerChanges(text.substr(header.size() + snapshot), &parsed, &blocks)) return false;
    if (used) {
        *used = header.size() + snapshot + blocks;
    } else if (header.size() + snapshot + blocks != text.size()) {
        return false;  // the whole text was to be read
    }
    if (whole) *whole = header.size() + snapshot;
    *state = std::move(parsed);
    return true;
}

}  // namespace winsim
