// Which field an option value belongs to, and which setter sets it.  The
// value names of settings/option_values.h each have their own type
// (FoldMode::Value, OutputTray::Value, ...); these traits tie each type to its
// field, so that rule code names a value and never a field id or an index
// beside it.  BarcodeAreaDefinition is a four-byte number and is set as one.
#pragma once

#include "rules/setters.h"
#include "settings/option_values.h"
#include "settings/settings_record.h"

// OptionFieldOf<V>::id: the field of the option whose value type is V.
template <class V>
struct OptionFieldOf;

// OptionSetterOf<V>::set: the setter of that field, for the options that
// have one.
template <class V>
struct OptionSetterOf;

using OptionSetter = void (*)(SettingsRecord&, BYTE, CorrectionContext&);

// NumberSetterOf<F>: the setter of a numeric field and the type it takes.
template <FieldId F>
struct NumberSetterOf;

// Maps the value type Name::Value to FieldId::Name, so the value names and the field id must share
// one spelling. A value type that has no such line leaves OptionFieldOf undefined for it, and any
// rule code naming one of its values fails to compile rather than writing the wrong field.
#define VESSA_OPTION(Name)                                                                                             \
    template <>                                                                                                        \
    struct OptionFieldOf<Name::Value> {                                                                                \
        static constexpr FieldId id = FieldId::Name;                                                                   \
    };
// Also binds Set##Name, which rules/setters.h must declare with exactly the OptionSetter signature
// (record, byte index, correction context). A setter whose signature differs fails to compile at
// this line, not at the call site.
#define VESSA_SETTABLE_OPTION(Name)                                                                                    \
    VESSA_OPTION(Name)                                                                                                 \
    template <>                                                                                                        \
    struct OptionSetterOf<Name::Value> {                                                                               \
        static constexpr OptionSetter set = &Set##Name;                                                                \
    };
// For a numeric field, Value names the type that the setter takes, so callers pass a DWORD or WORD
// rather than a byte index. The setter pointer is checked against that type here.
#define VESSA_NUMBER_SETTER(Name, Type)                                                                                \
    template <>                                                                                                        \
    struct NumberSetterOf<FieldId::Name> {                                                                             \
        using Value = Type;                                                                                            \
        static constexpr void (*set)(SettingsRecord&, Type, CorrectionContext&) = &Set##Name;                          \
    };

