#include "spooler/spooler_state.h"

#include "win32/wow64.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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
    for (BYTE b : bytes) AppendHexUnit(out, b, 2);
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

void AppendWrite(std::string* out, const SpoolerWrite& write)
{
    out->append("write");
    AppendText(out, write.printer);
    AppendValue(out, write.value);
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

std::string FormatDrivers(const std::vector<SpoolerDriver>& drivers)
{
    std::string out;
    for (const SpoolerDriver& driver : drivers) AppendDriver(&out, driver);
    return out;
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

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= line.size()) {
        size_t space = line.find(' ', start);
        if (space == std::string_view::npos) space = line.size();
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return fields;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseHex(std::string_view field, size_t digits, std::vector<unsigned>* units)
{
    units->clear();
    if (field == kEmpty) return true;
    if (field.empty() || field.size() % digits != 0) return false;
    for (size_t i = 0; i < field.size(); i += digits) {
        unsigned value = 0;
        for (size_t d = 0; d < digits; ++d) {
            int digit = HexDigit(field[i + d]);
            if (digit < 0) return false;
            value = (value << 4) | static_cast<unsigned>(digit);
        }
        units->push_back(value);
    }
    return true;
}

bool ParseText(std::string_view field, std::u16string* text)
{
    std::vector<unsigned> units;
    if (!ParseHex(field, 4, &units)) return false;
    text->assign(units.begin(), units.end());
    return true;
}

bool ParseBytes(std::string_view field, std::vector<BYTE>* bytes)
{
    std::vector<unsigned> units;
    if (!ParseHex(field, 2, &units)) return false;
    bytes->assign(units.begin(), units.end());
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
bool ParseField(std::string_view field, T* out)
{
    long long v = 0;
    if (!ParseNumber(field, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v)) return false;
    *out = static_cast<T>(v);
    return true;
}

bool ParseValue(const std::vector<std::string_view>& f, size_t at, SpoolerValue* value)
{
    return ParseText(f[at], &value->key) && ParseText(f[at + 1], &value->name) && ParseField(f[at + 2], &value->type) &&
           ParseBytes(f[at + 3], &value->data);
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

bool ClearList(std::string_view list, SpoolerState* state)
{
    if (list == "printers")
        state->printers.clear();
    else if (list == "forms")
        state->forms.clear();
    else if (list == "journal")
        state->journal.clear();
    else if (list == "drivers")
        state->drivers.clear();
    else if (list == "ports")
        state->ports.clear();
    else if (list == "monitors")
        state->monitors.clear();
    else if (list == "profiles")
        state->colorAssociations.clear();
    else
        return false;
    return true;
}

// *current is the printer that "value" records belong to.  A printer
// replaces the one of its name only in a block of changes: the whole
// state names each once.
bool ParseLine(const std::vector<std::string_view>& f, SpoolerState* state, size_t* current, bool inChanges)
{
    std::string_view tag = f[0];
    if (tag == "clear" && f.size() == 2) {
        *current = kNoPrinter;
        return ClearList(f[1], state);
    }
    if (tag == "printer" && f.size() >= 5) {
        PrinterRecord record;
        SpoolerPrinter& p = record.printer;
        if (!ParseText(f[1], &p.name) || !ParseText(f[2], &p.driverName) || !ParseField(f[3], &p.attributes) ||
            !ParseField(f[4], &p.grantedAccess)) {
            return false;
        }
        for (size_t i = 5; i < f.size(); ++i) {
            p.ports.emplace_back();
            if (!ParseText(f[i], &p.ports.back())) return false;
        }
        *current = inChanges ? PrinterIndex(*state, p.name) : kNoPrinter;
        if (*current == kNoPrinter) {
            *current = state->printers.size();
            state->printers.push_back(std::move(record));
        } else {
            state->printers[*current] = std::move(record);
        }
        return true;
    }
    if (tag == "value" && f.size() == 5) {
        if (*current == kNoPrinter) return false;
        SpoolerValue value;
        if (!ParseValue(f, 1, &value)) return false;
        state->printers[*current].values.push_back(std::move(value));
        return true;
    }
    if (tag == "form" && f.size() == 9) {
        SpoolerForm form;
        RECTL& area = form.imageableArea;
        if (!ParseText(f[1], &form.name) || !ParseField(f[2], &form.flags) || !ParseField(f[3], &form.size.cx) ||
            !ParseField(f[4], &form.size.cy) || !ParseField(f[5], &area.left) || !ParseField(f[6], &area.top) ||
            !ParseField(f[7], &area.right) || !ParseField(f[8], &area.bottom)) {
            return false;
        }
        state->forms.push_back(std::move(form));
        return true;
    }
    if (tag == "driver" && f.size() >= 11) {
        SpoolerDriver d;
        if (!ParseText(f[1], &d.name) || !ParseText(f[2], &d.environment) || !ParseField(f[3], &d.version) ||
            !ParseText(f[4], &d.driverPath) || !ParseText(f[5], &d.dataFile) || !ParseText(f[6], &d.configFile) ||
            !ParseText(f[7], &d.helpFile) || !ParseText(f[8], &d.monitorName) || !ParseText(f[9], &d.defaultDataType)) {
            return false;
        }
        for (size_t i = 10; i < f.size(); ++i) {
            d.dependentFiles.emplace_back();
            if (!ParseText(f[i], &d.dependentFiles.back())) return false;
        }
        d.dependentFiles.pop_back();  // the list ends in a "-" of its own
        state->drivers.push_back(std::move(d));
        return true;
    }
    if (tag == "port" && f.size() == 8) {
        SpoolerPort port;
        if (!ParseText(f[1], &port.name) || !ParseText(f[2], &port.monitor) || !ParseText(f[3], &port.description) ||
            !ParseText(f[4], &port.hostAddress) || !ParseText(f[5], &port.ipAddress) || !ParseText(f[6], &port.queue) ||
            !ParseField(f[7], &port.portNumber)) {
            return false;
        }
        state->ports.push_back(std::move(port));
        return true;
    }
    if (tag == "monitor" && f.size() == 4) {
        SpoolerMonitor monitor;
        if (!ParseText(f[1], &monitor.name) || !ParseText(f[2], &monitor.environment) ||
            !ParseText(f[3], &monitor.dllName)) {
            return false;
        }
        state->monitors.push_back(std::move(monitor));
        return true;
    }
    if (tag == "profile" && f.size() == 3) {
        SpoolerColorAssociation a;
        if (!ParseText(f[1], &a.printer) || !ParseText(f[2], &a.profile)) return false;
        state->colorAssociations.push_back(std::move(a));
        return true;
    }
    if (tag == "write" && f.size() == 6) {
        SpoolerWrite write;
        if (!ParseText(f[1], &write.printer) || !ParseValue(f, 2, &write.value)) return false;
        state->journal.push_back(std::move(write));
        return true;
    }
    return false;
}

// Reads the lines of `text` up to and with its first line "end"; false
// for a damaged line.  *used stays 0 when there is no such line.
bool ParseUpToEnd(std::string_view text, SpoolerState* state, size_t* used, bool inChanges)
{
    *used = 0;
    size_t current = kNoPrinter;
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
        if (!ParseLine(SplitFields(line), state, &current, inChanges)) return false;
    }
    return true;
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

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name)
{
    size_t index = PrinterIndex(state, name);
    return index == kNoPrinter ? nullptr : &state.printers[index];
}

PrinterRecord* ChangePrinter(SpoolerState& state, std::u16string_view name)
{
    size_t index = PrinterIndex(state, name);
    if (index == kNoPrinter) return nullptr;
    state.changedPrinters.push_back(index);
    return &state.printers[index];
}

SpoolerStateMark MarkOf(const SpoolerState& state)
{
    return SpoolerStateMark{state.printers.size(), state.forms.size(),    state.journal.size(),
                            state.ports.size(),    state.monitors.size(), state.colorAssociations.size(),
                            state.drivers};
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

std::string FormatSpoolerState(const SpoolerState& state)
{
    std::string out(kHeader);
    out.push_back('\n');
    for (const PrinterRecord& record : state.printers) AppendPrinter(&out, record);
    for (const SpoolerForm& form : state.forms) AppendForm(&out, form);
    for (const SpoolerWrite& write : state.journal) AppendWrite(&out, write);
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
    // The records added at a list's end, or the whole list again when it
    // was cut.
    auto list = [&out](const char* name, const auto& records, size_t marked, auto append) {
        size_t from = marked;
        if (records.size() < marked) {
            out.append("clear ").append(name).push_back('\n');
            from = 0;
        }
        for (size_t i = from; i < records.size(); ++i) append(&out, records[i]);
    };
    if (after.printers.size() < before.printers) {
        list("printers", after.printers, before.printers, AppendPrinter);
    } else {
        std::vector<size_t> changed = after.changedPrinters;
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        for (size_t index : changed) {
            if (index < before.printers) AppendPrinter(&out, after.printers[index]);
        }
        list("printers", after.printers, before.printers, AppendPrinter);
    }
    list("forms", after.forms, before.forms, AppendForm);
    list("journal", after.journal, before.journal, AppendWrite);
    if (FormatDrivers(after.drivers) != FormatDrivers(before.drivers)) {
        out.append("clear drivers\n");
        for (const SpoolerDriver& driver : after.drivers) AppendDriver(&out, driver);
    }
    list("ports", after.ports, before.ports, AppendPort);
    list("monitors", after.monitors, before.monitors, AppendMonitor);
    list("profiles", after.colorAssociations, before.colorAssociations, AppendProfile);
    if (!out.empty()) out.append(kEnd).push_back('\n');
    return out;
}

bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used)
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
        if (!ParseUpToEnd(text.substr(*used, blockEnd - *used), state, &length, true) || length != blockEnd - *used) {
            return false;
        }
        *used = blockEnd;
    }
    return true;
}

bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used)
{
    std::string header = std::string(kHeader) + "\n";
    if (text.substr(0, header.size()) != header) return false;
    SpoolerState parsed;
    size_t snapshot = 0;
    if (!ParseUpToEnd(text.substr(header.size()), &parsed, &snapshot, false) || snapshot == 0) return false;
    size_t blocks = 0;
    if (!ApplySpoolerChanges(text.substr(header.size() + snapshot), &parsed, &blocks)) return false;
    if (used) {
        *used = header.size() + snapshot + blocks;
    } else if (header.size() + snapshot + blocks != text.size()) {
        return false;  // the whole text was to be read
    }
    *state = std::move(parsed);
    return true;
}

}  // namespace winsim
