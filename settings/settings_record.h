// The 5154-byte settings record: every printer-specific job setting in one
// packed block of big-endian fields, addressed by field id.
#pragma once

#include <array>
#include <cassert>
#include <memory>
#include <string>

#include "settings/big_endian.h"
#include "win32/types.h"

constexpr size_t kSettingsRecordSize = 5154;
constexpr size_t kSettingsFieldCount = 143;

// Bytes 0 to 3 hold the layout fingerprint; the named fields start at 9.
constexpr size_t kSettingsFieldsOffset = 9;

// The record's fields in record order.  The layout of each (offset, size,
// encoding, table, default, validation) is in the field table of
// settings/settings_fields.h.
enum class FieldId : BYTE {
    PageSize,
    CustomPageSizeWidth,
    CustomPageSizeHeight,
    PageSizeType,
    PageSizeName,
    Orientation,
    InputSlot,
    MediaType,
    Duplex,
    Imposition,
    ImpositionDirection,
    GutterDistance,
    CreepCompensation,
    GutterAutoReducing,
    NupPageOrder,
    NupPagesPerSheet,
    TargetPaperSize,
    CustomTargetPaperSizeWidth,
    CustomTargetPaperSizeHeight,
    TargetPaperSizeType,
    TargetPaperSizeName,
    ScaleToFit,
    Zoom,
    ImageRotation,
    PriorityLayer,
    TrayPPS,
    PerPageSettings,
    OutputTray,
    ContinuousOutput,
    MixedPageSize,
    FinishSide,
    StapleMode,
    PunchMode,
    SimplexPrintSpeedPriority,
    FoldMode,
    FoldInOut,
    RotateBigPages,
    DuplexBigPages,
    DuplexSmallPages,
    ReverseOrder,
    OutputFace,
    Collate,
    JogMode,
    JobSepSheet,
    JobSepSheetTray,
    BookletSplitting,
    BookletPages,
    SealEnvelope,
    EnvelopePaperSize,
    EnvelopeInputTray,
    EnvelopeDuplex,
    EnvelopeIncludeContents,
    ContentPaperSize,
    ContentInputTray,
    ContentPaperType,
    ContentDuplex,
    ContentRotate180,
    EnvelopeProofPrint,
    HeaderPage,
    FrontCover,
    BackCover,
    PerfectBinding,
    PbCoverSheetLength,
    PbCoverSheetTray,
    PbCoverPaperType,
    PbCoverDuplex,
    PbBodyPaperSize,
    PbBodySheetTray,
    PbBodyPaperType,
    PbBodyDuplex,
    Resolution,
    OutputMode,
    Screening,
    ScreenFreq,
    DraftMode,
    EnvelopeProcessing,
    LineSmoothing,
    GCDensity,
    GCContrast,
    PrintDensity,
    MaxDrops,
    CyanGamma,
    MagentaGamma,
    YellowGamma,
    BlackGamma,
    BarcodeAreaDefinition,
    BarcodeAreaProof,
    RenderingIntent,
    PureBlack,
    RemapDeviceRGB,
    RGBInputProfile,
    RemapDeviceCMYK,
    CMYKInputProfile,
    DeviceLinkProfile,
    OutputProfile,
    UseSimulationProfile,
    SimulationProfile,
    FormPrintPattern,
    FormDataPrintFace,
    FormFrontBackSep,
    Form1,
    Form1ID,
    Form2,
    Form2ID,
    Prepend,
    PrependID,
    Append,
    AppendID,
    HeaderLeft,
    HeaderCenter,
    HeaderRight,
    FooterLeft,
    FooterCenter,
    FooterRight,
    InitNumber,
    StartPage,
    HeaderLeftDetails,
    HeaderCenterDetails,
    HeaderRightDetails,
    FooterLeftDetails,
    FooterCenterDetails,
    FooterRightDetails,
    HorizontalShift,
    VerticalShift,
    ShiftFrontBack,
    HoriShiftBack,
    VertiShiftBack,
    PrintPosition,
    OutputDev,
    RedirectToQueue,
    QueueCodeWord,
    PrintAndHold,
    JobName,
    OwnerName,
    WaitAfterProof,
    PrivatePrinting,
    PrivatePrintingBoxNumber,
    Delegation,
    EmailNotification,
    EmailNotificationAddress,
    JobSplitting,
    JobSplittingLimit,
    JobComment,
};

