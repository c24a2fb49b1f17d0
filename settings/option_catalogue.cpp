/*
 * Defines the fixed option catalogue: for each settings option, an array of entries and an
 * OptionTable that points at it, followed by numeric option tables with their listed value texts
 * and by text field descriptors. Entry arrays are sized by kOptionSlots or kPaperOptionSlots; the
 * options fill the first slots and the rest are value-initialised. At compile time ListNumbers
 * parses every numeric table's texts, and a static_assert stops the build unless each list holds
 * strictly ascending decimals. FindListedNumbers hands out those parsed numbers by the address of
 * a table's values array, and LookupOptionKeyword maps an index to an entry's ppdOption, falling
 * back to the default entry.
 */
#include "settings/option_catalogue.h"

// Tables here are laid out by hand, a row a case; the formatter leaves
// them as they are.
// clang-format off

// Label text ids are given for the PageSize and InputSlot values only, the
// ones by which paper and tray names are recognised; the rest carry none.

constexpr OptionEntry kPageSizeEntries[kPaperOptionSlots] = {
    {118, "Letter", "Letter"},
    {115, "Legal", "Legal"},
    {124, "Tabloid", "Tabloid"},
    {113, "Foolscap", "Foolscap"},
    {122, "Statement", "Statement"},
    {498, "TARQA3W", "TARQA3W"},
    {79, "A3", "A3"},
    {81, "A4", "A4"},
    {85, "A5", "A5"},
    {93, "B4", "B4"},
    {95, "B5", "B5"},
    {99, "B6", "B6"},
    {588, "Postcard", "Postcard"},
    {105, "EnvKaku0", "EnvKaku0"},
    {107, "EnvKaku1", "EnvKaku1"},
    {109, "EnvKaku2", "EnvKaku2"},
    {111, "EnvKaku3", "EnvKaku3"},
    {101, "EnvChou3", "EnvChou3"},
    {103, "EnvChou4", "EnvChou4"},
    {478, "A6", "A6"},
    {480, "EnvC4", "EnvC4"},
    {482, "EnvC5", "EnvC5"},
    {484, "EnvC6", "EnvC6"},
    {486, "EnvDL", "EnvDL"},
    {488, "9x12", "9x12"},
    {505, "10x13", "10x13"},
    {507, "Env10", "Env10"},
    {126, "Minimum", "Minimum"},
    {128, "Maximum", "Maximum"},
};
// Of the two numbers after -1, the first (29) equals the count of listed sizes and the second (7)
// is A4's position. Every table in this file keeps that pattern, with the second number lying
// below the first.
constexpr OptionTable kPageSizeOptions = {
    "PageSize", "PageSize", nullptr, -1, 29, 7, kPageSizeEntries, kPaperOptionSlots};

// Its three entries have null last texts, and the table leaves all three leading names null, as
// TargetPaperSizeType, TrayPPS and DuplexSmallPages also do.
constexpr OptionEntry kPageSizeTypeEntries[kOptionSlots] = {
    {-1, "NotFromEngine", nullptr},
    {-1, "FromEngine", nullptr},
    {-1, "BuiltInCustomSize", nullptr},
};
constexpr OptionTable kPageSizeTypeOptions = {nullptr, nullptr, nullptr, -1, 3, 0, kPageSizeTypeEntries, kOptionSlots};

// Port is 0 and Land is 1; here, as in most tables, an entry's two texts are the same.
constexpr OptionEntry kOrientationEntries[kOptionSlots] = {
    {-1, "Port", "Port"},
    {-1, "Land", "Land"},
};
// Like most tables here, it pairs a KV-prefixed first name with a plain second name.
constexpr OptionTable kOrientationOptions = {
    "KVOrientation", "Orientation", nullptr, -1, 2, 0, kOrientationEntries, kOptionSlots};

// The order matches the InputSlot values given for IsInputTrayInstalled: Auto 0, Standard 1,
// MassFeedTray 2, and Tray1 to Tray3 at 3 to 5. The label ids are those of the tray rows of
// kLocalizedTexts, in order. Only Auto has a null last text, and the trays' last texts carry a
// hyphen.
constexpr OptionEntry kInputSlotEntries[kOptionSlots] = {
    {342, "Auto", nullptr},
    {297, "Standard", "Standard"},
    {458, "MassFeedTray", "MassFeedTray"},
    {431, "Tray1", "Tray-1"},
    {439, "Tray2", "Tray-2"},
    {447, "Tray3", "Tray-3"},
};
constexpr OptionTable kInputSlotOptions = {
    "InputSlot", "InputSlot", nullptr, -1, 6, 0, kInputSlotEntries, kOptionSlots};

// Declared without constexpr or const, as is its table, so both can be written at run time. The
// same holds for OutputTray and for the envelope and content tables from SealEnvelope through
// EnvelopeProofPrint. LPaperMatted, the last of the eight, has a null last text.
static OptionEntry kMediaTypeEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "HC", "HC"},
    {-1, "HCmatted", "HCmatted"},
    {-1, "HighQuality2", "HighQuality2"},
    {-1, "PostcardIJ", "PostcardIJ"},
    {-1, "LPaper", "LPaper"},
    {-1, "LPaperMatted", nullptr},
};
// Auto takes index 0, so Standard is 1 and LPaper is 6.
OptionTable kMediaTypeOptions = {"KVMediaType", "MediaType", nullptr, -1, 8, 0, kMediaTypeEntries, kOptionSlots};

// MixedSizeL and MixedSizeS, at 3 and 4, have null last texts. Simplex, LongEdge and ShortEdge
// keep indices 0 to 2 here, as in EnvelopeDuplex and ContentDuplex.
constexpr OptionEntry kDuplexEntries[kOptionSlots] = {
    {-1, "Simplex", "Simplex"},
    {-1, "LongEdge", "LongEdge"},
    {-1, "ShortEdge", "ShortEdge"},
    {-1, "MixedSizeL", nullptr},
    {-1, "MixedSizeS", nullptr},
};
constexpr OptionTable kDuplexOptions = {"KVDuplex", "Duplex", nullptr, -1, 5, 0, kDuplexEntries, kOptionSlots};

constexpr OptionEntry kImpositionEntries[kOptionSlots] = {
    {-1, "Simple", "Simple"},
    {-1, "Booklet", "Booklet"},
    {-1, "Booklet2Fold", "Booklet2Fold"},
    {-1, "Nup", "Nup"},
    {-1, "NupCopy", "NupCopy"},
};
constexpr OptionTable kImpositionOptions = {
    "KVImposition", "Layout", nullptr, -1, 5, 0, kImpositionEntries, kOptionSlots};

constexpr OptionEntry kImpositionDirectionEntries[kOptionSlots] = {
    {-1, "Forward", "Forward"},
    {-1, "Reverse", "Reverse"},
};
constexpr OptionTable kImpositionDirectionOptions = {
    "KVImpositionDirection", "ImpositionDirection", nullptr, -1, 2, 0, kImpositionDirectionEntries, kOptionSlots};

// False is index 0 and True is index 1, here and in every other False/True table in this file.
constexpr OptionEntry kGutterAutoReducingEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kGutterAutoReducingOptions = {
    "KVGutterAutoReducing", "GutterAutoReducing", nullptr, -1, 2, 0, kGutterAutoReducingEntries, kOptionSlots};

constexpr OptionEntry kNupPageOrderEntries[kOptionSlots] = {
    {-1, "Horizontal", "Horizontal"},
    {-1, "Vertical", "Vertical"},
};
constexpr OptionTable kNupPageOrderOptions = {
    "KVNupPageOrder", "NupPageOrder", nullptr, -1, 2, 0, kNupPageOrderEntries, kOptionSlots};

// An index is not the page count: index 2 holds the text 8, and 16 sits at 3.
constexpr OptionEntry kNupPagesPerSheetEntries[kOptionSlots] = {
    {-1, "2", "2"},
    {-1, "4", "4"},
    {-1, "8", "8"},
    {-1, "16", "16"},
};
constexpr OptionTable kNupPagesPerSheetOptions = {
    "KVNupPagesPerSheet", "NupPagesPerSheet", nullptr, -1, 4, 0, kNupPagesPerSheetEntries, kOptionSlots};

