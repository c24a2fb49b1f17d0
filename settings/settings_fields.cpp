/*
 * Describes the settings record as one constexpr table of 143 field rows and derives from it, at
 * compile time, a parallel array of offset and length pairs. Static assertions check the table
 * against itself: offsets run without gaps from kSettingsFieldsOffset to kSettingsRecordSize, and
 * each kind has a fixed number of rows. They also check that each row's encoding fits its kind and
 * rule, and that FieldId values land on the rows of the same name. Names, sizes, counts, scales
 * and option lists also feed the layout fingerprint, so even an edit that passes every check here
 * changes ComputeSchemaFingerprint.
 */
#include "settings/settings_fields.h"

// clang-format off
constexpr FieldInfo kSettingsFields[kSettingsFieldCount] = {
    // name, offset, size, count, kind, scale, signed, options, numeric, text,
    // default, rule, below, minimum, maximum
    {"PageSize", 9, 1, 1, FieldKind::Option, 0, false, &kPageSizeOptions, nullptr, nullptr, 7, FieldRule::PageSize, 29, 0, 0},
    {"CustomPageSizeWidth", 10, 4, 1, FieldKind::Number, 1000, false, nullptr, nullptr, nullptr, 0, FieldRule::Range, 0, 0, 60000000},
    {"CustomPageSizeHeight", 14, 4, 1, FieldKind::Number, 1000, false, nullptr, nullptr, nullptr, 0, FieldRule::Range, 0, 0, 60000000},
    {"PageSizeType", 18, 1, 1, FieldKind::Option, 0, false, &kPageSizeTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"PageSizeName", 19, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"Orientation", 147, 1, 1, FieldKind::Option, 0, false, &kOrientationOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"InputSlot", 148, 1, 1, FieldKind::Option, 0, false, &kInputSlotOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"MediaType", 149, 1, 1, FieldKind::Option, 0, false, &kMediaTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 8, 0, 0},
    {"Duplex", 150, 1, 1, FieldKind::Option, 0, false, &kDuplexOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"Imposition", 151, 1, 1, FieldKind::Option, 0, false, &kImpositionOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"ImpositionDirection", 152, 1, 1, FieldKind::Option, 0, false, &kImpositionDirectionOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"GutterDistance", 153, 4, 1, FieldKind::Number, 1000, false, nullptr, &kGutterDistanceNumeric, nullptr, 0, FieldRule::Range, 0, 0, 50800},
    {"CreepCompensation", 157, 4, 1, FieldKind::Number, 1000, false, nullptr, &kCreepCompensationNumeric, nullptr, 0, FieldRule::Range, 0, 0, 2000},
    {"GutterAutoReducing", 161, 1, 1, FieldKind::Option, 0, false, &kGutterAutoReducingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"NupPageOrder", 162, 1, 1, FieldKind::Option, 0, false, &kNupPageOrderOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"NupPagesPerSheet", 163, 1, 1, FieldKind::Option, 0, false, &kNupPagesPerSheetOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"TargetPaperSize", 164, 1, 1, FieldKind::Option, 0, false, &kTargetPaperSizeOptions, nullptr, nullptr, 0, FieldRule::TargetPaperSize, 30, 0, 0},
    {"CustomTargetPaperSizeWidth", 165, 4, 1, FieldKind::Number, 1000, false, nullptr, nullptr, nullptr, 0, FieldRule::Range, 0, 0, 60000000},
    {"CustomTargetPaperSizeHeight", 169, 4, 1, FieldKind::Number, 1000, false, nullptr, nullptr, nullptr, 0, FieldRule::Range, 0, 0, 60000000},
    {"TargetPaperSizeType", 173, 1, 1, FieldKind::Option, 0, false, &kTargetPaperSizeTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"TargetPaperSizeName", 174, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"ScaleToFit", 302, 1, 1, FieldKind::Option, 0, false, &kScaleToFitOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"Zoom", 303, 2, 1, FieldKind::Number, 1, false, nullptr, &kZoomNumeric, nullptr, 100, FieldRule::Range, 0, 1, 1000},
    {"ImageRotation", 305, 1, 1, FieldKind::Option, 0, false, &kImageRotationOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"PriorityLayer", 306, 1, 1, FieldKind::Option, 0, false, &kPriorityLayerOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"TrayPPS", 307, 1, 1, FieldKind::Option, 0, false, &kTrayPPSOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"PerPageSettings", 308, 1, 1792, FieldKind::Raw, 0, false, nullptr, nullptr, nullptr, 0, FieldRule::None, 0, 0, 0},
    {"OutputTray", 2100, 1, 1, FieldKind::Option, 0, false, &kOutputTrayOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 8, 0, 0},
    {"ContinuousOutput", 2101, 1, 1, FieldKind::Option, 0, false, &kContinuousOutputOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"MixedPageSize", 2102, 1, 1, FieldKind::Option, 0, false, &kMixedPageSizeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"FinishSide", 2103, 1, 1, FieldKind::Option, 0, false, &kFinishSideOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"StapleMode", 2104, 1, 1, FieldKind::Option, 0, false, &kStapleModeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"PunchMode", 2105, 1, 1, FieldKind::Option, 0, false, &kPunchModeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"SimplexPrintSpeedPriority", 2106, 1, 1, FieldKind::Option, 0, false, &kSimplexPrintSpeedPriorityOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"FoldMode", 2107, 1, 1, FieldKind::Option, 0, false, &kFoldModeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 7, 0, 0},
    {"FoldInOut", 2108, 1, 1, FieldKind::Option, 0, false, &kFoldInOutOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"RotateBigPages", 2109, 1, 1, FieldKind::Option, 0, false, &kRotateBigPagesOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"DuplexBigPages", 2110, 1, 1, FieldKind::Option, 0, false, &kDuplexBigPagesOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"DuplexSmallPages", 2111, 1, 1, FieldKind::Option, 0, false, &kDuplexSmallPagesOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"ReverseOrder", 2112, 1, 1, FieldKind::Option, 0, false, &kReverseOrderOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"OutputFace", 2113, 1, 1, FieldKind::Option, 0, false, &kOutputFaceOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"Collate", 2114, 1, 1, FieldKind::Option, 0, false, &kCollateOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"JogMode", 2115, 1, 1, FieldKind::Option, 0, false, &kJogModeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"JobSepSheet", 2116, 1, 1, FieldKind::Option, 0, false, &kJobSepSheetOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"JobSepSheetTray", 2117, 1, 1, FieldKind::Option, 0, false, &kJobSepSheetTrayOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"BookletSplitting", 2118, 1, 1, FieldKind::Option, 0, false, &kBookletSplittingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 17, 0, 0},
    {"BookletPages", 2119, 1, 1, FieldKind::Option, 0, false, &kBookletPagesOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 5, 0, 0},
    {"SealEnvelope", 2120, 1, 1, FieldKind::Option, 0, false, &kSealEnvelopeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"EnvelopePaperSize", 2121, 1, 1, FieldKind::Option, 0, false, &kEnvelopePaperSizeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"EnvelopeInputTray", 2122, 1, 1, FieldKind::Option, 0, false, &kEnvelopeInputTrayOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"EnvelopeDuplex", 2123, 1, 1, FieldKind::Option, 0, false, &kEnvelopeDuplexOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"EnvelopeIncludeContents", 2124, 1, 1, FieldKind::Option, 0, false, &kEnvelopeIncludeContentsOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"ContentPaperSize", 2125, 1, 1, FieldKind::Option, 0, false, &kContentPaperSizeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"ContentInputTray", 2126, 1, 1, FieldKind::Option, 0, false, &kContentInputTrayOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"ContentPaperType", 2127, 1, 1, FieldKind::Option, 0, false, &kContentPaperTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 8, 0, 0},
    {"ContentDuplex", 2128, 1, 1, FieldKind::Option, 0, false, &kContentDuplexOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"ContentRotate180", 2129, 1, 1, FieldKind::Option, 0, false, &kContentRotate180Options, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"EnvelopeProofPrint", 2130, 1, 1, FieldKind::Option, 0, false, &kEnvelopeProofPrintOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"HeaderPage", 2131, 1, 1, FieldKind::Option, 0, false, &kHeaderPageOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"FrontCover", 2132, 1, 1, FieldKind::Option, 0, false, &kFrontCoverOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"BackCover", 2133, 1, 1, FieldKind::Option, 0, false, &kBackCoverOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"PerfectBinding", 2134, 1, 1, FieldKind::Option, 0, false, &kPerfectBindingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"PbCoverSheetLength", 2135, 4, 1, FieldKind::Number, 1000, false, nullptr, nullptr, nullptr, 465000, FieldRule::Range, 0, 298500, 476800},
    {"PbCoverSheetTray", 2139, 1, 1, FieldKind::Option, 0, false, &kPbCoverSheetTrayOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 7, 0, 0},
    {"PbCoverPaperType", 2140, 1, 1, FieldKind::Option, 0, false, &kPbCoverPaperTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"PbCoverDuplex", 2141, 1, 1, FieldKind::Option, 0, false, &kPbCoverDuplexOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"PbBodyPaperSize", 2142, 1, 1, FieldKind::Option, 0, false, &kPbBodyPaperSizeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"PbBodySheetTray", 2143, 1, 1, FieldKind::Option, 0, false, &kPbBodySheetTrayOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"PbBodyPaperType", 2144, 1, 1, FieldKind::Option, 0, false, &kPbBodyPaperTypeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"PbBodyDuplex", 2145, 1, 1, FieldKind::Option, 0, false, &kPbBodyDuplexOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"Resolution", 2146, 1, 1, FieldKind::Option, 0, false, &kResolutionOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"OutputMode", 2147, 1, 1, FieldKind::Option, 0, false, &kOutputModeOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 5, 0, 0},
    {"Screening", 2148, 1, 1, FieldKind::Option, 0, false, &kScreeningOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"ScreenFreq", 2149, 1, 1, FieldKind::Option, 0, false, &kScreenFreqOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 3, 0, 0},
    {"DraftMode", 2150, 1, 1, FieldKind::Option, 0, false, &kDraftModeOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"EnvelopeProcessing", 2151, 1, 1, FieldKind::Option, 0, false, &kEnvelopeProcessingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"LineSmoothing", 2152, 1, 1, FieldKind::Option, 0, false, &kLineSmoothingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"GCDensity", 2153, 1, 1, FieldKind::Option, 0, false, &kGCDensityOptions, nullptr, nullptr, 2, FieldRule::BelowCount, 5, 0, 0},
    {"GCContrast", 2154, 1, 1, FieldKind::Option, 0, false, &kGCContrastOptions, nullptr, nullptr, 2, FieldRule::BelowCount, 5, 0, 0},
    {"PrintDensity", 2155, 1, 1, FieldKind::Option, 0, false, &kPrintDensityOptions, nullptr, nullptr, 2, FieldRule::BelowCount, 5, 0, 0},
    {"MaxDrops", 2156, 1, 1, FieldKind::Option, 0, false, &kMaxDropsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 8, 0, 0},
    {"CyanGamma", 2157, 2, 1, FieldKind::Number, 1, false, nullptr, &kCyanGammaNumeric, nullptr, 100, FieldRule::Range, 0, 1, 300},
    {"MagentaGamma", 2159, 2, 1, FieldKind::Number, 1, false, nullptr, &kMagentaGammaNumeric, nullptr, 100, FieldRule::Range, 0, 1, 300},
    {"YellowGamma", 2161, 2, 1, FieldKind::Number, 1, false, nullptr, &kYellowGammaNumeric, nullptr, 100, FieldRule::Range, 0, 1, 300},
    {"BlackGamma", 2163, 2, 1, FieldKind::Number, 1, false, nullptr, &kBlackGammaNumeric, nullptr, 100, FieldRule::Range, 0, 1, 300},
    {"BarcodeAreaDefinition", 2165, 4, 1, FieldKind::Option, 0, false, &kBarcodeAreaDefinitionOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 1, 0, 0},
    {"BarcodeAreaProof", 2169, 1, 1, FieldKind::Option, 0, false, &kBarcodeAreaProofOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"RenderingIntent", 2170, 1, 1, FieldKind::Option, 0, false, &kRenderingIntentOptions, nullptr, nullptr, 2, FieldRule::BelowCount, 4, 0, 0},
    {"PureBlack", 2171, 1, 1, FieldKind::Option, 0, false, &kPureBlackOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"RemapDeviceRGB", 2172, 1, 1, FieldKind::Option, 0, false, &kRemapDeviceRGBOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"RGBInputProfile", 2173, 1, 33, FieldKind::Text, 0, true, &kRGBInputProfileOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"RemapDeviceCMYK", 2206, 1, 1, FieldKind::Option, 0, false, &kRemapDeviceCMYKOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 3, 0, 0},
    {"CMYKInputProfile", 2207, 1, 33, FieldKind::Text, 0, true, &kCMYKInputProfileOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"DeviceLinkProfile", 2240, 1, 33, FieldKind::Text, 0, true, &kDeviceLinkProfileOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"OutputProfile", 2273, 1, 33, FieldKind::Text, 0, true, &kOutputProfileOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"UseSimulationProfile", 2306, 1, 1, FieldKind::Option, 0, false, &kUseSimulationProfileOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"SimulationProfile", 2307, 1, 33, FieldKind::Text, 0, true, &kSimulationProfileOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"FormPrintPattern", 2340, 1, 1, FieldKind::Option, 0, false, &kFormPrintPatternOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 6, 0, 0},
    {"FormDataPrintFace", 2341, 1, 1, FieldKind::Option, 0, false, &kFormDataPrintFaceOptions, nullptr, nullptr, 1, FieldRule::BelowCount, 2, 0, 0},
    {"FormFrontBackSep", 2342, 1, 1, FieldKind::Option, 0, false, &kFormFrontBackSepOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"Form1", 2343, 1, 1, FieldKind::Option, 0, false, &kForm1Options, nullptr, nullptr, 0, FieldRule::BelowCount, 12, 0, 0},
    {"Form1ID", 2344, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 4294967295, FieldRule::None, 0, 0, 0},
    {"Form2", 2348, 1, 1, FieldKind::Option, 0, false, &kForm2Options, nullptr, nullptr, 0, FieldRule::BelowCount, 12, 0, 0},
    {"Form2ID", 2349, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 4294967295, FieldRule::None, 0, 0, 0},
    {"Prepend", 2353, 1, 1, FieldKind::Option, 0, false, &kPrependOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 12, 0, 0},
    {"PrependID", 2354, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 4294967295, FieldRule::None, 0, 0, 0},
    {"Append", 2358, 1, 1, FieldKind::Option, 0, false, &kAppendOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 12, 0, 0},
    {"AppendID", 2359, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 4294967295, FieldRule::None, 0, 0, 0},
    {"HeaderLeft", 2363, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kHeaderLeftText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"HeaderCenter", 2491, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kHeaderCenterText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"HeaderRight", 2619, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kHeaderRightText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"FooterLeft", 2747, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kFooterLeftText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"FooterCenter", 2875, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kFooterCenterText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"FooterRight", 3003, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kFooterRightText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"InitNumber", 3131, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 1, FieldRule::Range, 0, 1, 9999},
    {"StartPage", 3135, 4, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 1, FieldRule::Range, 0, 1, 9999},
    {"HeaderLeftDetails", 3139, 1, 1, FieldKind::Option, 0, false, &kHeaderLeftDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"HeaderCenterDetails", 3140, 1, 1, FieldKind::Option, 0, false, &kHeaderCenterDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"HeaderRightDetails", 3141, 1, 1, FieldKind::Option, 0, false, &kHeaderRightDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"FooterLeftDetails", 3142, 1, 1, FieldKind::Option, 0, false, &kFooterLeftDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"FooterCenterDetails", 3143, 1, 1, FieldKind::Option, 0, false, &kFooterCenterDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"FooterRightDetails", 3144, 1, 1, FieldKind::Option, 0, false, &kFooterRightDetailsOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"HorizontalShift", 3145, 4, 1, FieldKind::Number, 1000, true, nullptr, &kHorizontalShiftNumeric, nullptr, 0, FieldRule::Range, 0, -254000, 254000},
    {"VerticalShift", 3149, 4, 1, FieldKind::Number, 1000, true, nullptr, &kVerticalShiftNumeric, nullptr, 0, FieldRule::Range, 0, -254000, 254000},
    {"ShiftFrontBack", 3153, 1, 1, FieldKind::Option, 0, false, &kShiftFrontBackOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"HoriShiftBack", 3154, 4, 1, FieldKind::Number, 1000, true, nullptr, &kHoriShiftBackNumeric, nullptr, 0, FieldRule::Range, 0, -254000, 254000},
    {"VertiShiftBack", 3158, 4, 1, FieldKind::Number, 1000, true, nullptr, &kVertiShiftBackNumeric, nullptr, 0, FieldRule::Range, 0, -254000, 254000},
    {"PrintPosition", 3162, 1, 1, FieldKind::Option, 0, false, &kPrintPositionOptions, nullptr, nullptr, 4, FieldRule::BelowCount, 9, 0, 0},
    {"OutputDev", 3163, 1, 1, FieldKind::Option, 0, false, &kOutputDevOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 4, 0, 0},
    {"RedirectToQueue", 3164, 1, 49, FieldKind::Text, 0, true, &kRedirectToQueueOptions, nullptr, nullptr, 0, FieldRule::TextEnds, 0, 0, 0},
    {"QueueCodeWord", 3213, 1, 9, FieldKind::Text, 0, true, nullptr, nullptr, &kQueueCodeWordText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"PrintAndHold", 3222, 1, 1, FieldKind::Option, 0, false, &kPrintAndHoldOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"JobName", 3223, 1, 1021, FieldKind::Text, 0, true, nullptr, nullptr, &kJobNameText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"OwnerName", 4244, 1, 85, FieldKind::Text, 0, true, nullptr, nullptr, &kOwnerNameText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"WaitAfterProof", 4329, 1, 1, FieldKind::Option, 0, false, &kWaitAfterProofOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"PrivatePrinting", 4330, 1, 1, FieldKind::Option, 0, false, &kPrivatePrintingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"PrivatePrintingBoxNumber", 4331, 1, 9, FieldKind::Text, 0, true, nullptr, nullptr, &kPrivatePrintingBoxNumberText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"Delegation", 4340, 1, 1, FieldKind::Option, 0, false, &kDelegationOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"EmailNotification", 4341, 1, 1, FieldKind::Option, 0, false, &kEmailNotificationOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 2, 0, 0},
    {"EmailNotificationAddress", 4342, 1, 128, FieldKind::Text, 0, true, nullptr, nullptr, &kEmailNotificationAddressText, 0, FieldRule::TextEnds, 0, 0, 0},
    {"JobSplitting", 4470, 1, 1, FieldKind::Option, 0, false, &kJobSplittingOptions, nullptr, nullptr, 0, FieldRule::BelowCount, 3, 0, 0},
    {"JobSplittingLimit", 4471, 2, 1, FieldKind::Number, 1, false, nullptr, nullptr, nullptr, 3, FieldRule::Range, 0, 1, 9999},
    {"JobComment", 4473, 1, 681, FieldKind::Text, 0, true, nullptr, nullptr, &kJobCommentText, 0, FieldRule::TextEnds, 0, 0, 0},
};
// clang-format on

