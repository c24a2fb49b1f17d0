// Names for the option values of every option field, in table order, so that
// code never writes a raw index: OutputTray::Top, FoldMode::Z_Fold.
// A value name that begins with a digit gets the prefix N: StapleMode::N1Staple,
// NupPagesPerSheet::N4, ImageRotation::N90, Resolution::N300x600dpi.
// PageSize::Custom (29) and TargetPaperSize::Custom (30), one past their
// tables, stand for a custom size given by the record's width and height.
#pragma once

#include "win32/types.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

namespace PageSize {
// Based on BYTE, so every value fits the one-byte index LookupOptionKeyword takes. Letter is 0,
// Maximum 28 and Custom 29; Custom equals kPageSizeOptions.count, so looking it up answers the
// default entry's keyword with false.
enum Value : BYTE {
    Letter, Legal, Tabloid, Foolscap, Statement, TARQA3W, A3, A4, A5, B4, B5, B6, Postcard, EnvKaku0, EnvKaku1,
    EnvKaku2, EnvKaku3, EnvChou3, EnvChou4, A6, EnvC4, EnvC5, EnvC6, EnvDL, N9x12, N10x13, Env10, Minimum,
    Maximum, Custom
};
}
namespace PageSizeType { enum Value : BYTE { NotFromEngine, FromEngine, BuiltInCustomSize }; }
namespace Orientation { enum Value : BYTE { Port, Land }; }
namespace InputSlot { enum Value : BYTE { Auto, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace MediaType {
// Eight values, 0 to 7, with the same names as ContentPaperType; each namespace still indexes only
// its own table.
enum Value : BYTE {
    Auto, Standard, HC, HCmatted, HighQuality2, PostcardIJ, LPaper, LPaperMatted
};
}
namespace Duplex { enum Value : BYTE { Simplex, LongEdge, ShortEdge, MixedSizeL, MixedSizeS }; }
namespace Imposition { enum Value : BYTE { Simple, Booklet, Booklet2Fold, Nup, NupCopy }; }
namespace ImpositionDirection { enum Value : BYTE { Forward, Reverse }; }
namespace GutterAutoReducing { enum Value : BYTE { False, True }; }
namespace NupPageOrder { enum Value : BYTE { Horizontal, Vertical }; }
namespace NupPagesPerSheet { enum Value : BYTE { N2, N4, N8, N16 }; }
namespace TargetPaperSize {
// Auto at 0 shifts every size one place from PageSize: A4 is 7 in PageSize but 8 here. A value
// therefore can't be copied between the two fields unchanged. Custom is 30, equal to this table's
// count.
enum Value : BYTE {
    Auto, Letter, Legal, Tabloid, Foolscap, Statement, TARQA3W, A3, A4, A5, B4, B5, B6, Postcard, EnvKaku0,
    EnvKaku1, EnvKaku2, EnvKaku3, EnvChou3, EnvChou4, A6, EnvC4, EnvC5, EnvC6, EnvDL, N9x12, N10x13, Env10,
    Minimum, Maximum, Custom
};
}
namespace TargetPaperSizeType { enum Value : BYTE { NotFromEngine, FromEngine }; }
namespace ScaleToFit { enum Value : BYTE { False, True }; }
namespace ImageRotation { enum Value : BYTE { Auto, N0, N90, N180, N270 }; }
namespace PriorityLayer { enum Value : BYTE { Overlay, Document, Form }; }
namespace TrayPPS { enum Value : BYTE { False, True }; }
namespace OutputTray {
// FaceDownOffsetStaple (2) and FaceDown (1) both send the keyword "FaceDown", so mapping a keyword
// back to an index is ambiguous.
enum Value : BYTE {
    Auto, FaceDown, FaceDownOffsetStaple, Top, Stacker, AutoStacker, WideStacker, MassVolume
};
}
namespace ContinuousOutput { enum Value : BYTE { False, True }; }
namespace MixedPageSize { enum Value : BYTE { False, True }; }
namespace FinishSide { enum Value : BYTE { Left, Top, Right }; }
namespace StapleMode { enum Value : BYTE { NonStaple, N1Staple, N1StapleLeft, N1StapleRight, N2Staples }; }
namespace PunchMode { enum Value : BYTE { NonPunch, N2Holes, N3Holes, N4Holes }; }
namespace SimplexPrintSpeedPriority { enum Value : BYTE { False, True }; }
namespace FoldMode { enum Value : BYTE { NonFold, Half, HalfStaple, N3Outer, N3Inner, Z_Fold, N2Fold }; }
namespace FoldInOut { enum Value : BYTE { Inside, Outside }; }
namespace RotateBigPages { enum Value : BYTE { False, True }; }
namespace DuplexBigPages { enum Value : BYTE { LongEdge, ShortEdge }; }
namespace DuplexSmallPages { enum Value : BYTE { LongEdge, ShortEdge }; }
namespace ReverseOrder { enum Value : BYTE { False, True }; }
namespace OutputFace { enum Value : BYTE { Up, Down }; }
namespace Collate { enum Value : BYTE { Sort, Group }; }
namespace JogMode { enum Value : BYTE { Off, BetweenJobs, BetweenSets }; }
namespace JobSepSheet { enum Value : BYTE { Off, BetweenJobs, BetweenSets }; }
namespace JobSepSheetTray { enum Value : BYTE { Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace BookletSplitting {
// Off is 0 and Auto is 1, so each numeric name Nk has index k+1: N1 is 2 and N15 is 16, for 17
// values in all.
enum Value : BYTE {
    Off, Auto, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12, N13, N14, N15
};
}
namespace BookletPages { enum Value : BYTE { All, OnlyCover, ArchiveExceptCover, ExceptCover, AllPages }; }
namespace SealEnvelope { enum Value : BYTE { False, True }; }
namespace EnvelopePaperSize { enum Value : BYTE { A4Face3Fold2, A4Face2Fold2, LetterFace3Fold2 }; }
namespace EnvelopeInputTray { enum Value : BYTE { Auto, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace EnvelopeDuplex { enum Value : BYTE { Simplex, LongEdge, ShortEdge }; }
namespace EnvelopeIncludeContents { enum Value : BYTE { False, True }; }
namespace ContentPaperSize { enum Value : BYTE { A4, B5, Legal, Letter }; }
namespace ContentInputTray { enum Value : BYTE { Auto, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace ContentPaperType {
// Same eight names and numbering as MediaType, 0 to 7, kept as a separate namespace for the
// content table.
enum Value : BYTE {
    Auto, Standard, HC, HCmatted, HighQuality2, PostcardIJ, LPaper, LPaperMatted
};
}
namespace ContentDuplex { enum Value : BYTE { Simplex, LongEdge, ShortEdge }; }
namespace ContentRotate180 { enum Value : BYTE { False, True }; }
namespace EnvelopeProofPrint { enum Value : BYTE { False, True }; }
namespace HeaderPage { enum Value : BYTE { False, True }; }
namespace FrontCover { enum Value : BYTE { Off, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace BackCover { enum Value : BYTE { Off, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace PerfectBinding { enum Value : BYTE { Off, PrePrinted, OneInOne }; }
namespace PbCoverSheetTray { enum Value : BYTE { Auto, Standard, MassFeedTray, Tray1, Tray2, Tray3, CoverTray }; }
namespace PbCoverPaperType { enum Value : BYTE { Auto, Standard, HC, HCmatted, HighQuality2, LPaper }; }
namespace PbCoverDuplex { enum Value : BYTE { Simplex, ShortEdge }; }
namespace PbBodyPaperSize { enum Value : BYTE { A4, A5, B5, Letter }; }
namespace PbBodySheetTray { enum Value : BYTE { Auto, Standard, MassFeedTray, Tray1, Tray2, Tray3 }; }
namespace PbBodyPaperType { enum Value : BYTE { Auto, Standard, HC, HCmatted, HighQuality2, LPaper }; }
namespace PbBodyDuplex { enum Value : BYTE { Simplex, LongEdge }; }
namespace Resolution { enum Value : BYTE { N300x300dpi, N300x600dpi }; }
namespace OutputMode { enum Value : BYTE { Auto, Color, Monochrome, Cyan, Magenta }; }
namespace Screening { enum Value : BYTE { ErrorDiff, Raster }; }
namespace ScreenFreq { enum Value : BYTE { N43, N71, N100 }; }
namespace DraftMode { enum Value : BYTE { False, True }; }
namespace EnvelopeProcessing { enum Value : BYTE { False, True }; }
namespace LineSmoothing { enum Value : BYTE { Off, Low, High }; }
namespace GCDensity { enum Value : BYTE { Lightest, Light, Standard, Dark, Darkest }; }
namespace GCContrast { enum Value : BYTE { Lowest, Low, Standard, High, Highest }; }
namespace PrintDensity { enum Value : BYTE { Level1, Level2, Level3, Level4, Level5 }; }
namespace MaxDrops { enum Value : BYTE { Auto, N1Drop, N2Drops, N3Drops, N4Drops, N5Drops, N6Drops, N7Drops }; }
namespace BarcodeAreaDefinition { enum Value : BYTE { Off }; }
namespace BarcodeAreaProof { enum Value : BYTE { Off, On }; }
namespace RenderingIntent {
// Each enumerator's value is its index in the matching table. Reordering names here without
// reordering that table's entries changes which entry a stored value selects.
enum Value : BYTE {
    RelativeColorimetric, AbsoluteColorimetric, Perceptual, Saturation
};
}
namespace PureBlack { enum Value : BYTE { False, True }; }
namespace RemapDeviceRGB { enum Value : BYTE { False, True }; }
namespace RemapDeviceCMYK { enum Value : BYTE { Off, On, DeviceLink }; }
namespace UseSimulationProfile { enum Value : BYTE { False, True }; }
namespace FormPrintPattern {
// Six values: Off is 0 and SingleDoubleShortEdge is 5.
enum Value : BYTE {
    Off, Single, DoubleLongEdge, DoubleShortEdge, SingleDoubleLongEdge, SingleDoubleShortEdge
};
}
namespace FormDataPrintFace { enum Value : BYTE { Front, Back }; }
namespace FormFrontBackSep { enum Value : BYTE { False, True }; }
namespace Form1 {
// NoForm is 0, Custom1 to Custom10 are 1 to 10 so that CustomK has index K, and Dynamic is 11, for
// 12 values.
enum Value : BYTE {
    NoForm, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, Custom7, Custom8, Custom9, Custom10, Dynamic
};
}
namespace Form2 {
// Same layout and numbering as Form1, but it indexes its own table.
enum Value : BYTE {
    NoForm, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, Custom7, Custom8, Custom9, Custom10, Dynamic
};
}
namespace Prepend {
// Off takes NoForm's place at 0; CustomK is still K and Dynamic is 11.
enum Value : BYTE {
    Off, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, Custom7, Custom8, Custom9, Custom10, Dynamic
};
}
namespace Append {
// Numbered like Prepend: Off 0, CustomK K, Dynamic 11.
enum Value : BYTE {
    Off, Custom1, Custom2, Custom3, Custom4, Custom5, Custom6, Custom7, Custom8, Custom9, Custom10, Dynamic
};
}
namespace HeaderLeftDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace HeaderCenterDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace HeaderRightDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace FooterLeftDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace FooterCenterDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace FooterRightDetails { enum Value : BYTE { Nothing, Transparent, FirstPageOnly, Both }; }
namespace ShiftFrontBack { enum Value : BYTE { False, True }; }
namespace PrintPosition {
// The nine names run by rows, top to bottom and left to right within each row, so index 4 is
// Center and index 8 is BottomRight.
enum Value : BYTE {
    TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight
};
}
namespace OutputDev { enum Value : BYTE { Print, Archive, PrintArchive, EngineData }; }
namespace PrintAndHold { enum Value : BYTE { False, True }; }
namespace WaitAfterProof { enum Value : BYTE { False, True }; }
namespace PrivatePrinting { enum Value : BYTE { False, True, HideJobName }; }
namespace Delegation { enum Value : BYTE { False, True }; }
namespace EmailNotification { enum Value : BYTE { Off, Always }; }
namespace JobSplitting { enum Value : BYTE { Off, ByPages, ByCopies }; }
// clang-format on