// Auto at 0 puts each size one place past its PageSize index: A4 is 8 here and 7 there, and
// Maximum is 29 here and 28 there. Entries carry -1 instead of label ids, and the 30 initialisers
// require kPaperOptionSlots to be at least 30.
constexpr OptionEntry kTargetPaperSizeEntries[kPaperOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Letter", "Letter"},
    {-1, "Legal", "Legal"},
    {-1, "Tabloid", "Tabloid"},
    {-1, "Foolscap", "Foolscap"},
    {-1, "Statement", "Statement"},
    {-1, "TARQA3W", "TARQA3W"},
    {-1, "A3", "A3"},
    {-1, "A4", "A4"},
    {-1, "A5", "A5"},
    {-1, "B4", "B4"},
    {-1, "B5", "B5"},
    {-1, "B6", "B6"},
    {-1, "Postcard", "Postcard"},
    {-1, "EnvKaku0", "EnvKaku0"},
    {-1, "EnvKaku1", "EnvKaku1"},
    {-1, "EnvKaku2", "EnvKaku2"},
    {-1, "EnvKaku3", "EnvKaku3"},
    {-1, "EnvChou3", "EnvChou3"},
    {-1, "EnvChou4", "EnvChou4"},
    {-1, "A6", "A6"},
    {-1, "EnvC4", "EnvC4"},
    {-1, "EnvC5", "EnvC5"},
    {-1, "EnvC6", "EnvC6"},
    {-1, "EnvDL", "EnvDL"},
    {-1, "9x12", "9x12"},
    {-1, "10x13", "10x13"},
    {-1, "Env10", "Env10"},
    {-1, "Minimum", "Minimum"},
    {-1, "Maximum", "Maximum"},
};
constexpr OptionTable kTargetPaperSizeOptions = {
    "KVTargetPaperSize", "TargetPaperSize", nullptr, -1, 30, 0, kTargetPaperSizeEntries, kPaperOptionSlots};

// The first two entries of PageSizeType at the same indices, without BuiltInCustomSize.
constexpr OptionEntry kTargetPaperSizeTypeEntries[kOptionSlots] = {
    {-1, "NotFromEngine", nullptr},
    {-1, "FromEngine", nullptr},
};
constexpr OptionTable kTargetPaperSizeTypeOptions = {
    nullptr, nullptr, nullptr, -1, 2, 0, kTargetPaperSizeTypeEntries, kOptionSlots};

constexpr OptionEntry kScaleToFitEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
// The number after the count is 1 here and falls on True, whereas most other False/True tables
// have 0.
constexpr OptionTable kScaleToFitOptions = {
    "KVScaleToFit", "ScaleToFit", nullptr, -1, 2, 1, kScaleToFitEntries, kOptionSlots};

// Auto takes index 0, so each angle sits one place later: 90 is index 2 and 270 is index 4.
constexpr OptionEntry kImageRotationEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "0", "0"},
    {-1, "90", "90"},
    {-1, "180", "180"},
    {-1, "270", "270"},
};
constexpr OptionTable kImageRotationOptions = {
    "KVRotate", "Rotate", nullptr, -1, 5, 0, kImageRotationEntries, kOptionSlots};

// Overlay, Document and Form take 0 to 2, while the table's names use OverlayPriority.
constexpr OptionEntry kPriorityLayerEntries[kOptionSlots] = {
    {-1, "Overlay", "Overlay"},
    {-1, "Document", "Document"},
    {-1, "Form", "Form"},
};
constexpr OptionTable kPriorityLayerOptions = {
    "KVOverlayPriority", "OverlayPriority", nullptr, -1, 3, 0, kPriorityLayerEntries, kOptionSlots};

constexpr OptionEntry kTrayPPSEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kTrayPPSOptions = {nullptr, nullptr, nullptr, -1, 2, 0, kTrayPPSEntries, kOptionSlots};

// FaceDown and FaceDownOffsetStaple, at 1 and 2, share the last text FaceDown, and Top's last text
// is Upper, so the last text alone cannot give back an index. installable_options.h ties FaceDown,
// FaceDownOffsetStaple, Top, Stacker and MassVolume to its hardware tests.
static OptionEntry kOutputTrayEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "FaceDown", "FaceDown"},
    {-1, "FaceDownOffsetStaple", "FaceDown"},
    {-1, "Top", "Upper"},
    {-1, "Stacker", "Stacker"},
    {-1, "AutoStacker", "AutoStacker"},
    {-1, "WideStacker", "WideStacker"},
    {-1, "MassVolume", "MassVolume"},
};
OptionTable kOutputTrayOptions = {"KVOutputTray", "OutputTray", nullptr, -1, 8, 0, kOutputTrayEntries, kOptionSlots};

constexpr OptionEntry kContinuousOutputEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kContinuousOutputOptions = {
    "KVContinuousOutput", "ContinuousOutput", nullptr, -1, 2, 0, kContinuousOutputEntries, kOptionSlots};

constexpr OptionEntry kMixedPageSizeEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kMixedPageSizeOptions = {
    "KVMixedPageSize", "MixedPageSize", nullptr, -1, 2, 0, kMixedPageSizeEntries, kOptionSlots};

constexpr OptionEntry kFinishSideEntries[kOptionSlots] = {
    {-1, "Left", "Left"},
    {-1, "Top", "Top"},
    {-1, "Right", "Right"},
};
constexpr OptionTable kFinishSideOptions = {
    "KVFinishSide", "FinishSide", nullptr, -1, 3, 0, kFinishSideEntries, kOptionSlots};

// 1Staple at index 1 has a null last text; the other four repeat their names.
constexpr OptionEntry kStapleModeEntries[kOptionSlots] = {
    {-1, "NonStaple", "NonStaple"},
    {-1, "1Staple", nullptr},
    {-1, "1StapleLeft", "1StapleLeft"},
    {-1, "1StapleRight", "1StapleRight"},
    {-1, "2Staples", "2Staples"},
};
constexpr OptionTable kStapleModeOptions = {
    "KVStapleMode", "StapleMode", nullptr, -1, 5, 0, kStapleModeEntries, kOptionSlots};

// 3Holes and 4Holes, at 2 and 3, share the last text 3-4Holes.
constexpr OptionEntry kPunchModeEntries[kOptionSlots] = {
    {-1, "NonPunch", "NonPunch"},
    {-1, "2Holes", "2Holes"},
    {-1, "3Holes", "3-4Holes"},
    {-1, "4Holes", "3-4Holes"},
};
constexpr OptionTable kPunchModeOptions = {
    "KVPunchMode", "PunchMode", nullptr, -1, 4, 0, kPunchModeEntries, kOptionSlots};

// False and True carry the last texts Off and On, as in DraftMode and EnvelopeProcessing, whereas
// PureBlack pairs True with TextGraphic.
constexpr OptionEntry kSimplexPrintSpeedPriorityEntries[kOptionSlots] = {
    {-1, "False", "Off"},
    {-1, "True", "On"},
};
constexpr OptionTable kSimplexPrintSpeedPriorityOptions = {
    "KVSimplexPrintSpeedPriority", "SimplexPrintSpeedPriority", nullptr, -1, 2, 0,
    kSimplexPrintSpeedPriorityEntries, kOptionSlots};

// Z_Fold's last text is written Z-Fold. 3Outer, 3Inner and Z_Fold, at 3 to 5, are the folds that
// installable_options.h names for IsTriFoldAvailable.
constexpr OptionEntry kFoldModeEntries[kOptionSlots] = {
    {-1, "NonFold", "NonFold"},
    {-1, "Half", "Half"},
    {-1, "HalfStaple", "HalfStaple"},
    {-1, "3Outer", "3Outer"},
    {-1, "3Inner", "3Inner"},
    {-1, "Z_Fold", "Z-Fold"},
    {-1, "2Fold", "2Fold"},
};
constexpr OptionTable kFoldModeOptions = {"KVFoldMode", "FoldMode", nullptr, -1, 7, 0, kFoldModeEntries, kOptionSlots};

constexpr OptionEntry kFoldInOutEntries[kOptionSlots] = {
    {-1, "Inside", "Inside"},
    {-1, "Outside", "Outside"},
};
constexpr OptionTable kFoldInOutOptions = {
    "KVFoldInOut", "FoldInOut", nullptr, -1, 2, 0, kFoldInOutEntries, kOptionSlots};

constexpr OptionEntry kRotateBigPagesEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kRotateBigPagesOptions = {
    "KVRotateBigPages", "RotateBigPages", nullptr, -1, 2, 0, kRotateBigPagesEntries, kOptionSlots};

