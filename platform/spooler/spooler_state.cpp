#include "spooler/spooler_state.h"

#include "spooler/place_index.h"
#include "win32/wow64.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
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
// byte (the records a change adds and takes away, measured on every
// change and every line read).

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
    void Bytes(const BYTE* bytes, size_t size)
    {
        m_out->push_back(' ');
        if (size == 0) {
            m_out->append(kEmpty);
            return;
        }
        size_t at = m_out->size();
        m_out->resize(at + 2 * size);
        char* digits = &(*m_out)[at];
        for (const BYTE *b = bytes, *end = b + size; b != end; ++b) {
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
    void Bytes(const BYTE*, size_t size) { m_length += 1 + (size == 0 ? kEmpty.size() : 2 * size); }
    void Number(long long value) { m_length += 1 + std::to_string(value).size(); }
    size_t Length() const { return m_length; }

private:
    size_t m_length = 0;
};

template <typename Sink>
void AppendValue(Sink& out, const ValueRecord& value)
{
    out.Text(value.key());
    out.Text(value.name());
    out.Number(value.type());
    out.Bytes(value.data(), value.size());
}

template <typename Sink>
void AppendValueLine(Sink& out, const ValueRecord& value)
{
    out.Word("value");
    AppendValue(out, value);
    out.EndLine();
}

template <typename Sink>
void AppendPrinter(Sink& out, const PrinterRecord& p)
{
    out.Word("printer");
    out.Text(p.name());
    out.Text(p.driverName());
    out.Number(p.attributes());
    out.Number(p.grantedAccess());
    for (std::u16string_view port : p.ports()) out.Text(port);
    out.EndLine();
    for (const ValueRecord& value : p.values()) AppendValueLine(out, value);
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

// The version after the name and the environment, then the other texts
// and the dependent files, which end in an empty field.
template <typename Sink>
void AppendDriver(Sink& out, const DriverRecord& d)
{
    out.Word("driver");
    auto text = d.texts().begin();
    out.Text(*text++);
    out.Text(*text++);
    out.Number(d.version());
    for (; text != d.texts().end(); ++text) out.Text(*text);
    out.Text(u"");
    out.EndLine();
}

template <typename Sink>
void AppendPort(Sink& out, const PortRecord& port)
{
    out.Word("port");
    for (std::u16string_view text : port.texts()) out.Text(text);
    out.Number(port.portNumber());
    out.EndLine();
}

template <typename Sink>
void AppendMonitor(Sink& out, const MonitorRecord& monitor)
{
    out.Word("monitor");
    for (std::u16string_view text : monitor.texts()) out.Text(text);
    out.EndLine();
}

template <typename Sink>
void AppendProfile(Sink& out, const ColorAssociationRecord& a)
{
    out.Word("profile");
    out.Text(a.printer());
    out.Text(a.profile());
    out.EndLine();
}

template <typename Sink>
void AppendState(Sink& out, const SpoolerState& state)
{
    out.Word(kHeader);
    out.EndLine();
    for (const PrinterRecord& record : state.printers) AppendPrinter(out, record);
    for (const SpoolerForm& form : state.forms) AppendForm(out, form);
    for (const DriverRecord& driver : state.drivers) AppendDriver(out, driver);
    for (const PortRecord& port : state.ports) AppendPort(out, port);
    for (const MonitorRecord& monitor : state.monitors) AppendMonitor(out, monitor);
    for (const ColorAssociationRecord& a : state.colorAssociations) AppendProfile(out, a);
    out.Word(kEnd);
    out.EndLine();
}

// The length of the lines that append writes for a record.
template <typename Record>
size_t LengthOf(void (*append)(LengthSink&, const Record&), const Record& record)
{
    LengthSink sink;
    append(sink, record);
    return sink.Length();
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

// A number as the writer writes it: a minus alone before a negative one,
// and no leading zero.
bool ParseNumber(std::string_view field, long long low, long long high, long long* value)
{
    size_t i = 0;
    bool negative = !field.empty() && field[0] == '-';
    if (negative) i = 1;
    if (i == field.size() || field.size() - i > 18) return false;
    if (field[i] == '0' && (negative || field.size() > 1)) return false;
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

// A value's fields, its data's digits read straight into the record.
bool ParseValue(FieldReader& fields, std::optional<ValueRecord>* value)
{
    std::u16string key;
    std::u16string name;
    DWORD type = 0;
    std::string_view data;
    if (!ParseText(fields, &key) || !ParseText(fields, &name) || !ParseField(fields, &type) || !fields.Next(&data) ||
        !IsHex(data, 2)) {
        return false;
    }
    const size_t size = data == kEmpty ? 0 : data.size() / 2;
    value->emplace(key, name, type, size, [data, size](BYTE* bytes) {
        for (size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<BYTE>(HexDigit(data[2 * i]) << 4 | HexDigit(data[2 * i + 1]));
        }
    });
    return true;
}

constexpr size_t kNoPrinter = PlaceIndex::kNone;

// The lists of a state's text in the order its writer writes them, whole
// and in each block of changes, with the name a line "clear" gives each
// and the tags of its lines.  The lines "write" of the journal the state
// once kept came between the forms and the drivers.
constexpr struct {
    std::string_view name;
    std::string_view tags[3];
} kStateLists[] = {
    {"printers", {"printer", "value", "set"}},
    {"forms", {"form"}},
    {"journal", {"write"}},
    {"drivers", {"driver"}},
    {"ports", {"port"}},
    {"monitors", {"monitor"}},
    {"profiles", {"profile"}},
};
constexpr size_t kNoList = std::size(kStateLists);

// The list of a line's tag, or of the name a line "clear" gives; kNoList
// for none.
size_t ListOfTag(std::string_view tag)
{
    for (size_t list = 0; list < kNoList; ++list) {
        const auto& tags = kStateLists[list].tags;
        if (!tag.empty() && std::find(std::begin(tags), std::end(tags), tag) != std::end(tags)) return list;
    }
    return kNoList;
}

size_t ListNamed(std::string_view name)
{
    for (size_t list = 0; list < kNoList; ++list) {
        if (kStateLists[list].name == name) return list;
    }
    return kNoList;
}

// Every bit of x moves every bit of the result, each with about even odds
// (the finalizer of MurmurHash3); one to one.
uint64_t Mix(uint64_t x)
{
    x = (x ^ (x >> 33)) * 0xff51afd7ed558ccdull;
    x = (x ^ (x >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return x ^ (x >> 33);
}

// Drawn once a process: names chosen beforehand cannot be made to fall
// into one place of an index whose hashes start from it.
uint64_t HashSeed()
{
    static const uint64_t seed = [] {
        std::random_device random;
        return uint64_t{random()} << 32 | random();
    }();
    return seed;
}

// A hash of the text as SameSpoolerName compares it, or of a text after
// the one whose hash is given: its folded code units, four to a word, each
// word mixed whole into the hash, and the text's length last, so that the
// high bits of a unit count as much as the low ones.
uint64_t FoldedHash(std::u16string_view text, uint64_t hash = HashSeed())
{
    uint64_t word = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        word = word << 16 | FoldCase(text[i]);
        if (i % 4 == 3) {
            hash = Mix(hash ^ word);
            word = 0;
        }
    }
    return Mix(hash ^ word ^ uint64_t{text.size()} << 48);
}

uint64_t ValueHash(std::u16string_view key, std::u16string_view name) { return FoldedHash(name, FoldedHash(key)); }

// The hash of the name of the printer at a place.
struct PrinterNameHash {
    const std::deque<PrinterRecord>* printers;
    uint64_t operator()(size_t place) const { return FoldedHash((*printers)[place].name()); }
};

// Reads lines onto a state, each only where its writer puts it: the lists
// in the order of kStateLists, a "value" right after its printer or the
// printer's other values, "clear" and "set" in blocks of changes alone.
// The whole state's printers are read aside and listed at its end, their
// names indexed at once (PrinterList::Assign, which tells a printer named
// twice); in blocks printers are found by name through that index, which
// the list keeps as they come and go, and a printer's values, once a "set"
// names it, through an index of its values, so that reading costs about
// what the text is long.
// The whole state names each printer once; a block changes printers it
// did not add, each once and in their order (a printer line, which
// replaces the printer of its name, or "set" lines in a row), then adds
// new ones.  A printer's values are held at the count of the "value"
// lines that follow it, which valuesAhead() counts: a list grown value by
// value holds it twice while it moves.
class StateReader {
public:
    // *length, the state's, follows what the lines add and take away.
    StateReader(SpoolerState* state, SpoolerStateLength* length, std::function<size_t()> valuesAhead)
        : m_state(state), m_length(length), m_valuesAhead(std::move(valuesAhead)),
          m_blockPrinters(state->printers.size())
    {
    }

    // What follows are blocks of changes to the state read so far.
    void StartChanges() { m_inChanges = true; }

    // At the end of the whole state: its printers are listed, false when
    // two have one name.
    bool ListWholePrinters()
    {
        if (!m_state->printers.Assign(std::move(m_wholePrinters))) return false;
        m_blockPrinters = m_state->printers.size();
        return true;
    }

    // At a line "end", of the whole state or of a block; false for a block
    // that changes nothing, which the writer never writes.
    bool EndBlock()
    {
        const bool empty = m_place == 0;
        m_place = 0;
        m_current = kNoPrinter;
        m_blockPrinters = m_state->printers.size();
        m_nextChange = 0;
        m_setPrinter = kNoPrinter;
        return !(empty && m_inChanges);
    }

    bool ReadLine(std::string_view line)
    {
        FieldReader fields(line);
        std::string_view tag;
        fields.Next(&tag);
        const size_t count = fields.Left();
        if (tag == "clear" && count == 1) {
            std::string_view list;
            fields.Next(&list);
            m_current = kNoPrinter;
            if (!m_inChanges || !InOrder(ListNamed(list), true)) return false;
            Clear(list);
            return true;
        }
        if (!InOrder(ListOfTag(tag), false)) return false;
        if (tag == "value" && count == 4) {
            std::optional<ValueRecord> value;
            if (m_current == kNoPrinter || !ParseValue(fields, &value)) return false;
            m_length->printers += LengthOf(AppendValueLine<LengthSink>, *value);
            Printer(m_current).values().push_back(std::move(*value));
            return true;
        }
        m_current = kNoPrinter;  // values follow their printer alone
        if (tag == "printer" && count >= 4 && count - 4 <= kMaxPrinterPorts) return ReadPrinter(fields, count - 4);
        if (tag == "form" && count == 8) {
            SpoolerForm form;
            RECTL& area = form.imageableArea;
            if (!ParseText(fields, &form.name) || !ParseField(fields, &form.flags) ||
                !ParseField(fields, &form.size.cx) || !ParseField(fields, &form.size.cy) ||
                !ParseField(fields, &area.left) || !ParseField(fields, &area.top) || !ParseField(fields, &area.right) ||
                !ParseField(fields, &area.bottom)) {
                return false;
            }
            m_length->forms += LengthOf(AppendForm<LengthSink>, form);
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
            m_state->drivers.emplace_back(d);
            m_length->drivers += LengthOf(AppendDriver<LengthSink>, m_state->drivers.back());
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
            m_state->ports.emplace_back(port);
            m_length->ports += LengthOf(AppendPort<LengthSink>, m_state->ports.back());
            return true;
        }
        if (tag == "monitor" && count == 3) {
            SpoolerMonitor monitor;
            if (!ParseText(fields, &monitor.name) || !ParseText(fields, &monitor.environment) ||
                !ParseText(fields, &monitor.dllName)) {
                return false;
            }
            m_state->monitors.emplace_back(monitor);
            m_length->monitors += LengthOf(AppendMonitor<LengthSink>, m_state->monitors.back());
            return true;
        }
        if (tag == "profile" && count == 2) {
            SpoolerColorAssociation a;
            if (!ParseText(fields, &a.printer) || !ParseText(fields, &a.profile)) return false;
            m_state->colorAssociations.emplace_back(a);
            m_length->profiles += LengthOf(AppendProfile<LengthSink>, m_state->colorAssociations.back());
            return true;
        }
        if (tag == "set" && count == 5 && m_inChanges) {
            std::u16string printer;
            std::optional<ValueRecord> value;
            if (!ParseText(fields, &printer) || !ParseValue(fields, &value)) return false;
            const size_t found = m_state->printers.Find(printer);
            if (found == kNoPrinter || !ChangesInOrder(found, true)) return false;
            SetValue(found, std::move(*value));
            return true;
        }
        if (tag == "write" && count == 5) {
            std::u16string printer;
            std::optional<ValueRecord> value;
            return ParseText(fields, &printer) && ParseValue(fields, &value);
        }
        return false;
    }

private:
    bool ReadPrinter(FieldReader& fields, size_t ports)
    {
        SpoolerPrinter p;
        if (!ParseText(fields, &p.name) || !ParseText(fields, &p.driverName) || !ParseField(fields, &p.attributes) ||
            !ParseField(fields, &p.grantedAccess) || !ParseNames(fields, ports, &p.ports)) {
            return false;
        }
        PrinterList& printers = m_state->printers;
        if (m_inChanges) {
            m_current = printers.Find(p.name);
            if (m_current != kNoPrinter && !ChangesInOrder(m_current, false)) return false;
        }
        if (!m_inChanges) {
            m_current = m_wholePrinters.size();
            m_wholePrinters.emplace_back(p);
        } else if (m_current == kNoPrinter) {
            printers.Add(p);
            m_current = printers.size() - 1;
            m_nextChange = m_blockPrinters;  // the printers changed come first
        } else {
            m_length->printers -= LengthOf(AppendPrinter<LengthSink>, printers[m_current]);
            printers.Change(m_current) = PrinterRecord(p);
            m_values.erase(m_current);
        }
        m_length->printers += LengthOf(AppendPrinter<LengthSink>, Printer(m_current));
        if (const size_t values = m_valuesAhead()) Printer(m_current).values().reserve(values);
        return true;
    }

    // Whether a line of the list comes in the writer's order: after the
    // lines of the lists before it, and a list's "clear" before all of
    // the list's lines.
    bool InOrder(size_t list, bool clears)
    {
        if (list == kNoList) return false;
        const size_t place = 2 * list + (clears ? 1 : 2);
        if (place < m_place || (clears && place == m_place)) return false;
        m_place = place;
        return true;
    }

    // Whether a block may change the printer at that place now: one it
    // did not add, after those it changed before it; a printer's "set"
    // lines in a row.
    bool ChangesInOrder(size_t place, bool set)
    {
        if (set && place == m_setPrinter) return true;
        if (place >= m_blockPrinters || place < m_nextChange) return false;
        m_nextChange = place + 1;
        m_setPrinter = set ? place : kNoPrinter;
        return true;
    }

    // The printer at that place: of the whole state's, read aside, or of
    // the state's.
    PrinterRecord& Printer(size_t place)
    {
        return m_inChanges ? m_state->printers.Change(place) : m_wholePrinters[place];
    }

    // As StoreValue does: the value of the same key and name takes the new
    // type and data, or the value is added.
    void SetValue(size_t printer, ValueRecord value)
    {
        std::vector<ValueRecord>& values = m_state->printers.Change(printer).values();
        auto hashOf = [&values](size_t place) { return ValueHash(values[place].key(), values[place].name()); };
        auto indexed = m_values.try_emplace(printer);
        PlaceIndex& index = indexed.first->second;
        if (indexed.second) {
            index.Reserve(values.size(), hashOf);
            for (size_t i = 0; i < values.size(); ++i) index.Add(hashOf(i), i, hashOf);
        }
        const uint64_t hash = ValueHash(value.key(), value.name());
        const size_t found = index.Find(hash, [&](size_t place) {
            return SameSpoolerName(values[place].key(), value.key()) &&
                   SameSpoolerName(values[place].name(), value.name());
        });
        m_length->printers += LengthOf(AppendValueLine<LengthSink>, value);
        if (found == PlaceIndex::kNone) {
            index.Add(hash, values.size(), hashOf);
            // Grown by half, not doubled: values set one at a time grow the
            // list as they come, and while it moves it is held two and a
            // half times, not three.
            if (values.size() == values.capacity()) values.reserve(values.size() + values.size() / 2 + 1);
            values.push_back(std::move(value));
        } else {
            const ValueRecord& existing = values[found];
            m_length->printers -= LengthOf(AppendValueLine<LengthSink>, existing);
            values[found] = ValueRecord(existing.key(), existing.name(), value.type(), value.data(), value.size());
        }
    }

    // Empties one of kStateLists.
    void Clear(std::string_view list)
    {
        SpoolerState& s = *m_state;
        if (list == "printers") {
            s.printers.Clear();
            m_values.clear();
            m_blockPrinters = 0;
            m_length->printers = 0;
        } else if (list == "forms") {
            s.forms.clear();
            m_length->forms = 0;
        } else if (list == "drivers") {
            s.drivers.clear();
            m_length->drivers = 0;
        } else if (list == "ports") {
            s.ports.clear();
            m_length->ports = 0;
        } else if (list == "monitors") {
            s.monitors.clear();
            m_length->monitors = 0;
        } else if (list == "profiles") {
            s.colorAssociations.clear();
            m_length->profiles = 0;
        }  // the journal's lines are not kept
    }

    SpoolerState* m_state;
    SpoolerStateLength* m_length;
    std::function<size_t()> m_valuesAhead;
    bool m_inChanges = false;
    size_t m_place = 0;  // of the last line in the writer's order (InOrder), 0 at a block's start
    size_t m_current = kNoPrinter;
    // In a block: the printers there before it (none after its "clear"),
    // the least place it may change next, and the printer of the "set"
    // lines before.
    size_t m_blockPrinters;
    size_t m_nextChange = 0;
    size_t m_setPrinter = kNoPrinter;
    std::deque<PrinterRecord> m_wholePrinters;        // the whole state's, until its end
    std::unordered_map<size_t, PlaceIndex> m_values;  // a printer's values, by the printer's place
};

// The lines that open with "value ", counted up to the first that does not
// through the pieces of a text handed in order.
class ValueLineCount {
public:
    // Counts on through the piece; false once a line that is no value's
    // has begun.
    bool Scan(std::string_view piece)
    {
        constexpr std::string_view kValue = "value ";
        for (size_t at = 0; at < piece.size();) {
            if (m_opening < kValue.size()) {
                const size_t n = std::min(kValue.size() - m_opening, piece.size() - at);
                if (piece.compare(at, n, kValue, m_opening, n) != 0) return false;
                m_opening += n;
                at += n;
                if (m_opening < kValue.size()) return true;  // the line opens in the next piece
                ++m_count;
            }
            const size_t newline = piece.find('\n', at);
            if (newline == std::string_view::npos) return true;
            at = newline + 1;
            m_opening = 0;
        }
        return true;
    }
    size_t count() const { return m_count; }

private:
    size_t m_opening = 0;  // of the line's opening, seen so far
    size_t m_count = 0;
};

// The lines of a text in memory, each a view of it.
class TextLines {
public:
    explicit TextLines(std::string_view text) : m_text(text) {}

    // The next line, without its newline; false after the last.
    bool Next(std::string_view* line)
    {
        const size_t newline = m_text.find('\n', m_used);
        if (newline == std::string_view::npos) return false;
        *line = m_text.substr(m_used, newline - m_used);
        m_used = newline + 1;
        return true;
    }
    // The length of the lines taken.
    size_t Used() const { return m_used; }
    // The "value" lines that follow, counted without taking them.
    size_t ValuesAhead() const
    {
        ValueLineCount values;
        values.Scan(m_text.substr(m_used));
        return values.count();
    }

private:
    std::string_view m_text;
    size_t m_used = 0;
};

// What is read of a text at once, in pieces of a file.
constexpr size_t kPiece = 64 * 1024;

// The lines of the first `length` bytes of a text read in pieces: a line
// is held until the next is taken, with the rest of its piece.
class PieceLines {
public:
    PieceLines(const StateTextPieces& text, size_t length) : m_text(text), m_length(length) {}

    bool Next(std::string_view* line)
    {
        for (;;) {
            const size_t newline = m_buffer.find('\n', m_at);
            if (newline != std::string::npos) {
                *line = std::string_view(m_buffer).substr(m_at, newline - m_at);
                m_at = newline + 1;
                return true;
            }
            if (m_read == m_length) return false;
            // The line begun moves to the front.  A line longer than a
            // piece is found whole first and room made once at its length:
            // room grown step by step would hold the line again at each
            // step while it moved.
            m_buffer.erase(0, m_at);
            m_at = 0;
            const size_t had = m_buffer.size();
            size_t piece = std::min(kPiece, m_length - m_read);
            if (had < kPiece) {
                m_buffer.reserve(2 * kPiece);
            } else {
                piece = LineRest();
                std::string grown;
                grown.reserve(had + piece);
                grown.append(m_buffer);
                m_buffer.swap(grown);
            }
            m_buffer.resize(had + piece);
            const size_t got = m_text.read(m_read, &m_buffer[had], piece);
            m_buffer.resize(had + got);
            m_read += got;
            if (got < piece) m_length = m_read;  // the text ended before: no more to read
        }
    }
    size_t Used() const { return m_read - (m_buffer.size() - m_at); }
    // The "value" lines that follow, counted without taking them: what the
    // buffer holds, then pieces of the text read again, one at a time.
    size_t ValuesAhead() const
    {
        ValueLineCount values;
        if (!values.Scan(std::string_view(m_buffer).substr(m_at))) return values.count();
        std::string piece;
        for (size_t at = m_read; at < m_length; at += piece.size()) {
            piece.resize(std::min(kPiece, m_length - at));
            piece.resize(m_text.read(at, piece.data(), piece.size()));
            if (piece.empty() || !values.Scan(piece)) break;
        }
        return values.count();
    }

private:
    // The length of the text from what is read so far up to and with the
    // next newline, or to the text's end; read a piece at a time.
    size_t LineRest() const
    {
        std::string piece;
        for (size_t at = m_read; at < m_length; at += piece.size()) {
            piece.resize(std::min(kPiece, m_length - at));
            piece.resize(m_text.read(at, piece.data(), piece.size()));
            const size_t newline = piece.find('\n');
            if (newline != std::string::npos) return at + newline + 1 - m_read;
            if (piece.empty()) break;
        }
        return m_length - m_read;
    }

    const StateTextPieces& m_text;
    size_t m_length;
    size_t m_read = 0;  // of the text, into the buffer
    std::string m_buffer;
    size_t m_at = 0;  // where the next line starts in the buffer
};

// The length of a text up to its last line "end" (where "end" opens the
// text, the line before ended it), or 0 without one: what follows is a
// block that a writer that stopped left without its end.
size_t WholeBlocksLength(std::string_view text)
{
    const size_t end = text.rfind("\nend\n");
    if (end != std::string_view::npos) return end + 5;
    return text.substr(0, 4) == "end\n" ? 4 : 0;
}

// The same, read backwards a piece at a time, each piece taking the last
// four bytes of the one after it again so that no line "end" is missed
// between them.
size_t WholeBlocksLength(const StateTextPieces& text)
{
    std::string piece;
    size_t end = text.length;
    while (end > 0) {
        const size_t start = end > kPiece ? end - kPiece : 0;
        piece.resize(end - start);
        const size_t got = text.read(start, piece.data(), piece.size());
        if (got < piece.size()) {
            end = start + got;  // the text ended before
            continue;
        }
        const size_t found = piece.rfind("\nend\n");
        if (found != std::string::npos) return start + found + 5;
        if (start == 0) return WholeBlocksLength(piece);
        end = start + 4;
    }
    return 0;
}

// Reads the lines onto the state, each block up to its line "end", the
// whole state's first when `whole`; false for a damaged line, a state
// that names a printer twice, or lines that end within a block.
template <typename Lines>
bool ReadBlocks(Lines& lines, StateReader& reader, bool whole)
{
    std::string_view line;
    bool inBlock = whole;
    while (lines.Next(&line)) {
        if (line != kEnd) {
            if (!reader.ReadLine(line)) return false;
            inBlock = true;
            continue;
        }
        if (!reader.EndBlock()) return false;
        inBlock = false;
        if (whole) {
            if (!reader.ListWholePrinters()) return false;
            reader.StartChanges();
            whole = false;
        }
    }
    return !inBlock;
}

// The whole state of the lines, onto *state only once all of it is read.
template <typename Lines>
bool ParseLines(Lines& lines, SpoolerState* state, size_t* used, SpoolerStateLength* length)
{
    SpoolerState parsed;
    SpoolerStateLength parsedLength;
    StateReader reader(&parsed, &parsedLength, [&lines] { return lines.ValuesAhead(); });
    std::string_view header;
    if (!lines.Next(&header) || header != kHeader || !ReadBlocks(lines, reader, true)) return false;
    if (used) *used = lines.Used();
    if (length) *length = parsedLength;
    *state = std::move(parsed);
    return true;
}

template <typename Lines>
bool ApplyLines(Lines& lines, SpoolerState* state, size_t* used, SpoolerStateLength* length)
{
    SpoolerStateLength unkept;
    StateReader reader(state, length ? length : &unkept, [&lines] { return lines.ValuesAhead(); });
    reader.StartChanges();
    if (!ReadBlocks(lines, reader, false)) return false;
    *used = lines.Used();
    return true;
}

bool SameForm(const SpoolerForm& a, const SpoolerForm& b)
{
    auto members = [](const SpoolerForm& f) {
        const RECTL& r = f.imageableArea;
        return std::tie(f.name, f.flags, f.size.cx, f.size.cy, r.left, r.top, r.right, r.bottom);
    };
    return members(a) == members(b);
}

// A printer changed in place: the values set or added alone, each as a
// "set" of its printer, so that a write costs its value; after any other
// change the whole printer.  *length, of the printers, follows.
void AppendPrinterChange(TextSink& out, const PrinterRecord& before, const PrinterRecord& after, size_t* length)
{
    const std::vector<ValueRecord>& was = before.values();
    const std::vector<ValueRecord>& now = after.values();
    auto sameName = [](const ValueRecord& a, const ValueRecord& b) {
        return a.key() == b.key() && a.name() == b.name();
    };
    const bool samePrinter = before.texts() == after.texts() && before.attributes() == after.attributes() &&
                             before.grantedAccess() == after.grantedAccess();
    if (!samePrinter || now.size() < was.size() || !std::equal(was.begin(), was.end(), now.begin(), sameName)) {
        *length -= LengthOf(AppendPrinter<LengthSink>, before);
        *length += LengthOf(AppendPrinter<LengthSink>, after);
        return AppendPrinter(out, after);
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (i < was.size() && was[i] == now[i]) continue;
        if (i < was.size()) *length -= LengthOf(AppendValueLine<LengthSink>, was[i]);
        *length += LengthOf(AppendValueLine<LengthSink>, now[i]);
        out.Word("set");
        out.Text(after.name());
        AppendValue(out, now[i]);
        out.EndLine();
    }
}

const std::vector<PortRecord>& BuiltInPorts()
{
    static const std::vector<PortRecord> ports = [] {
        std::vector<PortRecord> list;
        for (const char16_t* name : {u"LPT1:", u"COM1:", u"FILE:"}) {
            list.emplace_back(SpoolerPort{name, kLocalPortMonitor, u"Local Port", u"", u"", u"", 0});
        }
        return list;
    }();
    return ports;
}

std::vector<MonitorRecord> BuiltInMonitors()
{
    return {SpoolerMonitor{kLocalPortMonitor, RunningEnvironment(), u"localspl.dll"},
            SpoolerMonitor{kTcpPortMonitor, RunningEnvironment(), u"tcpmon.dll"}};
}

}  // namespace

bool SameSpoolerName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

void ForEachPort(const SpoolerState& state, const std::function<void(const PortRecord&)>& visit)
{
    for (const PortRecord& port : BuiltInPorts()) visit(port);
    for (const PortRecord& port : state.ports) visit(port);
}

const PortRecord* FindPort(const SpoolerState& state, std::u16string_view name)
{
    for (const PortRecord& port : BuiltInPorts()) {
        if (SameSpoolerName(port.name(), name)) return &port;
    }
    for (const PortRecord& port : state.ports) {
        if (SameSpoolerName(port.name(), name)) return &port;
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

void ForEachMonitor(const SpoolerState& state, const std::function<void(const MonitorRecord&)>& visit)
{
    for (const MonitorRecord& monitor : BuiltInMonitors()) visit(monitor);
    for (const MonitorRecord& monitor : state.monitors) visit(monitor);
}

bool HasMonitor(const SpoolerState& state, std::u16string_view name)
{
    return SameSpoolerName(name, kLocalPortMonitor) || SameSpoolerName(name, kTcpPortMonitor) ||
           std::any_of(state.monitors.begin(), state.monitors.end(),
                       [&](const MonitorRecord& m) { return SameSpoolerName(m.name(), name); });
}

const DriverRecord* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment)
{
    for (const DriverRecord& driver : state.drivers) {
        if (SameSpoolerName(driver.name(), name) && SameSpoolerName(driver.environment(), environment)) return &driver;
    }
    return nullptr;
}

const DriverRecord* FindLoadableDriver(const SpoolerState& state, std::u16string_view name)
{
    const DriverRecord* own = FindDriver(state, name, CallerEnvironment());
    return own ? own : FindDriver(state, name, RunningEnvironment());
}

size_t PrinterList::Find(std::u16string_view name) const { return Place(name, FoldedHash(name)); }

bool PrinterList::Add(PrinterRecord printer)
{
    const uint64_t hash = FoldedHash(printer.name());
    if (Place(printer.name(), hash) != kNone) return false;
    // Room in the index first: nothing fails between listing the printer
    // and indexing it.
    const PrinterNameHash hashOf{&m_printers};
    m_names.Reserve(m_printers.size() + 1, hashOf);
    m_printers.push_back(std::move(printer));
    m_names.Add(hash, m_printers.size() - 1, hashOf);
    return true;
}

void PrinterList::Remove(size_t place)
{
    m_printers.erase(m_printers.begin() + static_cast<std::ptrdiff_t>(place));
    IndexAll();
}

bool PrinterList::Assign(std::deque<PrinterRecord> printers)
{
    m_printers = std::move(printers);
    if (IndexAll()) return true;
    Clear();
    return false;
}

void PrinterList::Clear()
{
    m_printers.clear();
    m_names.Clear();
}

size_t PrinterList::Place(std::u16string_view name, uint64_t hash) const
{
    return m_names.Find(hash, [&](size_t place) { return SameSpoolerName(m_printers[place].name(), name); });
}

bool PrinterList::IndexAll()
{
    m_names.Clear();
    const PrinterNameHash hashOf{&m_printers};
    m_names.Reserve(m_printers.size(), hashOf);
    for (size_t i = 0; i < m_printers.size(); ++i) {
        const uint64_t hash = hashOf(i);
        if (Place(m_printers[i].name(), hash) != kNone) return false;
        m_names.Add(hash, i, hashOf);
    }
    return true;
}

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name)
{
    const size_t place = state.printers.Find(name);
    return place == PrinterList::kNone ? nullptr : &state.printers[place];
}

PrinterRecord* ChangePrinter(SpoolerState& state, std::u16string_view name)
{
    const size_t place = state.printers.Find(name);
    if (place == PrinterList::kNone) return nullptr;
    std::vector<ChangedPrinter>& changed = state.changedPrinters;
    if (std::none_of(changed.begin(), changed.end(), [place](const ChangedPrinter& c) { return c.index == place; })) {
        changed.push_back(ChangedPrinter{place, state.printers[place]});
    }
    return &state.printers.Change(place);
}

SpoolerStateMark MarkOf(const SpoolerState& state)
{
    return SpoolerStateMark{state.printers.size(), state.ports.size(), state.colorAssociations.size(),
                            state.forms,           state.drivers,      state.monitors};
}

const ValueRecord* FindValue(const PrinterRecord& printer, std::u16string_view key, std::u16string_view name)
{
    for (const ValueRecord& value : printer.values()) {
        if (SameSpoolerName(value.key(), key) && SameSpoolerName(value.name(), name)) return &value;
    }
    return nullptr;
}

void StoreValue(PrinterRecord& printer, const ValueRecord& value)
{
    for (ValueRecord& existing : printer.values()) {
        if (SameSpoolerName(existing.key(), value.key()) && SameSpoolerName(existing.name(), value.name())) {
            existing = ValueRecord(existing.key(), existing.name(), value.type(), value.data(), value.size());
            return;
        }
    }
    printer.values().push_back(value);
}

bool IsBoundedNameList(const NameList& names, size_t most)
{
    size_t count = 0;
    for (std::u16string_view name : names) {
        if (name.empty() || ++count > most) return false;
    }
    return true;
}

bool SameSpoolerState(const SpoolerState& a, const SpoolerState& b)
{
    return a.printers == b.printers &&
           std::equal(a.forms.begin(), a.forms.end(), b.forms.begin(), b.forms.end(), SameForm) &&
           a.drivers == b.drivers && a.ports == b.ports && a.monitors == b.monitors &&
           a.colorAssociations == b.colorAssociations;
}

size_t SpoolerStateLength::Total() const
{
    return kHeader.size() + 1 + printers + forms + drivers + ports + monitors + profiles + kEnd.size() + 1;
}

std::string FormatSpoolerState(const SpoolerState& state)
{
    std::string out;
    // Made at its length: a text grown as written takes up to twice that,
    // and three times while it moves.
    out.reserve(FormattedStateLength(state).Total());
    TextSink sink(&out);
    AppendState(sink, state);
    return out;
}

SpoolerStateLength FormattedStateLength(const SpoolerState& state)
{
    auto measured = [](const auto& records, auto append) {
        size_t length = 0;
        for (const auto& record : records) length += LengthOf(append, record);
        return length;
    };
    return SpoolerStateLength{measured(state.printers, AppendPrinter<LengthSink>),
                              measured(state.forms, AppendForm<LengthSink>),
                              measured(state.drivers, AppendDriver<LengthSink>),
                              measured(state.ports, AppendPort<LengthSink>),
                              measured(state.monitors, AppendMonitor<LengthSink>),
                              measured(state.colorAssociations, AppendProfile<LengthSink>)};
}

std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after, SpoolerStateLength* length)
{
    SpoolerStateLength unkept;
    SpoolerStateLength& lengths = length ? *length : unkept;
    std::string out;
    TextSink sink(&out);
    // Writes the records from one on; the length of their lines.
    auto records = [&](const auto& list, size_t from, auto append) {
        const size_t start = out.size();
        for (size_t i = from; i < list.size(); ++i) append(sink, list[i]);
        return out.size() - start;
    };
    auto whole = [&](const char* name, const auto& list, size_t* listLength, auto append) {
        sink.Word("clear ");
        sink.Word(name);
        sink.EndLine();
        *listLength = records(list, 0, append);
    };
    // The records added at a list's end, or the whole list again when it
    // was cut.
    auto grown = [&](const char* name, const auto& list, size_t marked, size_t* listLength, auto append) {
        if (list.size() < marked) return whole(name, list, listLength, append);
        *listLength += records(list, marked, append);
    };
    auto compared = [&](const char* name, const auto& was, const auto& now, auto same, size_t* listLength,
                        auto append) {
        if (now.size() < was.size() || !std::equal(was.begin(), was.end(), now.begin(), same)) {
            return whole(name, now, listLength, append);
        }
        *listLength += records(now, was.size(), append);
    };
    // A printer handed out is written again where it changed; under
    // another name, or where the printers moved, all of them are.
    std::vector<const ChangedPrinter*> changed;
    bool moved = after.printers.size() < before.printers;
    for (const ChangedPrinter& c : after.changedPrinters) {
        if (moved || c.index >= before.printers) continue;
        const PrinterRecord& now = after.printers[c.index];
        moved = now.name() != c.before.name();
        if (c.before != now) changed.push_back(&c);
    }
    if (moved) {
        whole("printers", after.printers, &lengths.printers, AppendPrinter<TextSink>);
    } else {
        std::sort(changed.begin(), changed.end(),
                  [](const ChangedPrinter* a, const ChangedPrinter* b) { return a->index < b->index; });
        for (const ChangedPrinter* c : changed) {
            AppendPrinterChange(sink, c->before, after.printers[c->index], &lengths.printers);
        }
        grown("printers", after.printers, before.printers, &lengths.printers, AppendPrinter<TextSink>);
    }
    compared("forms", before.forms, after.forms, SameForm, &lengths.forms, AppendForm<TextSink>);
    compared("drivers", before.drivers, after.drivers, std::equal_to<DriverRecord>(), &lengths.drivers,
             AppendDriver<TextSink>);
    grown("ports", after.ports, before.ports, &lengths.ports, AppendPort<TextSink>);
    compared("monitors", before.monitors, after.monitors, std::equal_to<MonitorRecord>(), &lengths.monitors,
             AppendMonitor<TextSink>);
    grown("profiles", after.colorAssociations, before.colorAssociations, &lengths.profiles, AppendProfile<TextSink>);
    if (!out.empty()) {
        sink.Word(kEnd);
        sink.EndLine();
    }
    return out;
}

bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used, SpoolerStateLength* stateLength)
{
    const size_t length = WholeBlocksLength(text);
    if (!used && length != text.size()) return false;  // the whole text was to be read
    TextLines lines(text.substr(0, length));
    return ParseLines(lines, state, used, stateLength);
}

bool ParseSpoolerState(const StateTextPieces& text, SpoolerState* state, size_t* used, SpoolerStateLength* stateLength)
{
    const size_t length = WholeBlocksLength(text);
    if (!used && length != text.length) return false;
    PieceLines lines(text, length);
    return ParseLines(lines, state, used, stateLength);
}

bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used, SpoolerStateLength* length)
{
    TextLines lines(text.substr(0, WholeBlocksLength(text)));
    return ApplyLines(lines, state, used, length);
}

bool ApplySpoolerChanges(const StateTextPieces& text, SpoolerState* state, size_t* used, SpoolerStateLength* length)
{
    PieceLines lines(text, WholeBlocksLength(text));
    return ApplyLines(lines, state, used, length);
}

}  // namespace winsim
