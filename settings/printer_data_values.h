// The printer-data values the settings model reads: the installed hardware
// ("InstallableOptions"), the printer's custom papers ("LastCustomPapers")
// and what the UI plug-in's probe learnt about the PostScript driver's
// private DEVMODE part ("PScriptOffsets", "PScriptValues").  All come from
// outside and are read within their bytes.
#pragma once

#include "base/printer_handle.h"
#include "settings/installable_options.h"

#include <map>
#include <string>
#include <vector>

// The printer's ten hardware bytes when the value reads whole with exactly
// ten bytes; ten zero bytes otherwise.
InstallableOptionsRecord ReadInstallableOptions(const PrinterHandle& holder);

// One custom paper of "LastCustomPapers", 148 bytes, little-endian.
struct CustomPaperRecord {
    DWORD fromEngine;  // 1 when the printer itself reported the paper
    LONG paperIndex;   // 29 (custom) once read
    LONG height;       // paper length, 1/1000 mm
    LONG width;        // 1/1000 mm
    char name[132];    // UTF-8, zero-terminated within the 132 bytes when shorter
};
static_assert(sizeof(CustomPaperRecord) == 148, "CustomPaperRecord layout");
static_assert(offsetof(CustomPaperRecord, height) == 8 && offsetof(CustomPaperRecord, width) == 12 &&
                  offsetof(CustomPaperRecord, name) == 16,
              "CustomPaperRecord layout");

constexpr LONG kCustomPaperIndex = 29;

// The paper's name: its bytes up to the first zero, never beyond the 132
// bytes, so a name that fills them is read whole.
std::string CustomPaperName(const CustomPaperRecord& paper);

// The printer's custom papers in stored order, each with paper index 29.
// False for a value whose length is not a multiple of 148 or that changes
// while it is read; a missing value gives true and no papers.
bool ReadLastCustomPapers(const PrinterHandle& holder, std::vector<CustomPaperRecord>* papers);

// A probe result: PPD feature keyword -> byte offset ("PScriptOffsets"), or
// MakeValueKey(feature, option) -> byte value ("PScriptValues").
using ProbeMap = std::map<std::string, WORD>;

// True when the value was written under the current layout fingerprint and
// every record lies within it.  A cut-off record gives false and keeps the
// records before it; a key given twice keeps its later value.
bool ReadOffsetMap(const PrinterHandle& holder, ProbeMap* map);
bool ReadValueMap(const PrinterHandle& holder, ProbeMap* map);

// A map as the value's bytes that ReadOffsetMap and ReadValueMap read: the
// current fingerprint, then the entries with a non-empty key in key order.
std::vector<BYTE> ProbeMapBytes(const ProbeMap& map);

// The key of "PScriptValues": feature keyword, "_", option keyword.
std::string MakeValueKey(const std::string& feature, const std::string& option);