// Index 0 here is LongEdge, not Simplex as in Duplex, and the number after the count, 1, falls on
// ShortEdge.
constexpr OptionEntry kDuplexBigPagesEntries[kOptionSlots] = {
    {-1, "LongEdge", "LongEdge"},
    {-1, "ShortEdge", "ShortEdge"},
};
constexpr OptionTable kDuplexBigPagesOptions = {
    "KVDuplexBigPages", "DuplexBigPages", nullptr, -1, 2, 1, kDuplexBigPagesEntries, kOptionSlots};

// The same two entries as DuplexBigPages, with null last texts and no table names.
constexpr OptionEntry kDuplexSmallPagesEntries[kOptionSlots] = {
    {-1, "LongEdge", nullptr},
    {-1, "ShortEdge", nullptr},
};
constexpr OptionTable kDuplexSmallPagesOptions = {
    nullptr, nullptr, nullptr, -1, 2, 0, kDuplexSmallPagesEntries, kOptionSlots};

constexpr OptionEntry kReverseOrderEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kReverseOrderOptions = {
    "KVReverseOrder", "ReverseOrder", nullptr, -1, 2, 0, kReverseOrderEntries, kOptionSlots};

// The number after the count, 1, falls on Down.
constexpr OptionEntry kOutputFaceEntries[kOptionSlots] = {
    {-1, "Up", "Up"},
    {-1, "Down", "Down"},
};
constexpr OptionTable kOutputFaceOptions = {
    "KVOutputFace", "OutputFace", nullptr, -1, 2, 1, kOutputFaceEntries, kOptionSlots};

// Sort at 0 carries the text True and Group at 1 carries False, the opposite order to the
// False/True tables.
constexpr OptionEntry kCollateEntries[kOptionSlots] = {
    {-1, "Sort", "True"},
    {-1, "Group", "False"},
};
constexpr OptionTable kCollateOptions = {"KVCollate", "Collate", nullptr, -1, 2, 0, kCollateEntries, kOptionSlots};

// BetweenJobs and BetweenSets carry OnJob and OnSet, while JobSepSheet below keeps the names as
// they are.
constexpr OptionEntry kJogModeEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "BetweenJobs", "OnJob"},
    {-1, "BetweenSets", "OnSet"},
};
constexpr OptionTable kJogModeOptions = {"KVJogMode", "JogMode", nullptr, -1, 3, 0, kJogModeEntries, kOptionSlots};

// The same three names as JogMode's entries, here kept as their own last texts.
constexpr OptionEntry kJobSepSheetEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "BetweenJobs", "BetweenJobs"},
    {-1, "BetweenSets", "BetweenSets"},
};
constexpr OptionTable kJobSepSheetOptions = {
    "KVJobSepSheet", "JobSepSheet", nullptr, -1, 3, 0, kJobSepSheetEntries, kOptionSlots};

// There is no Auto entry, so each tray sits one index below its InputSlot value: Standard is 0
// here and 1 there, and Tray3 is 4 here and 5 there.
constexpr OptionEntry kJobSepSheetTrayEntries[kOptionSlots] = {
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
constexpr OptionTable kJobSepSheetTrayOptions = {
    "KVJobSepSheetTray", "JobSepSheetTray", nullptr, -1, 5, 0, kJobSepSheetTrayEntries, kOptionSlots};

// Off and Auto come first, so the entry n sits at index n + 1 (5 at 6). Its 17 entries are the
// most of any kOptionSlots array, so kOptionSlots must be at least 17.
constexpr OptionEntry kBookletSplittingEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Auto", "Auto"},
    {-1, "1", "1"},
    {-1, "2", "2"},
    {-1, "3", "3"},
    {-1, "4", "4"},
    {-1, "5", "5"},
    {-1, "6", "6"},
    {-1, "7", "7"},
    {-1, "8", "8"},
    {-1, "9", "9"},
    {-1, "10", "10"},
    {-1, "11", "11"},
    {-1, "12", "12"},
    {-1, "13", "13"},
    {-1, "14", "14"},
    {-1, "15", "15"},
};
constexpr OptionTable kBookletSplittingOptions = {
    "KVBookletSplitting", "BookletSplitting", nullptr, -1, 17, 0, kBookletSplittingEntries, kOptionSlots};

// The table's names read BookletCover, while the array is named for booklet pages.
constexpr OptionEntry kBookletPagesEntries[kOptionSlots] = {
    {-1, "All", "All"},
    {-1, "OnlyCover", "OnlyCover"},
    {-1, "ArchiveExceptCover", "ArchiveExceptCover"},
    {-1, "ExceptCover", "ExceptCover"},
    {-1, "AllPages", "AllPages"},
};
constexpr OptionTable kBookletPagesOptions = {
    "KVBookletCover", "BookletCover", nullptr, -1, 5, 0, kBookletPagesEntries, kOptionSlots};

static OptionEntry kSealEnvelopeEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
OptionTable kSealEnvelopeOptions = {
    "KVSealEnvelope", "SealEnvelope", nullptr, -1, 2, 0, kSealEnvelopeEntries, kOptionSlots};

// The last texts spell the same sizes with hyphens and a different word order; for example,
// A4Face3Fold2 becomes A4-3Face-2Fold.
static OptionEntry kEnvelopePaperSizeEntries[kOptionSlots] = {
    {-1, "A4Face3Fold2", "A4-3Face-2Fold"},
    {-1, "A4Face2Fold2", "A4-2Face-2Fold"},
    {-1, "LetterFace3Fold2", "Letter-3Face-2Fold"},
};
OptionTable kEnvelopePaperSizeOptions = {
    "KVEnvelopePaperSize", "EnvelopePaperSize", nullptr, -1, 3, 0, kEnvelopePaperSizeEntries, kOptionSlots};

// Auto carries AutoSelectTray, whereas InputSlot's Auto has a null last text. The trays keep
// InputSlot's order and indices.
static OptionEntry kEnvelopeInputTrayEntries[kOptionSlots] = {
    {-1, "Auto", "AutoSelectTray"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
OptionTable kEnvelopeInputTrayOptions = {
    "KVEnvelopeInputTray", "EnvelopeInputTray", nullptr, -1, 6, 0, kEnvelopeInputTrayEntries, kOptionSlots};

// Duplex's first three entries at the same indices, without the mixed-size entries.
static OptionEntry kEnvelopeDuplexEntries[kOptionSlots] = {
    {-1, "Simplex", "Simplex"},
    {-1, "LongEdge", "LongEdge"},
    {-1, "ShortEdge", "ShortEdge"},
};
OptionTable kEnvelopeDuplexOptions = {
    "KVEnvelopeDuplex", "EnvelopeDuplex", nullptr, -1, 3, 0, kEnvelopeDuplexEntries, kOptionSlots};

// The number after the count, 1, falls on True.
static OptionEntry kEnvelopeIncludeContentsEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
OptionTable kEnvelopeIncludeContentsOptions = {
    "KVEnvelopeIncludeContents", "EnvelopeIncludeContents", nullptr, -1, 2, 1,
    kEnvelopeIncludeContentsEntries, kOptionSlots};

// This table has its own order, A4, B5, Legal, Letter, so an index here differs from PageSize's:
// Letter is 3 here and 0 there.
static OptionEntry kContentPaperSizeEntries[kOptionSlots] = {
    {-1, "A4", "A4"},
    {-1, "B5", "B5"},
    {-1, "Legal", "Legal"},
    {-1, "Letter", "Letter"},
};
OptionTable kContentPaperSizeOptions = {
    "KVContentPaperSize", "ContentPaperSize", nullptr, -1, 4, 0, kContentPaperSizeEntries, kOptionSlots};

// Identical to EnvelopeInputTray, including AutoSelectTray for Auto.
static OptionEntry kContentInputTrayEntries[kOptionSlots] = {
    {-1, "Auto", "AutoSelectTray"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
OptionTable kContentInputTrayOptions = {
    "KVContentInputTray", "ContentInputTray", nullptr, -1, 6, 0, kContentInputTrayEntries, kOptionSlots};

// The same eight entries in the same order as MediaType, with LPaperMatted again having a null
// last text, so one index names the same media in both.
static OptionEntry kContentPaperTypeEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "HC", "HC"},
    {-1, "HCmatted", "HCmatted"},
    {-1, "HighQuality2", "HighQuality2"},
    {-1, "PostcardIJ", "PostcardIJ"},
    {-1, "LPaper", "LPaper"},
    {-1, "LPaperMatted", nullptr},
};
OptionTable kContentPaperTypeOptions = {
    "KVContentPaperType", "ContentPaperType", nullptr, -1, 8, 0, kContentPaperTypeEntries, kOptionSlots};

static OptionEntry kContentDuplexEntries[kOptionSlots] = {
    {-1, "Simplex", "Simplex"},
    {-1, "LongEdge", "LongEdge"},
    {-1, "ShortEdge", "ShortEdge"},
};
OptionTable kContentDuplexOptions = {
    "KVContentDuplex", "ContentDuplex", nullptr, -1, 3, 0, kContentDuplexEntries, kOptionSlots};

static OptionEntry kContentRotate180Entries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
OptionTable kContentRotate180Options = {
    "KVContentRotate180", "ContentRotate180", nullptr, -1, 2, 0, kContentRotate180Entries, kOptionSlots};

static OptionEntry kEnvelopeProofPrintEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
OptionTable kEnvelopeProofPrintOptions = {
    "KVEnvelopeProofPrint", "EnvelopeProofPrint", nullptr, -1, 2, 0, kEnvelopeProofPrintEntries, kOptionSlots};

constexpr OptionEntry kHeaderPageEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kHeaderPageOptions = {
    "KVHeaderPage", "HeaderPage", nullptr, -1, 2, 0, kHeaderPageEntries, kOptionSlots};

// Off takes index 0, leaving Standard to Tray3 at 1 to 5, the same indices they have in InputSlot;
// BackCover below is identical.
constexpr OptionEntry kFrontCoverEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
constexpr OptionTable kFrontCoverOptions = {
    "KVFrontCover", "FrontCover", nullptr, -1, 6, 0, kFrontCoverEntries, kOptionSlots};

constexpr OptionEntry kBackCoverEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
constexpr OptionTable kBackCoverOptions = {
    "KVBackCover", "BackCover", nullptr, -1, 6, 0, kBackCoverEntries, kOptionSlots};

constexpr OptionEntry kPerfectBindingEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "PrePrinted", "PrePrinted"},
    {-1, "OneInOne", "OneInOne"},
};
constexpr OptionTable kPerfectBindingOptions = {
    "KVPerfectBinding", "PerfectBinding", nullptr, -1, 3, 0, kPerfectBindingEntries, kOptionSlots};