constexpr size_t FieldIndex(FieldId id) { return static_cast<size_t>(id); }

struct SettingsRecord {
    BYTE bytes[kSettingsRecordSize];

    // Every byte zero; whoever fills the record sets bytes 0 to 8.
    SettingsRecord() : bytes{} {}

    DWORD GetFingerprint() const;
    void SetFingerprint(DWORD fingerprint);

    // The first byte of a field and its length in bytes (size times count).
    BYTE* FieldBytes(FieldId id);
    const BYTE* FieldBytes(FieldId id) const;
    static size_t FieldLength(FieldId id);

    // One-byte option index.
    BYTE GetIndex(FieldId id) const;
    void SetIndex(FieldId id, BYTE value);

    // Big-endian numbers; GetU32/SetU32 also serve BarcodeAreaDefinition,
    // whose option index is four bytes wide.
    DWORD GetU32(FieldId id) const;
    void SetU32(FieldId id, DWORD value);
    WORD GetU16(FieldId id) const;
    void SetU16(FieldId id, WORD value);
    LONG GetI32(FieldId id) const;
    void SetI32(FieldId id, LONG value);

    // Text up to the first zero byte, never beyond the field's end.
    std::string GetText(FieldId id) const;
    // At most length - 1 bytes of text, the rest of the field zero.
    void SetText(FieldId id, const char* text);
};
static_assert(sizeof(SettingsRecord) == kSettingsRecordSize, "the record is packed");
static_assert(alignof(SettingsRecord) == 1, "the record may start at any offset");

// Where each field lies, in record order: taken from the field table when
// the program is built, so that the accessors below reach a field without
// a call.
struct FieldPlace {
    WORD offset;  // from byte 0 of the record
    WORD length;  // in bytes: size times count
};
extern const std::array<FieldPlace, kSettingsFieldCount> kSettingsFieldPlaces;

// Accessors check the width they read against the field table, so that a
// rule reading a field in the wrong width fails in the tests, not silently.
inline size_t CheckedFieldOffset(FieldId id, size_t width)
{
    const FieldPlace& place = kSettingsFieldPlaces[FieldIndex(id)];
    assert(place.length == width);
    (void)width;
    return place.offset;
}

inline BYTE* SettingsRecord::FieldBytes(FieldId id) { return bytes + kSettingsFieldPlaces[FieldIndex(id)].offset; }

inline const BYTE* SettingsRecord::FieldBytes(FieldId id) const
{
    return bytes + kSettingsFieldPlaces[FieldIndex(id)].offset;
}

inline size_t SettingsRecord::FieldLength(FieldId id) { return kSettingsFieldPlaces[FieldIndex(id)].length; }

inline BYTE SettingsRecord::GetIndex(FieldId id) const { return bytes[CheckedFieldOffset(id, 1)]; }

inline void SettingsRecord::SetIndex(FieldId id, BYTE value) { bytes[CheckedFieldOffset(id, 1)] = value; }

inline DWORD SettingsRecord::GetU32(FieldId id) const { return ReadBigEndian32(bytes + CheckedFieldOffset(id, 4)); }

inline void SettingsRecord::SetU32(FieldId id, DWORD value)
{
    WriteBigEndian32(bytes + CheckedFieldOffset(id, 4), value);
}

inline WORD SettingsRecord::GetU16(FieldId id) const { return ReadBigEndian16(bytes + CheckedFieldOffset(id, 2)); }

inline void SettingsRecord::SetU16(FieldId id, WORD value)
{
    WriteBigEndian16(bytes + CheckedFieldOffset(id, 2), value);
}

inline LONG SettingsRecord::GetI32(FieldId id) const { return static_cast<LONG>(GetU32(id)); }

inline void SettingsRecord::SetI32(FieldId id, LONG value) { SetU32(id, static_cast<DWORD>(value)); }

// An independent heap copy of all 5154 bytes.
std::unique_ptr<SettingsRecord> CopySettingsRecord(const SettingsRecord& source);

// The process-wide default record, built on first use; read-only.
const SettingsRecord& GetDefaultSettings();

// Repairs a record in place.  A record of another layout becomes the default
// record; otherwise every field out of range is reset.  True only when the
// fingerprint matched and nothing was reset.
bool ValidateSettings(SettingsRecord& record);
