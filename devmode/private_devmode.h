// The plug-ins' private part of the DEVMODE: the driver's header (size,
// signature, version) and an extended header in the machine's byte order,
// then the big-endian settings record.  A part that is not current (another
// layout, or an older form of the part) is carried over into the current
// layout through the layout description stored in the printer's data.
#pragma once

#include "psdriver/oem_common.h"
#include "settings/settings_record.h"
#include "win32/devmode.h"

#include <cstddef>

struct PrivateDevmode {
    // The PostScript driver's header of a plug-in's private part; its
    // version is the layout fingerprint of the record.
    OEM_DMEXTRAHEADER header;
    // Bytes 12 to 21 of the current form.
    LONG extendedMarker;   // -1
    DWORD extendedLength;  // bytes from offset 12 to the record: 10
    BYTE reserved[2];
    SettingsRecord record;  // its bytes 0 to 3 hold the fingerprint big-endian
};
static_assert(sizeof(PrivateDevmode) == 5176, "PrivateDevmode layout");
static_assert(offsetof(PrivateDevmode, header.dwSignature) == 4 && offsetof(PrivateDevmode, header.dwVersion) == 8 &&
                  offsetof(PrivateDevmode, extendedMarker) == 12 && offsetof(PrivateDevmode, extendedLength) == 16 &&
                  offsetof(PrivateDevmode, reserved) == 20 && offsetof(PrivateDevmode, record) == 22,
              "PrivateDevmode layout");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the header is read in the machine's byte order");

constexpr DWORD kPrivateDevmodeSize = sizeof(PrivateDevmode);
constexpr DWORD kPrivateDevmodeSignature = 0x4B565451;  // "KVTQ"
constexpr LONG kExtendedHeaderMarker = -1;
constexpr DWORD kExtendedHeaderLength = 10;
// The least stored size from which a conversion starts.
constexpr DWORD kMinimumStoredPartSize = 23;
// Offset of the record in the oldest form, right behind the driver's header.
constexpr size_t kDriverHeaderSize = 12;

// True when the part's size field is at least 5176, the signature, the
// version (the current fingerprint), the marker and the header length are
// those of the current form, and all 5176 bytes are at hand: `available` is
// the number of bytes the caller has at `part`.
bool IsCurrentPrivateDevmode(const void* part, size_t available);

// The record inside a part at any offset; the record is byte-aligned, so it
// is used in place.
SettingsRecord* PrivateRecordOf(void* part);

// The part's own size field, read where the part need not be aligned.
DWORD StatedPrivateSize(const void* part);

// Writes the current header and a copy of the default record into the 5176
// bytes at `part`, which may lie at any offset; null is ignored.
void InitPrivateDevmode(void* part);

// The bytes from a private part to the end of its DEVMODE's driver extra,
// so that the part's own size field is never trusted beyond them; 0 when
// the part does not lie within that DEVMODE's driver extra.
size_t PrivatePartBytes(const DEVMODEW* dm, const void* part);

// What CarryPrivateDevmode did with the driver's input part.
enum class PrivatePartCarry { Refused, CopiedCurrent, Converted };

// The common road of the plug-ins' OEMDM_CONVERT and OEMDM_MERGE: a current
// input part (`available` bytes at hand) is copied into the output, a part
// stating more than 5176 bytes with its size set to 5176 since the DEVMODE
// around the copy holds only those; any other part is converted into the
// output's defaults.  Refused when a buffer is missing or too small, or the
// output holds no defaults of ours.  The output may share bytes with the
// input.
PrivatePartCarry CarryPrivateDevmode(const OEMDMPARAM& param, size_t available);

// The plug-ins' IPrintOem*::DevMode below the COM surface: OEMDM_SIZE and
// OEMDM_DEFAULT answered alike for both, OEMDM_CONVERT and OEMDM_MERGE
// handed to the plug-in's own `convertOrMerge`; false for a missing
// parameter block or another mode.
bool HandlePrivateDevMode(DWORD mode, OEMDMPARAM* param, bool (*convertOrMerge)(DWORD mode, const OEMDMPARAM& param));

// Carries the record of a stored part of another layout or form into
// `record`, which holds the default record, through the layout description
// that the printer's data holds for the stored part's version.  Nothing is
// read beyond `available` bytes at `storedPart`, whatever the part's own
// sizes claim.  What the record holds after each failure: see the tests.
void ConvertStoredDevmode(SettingsRecord& record, HANDLE printer, const void* storedPart, size_t available);
