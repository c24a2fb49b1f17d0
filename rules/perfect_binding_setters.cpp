// Perfect binding: the binding mode, the cover sheet and the body.

#include <utility>

#include "rules/setter_frame.h"
#include "rules/setters.h"

namespace {

// A cover sheet longer than this (1/1000 mm) fits no Letter or A4 body
// fed from the optional trays or chosen automatically.
constexpr DWORD kLongestCoverForFullSizeBody = 420000;

// The optional trays, as the cover and the body name them.
constexpr std::pair<PbCoverSheetTray::Value, PbBodySheetTray::Value> kSameOptionalTray[] = {
    {PbCoverSheetTray::Tray1, PbBodySheetTray::Tray1},
    {PbCoverSheetTray::Tray2, PbBodySheetTray::Tray2},
    {PbCoverSheetTray::Tray3, PbBodySheetTray::Tray3},
};

// Every output tray but Auto.  Rules 1 and 17 of SetPerfectBinding test them
// one by one: the output face may move the tray on, even when locked.
constexpr OutputTray::Value kTraysOtherThanAuto[] = {
    OutputTray::FaceDown,    OutputTray::FaceDownOffsetStaple, OutputTray::Top,        OutputTray::Stacker,
    OutputTray::AutoStacker, OutputTray::WideStacker,          OutputTray::MassVolume,
};

// True when the main feed tray byte is nonzero and the output unit counts as a perfect binder; the
// rows show main tray bytes 1 and 2 both passing. The cover and body rules use it to send paper to
// the mass-feed tray.
bool MassFeedTrayFeedsBinder(const InstallableOptionsRecord& io)
{
    return io.MainFeedTray() != 0 && IsPerfectBinderOutputUnit(io);
}

}  // namespace

