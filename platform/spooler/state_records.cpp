/*
 * Packs each spooler record's texts into one NameList in a fixed order and rebuilds the control
 * API's form by reading that same order back, so a constructor and its matching reader must list
 * the texts alike. A value record also stores its type and the odd-size mark in a text unit and
 * its data two bytes per unit, and type() and size() decode them from that unit. A printer keeps
 * its values behind a pointer made only at the first write, and copies of it copy those values.
 */
#include "spooler/state_records.h"

#include <algorithm>
#include <initializer_list>

namespace winsim {
namespace {

// A record's texts, then a list's names, held at their length: a text
// grown name by name holds up to twice its room.
NameList RecordTexts(std::initializer_list<std::u16string_view> texts, NameList::Range list)
{
    NameList all;
    for (std::u16string_view text : texts) all.push_back(text);
    for (std::u16string_view name : list) all.push_back(name);
    all.shrink_to_fit();
    return all;
}

NameList RecordTexts(std::initializer_list<std::u16string_view> texts)
{
    const NameList none;
    // A record with no list passes an empty range, so only the given texts are added.
    return RecordTexts(texts, none.From(0));
}

// A value's type of 2^15 or more takes three units: the mark of an odd
// size, then the type's low and high halves.
constexpr DWORD kShortTypes = 0x8000;

}  // namespace

ValueRecord::ValueRecord(std::u16string_view key, std::u16string_view name, DWORD type, size_t size,
                         const std::function<void(BYTE* bytes)>& write)
{
    // The data is stored two bytes per unit, so an odd size needs this mark to tell the real
    // length from the padded one.
    const char16_t odd = size % 2;
    m_texts.push_back(key);
    m_texts.push_back(name);
    if (type < kShortTypes) {
        // Types below 0x8000 still fit a unit once shifted; for example type 3 with size 5 gives 3
        // << 1 | 1 = 7.
        const char16_t unit = static_cast<char16_t>(type << 1 | odd);
        m_texts.push_back(std::u16string_view(&unit, 1));
    } else {
        // The mark comes first, so size() reads it from unit 0 in both layouts.
        const char16_t units[] = {odd, static_cast<char16_t>(type & 0xFFFF), static_cast<char16_t>(type >> 16)};
        m_texts.push_back(std::u16string_view(units, 3));
    }
    // The data last, so that the text grows once to hold it (as it was, a
    // large value's); the half unit an odd size leaves stays zero.
    m_texts.push_back((size + 1) / 2, [&](char16_t* units) { write(reinterpret_cast<BYTE*>(units)); });
    m_texts.shrink_to_fit();
}

ValueRecord::ValueRecord(std::u16string_view key, std::u16string_view name, DWORD type, const BYTE* data, size_t size)
    : ValueRecord(key, name, type, size, [data, size](BYTE* bytes) { std::copy(data, data + size, bytes); })
{
}

ValueRecord::ValueRecord(const SpoolerValue& value)
    : ValueRecord(value.key, value.name, value.type, value.data.data(), value.data.size())
{
}

DWORD ValueRecord::type() const
{
    const std::u16string_view type = m_texts.at(2);
    // Undoes the shift: a unit of 7 gives type 3.
    if (type.size() == 1) return type[0] >> 1;
    return DWORD{type[1]} | DWORD{type[2]} << 16;
}

const BYTE* ValueRecord::data() const { return reinterpret_cast<const BYTE*>(m_texts.at(3).data()); }

size_t ValueRecord::size() const
{
    const std::u16string_view type = m_texts.at(2);
    const bool odd = (type.size() == 1 ? type[0] & 1 : type[0]) != 0;
    // Three data units with the odd mark give 2 * 3 - 1 = 5 bytes; an empty value has no data
    // units and size 0.
    return 2 * m_texts.at(3).size() - (odd ? 1 : 0);
}

SpoolerValue ValueRecord::Value() const
{
    return SpoolerValue{std::u16string(key()), std::u16string(name()), type(),
                        std::vector<BYTE>(data(), data() + size())};
}

PrinterRecord::PrinterRecord(const SpoolerPrinter& printer)
    : m_texts(RecordTexts({printer.name, printer.driverName}, printer.ports.From(0))), m_attributes(printer.attributes),
      m_grantedAccess(printer.grantedAccess)
{
}

PrinterRecord::PrinterRecord(const PrinterRecord& other)
    : m_texts(other.m_texts), m_attributes(other.m_attributes), m_grantedAccess(other.m_grantedAccess),
      m_values(other.m_values ? std::make_unique<std::vector<ValueRecord>>(*other.m_values) : nullptr)
{
}

// Copies into a temporary and then move-assigns it, so the value list is copied in one place only.
PrinterRecord& PrinterRecord::operator=(const PrinterRecord& other) { return *this = PrinterRecord(other); }

SpoolerPrinter PrinterRecord::Printer() const
{
    SpoolerPrinter printer;
    printer.name = name();
    printer.driverName = driverName();
    printer.ports = NameList(ports());
    printer.attributes = m_attributes;
    printer.grantedAccess = m_grantedAccess;
    return printer;
}

const std::vector<ValueRecord>& PrinterRecord::values() const
{
    static const std::vector<ValueRecord> none;
    // A printer without a list reads as having no values, and no list is made just for reading.
    return m_values ? *m_values : none;
}

std::vector<ValueRecord>& PrinterRecord::values()
{
    // The non-const accessor makes the list, so even looking through it this way gives the printer
    // a list.
    if (!m_values) m_values = std::make_unique<std::vector<ValueRecord>>();
    return *m_values;
}

bool operator==(const PrinterRecord& a, const PrinterRecord& b)
{
    // Goes through values(), so a printer with no list equals one whose list was made but is
    // empty.
    return a.m_texts == b.m_texts && a.m_attributes == b.m_attributes && a.m_grantedAccess == b.m_grantedAccess &&
           a.values() == b.values();
}

DriverRecord::DriverRecord(const SpoolerDriver& d)
    : m_texts(RecordTexts(
          {d.name, d.environment, d.driverPath, d.dataFile, d.configFile, d.helpFile, d.monitorName, d.defaultDataType},
          d.dependentFiles.From(0))),
      m_version(d.version)
{
}

SpoolerDriver DriverRecord::Driver() const
{
    auto text = m_texts.begin();
    SpoolerDriver d;
    d.name = *text++;
    d.environment = *text++;
    d.version = m_version;
    // Reads the files in the order the constructor wrote them, after the name and environment.
    for (std::u16string* member :
         {&d.driverPath, &d.dataFile, &d.configFile, &d.helpFile, &d.monitorName, &d.defaultDataType}) {
        *member = *text++;
    }
    // Whatever texts are left after the eight fixed ones are the dependent files.
    d.dependentFiles = NameList(NameList::Range(text, m_texts.end()));
    return d;
}

PortRecord::PortRecord(const SpoolerPort& p)
    : m_texts(RecordTexts({p.name, p.monitor, p.description, p.hostAddress, p.ipAddress, p.queue})),
      m_portNumber(p.portNumber)
{
}

SpoolerPort PortRecord::Port() const
{
    auto text = m_texts.begin();
    SpoolerPort p;
    // The order must match the one PortRecord's constructor passes to RecordTexts.
    for (std::u16string* member : {&p.name, &p.monitor, &p.description, &p.hostAddress, &p.ipAddress, &p.queue}) {
        *member = *text++;
    }
    p.portNumber = m_portNumber;
    return p;
}

MonitorRecord::MonitorRecord(const SpoolerMonitor& m) : m_texts(RecordTexts({m.name, m.environment, m.dllName})) {}

SpoolerMonitor MonitorRecord::Monitor() const
{
    auto text = m_texts.begin();
    SpoolerMonitor m;
    for (std::u16string* member : {&m.name, &m.environment, &m.dllName}) *member = *text++;
    return m;
}

ColorAssociationRecord::ColorAssociationRecord(const SpoolerColorAssociation& a)
    : m_texts(RecordTexts({a.printer, a.profile}))
{
}

SpoolerColorAssociation ColorAssociationRecord::Association() const
{
    return SpoolerColorAssociation{std::u16string(printer()), std::u16string(profile())};
}

}  // namespace winsim
