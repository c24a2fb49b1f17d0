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

bool ParseLine(const std::vector<std::string_view>& f, SpoolerState* state)
{
    std::string_view tag = f[0];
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
        state->printers.push_back(std::move(record));
        return true;
    }
    if (tag == "value" && f.size() == 5) {
        if (state->printers.empty()) return false;
        SpoolerValue value;
        if (!ParseValue(f, 1, &value)) return false;
        state->printers.back().values.push_back(std::move(value));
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

template <typename Records>
auto FindNamed(Records& records, std::u16string_view name) -> decltype(&records.front())
{
    for (auto& record : records) {
        if (SameSpoolerName(record.printer.name, name)) return &record;
    }
    return nullptr;
}

}  // namespace

bool SameSpoolerName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::vector<SpoolerPort> AllPorts(const SpoolerState& state)
{
    std::vector<SpoolerPort> ports;
    for (const char16_t* name : {u"LPT1:", u"COM1:", u"FILE:"}) {
        ports.push_back(SpoolerPort{name, kLocalPortMonitor, u"Local Port", u"", u"", u"", 0});
    }
    ports.insert(ports.end(), state.ports.begin(), state.ports.end());
    return ports;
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

PrinterRecord* FindPrinter(SpoolerState& state, std::u16string_view name) { return FindNamed(state.printers, name); }

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name)
{
    return FindNamed(state.printers, name);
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
    for (const PrinterRecord& record : state.printers) {
        const SpoolerPrinter& p = record.printer;
        out.append("printer");
        AppendText(&out, p.name);
        AppendText(&out, p.driverName);
        AppendNumber(&out, p.attributes);
        AppendNumber(&out, p.grantedAccess);
        for (const std::u16string& port : p.ports) AppendText(&out, port);
        out.push_back('\n');
        for (const SpoolerValue& value : record.values) {
            out.append("value");
            AppendValue(&out, value);
            out.push_back('\n');
        }
    }
    for (const SpoolerForm& form : state.forms) {
        out.append("form");
        AppendText(&out, form.name);
        AppendNumber(&out, form.flags);
        for (LONG v : {form.size.cx, form.size.cy, form.imageableArea.left, form.imageableArea.top,
                       form.imageableArea.right, form.imageableArea.bottom}) {
            AppendNumber(&out, v);
        }
        out.push_back('\n');
    }
    for (const SpoolerWrite& write : state.journal) {
        out.append("write");
        AppendText(&out, write.printer);
        AppendValue(&out, write.value);
        out.push_back('\n');
    }
    for (const SpoolerDriver& d : state.drivers) {
        out.append("driver");
        AppendText(&out, d.name);
        AppendText(&out, d.environment);
        AppendNumber(&out, d.version);
        for (const std::u16string* text :
             {&d.driverPath, &d.dataFile, &d.configFile, &d.helpFile, &d.monitorName, &d.defaultDataType}) {
            AppendText(&out, *text);
        }
        for (const std::u16string& file : d.dependentFiles) AppendText(&out, file);
        AppendText(&out, u"");
        out.push_back('\n');
    }
    for (const SpoolerPort& port : state.ports) {
        out.append("port");
        for (const std::u16string* text :
             {&port.name, &port.monitor, &port.description, &port.hostAddress, &port.ipAddress, &port.queue}) {
            AppendText(&out, *text);
        }
        AppendNumber(&out, port.portNumber);
        out.push_back('\n');
    }
    for (const SpoolerMonitor& monitor : state.monitors) {
        out.append("monitor");
        AppendText(&out, monitor.name);
        AppendText(&out, monitor.environment);
        AppendText(&out, monitor.dllName);
        out.push_back('\n');
    }
    for (const SpoolerColorAssociation& a : state.colorAssociations) {
        out.append("profile");
        AppendText(&out, a.printer);
        AppendText(&out, a.profile);
        out.push_back('\n');
    }
    out.append(kEnd);
    out.push_back('\n');
    return out;
}

bool ParseSpoolerState(std::string_view text, SpoolerState* state)
{
    SpoolerState parsed;
    bool header = false;
    bool ended = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) return false;  // every line ends in a newline
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        if (ended) return false;
        if (!header) {
            if (line != kHeader) return false;
            header = true;
        } else if (line == kEnd) {
            ended = true;
        } else if (!ParseLine(SplitFields(line), &parsed)) {
            return false;
        }
    }
    if (!ended) return false;
    *state = std::move(parsed);
    return true;
}

}  // namespace winsim