// InputSlot's six entries in its order, then CoverTray at 6; the number after the count, 1, falls
// on Standard.
constexpr OptionEntry kPbCoverSheetTrayEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
    {-1, "CoverTray", "CoverTray"},
};
constexpr OptionTable kPbCoverSheetTrayOptions = {
    "KVPbCoverSheetTray", "PbCoverSheetTray", nullptr, -1, 7, 1, kPbCoverSheetTrayEntries, kOptionSlots};

// MediaType without PostcardIJ and LPaperMatted, so LPaper is 5 here but 6 in MediaType;
// PbBodyPaperType below matches this list.
constexpr OptionEntry kPbCoverPaperTypeEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "HC", "HC"},
    {-1, "HCmatted", "HCmatted"},
    {-1, "HighQuality2", "HighQuality2"},
    {-1, "LPaper", "LPaper"},
};
constexpr OptionTable kPbCoverPaperTypeOptions = {
    "KVPbCoverPaperType", "PbCoverPaperType", nullptr, -1, 6, 0, kPbCoverPaperTypeEntries, kOptionSlots};

// Index 1 is ShortEdge here, while in Duplex and PbBodyDuplex it is LongEdge.
constexpr OptionEntry kPbCoverDuplexEntries[kOptionSlots] = {
    {-1, "Simplex", "Simplex"},
    {-1, "ShortEdge", "ShortEdge"},
};
constexpr OptionTable kPbCoverDuplexOptions = {
    "KVPbCoverDuplex", "PbCoverDuplex", nullptr, -1, 2, 0, kPbCoverDuplexEntries, kOptionSlots};

// The order is A4, A5, B5, Letter, whereas ContentPaperSize has A4, B5, Legal, Letter: B5 is 2
// here and 1 there, and Letter is 3 in both.
constexpr OptionEntry kPbBodyPaperSizeEntries[kOptionSlots] = {
    {-1, "A4", "A4"},
    {-1, "A5", "A5"},
    {-1, "B5", "B5"},
    {-1, "Letter", "Letter"},
};
// Its names read PbBodyPageSize, while the array says PaperSize.
constexpr OptionTable kPbBodyPaperSizeOptions = {
    "KVPbBodyPageSize", "PbBodyPageSize", nullptr, -1, 4, 0, kPbBodyPaperSizeEntries, kOptionSlots};

// The same six entries in the same order as InputSlot.
constexpr OptionEntry kPbBodySheetTrayEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "MassFeedTray", "MassFeedTray"},
    {-1, "Tray1", "Tray-1"},
    {-1, "Tray2", "Tray-2"},
    {-1, "Tray3", "Tray-3"},
};
constexpr OptionTable kPbBodySheetTrayOptions = {
    "KVPbBodySheetTray", "PbBodySheetTray", nullptr, -1, 6, 0, kPbBodySheetTrayEntries, kOptionSlots};

// The same six entries as PbCoverPaperType, so LPaper is 5 in both.
constexpr OptionEntry kPbBodyPaperTypeEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Standard", "Standard"},
    {-1, "HC", "HC"},
    {-1, "HCmatted", "HCmatted"},
    {-1, "HighQuality2", "HighQuality2"},
    {-1, "LPaper", "LPaper"},
};
constexpr OptionTable kPbBodyPaperTypeOptions = {
    "KVPbBodyPaperType", "PbBodyPaperType", nullptr, -1, 6, 0, kPbBodyPaperTypeEntries, kOptionSlots};

constexpr OptionEntry kPbBodyDuplexEntries[kOptionSlots] = {
    {-1, "Simplex", "Simplex"},
    {-1, "LongEdge", "LongEdge"},
};
constexpr OptionTable kPbBodyDuplexOptions = {
    "KVPbBodyDuplex", "PbBodyDuplex", nullptr, -1, 2, 0, kPbBodyDuplexEntries, kOptionSlots};

// With PageSize and InputSlot, one of the few tables whose first name is set but has no KV prefix.
constexpr OptionEntry kResolutionEntries[kOptionSlots] = {
    {-1, "300x300dpi", "300x300dpi"},
    {-1, "300x600dpi", "300x600dpi"},
};
constexpr OptionTable kResolutionOptions = {
    "Resolution", "Resolution", nullptr, -1, 2, 0, kResolutionEntries, kOptionSlots};

// Cyan and Magenta carry CyanMono and MagentaMono; the number after the count, 1, falls on Color.
constexpr OptionEntry kOutputModeEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "Color", "Color"},
    {-1, "Monochrome", "Monochrome"},
    {-1, "Cyan", "CyanMono"},
    {-1, "Magenta", "MagentaMono"},
};
constexpr OptionTable kOutputModeOptions = {
    "KVOutputMode", "OutputMode", nullptr, -1, 5, 1, kOutputModeEntries, kOptionSlots};

constexpr OptionEntry kScreeningEntries[kOptionSlots] = {
    {-1, "ErrorDiff", "ErrorDiff"},
    {-1, "Raster", "Raster"},
};
constexpr OptionTable kScreeningOptions = {
    "KVScreening", "Screening", nullptr, -1, 2, 0, kScreeningEntries, kOptionSlots};

// Entries are frequency texts, not indices: index 1 holds 71, which is where the number after the
// count falls.
constexpr OptionEntry kScreenFreqEntries[kOptionSlots] = {
    {-1, "43", "43"},
    {-1, "71", "71"},
    {-1, "100", "100"},
};
constexpr OptionTable kScreenFreqOptions = {
    "KVScreenFreq", "ScreenFreq", nullptr, -1, 3, 1, kScreenFreqEntries, kOptionSlots};

constexpr OptionEntry kDraftModeEntries[kOptionSlots] = {
    {-1, "False", "Off"},
    {-1, "True", "On"},
};
constexpr OptionTable kDraftModeOptions = {
    "KVDraftMode", "DraftMode", nullptr, -1, 2, 0, kDraftModeEntries, kOptionSlots};

constexpr OptionEntry kEnvelopeProcessingEntries[kOptionSlots] = {
    {-1, "False", "Off"},
    {-1, "True", "On"},
};
constexpr OptionTable kEnvelopeProcessingOptions = {
    "KVEnvelopeProcessing", "EnvelopeProcessing", nullptr, -1, 2, 0, kEnvelopeProcessingEntries, kOptionSlots};