namespace {

// Builds the byte offset and length of each field in table order, so index i here matches row i of
// kSettingsFields. The length is narrowed to WORD. The longest row in this table is
// PerPageSettings, with 1792 one-byte units.
constexpr std::array<FieldPlace, kSettingsFieldCount> PlacesOfFields()
{
    // Zero-initialized so the whole array has values during constant evaluation before any element
    // is assigned.
    std::array<FieldPlace, kSettingsFieldCount> places{};
    for (size_t i = 0; i < kSettingsFieldCount; ++i) {
        // The offset is copied from the row unchanged; only Length() is converted.
        places[i] = FieldPlace{kSettingsFields[i].offset, static_cast<WORD>(kSettingsFields[i].Length())};
    }
    return places;
}

}  // namespace

// Evaluated entirely at compile time. Because the array is derived from the table rather than
// written by hand, the two cannot disagree about where a field sits.
constexpr std::array<FieldPlace, kSettingsFieldCount> kSettingsFieldPlaces = PlacesOfFields();

namespace {

// True only when the first row starts at kSettingsFieldsOffset, each later row begins exactly
// where the previous one ends, and the last ends at kSettingsRecordSize. With this table, PageSize
// at 9 takes 1 byte, so CustomPageSizeWidth must sit at 10. PageSizeName at 19 spans 128 bytes to
// 147, where Orientation starts. JobComment at 4473 with 681 bytes ends at 5154.
constexpr bool OffsetsAreContiguous()
{
    size_t next = kSettingsFieldsOffset;
    for (const FieldInfo& field : kSettingsFields) {
        // A gap, an overlap, or a row inserted without moving the later offsets fails at the first
        // mismatched row.
        if (field.offset != next) return false;
        // Length() is the row's byte span. In this table every span equals size times count; for
        // example, Zoom at 303 with size 2 puts ImageRotation at 305.
        next += field.Length();
    }
    // Also rejects a table that stops short of the record's end or runs past it.
    return next == kSettingsRecordSize;
}

// Counts the rows of one kind over the whole table. In this source it is used only by the static
// assertions below.
constexpr size_t CountKind(FieldKind kind)
{
    size_t n = 0;
    for (const FieldInfo& field : kSettingsFields) n += field.kind == kind ? 1 : 0;
    return n;
}

// Applies per-kind encoding rules to every row and returns false at the first row that breaks one.
// The result names no row, so when this assertion fails the table has to be checked row by row
// against the cases below.
constexpr bool EncodingsAreConsistent()
{
    for (const FieldInfo& field : kSettingsFields) {
        switch (field.kind) {
        case FieldKind::Option:
            // An option row holds a single value of 1 or 4 bytes. BarcodeAreaDefinition is the
            // only 4-byte option row in this table.
            if (field.count != 1 || (field.size != 1 && field.size != 4)) return false;
            // Option rows need a rule that judges an index, such as BelowCount, PageSize or
            // TargetPaperSize. None, Range and TextEnds are refused.
            if (field.rule == FieldRule::None || field.rule == FieldRule::Range || field.rule == FieldRule::TextEnds)
                return false;
            break;
        case FieldKind::Number:
            // A number row is a single value of 2 or 4 bytes, and a signed one must use 4. The
            // four signed rows (HorizontalShift, VerticalShift, HoriShiftBack, VertiShiftBack) are
            // all 4 bytes wide, with limits of -254000 and 254000.
            if (field.count != 1 || (field.size != 2 && field.size != 4) || (field.isSigned && field.size != 4))
                return false;
            // Only the scales 1 and 1000 pass. GutterDistance, for example, uses 1000 with a
            // maximum of 50800, and Zoom uses 1 with limits 1 to 1000.
            if (field.scale != 1 && field.scale != 1000) return false;
            // Under Range, the default must lie within the limits. PbCoverSheetLength's 465000
            // lies in 298500 to 476800, and Zoom's 100 lies in 1 to 1000. A default of 0 with a
            // minimum of 1 would fail here.
            if (field.rule == FieldRule::Range &&
                (field.defaultValue < field.minimum || field.defaultValue > field.maximum))
                return false;
            // The only other rule allowed is None, which skips the range check. Form1ID, Form2ID,
            // PrependID and AppendID use it, with default 4294967295 and both limits 0.
            if (field.rule != FieldRule::Range && field.rule != FieldRule::None) return false;
            break;
        case FieldKind::Text:
            // Text rows are runs of one-byte units, at least 2 long, with rule TextEnds and the
            // signed flag set. Every Text row in the table sets it. The shortest are QueueCodeWord
            // and PrivatePrintingBoxNumber, at 9 units.
            if (field.size != 1 || field.count < 2 || field.rule != FieldRule::TextEnds || !field.isSigned)
                return false;
            break;
        case FieldKind::Raw:
            // Raw rows take no rule and are unsigned. PerPageSettings is the only raw row in this
            // table.
            if (field.rule != FieldRule::None || field.isSigned) return false;
            break;
        }
    }
    return true;
}

// Compile-time comparison of a row's name with a literal. It is true only when every character
// matches and both strings end at the same place. "PageSize" against "PageSizeType" stops at
// PageSize's end facing 'T' and gives false, so a mere prefix match fails.
constexpr bool NameIs(FieldId id, const char* name)
{
    const char* a = kSettingsFields[FieldIndex(id)].name;
    while (*a != '\0' && *a == *name) ++a, ++name;
    return *a == *name;
}

// The last id must land on the last row, index 142 of 143. An id added or removed without a
// matching row breaks this.
static_assert(FieldIndex(FieldId::JobComment) + 1 == kSettingsFieldCount, "one id per field");
// Exact-name checks at the first row, the raw row, the 4-byte option row and the last row. They
// stop the build if the id order is out of step with the table at any of these four rows.
static_assert(NameIs(FieldId::PageSize, "PageSize") && NameIs(FieldId::PerPageSettings, "PerPageSettings") &&
                  NameIs(FieldId::BarcodeAreaDefinition, "BarcodeAreaDefinition") &&
                  NameIs(FieldId::JobComment, "JobComment"),
              "field ids follow the table");
// Offsets are written by hand in the table. Changing a row's size or count therefore means moving
// every later offset, or this fails.
static_assert(OffsetsAreContiguous(), "fields follow each other from byte 9 to the record's end");
// The kind counts pin the table's shape: 99 option, 23 number and 21 text or raw rows add up to
// the 143 rows. Adding, removing or changing the kind of a row means updating one of these.
static_assert(CountKind(FieldKind::Option) == 99, "99 option fields");
static_assert(CountKind(FieldKind::Number) == 23, "23 number fields");
static_assert(CountKind(FieldKind::Text) + CountKind(FieldKind::Raw) == 21, "21 text and raw fields");
// Runs the per-kind encoding checks above over every row at compile time.
static_assert(EncodingsAreConsistent(), "every field's encoding fits its kind and rule");

}  // namespace