// The frame stores the new mode first. Rules 1 to 43 clear each excluded choice only when on;
// rules 44 and 45 need OneInOne, 46 and 49 need Off, and 50 needs PrePrinted with known hardware.
// The rows show that a locked field keeps its value, and that a Set runs the target field's own
// setter, so one call can ripple through the cover and body setters.
void SetPerfectBinding(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PerfectBinding, value);
    // Computed once from the stored value; rules 44 to 49 re-read PerfectBinding themselves.
    const bool on = r.In(PerfectBinding::PrePrinted, PerfectBinding::OneInOne);

    // At most one tray in the list can match the current value, and it becomes Auto; rule 17
    // repeats the loop after the input and media rules.
    for (const OutputTray::Value tray : kTraysOtherThanAuto) {  // 1
        if (on && r.Is(tray)) r.Set(OutputTray::Auto);
    }
    // Only the two edge modes are named, so MixedSizeL and MixedSizeS stay.
    if (on && r.In(Duplex::LongEdge, Duplex::ShortEdge)) r.Set(Duplex::Simplex);                            // 2
    if (on && r.Is(MixedPageSize::True)) r.Set(MixedPageSize::False);                                       // 3
    if (on && r.Is(DuplexSmallPages::ShortEdge)) r.Set(DuplexSmallPages::LongEdge);                         // 4
    if (on && r.Is(DuplexBigPages::LongEdge)) r.Set(DuplexBigPages::ShortEdge);                             // 5
    if (on && r.Is(RotateBigPages::True)) r.Set(RotateBigPages::False);                                     // 6
    // Rules 7 and 16 use IsNot, so any value other than Auto is reset, even an index no enum names
    // such as 200; the In rules leave such indices alone.
    if (on && r.IsNot(TargetPaperSize::Auto)) r.Set(TargetPaperSize::Auto);                                 // 7
    if (on && r.In(Imposition::Booklet, Imposition::Booklet2Fold, Imposition::Nup, Imposition::NupCopy)) {  // 8
        r.Set(Imposition::Simple);
    }
    if (on && r.Is(ImpositionDirection::Reverse)) r.Set(ImpositionDirection::Forward);    // 9
    if (on && r.Is(NupPageOrder::Vertical)) r.Set(NupPageOrder::Horizontal);              // 10
    if (on && r.In(NupPagesPerSheet::N4, NupPagesPerSheet::N8, NupPagesPerSheet::N16)) {  // 11
        r.Set(NupPagesPerSheet::N2);
    }
    // Rules 12, 14 and 42 compare before setting, so a gutter or creep of 0, or a zoom of 100,
    // triggers no Set.
    if (on && r.Number(FieldId::GutterDistance) != 0) r.SetNumber<FieldId::GutterDistance>(0);        // 12
    if (on && r.Is(GutterAutoReducing::True)) r.Set(GutterAutoReducing::False);                       // 13
    if (on && r.Number(FieldId::CreepCompensation) != 0) r.SetNumber<FieldId::CreepCompensation>(0);  // 14
    if (on && r.In(InputSlot::Standard, InputSlot::MassFeedTray, InputSlot::Tray1, InputSlot::Tray2,  // 15
                   InputSlot::Tray3)) {
        r.Set(InputSlot::Auto);
    }
    if (on && r.IsNot(MediaType::Auto)) r.Set(MediaType::Auto);  // 16
    for (const OutputTray::Value tray : kTraysOtherThanAuto) {   // 17
        if (on && r.Is(tray)) r.Set(OutputTray::Auto);
    }
    if (on && r.Is(ContinuousOutput::True)) r.Set(ContinuousOutput::False);                        // 18
    if (on && r.Is(OutputFace::Up)) r.Set(OutputFace::Down);                                       // 19
    if (on && r.Is(Collate::Group)) r.Set(Collate::Sort);                                          // 20
    if (on && r.Is(ReverseOrder::True)) r.Set(ReverseOrder::False);                                // 21
    if (on && r.In(JobSepSheet::BetweenJobs, JobSepSheet::BetweenSets)) r.Set(JobSepSheet::Off);   // 22
    if (on && r.In(JobSepSheetTray::MassFeedTray, JobSepSheetTray::Tray1, JobSepSheetTray::Tray2,  // 23
                   JobSepSheetTray::Tray3)) {
        r.Set(JobSepSheetTray::Standard);
    }
    if (on && r.In(FinishSide::Top, FinishSide::Right)) r.Set(FinishSide::Left);               // 24
    if (on && r.In(StapleMode::N1Staple, StapleMode::N1StapleLeft, StapleMode::N1StapleRight,  // 25
                   StapleMode::N2Staples)) {
        r.Set(StapleMode::NonStaple);
    }
    if (on && r.Is(SimplexPrintSpeedPriority::True)) r.Set(SimplexPrintSpeedPriority::False);                     // 26
    if (on && r.In(PunchMode::N2Holes, PunchMode::N3Holes, PunchMode::N4Holes)) r.Set(PunchMode::NonPunch);       // 27
    if (on && r.In(FoldMode::Half, FoldMode::HalfStaple, FoldMode::N3Outer, FoldMode::N3Inner, FoldMode::Z_Fold,  // 28
                   FoldMode::N2Fold)) {
        r.Set(FoldMode::NonFold);
    }
    // The rows show N15, the top of the range, being reset.
    if (on && r.Between(BookletSplitting::Auto, BookletSplitting::N15)) r.Set(BookletSplitting::Off);     // 29
    if (on && r.In(BookletPages::OnlyCover, BookletPages::ArchiveExceptCover, BookletPages::ExceptCover,  // 30
                   BookletPages::AllPages)) {
        r.Set(BookletPages::All);
    }
    if (on && r.Is(FoldInOut::Outside)) r.Set(FoldInOut::Inside);                                         // 31
    if (on && r.In(JogMode::BetweenJobs, JogMode::BetweenSets)) r.Set(JogMode::Off);                      // 32
    if (on && r.Is(HeaderPage::True)) r.Set(HeaderPage::False);                                           // 33
    if (on && r.In(FrontCover::Standard, FrontCover::MassFeedTray, FrontCover::Tray1, FrontCover::Tray2,  // 34
                   FrontCover::Tray3)) {
        r.Set(FrontCover::Off);
    }
    if (on && r.In(BackCover::Standard, BackCover::MassFeedTray, BackCover::Tray1, BackCover::Tray2,  // 35
                   BackCover::Tray3)) {
        r.Set(BackCover::Off);
    }
    if (on && r.Between(Prepend::Custom1, Prepend::Dynamic)) r.Set(Prepend::Off);  // 36
    if (on && r.Between(Append::Custom1, Append::Dynamic)) r.Set(Append::Off);     // 37
    if (on &&
        r.In(PrintPosition::TopLeft, PrintPosition::Top, PrintPosition::TopRight, PrintPosition::Left,  // 38
             PrintPosition::Right, PrintPosition::BottomLeft, PrintPosition::Bottom, PrintPosition::BottomRight)) {
        r.Set(PrintPosition::Center);
    }
    if (on && r.Is(WaitAfterProof::True)) r.Set(WaitAfterProof::False);                                 // 39
    if (on && r.In(JobSplitting::ByPages, JobSplitting::ByCopies)) r.Set(JobSplitting::Off);            // 40
    if (on && r.Is(ScaleToFit::True)) r.Set(ScaleToFit::False);                                         // 41
    if (on && r.Number(FieldId::Zoom) != 100) r.SetNumber<FieldId::Zoom>(100);                          // 42
    if (on && r.In(ImageRotation::N0, ImageRotation::N90, ImageRotation::N180, ImageRotation::N270)) {  // 43
        r.Set(ImageRotation::Auto);
    }
    // OneInOne implies on, so no check of on is needed. An A4 body on the standard tray becomes
    // A5; SetPbBodyPaperSize rule 3 and SetPbBodySheetTray rule 5 settle the same pair from the
    // tray side.
    if (r.Is(PerfectBinding::OneInOne) && r.Is(PbBodySheetTray::Standard) && r.Is(PbBodyPaperSize::A4)) {  // 44
        r.Set(PbBodyPaperSize::A5);
    }
    // SetPbCoverSheetTray rule 8 settles this pair by turning OneInOne into PrePrinted instead.
    // Moving the cover to Auto runs that setter, whose rule 5 may shrink a Letter or A4 body under
    // a long cover.
    if (r.Is(PerfectBinding::OneInOne) && r.Is(PbCoverSheetTray::CoverTray)) r.Set(PbCoverSheetTray::Auto);  // 45
    // Rule 46 must come before rule 49, which requires Simplex. Once 46 has set long edge, 49
    // leaves the shift alone; only a locked duplex lets 49 clear it.
    if (r.Is(PerfectBinding::Off) && r.Is(SealEnvelope::False) && r.Is(FormFrontBackSep::True) &&            // 46
        r.Is(FormPrintPattern::Single) && r.Is(Duplex::Simplex)) {
        r.Set(Duplex::LongEdge);
    }
    // With binding on, the duplex request goes to the body instead. Rule 47 needs the Single
    // pattern and rule 48 a double one, so the body duplex that 47 sets cannot trigger 48 in the
    // same call.
    if (on && r.Is(FormPrintPattern::Single) && r.Is(FormFrontBackSep::True) && r.Is(PbBodyDuplex::Simplex)) {  // 47
        r.Set(PbBodyDuplex::LongEdge);
    }
    if (on && r.Is(PbBodyDuplex::LongEdge) &&  // 48
        r.In(FormPrintPattern::DoubleLongEdge, FormPrintPattern::DoubleShortEdge,
             FormPrintPattern::SingleDoubleLongEdge, FormPrintPattern::SingleDoubleShortEdge)) {
        r.Set(FormPrintPattern::Off);
    }
    if (r.Is(PerfectBinding::Off) && r.In(FormPrintPattern::Single, FormPrintPattern::Off) &&  // 49
        r.Is(Duplex::Simplex) && r.Is(SealEnvelope::False) && r.Is(ShiftFrontBack::True)) {
        r.Set(ShiftFrontBack::False);
    }
    // Hardware may be null; rule 50 is then skipped and the cover stays on Auto.
    const InstallableOptionsRecord* io = r.Hardware();
    // Mass-feed is tried before standard; if both are reported unavailable the cover stays on
    // Auto, as the finisher rows show.
    if (io && r.Is(PerfectBinding::PrePrinted) && r.Is(PbCoverSheetTray::Auto)) {  // 50
        if (!IsPbCoverTrayUnavailable(PbCoverSheetTray::MassFeedTray, *io)) {
            r.Set(PbCoverSheetTray::MassFeedTray);
        } else if (!IsPbCoverTrayUnavailable(PbCoverSheetTray::Standard, *io)) {
            r.Set(PbCoverSheetTray::Standard);
        }
    }
}