constexpr OptionEntry kLineSmoothingEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Low", "Low"},
    {-1, "High", "High"},
};
constexpr OptionTable kLineSmoothingOptions = {
    "KVLineSmoothing", "LineSmoothing", nullptr, -1, 3, 0, kLineSmoothingEntries, kOptionSlots};

// The 2 after the count falls on Standard, the middle entry of five.
constexpr OptionEntry kGCDensityEntries[kOptionSlots] = {
    {-1, "Lightest", "Lightest"},
    {-1, "Light", "Light"},
    {-1, "Standard", "Standard"},
    {-1, "Dark", "Dark"},
    {-1, "Darkest", "Darkest"},
};
constexpr OptionTable kGCDensityOptions = {
    "KVGCDensity", "GCDensity", nullptr, -1, 5, 2, kGCDensityEntries, kOptionSlots};

// Same shape as GCDensity: five steps, with Standard at index 2 where the number after the count
// falls.
constexpr OptionEntry kGCContrastEntries[kOptionSlots] = {
    {-1, "Lowest", "Lowest"},
    {-1, "Low", "Low"},
    {-1, "Standard", "Standard"},
    {-1, "High", "High"},
    {-1, "Highest", "Highest"},
};
constexpr OptionTable kGCContrastOptions = {
    "KVGCContrast", "GCContrast", nullptr, -1, 5, 2, kGCContrastEntries, kOptionSlots};

// Level n sits at index n − 1, and the 2 after the count falls on Level3.
constexpr OptionEntry kPrintDensityEntries[kOptionSlots] = {
    {-1, "Level1", "Level1"},
    {-1, "Level2", "Level2"},
    {-1, "Level3", "Level3"},
    {-1, "Level4", "Level4"},
    {-1, "Level5", "Level5"},
};
constexpr OptionTable kPrintDensityOptions = {
    "KVPrintDensity", "PrintDensity", nullptr, -1, 5, 2, kPrintDensityEntries, kOptionSlots};

// Auto is 0, so nDrops sits at index n.
constexpr OptionEntry kMaxDropsEntries[kOptionSlots] = {
    {-1, "Auto", "Auto"},
    {-1, "1Drop", "1Drop"},
    {-1, "2Drops", "2Drops"},
    {-1, "3Drops", "3Drops"},
    {-1, "4Drops", "4Drops"},
    {-1, "5Drops", "5Drops"},
    {-1, "6Drops", "6Drops"},
    {-1, "7Drops", "7Drops"},
};
constexpr OptionTable kMaxDropsOptions = {"KVMaxDrops", "MaxDrops", nullptr, -1, 8, 0, kMaxDropsEntries, kOptionSlots};

// This table has only one entry. Its first table name is null while the second is set, as in the
// profile and detail tables below.
constexpr OptionEntry kBarcodeAreaDefinitionEntries[kOptionSlots] = {
    {-1, "Off", "0"},
};
constexpr OptionTable kBarcodeAreaDefinitionOptions = {
    nullptr, "BarcodeAreaDefinition", nullptr, -1, 1, 0, kBarcodeAreaDefinitionEntries, kOptionSlots};

constexpr OptionEntry kBarcodeAreaProofEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "On", "On"},
};
constexpr OptionTable kBarcodeAreaProofOptions = {
    nullptr, "BarcodeAreaProof", nullptr, -1, 2, 0, kBarcodeAreaProofEntries, kOptionSlots};

// The 2 after the count falls on Perceptual.
constexpr OptionEntry kRenderingIntentEntries[kOptionSlots] = {
    {-1, "RelativeColorimetric", "RelativeColorimetric"},
    {-1, "AbsoluteColorimetric", "AbsoluteColorimetric"},
    {-1, "Perceptual", "Perceptual"},
    {-1, "Saturation", "Saturation"},
};
constexpr OptionTable kRenderingIntentOptions = {
    "KVRenderingIntent", "RenderingIntent", nullptr, -1, 4, 2, kRenderingIntentEntries, kOptionSlots};

constexpr OptionEntry kPureBlackEntries[kOptionSlots] = {
    {-1, "False", "Off"},
    {-1, "True", "TextGraphic"},
};
constexpr OptionTable kPureBlackOptions = {
    "KVPureBlack", "PureBlack", nullptr, -1, 2, 0, kPureBlackEntries, kOptionSlots};

// The 1 after the count falls on True.
constexpr OptionEntry kRemapDeviceRGBEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kRemapDeviceRGBOptions = {
    "KVRemapDeviceRGB", "RemapDeviceRGB", nullptr, -1, 2, 1, kRemapDeviceRGBEntries, kOptionSlots};

// Ten entries; the 9 after the count falls on the last one, sRGBIEC6196621.
constexpr OptionEntry kRGBInputProfileEntries[kOptionSlots] = {
    {-1, "AdobeRGB1998", "DEA88382D899D5F6E573B432473AE138"},
    {-1, "AppleRGB", "2E54D10B392CAC47226469BA2EA95BD8"},
    {-1, "CIERGB", "C2336F7797CE89CA59B34D9912612BF0"},
    {-1, "ColorMatchRGB", "91CF26C58E07EDA724FDBF3EADCE4505"},
    {-1, "ECIRGB", "998FBB5D3614AC87E52ABF701C11462F"},
    {-1, "TrinitronMonitorG22D93", "73C70FC8E24C5E94779DAB9D03DE2239"},
    {-1, "WideGamutRGB", "317695890D09F64FE3486AC9B7449879"},
    {-1, "DCSeriesDigitalCameraKODAK", "09227759CDDEF937B4F0D438DCB4CCA0"},
    {-1, "matrixsrgb", "3FC1FA7E516D462F72C1899948126AF7"},
    {-1, "sRGBIEC6196621", "1D3FDA2EDB4A89AB60A23C5F7C7D81DD"},
};
constexpr OptionTable kRGBInputProfileOptions = {
    "KVRGBInputProfile", "RGBInputProfile", nullptr, -1, 10, 9, kRGBInputProfileEntries, kOptionSlots};

// The 1 after the count falls on On.
constexpr OptionEntry kRemapDeviceCMYKEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "On", "On"},
    {-1, "DeviceLink", "DeviceLink"},
};
constexpr OptionTable kRemapDeviceCMYKOptions = {
    "KVRemapDeviceCMYK", "RemapDeviceCMYK", nullptr, -1, 3, 1, kRemapDeviceCMYKEntries, kOptionSlots};

// The 3 after the count falls on JapanColor2001Coated.
constexpr OptionEntry kCMYKInputProfileEntries[kOptionSlots] = {
    {-1, "EuroscaleCoatedv2", "C1B9800A6A112FDE96F78295074F5C30"},
    {-1, "EuroscaleUncoatedv2", "9825F3376E81C474F90A788D6B8EB180"},
    {-1, "ISOCoatedsb", "4F7B286EA6461C4CD287CB2F3D331DBA"},
    {-1, "JapanColor2001Coated", "4CB167869183B59BBAD20FB90CCF3E0C"},
    {-1, "JapanColor2001Uncoated", "B4E3FBD4C04CC702A93EB806D974DBF2"},
    {-1, "JapanStandardv2", "4F0071959BF28519280837200D575A29"},
    {-1, "JapanWebCoatedAd", "F8607E551233CEFDDA26D7D6BAAA2A4F"},
    {-1, "Photoshop4DefaultCMYK", "D27078D05DF4552F10CBA4FC7B858A44"},
    {-1, "Photoshop5DefaultCMYK", "12A17C21311F56318E5152F3B7838E45"},
    {-1, "USSheetfedCoatedv2", "B465D02C4E2EBCA02FD4771A1C8578B3"},
    {-1, "USSheetfedUncoatedv2", "B4C2943253492B9E3F3DC39D4C7281F8"},
    {-1, "USWebCoatedSWOPv2", "79D7E984EA3AC74EED7CC92BF6B22A0D"},
    {-1, "USWebUncoatedv2", "69FEF828ECE289B7196C9DDA6325DB3F"},
};
constexpr OptionTable kCMYKInputProfileOptions = {
    "KVCMYKInputProfile", "CMYKInputProfile", nullptr, -1, 13, 3, kCMYKInputProfileEntries, kOptionSlots};

