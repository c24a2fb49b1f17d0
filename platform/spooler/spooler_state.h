// The spooler's state as one value: printers with their data, forms and
// the journal of writes, and its text form on disk.
#pragma once

#include "spooler/spooler_control.h"

#include <string>
#include <string_view>
#include <vector>

namespace winsim {

struct PrinterRecord {
    SpoolerPrinter printer;
    std::vector<SpoolerValue> values;  // in the order first written
};

struct SpoolerState {
    std::vector<PrinterRecord> printers;  // enumeration order
    std::vector<SpoolerForm> forms;       // enumeration order
    std::vector<SpoolerWrite> journal;
    std::vector<SpoolerDriver> drivers;
    std::vector<SpoolerPort> ports;        // besides the built-in ones
    std::vector<SpoolerMonitor> monitors;  // besides the built-in ones
    std::vector<SpoolerColorAssociation> colorAssociations;
};

// The environment of the machine the spooler runs on, "Windows x64" or on a
// 32-bit system "Windows NT x86"; a call that names none means it.
const char16_t* RunningEnvironment();

// The ports and monitors every spooler has, then the state's.
std::vector<SpoolerPort> AllPorts(const SpoolerState& state);
std::vector<SpoolerMonitor> AllMonitors(const SpoolerState& state);
const SpoolerDriver* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment);

// Printer, form, key and value names compare as Windows compares them:
// ignoring case.
bool SameSpoolerName(std::u16string_view a, std::u16string_view b);

PrinterRecord* FindPrinter(SpoolerState& state, std::u16string_view name);
const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name);
template <typename Named>
bool HasNamed(const std::vector<Named>& records, std::u16string_view name)
{
    for (const Named& record : records) {
        if (SameSpoolerName(record.name, name)) return true;
    }
    return false;
}
const SpoolerValue* FindValue(const PrinterRecord& printer, std::u16string_view key, std::u16string_view name);
// Replaces the value of the same key and name, or adds it.
void StoreValue(PrinterRecord& printer, const SpoolerValue& value);

// The text form: one record a line, texts as hexadecimal UTF-16 code
// units, ended by a line "end" so that a cut file is seen.
std::string FormatSpoolerState(const SpoolerState& state);
// False, with *state untouched, for anything FormatSpoolerState does not
// write.
bool ParseSpoolerState(std::string_view text, SpoolerState* state);

}  // namespace winsim