// Rules 1 and 2 keep cover and body off a shared standard or mass-feed tray by moving the body to
// Auto. Rule 3 turns PrePrinted into OneInOne when the cover goes Auto, and rule 8 does the
// reverse for the cover tray. Only rule 4 reads hardware, and it does nothing when that is null.
void SetPbCoverSheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverSheetTray, value);
    const InstallableOptionsRecord* io = r.Hardware();

    if (r.Is(PbCoverSheetTray::Standard) && r.Is(PbBodySheetTray::Standard)) r.Set(PbBodySheetTray::Auto);  // 1
    if (r.Is(PbCoverSheetTray::MassFeedTray) && r.Is(PbBodySheetTray::MassFeedTray)) {                      // 2
        r.Set(PbBodySheetTray::Auto);
    }
    if (r.Is(PbCoverSheetTray::Auto) && r.Is(PerfectBinding::PrePrinted)) r.Set(PerfectBinding::OneInOne);  // 3
    // When cover and body share an optional tray, the body moves to mass-feed if that tray feeds
    // the binder. Otherwise it moves to standard only when a binder is installed and the main feed
    // tray byte is 0, and in every other case it stays.
    for (const auto& [cover, body] : kSameOptionalTray) {                                                   // 4
        if (io && r.Is(cover) && r.Is(body)) {
            if (MassFeedTrayFeedsBinder(*io)) {
                r.Set(PbBodySheetTray::MassFeedTray);
            } else if (io->MainFeedTray() == 0 && IsPerfectBinderOutputUnit(*io)) {
                r.Set(PbBodySheetTray::Standard);
            }
        }
    }
    // The comparison is strictly greater: 420000 keeps an A4 body, while 420001 turns it to A5,
    // and so does 0xFFFFFFFF as a DWORD. Standard and CoverTray are not in the tray list.
    if (r.Number(FieldId::PbCoverSheetLength) > kLongestCoverForFullSizeBody &&  // 5
        r.In(PbCoverSheetTray::Tray1, PbCoverSheetTray::Tray2, PbCoverSheetTray::Tray3, PbCoverSheetTray::Auto) &&
        r.In(PbBodyPaperSize::Letter, PbBodyPaperSize::A4)) {
        r.Set(PbBodyPaperSize::A5);
    }
    // With the cover tray chosen, rules 6 to 8 clear its listed paper types, short-edge duplex and
    // OneInOne. SetPbCoverPaperType and SetPbCoverDuplex handle the same pairs by moving the tray
    // instead.
    if (r.Is(PbCoverSheetTray::CoverTray) &&  // 6
        r.In(PbCoverPaperType::HCmatted, PbCoverPaperType::Standard, PbCoverPaperType::HC,
             PbCoverPaperType::HighQuality2, PbCoverPaperType::LPaper)) {
        r.Set(PbCoverPaperType::Auto);
    }
    if (r.Is(PbCoverSheetTray::CoverTray) && r.Is(PbCoverDuplex::ShortEdge)) r.Set(PbCoverDuplex::Simplex);      // 7
    if (r.Is(PbCoverSheetTray::CoverTray) && r.Is(PerfectBinding::OneInOne)) r.Set(PerfectBinding::PrePrinted);  // 8
}