// A single entry, like OutputProfile and SimulationProfile below. LookupOptionKeyword gives it for
// index 0, and any larger index takes that function's fallback.
constexpr OptionEntry kDeviceLinkProfileEntries[kOptionSlots] = {
    {-1, "Auto", "00000000000000000000000000000000"},
};
constexpr OptionTable kDeviceLinkProfileOptions = {
    nullptr, "DeviceLinkProfile", nullptr, -1, 1, 0, kDeviceLinkProfileEntries, kOptionSlots};

constexpr OptionEntry kOutputProfileEntries[kOptionSlots] = {
    {-1, "Auto", "00000000000000000000000000000000"},
};
constexpr OptionTable kOutputProfileOptions = {
    nullptr, "OutputProfile", nullptr, -1, 1, 0, kOutputProfileEntries, kOptionSlots};

// Unlike the three single-entry profile tables, this is a two-entry False/True choice.
constexpr OptionEntry kUseSimulationProfileEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kUseSimulationProfileOptions = {
    nullptr, "UseSimulationProfile", nullptr, -1, 2, 0, kUseSimulationProfileEntries, kOptionSlots};

constexpr OptionEntry kSimulationProfileEntries[kOptionSlots] = {
    {-1, "Auto", "00000000000000000000000000000000"},
};
constexpr OptionTable kSimulationProfileOptions = {
    nullptr, "SimulationProfile", nullptr, -1, 1, 0, kSimulationProfileEntries, kOptionSlots};

constexpr OptionEntry kFormPrintPatternEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Single", "Single"},
    {-1, "DoubleLongEdge", "DoubleLongEdge"},
    {-1, "DoubleShortEdge", "DoubleShortEdge"},
    {-1, "SingleDoubleLongEdge", "SingleDoubleLongEdge"},
    {-1, "SingleDoubleShortEdge", "SingleDoubleShortEdge"},
};
constexpr OptionTable kFormPrintPatternOptions = {
    "KVFormPrintPattern", "FormPrintPattern", nullptr, -1, 6, 0, kFormPrintPatternEntries, kOptionSlots};

// The 1 after the count falls on Back.
constexpr OptionEntry kFormDataPrintFaceEntries[kOptionSlots] = {
    {-1, "Front", "Front"},
    {-1, "Back", "Back"},
};
constexpr OptionTable kFormDataPrintFaceOptions = {
    "KVFormDataPrintFace", "FormDataPrintFace", nullptr, -1, 2, 1, kFormDataPrintFaceEntries, kOptionSlots};

constexpr OptionEntry kFormFrontBackSepEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kFormFrontBackSepOptions = {
    "KVFormFrontBackSep", "FormFrontBackSep", nullptr, -1, 2, 0, kFormFrontBackSepEntries, kOptionSlots};

// Dynamic, at 11, shares NoForm's last text with index 0, so that text alone cannot tell the two
// apart.
constexpr OptionEntry kForm1Entries[kOptionSlots] = {
    {-1, "NoForm", "NoForm"},
    {-1, "Custom1", "Custom1"},
    {-1, "Custom2", "Custom2"},
    {-1, "Custom3", "Custom3"},
    {-1, "Custom4", "Custom4"},
    {-1, "Custom5", "Custom5"},
    {-1, "Custom6", "Custom6"},
    {-1, "Custom7", "Custom7"},
    {-1, "Custom8", "Custom8"},
    {-1, "Custom9", "Custom9"},
    {-1, "Custom10", "Custom10"},
    {-1, "Dynamic", "NoForm"},
};
constexpr OptionTable kForm1Options = {"KVForm1", "Form1", nullptr, -1, 12, 0, kForm1Entries, kOptionSlots};

// Entry for entry the same as Form1.
constexpr OptionEntry kForm2Entries[kOptionSlots] = {
    {-1, "NoForm", "NoForm"},
    {-1, "Custom1", "Custom1"},
    {-1, "Custom2", "Custom2"},
    {-1, "Custom3", "Custom3"},
    {-1, "Custom4", "Custom4"},
    {-1, "Custom5", "Custom5"},
    {-1, "Custom6", "Custom6"},
    {-1, "Custom7", "Custom7"},
    {-1, "Custom8", "Custom8"},
    {-1, "Custom9", "Custom9"},
    {-1, "Custom10", "Custom10"},
    {-1, "Dynamic", "NoForm"},
};
constexpr OptionTable kForm2Options = {"KVForm2", "Form2", nullptr, -1, 12, 0, kForm2Entries, kOptionSlots};

// Off and Dynamic both carry NoForm, as in AppendJob, and the Custom entries keep the indices they
// have in Form1.
constexpr OptionEntry kPrependEntries[kOptionSlots] = {
    {-1, "Off", "NoForm"},
    {-1, "Custom1", "Custom1"},
    {-1, "Custom2", "Custom2"},
    {-1, "Custom3", "Custom3"},
    {-1, "Custom4", "Custom4"},
    {-1, "Custom5", "Custom5"},
    {-1, "Custom6", "Custom6"},
    {-1, "Custom7", "Custom7"},
    {-1, "Custom8", "Custom8"},
    {-1, "Custom9", "Custom9"},
    {-1, "Custom10", "Custom10"},
    {-1, "Dynamic", "NoForm"},
};
constexpr OptionTable kPrependOptions = {"KVPrepend", "PrependJob", nullptr, -1, 12, 0, kPrependEntries, kOptionSlots};

constexpr OptionEntry kAppendEntries[kOptionSlots] = {
    {-1, "Off", "NoForm"},
    {-1, "Custom1", "Custom1"},
    {-1, "Custom2", "Custom2"},
    {-1, "Custom3", "Custom3"},
    {-1, "Custom4", "Custom4"},
    {-1, "Custom5", "Custom5"},
    {-1, "Custom6", "Custom6"},
    {-1, "Custom7", "Custom7"},
    {-1, "Custom8", "Custom8"},
    {-1, "Custom9", "Custom9"},
    {-1, "Custom10", "Custom10"},
    {-1, "Dynamic", "NoForm"},
};
constexpr OptionTable kAppendOptions = {"KVAppend", "AppendJob", nullptr, -1, 12, 0, kAppendEntries, kOptionSlots};

// All six header and footer detail tables list these four entries in this order and leave their
// first name null.
constexpr OptionEntry kHeaderLeftDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kHeaderLeftDetailsOptions = {
    nullptr, "HeaderLeftDetails", nullptr, -1, 4, 0, kHeaderLeftDetailsEntries, kOptionSlots};

constexpr OptionEntry kHeaderCenterDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kHeaderCenterDetailsOptions = {
    nullptr, "HeaderCenterDetails", nullptr, -1, 4, 0, kHeaderCenterDetailsEntries, kOptionSlots};

constexpr OptionEntry kHeaderRightDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kHeaderRightDetailsOptions = {
    nullptr, "HeaderRightDetails", nullptr, -1, 4, 0, kHeaderRightDetailsEntries, kOptionSlots};

constexpr OptionEntry kFooterLeftDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kFooterLeftDetailsOptions = {
    nullptr, "FooterLeftDetails", nullptr, -1, 4, 0, kFooterLeftDetailsEntries, kOptionSlots};

constexpr OptionEntry kFooterCenterDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kFooterCenterDetailsOptions = {
    nullptr, "FooterCenterDetails", nullptr, -1, 4, 0, kFooterCenterDetailsEntries, kOptionSlots};

constexpr OptionEntry kFooterRightDetailsEntries[kOptionSlots] = {
    {-1, "Nothing", "Nothing"},
    {-1, "Transparent", "Transparent"},
    {-1, "FirstPageOnly", "FirstPageOnly"},
    {-1, "Both", "Both"},
};
constexpr OptionTable kFooterRightDetailsOptions = {
    nullptr, "FooterRightDetails", nullptr, -1, 4, 0, kFooterRightDetailsEntries, kOptionSlots};

constexpr OptionEntry kShiftFrontBackEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kShiftFrontBackOptions = {
    "KVShiftFrontBack", "ShiftFrontBack", nullptr, -1, 2, 0, kShiftFrontBackEntries, kOptionSlots};

