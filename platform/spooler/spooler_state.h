// The spooler's state as one value: printers with their data, forms,
// drivers, ports, monitors and colour associations, and its text form on
// disk.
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

// A printer that a change took with ChangePrinter, as it was before.
struct ChangedPrinter {
    size_t index = 0;
    PrinterRecord before;
};

struct SpoolerState {
    std::vector<PrinterRecord> printers;  // enumeration order
    std::vector<SpoolerForm> forms;       // enumeration order
    std::vector<SpoolerDriver> drivers;
    std::vector<SpoolerPort> ports;        // besides the built-in ones
    std::vector<SpoolerMonitor> monitors;  // besides the built-in ones
    std::vector<SpoolerColorAssociation> colorAssociations;
    // The printers changed in place since the state was last stored (by
    // ChangePrinter); not part of the state itself.
    std::vector<ChangedPrinter> changedPrinters;
};

// How a state was before a change: what differs is the change.  The lists
// that hold about a record per printer are marked by their length: what
// was added at their end is written, and the whole list once it got
// shorter; a printer changed in place is one that ChangePrinter handed out
// (all printers, when it moved or took another name).  Any other change to
// these lists the block cannot tell; a debug build checks every block
// against the change (UpdateSpoolerState).  The other lists are small, and
// written whole when they changed at all.
struct SpoolerStateMark {
    size_t printers = 0;
    size_t ports = 0;
    size_t colorAssociations = 0;
    std::vector<SpoolerForm> forms;
    std::vector<SpoolerDriver> drivers;
    std::vector<SpoolerMonitor> monitors;
};
SpoolerStateMark MarkOf(const SpoolerState& state);

// The environment of the machine the spooler runs on, "Windows x64" or on a
// 32-bit system "Windows NT x86": its printers take drivers of it.
const char16_t* RunningEnvironment();
// The environment of the calling program's own modules, its word size's
// ("Windows NT x86" for a 32-bit program under WOW64): a call that names no
// environment means it, as Windows takes the calling application's.
const char16_t* CallerEnvironment();

// The ports and monitors every spooler has, then the state's.
std::vector<SpoolerPort> AllPorts(const SpoolerState& state);
std::vector<SpoolerMonitor> AllMonitors(const SpoolerState& state);
// A port of AllPorts, found without listing them.
const SpoolerPort* FindPort(const SpoolerState& state, std::u16string_view name);
const SpoolerDriver* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment);
// The driver of the name whose modules this process loads for a printer:
// the caller's environment's where it is installed (a 32-bit program under
// WOW64 loads the 32-bit driver of the name, an additional driver), else
// the machine's, whose modules such a program cannot load.
const SpoolerDriver* FindLoadableDriver(const SpoolerState& state, std::u16string_view name);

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

// The most ports a printer lists and dependent files a driver has.  The
// spooler takes no printer or driver with more, nor with an empty one, and
// a state that holds one is damaged: the room a record takes stays bounded,
// whatever the length of its line.
constexpr size_t kMaxPrinterPorts = 256;
constexpr size_t kMaxDependentFiles = 4096;
// True for at most `most` names, none of them empty.
bool IsBoundedNameList(const NameList& names, size_t most);

// True when the two states have the same records, as their text forms
// would tell.
bool SameSpoolerState(const SpoolerState& a, const SpoolerState& b);

// The text form: one record a line, texts as hexadecimal UTF-16 code
// units, ended by a line "end" so that a cut file is seen.  Blocks of
// changes may follow, each ended by its own "end": a printer record there
// replaces the printer of that name with its values, "set" and a printer's
// name sets one of its values, other records are added, and "clear" and a
// list's name empties that list first.  Lines "write" (a journal the state
// once kept) are read and left out.  A whole state that names a printer
// twice (names compare ignoring case) is damaged.
std::string FormatSpoolerState(const SpoolerState& state);
// The length of FormatSpoolerState(state), in a step per field.
size_t FormattedStateLength(const SpoolerState& state);
// The block that turns the state as marked into `after`; empty when
// nothing changed.
std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after);
// False, with *state untouched, for anything FormatSpoolerState and
// FormatSpoolerChanges do not write.  A last block without its end (cut
// by a writer that stopped) is not read; *used, when given, is the length
// of what was.  Reading costs about what the text is long.
bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used = nullptr);
// Applies the whole blocks at the start of `text` to *state, in the same
// way; false, with *state in part changed, for a damaged block.
bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used);

}  // namespace winsim