void SetPbCoverPaperType(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverPaperType, value);

    if (r.In(PbCoverPaperType::HCmatted, PbCoverPaperType::Standard, PbCoverPaperType::HC,  // 1
             PbCoverPaperType::HighQuality2, PbCoverPaperType::LPaper) &&
        r.Is(PbCoverSheetTray::CoverTray)) {
        r.Set(PbCoverSheetTray::Auto);
    }
}

void SetPbCoverDuplex(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbCoverDuplex, value);

    if (r.Is(PbCoverDuplex::ShortEdge) && r.Is(PbCoverSheetTray::CoverTray)) r.Set(PbCoverSheetTray::Auto);  // 1
}

void SetPbBodyPaperSize(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbBodyPaperSize, value);
    const InstallableOptionsRecord* io = r.Hardware();

    // Rule 1 moves a long cover off the optional and automatic trays: to mass-feed when that feeds
    // the binder, otherwise to standard unless the main feed tray byte is 1. With byte 1 the cover
    // stays where it was.
    if (io && r.Number(FieldId::PbCoverSheetLength) > kLongestCoverForFullSizeBody &&  // 1
        r.In(PbBodyPaperSize::Letter, PbBodyPaperSize::A4) &&
        r.In(PbCoverSheetTray::Tray1, PbCoverSheetTray::Tray2, PbCoverSheetTray::Tray3, PbCoverSheetTray::Auto)) {
        if (MassFeedTrayFeedsBinder(*io)) {
            r.Set(PbCoverSheetTray::MassFeedTray);
        } else if (io->MainFeedTray() != 1) {
            r.Set(PbCoverSheetTray::Standard);
        }
    }
    // Rule 2 does the same for the body tray of an A5 body, the inverse of SetPbBodySheetTray rule
    // 4.
    if (io && r.Is(PbBodyPaperSize::A5) &&  // 2
        r.In(PbBodySheetTray::Auto, PbBodySheetTray::Tray1, PbBodySheetTray::Tray2, PbBodySheetTray::Tray3)) {
        if (MassFeedTrayFeedsBinder(*io)) {
            r.Set(PbBodySheetTray::MassFeedTray);
        } else if (io->MainFeedTray() != 1) {
            r.Set(PbBodySheetTray::Standard);
        }
    }
    // The tray side of rule 44 in SetPerfectBinding: here the tray gives way, there the size does.
    if (r.Is(PbBodyPaperSize::A4) && r.Is(PerfectBinding::OneInOne) && r.Is(PbBodySheetTray::Standard)) {  // 3
        r.Set(PbBodySheetTray::Auto);
    }
}