// A three-by-three grid read row by row, so the index is 3 × row + column. Center, at row 1 and
// column 1, is 4, which is where the number after the count falls.
constexpr OptionEntry kPrintPositionEntries[kOptionSlots] = {
    {-1, "TopLeft", "TopLeft"},
    {-1, "Top", "Top"},
    {-1, "TopRight", "TopRight"},
    {-1, "Left", "Left"},
    {-1, "Center", "Center"},
    {-1, "Right", "Right"},
    {-1, "BottomLeft", "BottomLeft"},
    {-1, "Bottom", "Bottom"},
    {-1, "BottomRight", "BottomRight"},
};
constexpr OptionTable kPrintPositionOptions = {
    "KVPrintPosition", "PrintPosition", nullptr, -1, 9, 4, kPrintPositionEntries, kOptionSlots};

constexpr OptionEntry kOutputDevEntries[kOptionSlots] = {
    {-1, "Print", "Print"},
    {-1, "Archive", "Archive"},
    {-1, "PrintArchive", "PrintArchive"},
    {-1, "EngineData", "EngineData"},
};
constexpr OptionTable kOutputDevOptions = {
    "KVOutputDev", "OutputDev", nullptr, -1, 4, 0, kOutputDevEntries, kOptionSlots};

// Together with PrintAndHold, the only tables that leave the first two names null and set the
// third.
constexpr OptionEntry kRedirectToQueueEntries[kOptionSlots] = {
    {-1, "Off", ""},
    {-1, "Normal", "Normal"},
    {-1, "Hold", "Hold"},
};
constexpr OptionTable kRedirectToQueueOptions = {
    nullptr, nullptr, "Redirect-To-Queue", -1, 3, 0, kRedirectToQueueEntries, kOptionSlots};

constexpr OptionEntry kPrintAndHoldEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kPrintAndHoldOptions = {
    nullptr, nullptr, "Print-And-Hold", -1, 2, 0, kPrintAndHoldEntries, kOptionSlots};

constexpr OptionEntry kWaitAfterProofEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kWaitAfterProofOptions = {
    "KVWaitAfterProof", "WaitAfterProof", nullptr, -1, 2, 0, kWaitAfterProofEntries, kOptionSlots};

// HideJobName at 2 makes this more than a False/True choice.
constexpr OptionEntry kPrivatePrintingEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
    {-1, "HideJobName", "HideJobName"},
};
constexpr OptionTable kPrivatePrintingOptions = {
    nullptr, "PrivatePrinting", nullptr, -1, 3, 0, kPrivatePrintingEntries, kOptionSlots};

constexpr OptionEntry kDelegationEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kDelegationOptions = {
    "KVDelegation", "Delegation", nullptr, -1, 2, 0, kDelegationEntries, kOptionSlots};

// Only Off and Always are listed; any other index takes LookupOptionKeyword's fallback.
constexpr OptionEntry kEmailNotificationEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "Always", "Always"},
};
constexpr OptionTable kEmailNotificationOptions = {
    nullptr, "EmailNotification", nullptr, -1, 2, 0, kEmailNotificationEntries, kOptionSlots};

constexpr OptionEntry kJobSplittingEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "ByPages", "ByPages"},
    {-1, "ByCopies", "ByCopies"},
};
constexpr OptionTable kJobSplittingOptions = {
    nullptr, "JobSplitting", nullptr, -1, 3, 0, kJobSplittingEntries, kOptionSlots};

// Page-level tables: PPD features that no record field carries.
constexpr OptionEntry kPagesFromToEntries[kOptionSlots] = {
    {-1, "All", "1-0"},
};
constexpr OptionTable kPagesFromToOptions = {
    "KVPagesFromTo", "PagesFromTo", nullptr, -1, 1, 0, kPagesFromToEntries, kOptionSlots};

constexpr OptionEntry kSubsetFinishingEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kSubsetFinishingOptions = {
    "KVSubsetFinishing", "SubsetFinishing", nullptr, -1, 2, 0, kSubsetFinishingEntries, kOptionSlots};

constexpr OptionEntry kSubsetBeginEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kSubsetBeginOptions = {
    "KVSubsetBegin", "SubsetBegin", nullptr, -1, 2, 0, kSubsetBeginEntries, kOptionSlots};

// Off and On here, not False and True.
constexpr OptionEntry kDuplexPathEntries[kOptionSlots] = {
    {-1, "Off", "Off"},
    {-1, "On", "On"},
};
constexpr OptionTable kDuplexPathOptions = {
    "KVDuplexPath", "DuplexPath", nullptr, -1, 2, 0, kDuplexPathEntries, kOptionSlots};

constexpr OptionEntry kPbMultiBookBeginEntries[kOptionSlots] = {
    {-1, "False", "False"},
    {-1, "True", "True"},
};
constexpr OptionTable kPbMultiBookBeginOptions = {
    "KVPbMultiBookBegin", "PbMultiBookBegin", nullptr, -1, 2, 0, kPbMultiBookBeginEntries, kOptionSlots};

// Unlike every other table, this one sets the first name and leaves the second null.
constexpr OptionEntry kPageTrayEntries[kOptionSlots] = {
    {-1, "NonTray", "NonTray"},
    {-1, "FromPS", "FromPS"},
};
constexpr OptionTable kPageTrayOptions = {"KVPageTray", nullptr, nullptr, -1, 2, 0, kPageTrayEntries, kOptionSlots};

// Numeric option tables.
constexpr NumericOptionTable kGutterDistanceNumeric = {
    "KVGutterDistance", "GutterDistance", nullptr, -1, 1000, 1000, 0, 50800, 0,
    {
      "0", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "20000", "30000",
      "40000", "50000"
    }};

// Each numeric table ends with its value texts, which ListNumbers below parses at compile time;
// the build fails unless they are strictly ascending decimals. In every numeric table here, the
// listed values lie between the seventh and eighth numbers (0 and 2000 in this one), and the ninth
// number is one of them.
constexpr NumericOptionTable kCreepCompensationNumeric = {
    "KVCreepCompensation", "CreepCompensation", nullptr, -1, 1000, 1000, 0, 2000, 0,
    {
      "0", "100", "200", "300", "400", "500", "600", "700", "800", "900", "1000", "1200", "1400", "1600",
      "1800", "2000"
    }};

// 100, the ninth number, is at index 6 of the list.
constexpr NumericOptionTable kZoomNumeric = {
    "KVZoom", "Zoom", nullptr, -1, 1, 1, 1, 1000, 100,
    {
      "1", "18", "25", "35", "50", "71", "100", "141", "200", "283", "400", "566", "800", "1000"
    }};

// The four gamma tables list identical texts, yet each has its own entry in kNumericListings,
// because FindListedNumbers matches by address and not by content.
constexpr NumericOptionTable kCyanGammaNumeric = {
    "KVCyanGamma", "CyanGamma", nullptr, -1, 1, 1, 1, 300, 100,
    {
      "1", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "130", "150", "170", "190",
      "210", "240", "270", "300"
    }};

constexpr NumericOptionTable kMagentaGammaNumeric = {
    "KVMagentaGamma", "MagentaGamma", nullptr, -1, 1, 1, 1, 300, 100,
    {
      "1", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "130", "150", "170", "190",
      "210", "240", "270", "300"
    }};

constexpr NumericOptionTable kYellowGammaNumeric = {
    "KVYellowGamma", "YellowGamma", nullptr, -1, 1, 1, 1, 300, 100,
    {
      "1", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "130", "150", "170", "190",
      "210", "240", "270", "300"
    }};

constexpr NumericOptionTable kBlackGammaNumeric = {
    "KVBlackGamma", "BlackGamma", nullptr, -1, 1, 1, 1, 300, 100,
    {
      "1", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "130", "150", "170", "190",
      "210", "240", "270", "300"
    }};

// 59 texts, so kNumericSlots must be at least 59. The list mirrors itself about 0, which sits at
// index 29, and the vertical and back-side shift tables repeat it.
constexpr NumericOptionTable kHorizontalShiftNumeric = {
    "KVHorizontalShift", "HorizontalShift", nullptr, -1, 1000, 1000, -254000, 254000, 0,
    {
      "-250000", "-225000", "-200000", "-180000", "-160000", "-140000", "-120000", "-100000", "-90000",
      "-80000", "-70000", "-60000", "-50000", "-40000", "-30000", "-20000", "-10000", "-9000", "-8000",
      "-7000", "-6000", "-5000", "-4000", "-3000", "-2000", "-1000", "-750", "-500", "-250", "0", "250",
      "500", "750", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "20000",
      "30000", "40000", "50000", "60000", "70000", "80000", "90000", "100000", "120000", "140000", "160000",
      "180000", "200000", "225000", "250000"
    }};

