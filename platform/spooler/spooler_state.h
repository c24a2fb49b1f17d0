// The spooler's state as one value: printers with their data, forms,
// drivers, ports, monitors and colour associations, and its text form on
// disk.
#pragma once

#include "spooler/place_index.h"
#include "spooler/spooler_control.h"
#include "spooler/state_records.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace winsim {

// A printer that a change took with ChangePrinter, as it was before.
struct ChangedPrinter {
    size_t index = 0;
    PrinterRecord before;
};

// The state's printers in enumeration order, found by name (as
// SameSpoolerName compares names) through an index of the names that the
// list's own changes keep, at a few bytes a printer: a printer is found
// at about the same cost however many there are.  The list changes only
// by the calls below; a printer changed in place keeps its name.
class PrinterList {
public:
    static constexpr size_t kNone = PlaceIndex::kNone;

    size_t size() const { return m_printers.size(); }
    bool empty() const { return m_printers.empty(); }
    std::deque<PrinterRecord>::const_iterator begin() const { return m_printers.begin(); }
    std::deque<PrinterRecord>::const_iterator end() const { return m_printers.end(); }
    const PrinterRecord& operator[](size_t place) const { return m_printers[place]; }

    // The place of the printer of that name; kNone for none.
    size_t Find(std::u16string_view name) const;
    // Adds the printer at the end; false, adding nothing, where a printer
    // has its name already.
    bool Add(PrinterRecord printer);
    // The printer at that place, to change in place but for its name.
    PrinterRecord& Change(size_t place) { return m_printers[place]; }
    // Takes the printer at that place out, the ones after it a place
    // closer.  The index is made again: a removal writes all the printers
    // again anyway.
    void Remove(size_t place);
    // Puts these printers in place of the list's, their names indexed at
    // once; false, with the list emptied, where two have one name.
    bool Assign(std::deque<PrinterRecord> printers);
    void Clear();

    // The same printers; the index follows from them.
    friend bool operator==(const PrinterList& a, const PrinterList& b) { return a.m_printers == b.m_printers; }

private:
    // The place of the printer of that name, whose hash is given.
    size_t Place(std::u16string_view name, uint64_t hash) const;
    // False where two printers have one name.
    bool IndexAll();

    std::deque<PrinterRecord> m_printers;
    PlaceIndex m_names;
};

// Each list a deque, which grows without moving what it holds, and so
// never holds it twice while it grows.
struct SpoolerState {
    PrinterList printers;
    std::deque<SpoolerForm> forms;  // enumeration order
    std::deque<DriverRecord> drivers;
    std::deque<PortRecord> ports;        // besides the built-in ones
    std::deque<MonitorRecord> monitors;  // besides the built-in ones
    std::deque<ColorAssociationRecord> colorAssociations;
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
    std::deque<SpoolerForm> forms;
    std::deque<DriverRecord> drivers;
    std::deque<MonitorRecord> monitors;
};
SpoolerStateMark MarkOf(const SpoolerState& state);

// The environment of the machine the spooler runs on, "Windows x64" or on a
// 32-bit system "Windows NT x86": its printers take drivers of it.
const char16_t* RunningEnvironment();
// The environment of the calling program's own modules, its word size's
// ("Windows NT x86" for a 32-bit program under WOW64): a call that names no
// environment means it, as Windows takes the calling application's.
const char16_t* CallerEnvironment();

// The ports and monitors every spooler has, then the state's, one at a
// time.
void ForEachPort(const SpoolerState& state, const std::function<void(const PortRecord&)>& visit);
void ForEachMonitor(const SpoolerState& state, const std::function<void(const MonitorRecord&)>& visit);
// One of those, by name.
const PortRecord* FindPort(const SpoolerState& state, std::u16string_view name);
bool HasMonitor(const SpoolerState& state, std::u16string_view name);
const DriverRecord* FindDriver(const SpoolerState& state, std::u16string_view name, std::u16string_view environment);
// The driver of the name whose modules this process loads for a printer:
// the caller's environment's where it is installed (a 32-bit program under
// WOW64 loads the 32-bit driver of the name, an additional driver), else
// the machine's, whose modules such a program cannot load.
const DriverRecord* FindLoadableDriver(const SpoolerState& state, std::u16string_view name);

// Printer, form, key and value names compare as Windows compares them:
// ignoring case.
bool SameSpoolerName(std::u16string_view a, std::u16string_view b);

const PrinterRecord* FindPrinter(const SpoolerState& state, std::u16string_view name);
// The printer to change in place (under its name), noted in
// changedPrinters; null if none.
PrinterRecord* ChangePrinter(SpoolerState& state, std::u16string_view name);
const ValueRecord* FindValue(const PrinterRecord& printer, std::u16string_view key, std::u16string_view name);
// Gives the value of the same key and name (which keeps them as first
// written) the value's type and data, or adds the value.
void StoreValue(PrinterRecord& printer, const ValueRecord& value);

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
// once kept) are read and left out.  The whole state and each block hold
// the lists in one order (printers, each followed by its values, forms,
// drivers, ports, monitors, profiles), each list's "clear" before its
// records; a block changes the printers it did not add each once, in their
// order, then adds others.  A whole state that names a printer twice (names
// compare ignoring case) is damaged.
std::string FormatSpoolerState(const SpoolerState& state);

// The length of a state's text list by list, kept beside the state as it
// changes (by the calls below that take it) at the cost of what changed:
// the length of the whole, which tells when the state is to be written
// whole again, is then never measured over all of it.
struct SpoolerStateLength {
    size_t printers = 0;  // with their values
    size_t forms = 0;
    size_t drivers = 0;
    size_t ports = 0;
    size_t monitors = 0;
    size_t profiles = 0;
    // The whole text's, with its first and last lines.
    size_t Total() const;
};
// The length of FormatSpoolerState(state), in a step per field.
SpoolerStateLength FormattedStateLength(const SpoolerState& state);

// The block that turns the state as marked into `after`; empty when
// nothing changed.  *length, when given, goes from the marked state's to
// after's.
std::string FormatSpoolerChanges(const SpoolerStateMark& before, const SpoolerState& after,
                                 SpoolerStateLength* length = nullptr);
// False, with *state untouched, for anything FormatSpoolerState and
// FormatSpoolerChanges do not write.  A last block without its end (cut
// by a writer that stopped) is not read; *used, when given, is the length
// of what was, and *length the state's.  Reading costs about what the text
// is long, in time, and in memory the state read and a line at a time of
// the text.
bool ParseSpoolerState(std::string_view text, SpoolerState* state, size_t* used = nullptr,
                       SpoolerStateLength* length = nullptr);
// Applies the whole blocks at the start of `text` to *state, in the same
// way, and to *length, when given, the state's; false, with *state in part
// changed, for a damaged block.
bool ApplySpoolerChanges(std::string_view text, SpoolerState* state, size_t* used,
                         SpoolerStateLength* length = nullptr);

// A state's text that is read a piece at a time, as from its file, so that
// reading it never holds the whole text: read(offset, buffer, size) copies
// up to `size` bytes from `offset` and returns how many, fewer only where
// the text ends (or cannot be read, which the reader notes for itself).
struct StateTextPieces {
    size_t length = 0;
    std::function<size_t(size_t offset, char* buffer, size_t size)> read;
};
bool ParseSpoolerState(const StateTextPieces& text, SpoolerState* state, size_t* used,
                       SpoolerStateLength* length = nullptr);
bool ApplySpoolerChanges(const StateTextPieces& text, SpoolerState* state, size_t* used,
                         SpoolerStateLength* length = nullptr);

}  // namespace winsim
