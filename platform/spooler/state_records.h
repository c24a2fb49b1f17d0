// The records the spooler's state holds.  Each keeps its texts in one
// NameList, in the order its line in the state's text gives them, and its
// numbers beside: a record of short texts costs a few dozen bytes, about
// what its line takes, where a string of its own for each text cost a
// string's room even for an empty one (a port's six made 200 bytes of a
// 19-byte line).  Each is made from the form the control API gives
// (SpoolerPrinter, SpoolerDriver...), and makes that form anew when asked;
// two records are equal when their lines in the state's text would be.
#pragma once

#include "spooler/name_list.h"
#include "spooler/spooler_control.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace winsim {

// A printer-data value: its key, its name, its type and its data, two
// bytes to a code unit, all in one list.  The type is one unit with the
// mark of an odd size beside it (three units for a type of 2^15 or more,
// which no registry type is): a record is then the list alone, and a value
// of short texts fits in the room of the list itself.
class ValueRecord {
public:
    // A value whose `size` bytes of data write(bytes) writes in place: a
    // large value read from the state's text is held once.
    ValueRecord(std::u16string_view key, std::u16string_view name, DWORD type, size_t size,
                const std::function<void(BYTE* bytes)>& write);
    ValueRecord(std::u16string_view key, std::u16string_view name, DWORD type, const BYTE* data, size_t size);
    ValueRecord(const SpoolerValue& value);

    std::u16string_view key() const { return *m_texts.begin(); }
    std::u16string_view name() const { return m_texts.at(1); }
    DWORD type() const;
    const BYTE* data() const;
    size_t size() const;
    SpoolerValue Value() const;

    friend bool operator==(const ValueRecord& a, const ValueRecord& b) { return a.m_texts == b.m_texts; }
    friend bool operator!=(const ValueRecord& a, const ValueRecord& b) { return !(a == b); }

private:
    NameList m_texts;  // the key, the name, the type, the data
};

class PrinterRecord {
public:
    PrinterRecord(const SpoolerPrinter& printer);
    PrinterRecord(const PrinterRecord& other);
    PrinterRecord(PrinterRecord&&) noexcept = default;
    PrinterRecord& operator=(const PrinterRecord& other);
    PrinterRecord& operator=(PrinterRecord&&) noexcept = default;

    std::u16string_view name() const { return *m_texts.begin(); }
    std::u16string_view driverName() const { return m_texts.at(1); }
    NameList::Range ports() const { return m_texts.From(2); }
    // The name, the driver's name, then the ports.
    const NameList& texts() const { return m_texts; }
    DWORD attributes() const { return m_attributes; }
    ACCESS_MASK grantedAccess() const { return m_grantedAccess; }
    SpoolerPrinter Printer() const;

    // Its data's values, in the order first written.
    const std::vector<ValueRecord>& values() const;
    std::vector<ValueRecord>& values();

    friend bool operator==(const PrinterRecord& a, const PrinterRecord& b);
    friend bool operator!=(const PrinterRecord& a, const PrinterRecord& b) { return !(a == b); }

private:
    NameList m_texts;
    DWORD m_attributes;
    ACCESS_MASK m_grantedAccess;
    // Made at the first value: most printers of a large state have none,
    // and an empty list of its own costs as much as a short printer.
    std::unique_ptr<std::vector<ValueRecord>> m_values;
};

class DriverRecord {
public:
    DriverRecord(const SpoolerDriver& driver);

    std::u16string_view name() const { return *m_texts.begin(); }
    std::u16string_view environment() const { return m_texts.at(1); }
    DWORD version() const { return m_version; }
    // The name, the environment, the driver, data, configuration and help
    // files, the monitor's name, the default data type, then the
    // dependent files.
    const NameList& texts() const { return m_texts; }
    SpoolerDriver Driver() const;

    friend bool operator==(const DriverRecord& a, const DriverRecord& b)
    {
        return a.m_texts == b.m_texts && a.m_version == b.m_version;
    }
    friend bool operator!=(const DriverRecord& a, const DriverRecord& b) { return !(a == b); }

private:
    NameList m_texts;
    DWORD m_version;
};

class PortRecord {
public:
    PortRecord(const SpoolerPort& port);

    std::u16string_view name() const { return *m_texts.begin(); }
    std::u16string_view monitor() const { return m_texts.at(1); }
    DWORD portNumber() const { return m_portNumber; }
    // The name, the monitor, the description, the host address, the IP
    // address and the queue.
    const NameList& texts() const { return m_texts; }
    SpoolerPort Port() const;

    friend bool operator==(const PortRecord& a, const PortRecord& b)
    {
        return a.m_texts == b.m_texts && a.m_portNumber == b.m_portNumber;
    }
    friend bool operator!=(const PortRecord& a, const PortRecord& b) { return !(a == b); }

private:
    NameList m_texts;
    DWORD m_portNumber;
};

class MonitorRecord {
public:
    MonitorRecord(const SpoolerMonitor& monitor);

    std::u16string_view name() const { return *m_texts.begin(); }
    // The name, the environment and the module's name.
    const NameList& texts() const { return m_texts; }
    SpoolerMonitor Monitor() const;

    friend bool operator==(const MonitorRecord& a, const MonitorRecord& b) { return a.m_texts == b.m_texts; }
    friend bool operator!=(const MonitorRecord& a, const MonitorRecord& b) { return !(a == b); }

private:
    NameList m_texts;
};

class ColorAssociationRecord {
public:
    ColorAssociationRecord(const SpoolerColorAssociation& association);

    std::u16string_view printer() const { return *m_texts.begin(); }
    std::u16string_view profile() const { return m_texts.at(1); }
    SpoolerColorAssociation Association() const;

    friend bool operator==(const ColorAssociationRecord& a, const ColorAssociationRecord& b)
    {
        return a.m_texts == b.m_texts;
    }
    friend bool operator!=(const ColorAssociationRecord& a, const ColorAssociationRecord& b) { return !(a == b); }

private:
    NameList m_texts;  // the printer, then the profile
};

}  // namespace winsim