// The same 59 texts as HorizontalShift, with the same seventh to ninth numbers.
constexpr NumericOptionTable kVerticalShiftNumeric = {
    "KVVerticalShift", "VerticalShift", nullptr, -1, 1000, 1000, -254000, 254000, 0,
    {
      "-250000", "-225000", "-200000", "-180000", "-160000", "-140000", "-120000", "-100000", "-90000",
      "-80000", "-70000", "-60000", "-50000", "-40000", "-30000", "-20000", "-10000", "-9000", "-8000",
      "-7000", "-6000", "-5000", "-4000", "-3000", "-2000", "-1000", "-750", "-500", "-250", "0", "250",
      "500", "750", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "20000",
      "30000", "40000", "50000", "60000", "70000", "80000", "90000", "100000", "120000", "140000", "160000",
      "180000", "200000", "225000", "250000"
    }};

constexpr NumericOptionTable kHoriShiftBackNumeric = {
    "KVHoriShiftBack", "HoriShiftBack", nullptr, -1, 1000, 1000, -254000, 254000, 0,
    {
      "-250000", "-225000", "-200000", "-180000", "-160000", "-140000", "-120000", "-100000", "-90000",
      "-80000", "-70000", "-60000", "-50000", "-40000", "-30000", "-20000", "-10000", "-9000", "-8000",
      "-7000", "-6000", "-5000", "-4000", "-3000", "-2000", "-1000", "-750", "-500", "-250", "0", "250",
      "500", "750", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "20000",
      "30000", "40000", "50000", "60000", "70000", "80000", "90000", "100000", "120000", "140000", "160000",
      "180000", "200000", "225000", "250000"
    }};

constexpr NumericOptionTable kVertiShiftBackNumeric = {
    "KVVertiShiftBack", "VertiShiftBack", nullptr, -1, 1000, 1000, -254000, 254000, 0,
    {
      "-250000", "-225000", "-200000", "-180000", "-160000", "-140000", "-120000", "-100000", "-90000",
      "-80000", "-70000", "-60000", "-50000", "-40000", "-30000", "-20000", "-10000", "-9000", "-8000",
      "-7000", "-6000", "-5000", "-4000", "-3000", "-2000", "-1000", "-750", "-500", "-250", "0", "250",
      "500", "750", "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000", "9000", "10000", "20000",
      "30000", "40000", "50000", "60000", "70000", "80000", "90000", "100000", "120000", "140000", "160000",
      "180000", "200000", "225000", "250000"
    }};

namespace {

// A listed text as a number: an optional minus and decimal digits, nothing
// else; false for any other text or one beyond 64 bits.
constexpr bool ReadListedNumber(const char* text, LONGLONG& number)
{
    // A lone minus or an empty text is rejected here; a plus sign, a space or any other character
    // fails in the loop.
    const bool negative = *text == '-';
    if (negative) ++text;
    if (*text == '\0') return false;
    LONGLONG magnitude = 0;
    for (; *text != '\0'; ++text) {
        // The bound stops before magnitude * 10 + digit would pass the 64-bit maximum:
        // 9223372036854775807 is read, while 9223372036854775808 fails on its last digit.
        if (*text < '0' || *text > '9' || magnitude > (0x7FFFFFFFFFFFFFFF - (*text - '0')) / 10) return false;
        magnitude = magnitude * 10 + (*text - '0');
    }
    // Negating is safe because magnitude never exceeds the maximum, which also means the most
    // negative 64-bit value cannot be read. On failure, number is left as it was.
    number = negative ? -magnitude : magnitude;
    return true;
}

// Pairs a numeric table with its parsed values, built once at compile time.
struct NumericListing {
    // The identity of this table's values array is the key FindListedNumbers searches on.
    const NumericOptionTable* table;
    ListedNumbers numbers;
    bool ascendingNumbers;  // every listed text a number, each above the one before
};

// Runs in constant evaluation for every row of kNumericListings, so the parsed values cost nothing
// at run time.
constexpr NumericListing ListNumbers(const NumericOptionTable& table)
{
    // ascendingNumbers starts true and turns false at the first unreadable or non-increasing text.
    // count serves as the loop counter and ends as the number of texts.
    NumericListing listing{&table, {}, true};
    DWORD& count = listing.numbers.count;
    // The list ends at the first null slot or after kNumericSlots texts, so a full array needs no
    // terminator.
    for (; count < kNumericSlots && table.values[count] != nullptr; ++count) {
        LONGLONG& number = listing.numbers.values[count];
        const bool read = ReadListedNumber(table.values[count], number);
        // The rule is strictly ascending: -250 before 0 passes, while a repeated 1000 would fail.
        if (!read || (count > 0 && number <= listing.numbers.values[count - 1])) listing.ascendingNumbers = false;
    }
    return listing;
}

// Every numeric table must be listed here: only these are checked by the static_assert, and only
// these can FindListedNumbers return.
constexpr NumericListing kNumericListings[] = {
    ListNumbers(kGutterDistanceNumeric),
    ListNumbers(kCreepCompensationNumeric),
    ListNumbers(kZoomNumeric),
    ListNumbers(kCyanGammaNumeric),
    ListNumbers(kMagentaGammaNumeric),
    ListNumbers(kYellowGammaNumeric),
    ListNumbers(kBlackGammaNumeric),
    ListNumbers(kHorizontalShiftNumeric),
    ListNumbers(kVerticalShiftNumeric),
    ListNumbers(kHoriShiftBackNumeric),
    ListNumbers(kVertiShiftBackNumeric),
};

// A plain loop over the listings, usable in a static_assert because every listing is constexpr.
constexpr bool EveryListingAscends()
{
    for (const NumericListing& listing : kNumericListings) {
        if (!listing.ascendingNumbers) return false;
    }
    return true;
}

// A failure points at the listings as a group; EveryListingAscends does not say which table broke
// the rule.
static_assert(EveryListingAscends(), "numeric tables list plain decimal numbers in ascending order");

}  // namespace

// Compares array addresses, so the argument must be the values member of one of the listed tables
// itself, not a copy; anything else gives null. The returned pointer refers to static storage and
// stays valid.
const ListedNumbers* FindListedNumbers(const char* const (&values)[kNumericSlots])
{
    for (const NumericListing& listing : kNumericListings) {
        if (&listing.table->values == &values) return &listing.numbers;
    }
    return nullptr;
}

// Text fields.
constexpr TextFieldTable kHeaderLeftText = {"HeaderLeft", nullptr, -1, nullptr};
// The six header and footer texts end in null, whereas the other text fields end in a text.
constexpr TextFieldTable kHeaderCenterText = {"HeaderCenter", nullptr, -1, nullptr};
constexpr TextFieldTable kHeaderRightText = {"HeaderRight", nullptr, -1, nullptr};
constexpr TextFieldTable kFooterLeftText = {"FooterLeft", nullptr, -1, nullptr};
constexpr TextFieldTable kFooterCenterText = {"FooterCenter", nullptr, -1, nullptr};
constexpr TextFieldTable kFooterRightText = {"FooterRight", nullptr, -1, nullptr};
// Queue-Code-Word and Job-Comment leave the first name null and set the second; the other text
// fields do the reverse.
constexpr TextFieldTable kQueueCodeWordText = {nullptr, "Queue-Code-Word", -1, ""};
constexpr TextFieldTable kJobNameText = {"JobName", nullptr, -1, ""};
constexpr TextFieldTable kOwnerNameText = {"OwnerName", nullptr, -1, ""};
constexpr TextFieldTable kPrivatePrintingBoxNumberText = {"PrivatePrintingBoxNumber", nullptr, -1, ""};
constexpr TextFieldTable kEmailNotificationAddressText = {"EmailNotificationAddress", nullptr, -1, ""};
constexpr TextFieldTable kJobCommentText = {nullptr, "Job-Comment", -1, ""};

// An index below count gives that entry's ppdOption paired with true; any other index gives the
// default entry's ppdOption paired with false, so a caller can tell when the fallback was used.
// For example, index 5 on the two-entry Orientation table comes back flagged false.
// entries[defaultIndex] is read without a check, so each table's defaultIndex must stay below its
// count.
OptionKeyword LookupOptionKeyword(const OptionTable& table, BYTE index)
{
    if (index < table.count) return {table.entries[index].ppdOption, true};
    return {table.entries[table.defaultIndex].ppdOption, false};
}
// clang-format on