// Lines that use VESSA_OPTION get a field but no setter, so naming their setter does not compile.
// Each line is an independent specialization, so their order does not matter, but a repeated name
// is a redefinition. All three macros are undefined at the end so that they do not leak into files
// that include this header.
VESSA_SETTABLE_OPTION(PageSize)
VESSA_SETTABLE_OPTION(PageSizeType)
VESSA_SETTABLE_OPTION(Orientation)
VESSA_SETTABLE_OPTION(InputSlot)
VESSA_SETTABLE_OPTION(MediaType)
VESSA_SETTABLE_OPTION(Duplex)
VESSA_SETTABLE_OPTION(Imposition)
VESSA_SETTABLE_OPTION(ImpositionDirection)
VESSA_SETTABLE_OPTION(GutterAutoReducing)
VESSA_SETTABLE_OPTION(NupPageOrder)
VESSA_SETTABLE_OPTION(NupPagesPerSheet)
VESSA_SETTABLE_OPTION(TargetPaperSize)
VESSA_OPTION(TargetPaperSizeType)
VESSA_SETTABLE_OPTION(ScaleToFit)
VESSA_SETTABLE_OPTION(ImageRotation)
VESSA_OPTION(PriorityLayer)
VESSA_SETTABLE_OPTION(TrayPPS)
VESSA_SETTABLE_OPTION(OutputTray)
VESSA_SETTABLE_OPTION(ContinuousOutput)
VESSA_SETTABLE_OPTION(MixedPageSize)
VESSA_SETTABLE_OPTION(FinishSide)
VESSA_SETTABLE_OPTION(StapleMode)
VESSA_SETTABLE_OPTION(PunchMode)
VESSA_SETTABLE_OPTION(SimplexPrintSpeedPriority)
VESSA_SETTABLE_OPTION(FoldMode)
VESSA_SETTABLE_OPTION(FoldInOut)
VESSA_SETTABLE_OPTION(RotateBigPages)
VESSA_SETTABLE_OPTION(DuplexBigPages)
VESSA_SETTABLE_OPTION(DuplexSmallPages)
VESSA_SETTABLE_OPTION(ReverseOrder)
VESSA_SETTABLE_OPTION(OutputFace)
VESSA_SETTABLE_OPTION(Collate)
VESSA_SETTABLE_OPTION(JogMode)
VESSA_SETTABLE_OPTION(JobSepSheet)
VESSA_SETTABLE_OPTION(JobSepSheetTray)
VESSA_SETTABLE_OPTION(BookletSplitting)
VESSA_SETTABLE_OPTION(BookletPages)
VESSA_SETTABLE_OPTION(SealEnvelope)
VESSA_OPTION(EnvelopePaperSize)
VESSA_OPTION(EnvelopeInputTray)
VESSA_SETTABLE_OPTION(EnvelopeDuplex)
VESSA_SETTABLE_OPTION(EnvelopeIncludeContents)
VESSA_OPTION(ContentPaperSize)
VESSA_OPTION(ContentInputTray)
VESSA_OPTION(ContentPaperType)
VESSA_SETTABLE_OPTION(ContentDuplex)
VESSA_OPTION(ContentRotate180)
VESSA_SETTABLE_OPTION(EnvelopeProofPrint)
VESSA_SETTABLE_OPTION(HeaderPage)
VESSA_SETTABLE_OPTION(FrontCover)
VESSA_SETTABLE_OPTION(BackCover)
VESSA_SETTABLE_OPTION(PerfectBinding)
VESSA_SETTABLE_OPTION(PbCoverSheetTray)
VESSA_SETTABLE_OPTION(PbCoverPaperType)
VESSA_SETTABLE_OPTION(PbCoverDuplex)
VESSA_SETTABLE_OPTION(PbBodyPaperSize)
VESSA_SETTABLE_OPTION(PbBodySheetTray)
VESSA_OPTION(PbBodyPaperType)
VESSA_SETTABLE_OPTION(PbBodyDuplex)
VESSA_SETTABLE_OPTION(Resolution)
VESSA_OPTION(OutputMode)
VESSA_SETTABLE_OPTION(Screening)
VESSA_SETTABLE_OPTION(ScreenFreq)
VESSA_SETTABLE_OPTION(DraftMode)
VESSA_SETTABLE_OPTION(EnvelopeProcessing)
VESSA_SETTABLE_OPTION(LineSmoothing)
VESSA_OPTION(GCDensity)
VESSA_OPTION(GCContrast)
VESSA_OPTION(PrintDensity)
VESSA_OPTION(MaxDrops)
VESSA_SETTABLE_OPTION(BarcodeAreaProof)
VESSA_OPTION(RenderingIntent)
VESSA_OPTION(PureBlack)
VESSA_OPTION(RemapDeviceRGB)
VESSA_OPTION(RemapDeviceCMYK)
VESSA_OPTION(UseSimulationProfile)
VESSA_SETTABLE_OPTION(FormPrintPattern)
VESSA_OPTION(FormDataPrintFace)
VESSA_SETTABLE_OPTION(FormFrontBackSep)
VESSA_SETTABLE_OPTION(Form1)
VESSA_SETTABLE_OPTION(Form2)
VESSA_SETTABLE_OPTION(Prepend)
VESSA_SETTABLE_OPTION(Append)
VESSA_OPTION(HeaderLeftDetails)
VESSA_OPTION(HeaderCenterDetails)
VESSA_OPTION(HeaderRightDetails)
VESSA_OPTION(FooterLeftDetails)
VESSA_OPTION(FooterCenterDetails)
VESSA_OPTION(FooterRightDetails)
VESSA_SETTABLE_OPTION(ShiftFrontBack)
VESSA_SETTABLE_OPTION(PrintPosition)
VESSA_SETTABLE_OPTION(OutputDev)
VESSA_OPTION(PrintAndHold)
VESSA_SETTABLE_OPTION(WaitAfterProof)
VESSA_SETTABLE_OPTION(PrivatePrinting)
VESSA_SETTABLE_OPTION(Delegation)
VESSA_OPTION(EmailNotification)
VESSA_SETTABLE_OPTION(JobSplitting)

VESSA_NUMBER_SETTER(CustomPageSizeWidth, DWORD)
VESSA_NUMBER_SETTER(CustomPageSizeHeight, DWORD)
VESSA_NUMBER_SETTER(GutterDistance, DWORD)
VESSA_NUMBER_SETTER(CreepCompensation, DWORD)
VESSA_NUMBER_SETTER(Zoom, WORD)
VESSA_NUMBER_SETTER(BarcodeAreaDefinition, DWORD)

#undef VESSA_OPTION
#undef VESSA_SETTABLE_OPTION
#undef VESSA_NUMBER_SETTER
