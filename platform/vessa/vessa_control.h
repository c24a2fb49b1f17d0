// The stand-in for the settings library vessa.dll: what a test or a demo
// makes it do, and the journal of the calls its loaded copies received.
// The library (platform/vessa/library) reads its script here and writes its
// journal here, so that the script and the journal exist once per process
// whichever copy of the library is loaded.
//
// Each loaded copy is an instance of its own (its own statics); it keeps a
// copy of the buffers EmbedExtern gives it and a child window in the page.
// At ExternalApply it makes the scripted changes in its copies of the
// record and the paper state through the script's editor (unless the page is read-only) and writes its
// copies into the buffers, as a library may even when it refuses; then it
// gives the scripted verdict.
#pragma once

#include "win32/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace winsim::vessa {

// A change the user makes in the library: a field and its new value, by
// their names.
struct FieldChange {
    std::string field;
    std::string value;
};

// Makes the changes in a settings record the way the library does (by its
// own knowledge of the record), and a change of paper or tray also in the
// paper state that goes back with it; false when one cannot be made.
using RecordEditor = std::function<bool(BYTE* record, size_t size, BYTE* paperState, size_t paperStateSize,
                                        const std::vector<FieldChange>& changes)>;

struct Script {
    BYTE embedResult = 1;
    LONG applyVerdict = 0;
    std::vector<FieldChange> changes;
    RecordEditor editor;
    // The current help topic's identifier; none answers -1.
    std::optional<std::u16string> helpId;
};

struct Call {
    std::string function;    // the export's name
    uintptr_t instance = 0;  // which loaded copy
    std::u16string libraryPath;
    BYTE readOnly = 0;
    std::vector<BYTE> recordStart;  // the first bytes of the record given
    std::u16string ppdFileName;
    std::u16string printerName;
    DWORD sizes[3] = {};  // interface version (EmbedExtern), record size, paper-state size
    LONG result = 0;
};

WINSIM_API void SetScript(const Script& script);
WINSIM_API Script CurrentScript();
WINSIM_API void RecordCall(const Call& call);
WINSIM_API std::vector<Call> Journal();
// Back to the default script (embeds, accepts, no changes, no help topic)
// and an empty journal.
WINSIM_API void Reset();

}  // namespace winsim::vessa