void SetPbBodySheetTray(SettingsRecord& record, BYTE value, CorrectionContext& context)
{
    SetterFrame r(record, context, FieldId::PbBodySheetTray, value);

    // Rules 1 and 2 mirror SetPbCoverSheetTray rules 1 and 2, moving the cover instead of the
    // body.
    if (r.Is(PbBodySheetTray::Standard) && r.Is(PbCoverSheetTray::Standard)) r.Set(PbCoverSheetTray::Auto);  // 1
    if (r.Is(PbBodySheetTray::MassFeedTray) && r.Is(PbCoverSheetTray::MassFeedTray)) {                       // 2
        r.Set(PbCoverSheetTray::Auto);
    }
    // Without the installed hardware the remaining rules are skipped, the
    // two that read none of it included.
    const InstallableOptionsRecord* io = r.Hardware();
    if (!io) return;
    // Unlike SetPbCoverSheetTray rule 4, the standard tray needs no binder here, only a main feed
    // tray byte other than 1.
    for (const auto& [cover, body] : kSameOptionalTray) {  // 3
        if (r.Is(body) && r.Is(cover)) {
            if (MassFeedTrayFeedsBinder(*io)) {
                r.Set(PbCoverSheetTray::MassFeedTray);
            } else if (io->MainFeedTray() != 1) {
                r.Set(PbCoverSheetTray::Standard);
            }
        }
    }
    // An A5 body from these trays becomes A4. The new size runs SetPbBodyPaperSize, whose rule 1
    // may then move a long cover off the automatic tray.
    if (r.In(PbBodySheetTray::Auto, PbBodySheetTray::Tray1, PbBodySheetTray::Tray2, PbBodySheetTray::Tray3) &&  // 4
        r.Is(PbBodyPaperSize::A5)) {
        r.Set(PbBodyPaperSize::A4);
    }
    if (r.Is(PbBodySheetTray::Standard) && r.Is(PerfectBinding::OneInOne) && r.Is(PbBodyPaperSize::A4)) {  // 5
        r.Set(PbBodyPaperSize::A5);
    }
}
