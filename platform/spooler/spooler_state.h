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
    // The printers changed in place since the state was last stored (by
    // ChangePrinter); not part of the state itself.
    std::vector<size_t> changedPrinters;
};

// How far each list of a state reached, and its drivers, before a change:
// what is beyond, and what ChangePrinter noted, is the change.
struct SpoolerStateMark {
    size_t printers = 0;
    size_t forms = 0;
    size_t journal = 0;
    size_t ports = 0;
    size_t monitors = 0;
    size_t colorAssociations = 0;
    std::vector<SpoolerDriver> drivers;
};
SpoolerStateMark MarkOf(const SpoolerState& state);

// The environment of the machine the spooler runs on, "Windows x64" or on a
// 32-bit system "Windows NT x86"; a call that names none means it.
const char16_t* RunningEnvironment();

// The ports and monitors every spooler has, then the state's.
std::vector<SpoolerPort> AllPorts(const SpoolerState& state);
std::vector<SpoolerMonitor> AllMonitors(const SpoolerState& state);
// A port of AllPorts, found without listing them.
const SpoolerPort* FindPort(const SpoolerState& state, std::u16string_view name);
const SpoolerDriver* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment);

// Printer, form, key and value names compare as Windows compares them:
// ignoring case.
bool SameSpoolerName(std::u16string_view a, std::u16string_view b);

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name);
// The printer to change in place, noted in changedPrinters; null if none.
PrinterRecord* ChangePrinter(SpoolerState& state, std::u16string_view name);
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
// units, ended by a line "end" so that a cut file is seen.  Blocks of
// changes may follow, each ended by its own "end": a printer record there
// replaces the printer of that name with its values, other records are
// added, and "clear" and a list's name empties that list first.
std::string FormatSpoolerState(const SpoolerState& state);
// The block that turns the state as marked into `after`; empty when
// nothing changed.
std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after);
// False, with *state untouched, for anything FormatSpoolerState and
// FormatSpoolerChanges do not write.  A last block without its end (cut
// by a writer that stopped) is not read; *used, when given, is the length
// of what was.
bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used = nullptr);
// Applies the whole blocks at the start of `text` to *state, in the same
// way; false, with *state in part changed, for a damaged block.
bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used);

}  // namespace winsim
