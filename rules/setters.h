// The 77 setters of the settings record.  A setter stores its value and then
// applies its field's correction rules; a rule changes another field only by
// calling that field's setter, within the same correction run.
//
// Every setter has the same frame (rules/setter_frame.h): lock its field,
// store the value (an option index unchanged, numbers big-endian), apply its
// rules in order, unlock.  SetPageSizeType and SetPageSizeName only store.
// A setter reports nothing and catches nothing.
//
// How a rule is written.  Inside a setter the frame object `r` (a RuleScope,
// rules/rule_scope.h) reads the record and the run and makes the actions:
//
//   void SetOutputTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
//   {
//       SetterFrame r(record, context, FieldId::OutputTray, value);
//       // When OutputTray = Stacker, FoldMode in {Half, 2Fold}: FoldMode := NonFold.
//       if (r.Is(OutputTray::Stacker) && r.In(FoldMode::Half, FoldMode::N2Fold)) r.Set(FoldMode::NonFold);
//       // Numbers: When CreepCompensation ≠ 0: CreepCompensation := 0.
//       if (r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);
//       // Hardware given: When OutputTray = Auto, io[9] = 1: OutputFace := Up, even when locked.
//       const InstallableOptionsRecord* io = r.Hardware();  // null: the run has none
//       if (r.Is(OutputTray::Auto) && io && AutoTrayDeliversFaceUp(*io)) r.SetEvenWhenLocked(OutputFace::Up);
//       if (io && r.Is(OutputTray::Auto) && !IsOutputTrayUnavailable(OutputTray::Stacker, *io)) ...
//       // Feasibility: K not feasible, TryFinishSide(alternative side, K): FinishSide := alternative side.
//       if (!r.Feasible(FinishingKind::StackerTray) && r.TryAlternativeSide(FinishingKind::StackerTray))
//           r.SetAlternativeSide();
//       // not IsPaperOptionLocked, K not feasible: TargetPaperSize := target paper for K (mode 1).
//       if (!r.PaperOptionLocked() && !r.Feasible(FinishingKind::StackerTray))
//           r.SetTargetPaper(FinishingKind::StackerTray, kTargetPaperModeFinishing);
//       // Finishing pass; the lock of another field; a group whose condition is read once:
//       r.RunFinishingPass();
//       if (r.Locked(FieldId::FinishSide)) ...
//       const bool groupHolds = r.Is(Imposition::Booklet);  // read once, before the group
//       if (groupHolds && ...) ...
//   }
//
// - The field follows from the value's type, so a value name always tests and
//   sets its own field; no raw index appears.  Names that look like numbers
//   are indexes with an N in front: "ScreenFreq is 43" is ScreenFreq::N43,
//   "BookletSplitting = 3 [4]" is BookletSplitting::N3.
// - io[n] is io->bytes[n], or the byte by its name (io->FaceDownTray() for
//   io[4]); the hardware tests of settings/installable_options.h and the
//   predicates of rules/hardware_predicates.h take *io.
// - r.Set() makes the lock test of every action; r.SetEvenWhenLocked() exists
//   for OutputTray and OutputFace only.  "the new value" is the setter's
//   parameter; "previous FinishSide" is r.PreviousValue().
// - Conditions read the record at the moment the rule runs; write each rule
//   as its own statement, in the listed order.
#pragma once

#include "rules/correction_context.h"
#include "settings/settings_record.h"
#include "win32/types.h"

// Output tray and offset (rules/output_tray_rules.cpp).
void SetOutputTray(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetJogMode(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Imposition (rules/imposition_rules.cpp).
void SetImposition(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetReverseOrder(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetFoldInOut(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Booklet splitting (rules/booklet_splitting_rules.cpp).
void SetBookletSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Folding (rules/folding_rules.cpp).
void SetFoldMode(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Rotation and scaling (rules/rotation_scaling_rules.cpp).
void SetRotateBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetScaleToFit(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetImageRotation(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Form overlay (rules/form_overlay_rules.cpp).
void SetFormPrintPattern(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetFormFrontBackSep(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Staple and punch (rules/staple_punch_rules.cpp).  SetStapleMode reads the
// previous value of its field.
void SetStapleMode(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPunchMode(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Collation, duplex and separator sheets (rules/collation_duplex_rules.cpp).
void SetJobSepSheet(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetCollate(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Covers and binding body (rules/cover_binding_rules.cpp).
void SetFrontCover(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetBackCover(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbBodyDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Job handling (rules/job_handling_setters.cpp).
void SetDelegation(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetJobSplitting(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetOutputDev(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPrivatePrinting(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Booklet pages (rules/booklet_pages_setter.cpp).
void SetBookletPages(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Screening, shift, input slot and zoom (rules/screening_shift_zoom_setters.cpp).
void SetScreening(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetScreenFreq(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetShiftFrontBack(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetInputSlot(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetZoom(SettingsRecord& record, WORD percent, CorrectionContext& context);

// Envelopes (rules/envelope_setters.cpp).
void SetSealEnvelope(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetEnvelopeIncludeContents(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetContentDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetEnvelopeDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Forms (rules/form_setters.cpp).
void SetForm1(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetForm2(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPrepend(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetAppend(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPrintPosition(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Perfect binding (rules/perfect_binding_setters.cpp).
void SetPerfectBinding(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbCoverSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbCoverPaperType(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbCoverDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbBodyPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPbBodySheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Layout (rules/layout_setters.cpp).  Lengths in 1/1000 mm, host order.
void SetHeaderPage(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetGutterDistance(SettingsRecord& record, DWORD length, CorrectionContext& context);
void SetCreepCompensation(SettingsRecord& record, DWORD length, CorrectionContext& context);
void SetGutterAutoReducing(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetImpositionDirection(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetJobSepSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetNupPageOrder(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetNupPagesPerSheet(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Print quality and proofs (rules/print_quality_setters.cpp).
// BarcodeAreaDefinition is a four-byte number whose only keyword is 0, Off.
void SetBarcodeAreaDefinition(SettingsRecord& record, DWORD value, CorrectionContext& context);
void SetLineSmoothing(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetWaitAfterProof(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetBarcodeAreaProof(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetEnvelopeProofPrint(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetResolution(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetDraftMode(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetEnvelopeProcessing(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetMediaType(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Output speed (rules/output_speed_setters.cpp).
void SetSimplexPrintSpeedPriority(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetContinuousOutput(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetTrayPPS(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Paper size and duplex size (rules/paper_size_setters.cpp).  PageSize 29 is
// the custom size; lengths in 1/1000 mm, host order.  SetPageSizeType and
// SetPageSizeName store only: no lock, no rules; a null name clears the field.
void SetPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetCustomPageSizeWidth(SettingsRecord& record, DWORD length, CorrectionContext& context);
void SetCustomPageSizeHeight(SettingsRecord& record, DWORD length, CorrectionContext& context);
void SetPageSizeType(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetPageSizeName(SettingsRecord& record, const char* text, CorrectionContext& context);
void SetDuplexSmallPages(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetDuplexBigPages(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Finishing side, target paper, orientation and output face
// (rules/finish_side_setters.cpp).  SetFinishSide reads the previous value
// of its field.  TargetPaperSize 30 is the custom target.
void SetFinishSide(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetTargetPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetOrientation(SettingsRecord& record, BYTE value, CorrectionContext& context);
void SetOutputFace(SettingsRecord& record, BYTE value, CorrectionContext& context);

// Mixed page sizes (rules/mixed_page_size_setter.cpp).
void SetMixedPageSize(SettingsRecord& record, BYTE value, CorrectionContext& context);
