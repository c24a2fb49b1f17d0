// The option catalogue: for every option of the settings record its values
// in index order with their internal names and PPD option keywords, the
// numeric PPD options with their listed values, and the text fields with
// their job-comment keywords.  Fixed at build time.
#pragma once

#include "win32/types.h"

constexpr DWORD kOptionSlots = 37;       // entries of an option table
constexpr DWORD kPaperOptionSlots = 81;  // entries of the PageSize and TargetPaperSize tables
constexpr DWORD kNumericSlots = 59;      // listed values of a numeric table

// One value of an option.  A null text is none; spare slots are all zero.
struct OptionEntry {
    LONGLONG labelTextId;      // row of the localized text table, -1 for none
    const char* internalName;  // name in layout descriptions and stored settings
    const char* ppdOption;     // PPD option keyword, none when never sent as such
};

struct OptionTable {
    const char* ppdKeyword;         // PPD feature, none for options the PPD lacks
    const char* name;               // table name, none for unnamed tables
    const char* jobCommentKeyword;  // none but for RedirectToQueue and PrintAndHold
    LONGLONG labelTextId;
    DWORD count;                 // values in use
    DWORD defaultIndex;          // below count
    const OptionEntry* entries;  // `slots` entries; 0 to count-1 in index order
    DWORD slots;
};

struct NumericOptionTable {
    const char* ppdKeyword;
    const char* name;
    const char* jobCommentKeyword;
    LONGLONG labelTextId;
    DWORD listScale;   // units of the listed values
    DWORD fieldScale;  // units of the record field, equal to listScale
    LONG minimum;      // range the field accepts
    LONG maximum;
    LONGLONG defaultValue;
    // The PPD's option keywords as decimal texts in ascending order, up to the
    // first null slot or all 59.
    const char* values[kNumericSlots];
};

// A numeric table's listed values as numbers, in the same order; `count`
// values up to the first null slot.
struct ListedNumbers {
    LONGLONG values[kNumericSlots];
    DWORD count;
};

// The numbers of the catalogue table whose listed texts `values` are, read
// from the texts when the program was built; none for any other list.
const ListedNumbers* FindListedNumbers(const char* const (&values)[kNumericSlots]);

struct TextFieldTable {
    const char* name;
    const char* jobCommentKeyword;
    LONGLONG labelTextId;
    const char* defaultText;
};

// The PPD option keyword of a value (none when it has none) and whether the
// index was in the table; an index beyond the table answers the default
// entry's keyword and false.
struct OptionKeyword {
    const char* keyword;
    bool inRange;
};
OptionKeyword LookupOptionKeyword(const OptionTable& table, BYTE index);

// The tables, one per option field and named after it.  The thirteen tables of
// the envelope and content options, MediaType and OutputTray live in writable
// storage; nothing writes to them.
extern const OptionTable kPageSizeOptions;
extern const OptionTable kPageSizeTypeOptions;
extern const OptionTable kOrientationOptions;
extern const OptionTable kInputSlotOptions;
extern OptionTable kMediaTypeOptions;
extern const OptionTable kDuplexOptions;
extern const OptionTable kImpositionOptions;
extern const OptionTable kImpositionDirectionOptions;
extern const OptionTable kGutterAutoReducingOptions;
extern const OptionTable kNupPageOrderOptions;
extern const OptionTable kNupPagesPerSheetOptions;
extern const OptionTable kTargetPaperSizeOptions;
extern const OptionTable kTargetPaperSizeTypeOptions;
extern const OptionTable kScaleToFitOptions;
extern const OptionTable kImageRotationOptions;
extern const OptionTable kPriorityLayerOptions;
extern const OptionTable kTrayPPSOptions;
extern OptionTable kOutputTrayOptions;
extern const OptionTable kContinuousOutputOptions;
extern const OptionTable kMixedPageSizeOptions;
extern const OptionTable kFinishSideOptions;
extern const OptionTable kStapleModeOptions;
extern const OptionTable kPunchModeOptions;
extern const OptionTable kSimplexPrintSpeedPriorityOptions;
extern const OptionTable kFoldModeOptions;
extern const OptionTable kFoldInOutOptions;
extern const OptionTable kRotateBigPagesOptions;
extern const OptionTable kDuplexBigPagesOptions;
extern const OptionTable kDuplexSmallPagesOptions;
extern const OptionTable kReverseOrderOptions;
extern const OptionTable kOutputFaceOptions;
extern const OptionTable kCollateOptions;
extern const OptionTable kJogModeOptions;
extern const OptionTable kJobSepSheetOptions;
extern const OptionTable kJobSepSheetTrayOptions;
extern const OptionTable kBookletSplittingOptions;
extern const OptionTable kBookletPagesOptions;
extern OptionTable kSealEnvelopeOptions;
extern OptionTable kEnvelopePaperSizeOptions;
extern OptionTable kEnvelopeInputTrayOptions;
extern OptionTable kEnvelopeDuplexOptions;
extern OptionTable kEnvelopeIncludeContentsOptions;
extern OptionTable kContentPaperSizeOptions;
extern OptionTable kContentInputTrayOptions;
extern OptionTable kContentPaperTypeOptions;
extern OptionTable kContentDuplexOptions;
extern OptionTable kContentRotate180Options;
extern OptionTable kEnvelopeProofPrintOptions;
extern const OptionTable kHeaderPageOptions;
extern const OptionTable kFrontCoverOptions;
extern const OptionTable kBackCoverOptions;
extern const OptionTable kPerfectBindingOptions;
extern const OptionTable kPbCoverSheetTrayOptions;
extern const OptionTable kPbCoverPaperTypeOptions;
extern const OptionTable kPbCoverDuplexOptions;
extern const OptionTable kPbBodyPaperSizeOptions;
extern const OptionTable kPbBodySheetTrayOptions;
extern const OptionTable kPbBodyPaperTypeOptions;
extern const OptionTable kPbBodyDuplexOptions;
extern const OptionTable kResolutionOptions;
extern const OptionTable kOutputModeOptions;
extern const OptionTable kScreeningOptions;
extern const OptionTable kScreenFreqOptions;
extern const OptionTable kDraftModeOptions;
extern const OptionTable kEnvelopeProcessingOptions;
extern const OptionTable kLineSmoothingOptions;
extern const OptionTable kGCDensityOptions;
extern const OptionTable kGCContrastOptions;
extern const OptionTable kPrintDensityOptions;
extern const OptionTable kMaxDropsOptions;
extern const OptionTable kBarcodeAreaDefinitionOptions;
extern const OptionTable kBarcodeAreaProofOptions;
extern const OptionTable kRenderingIntentOptions;
extern const OptionTable kPureBlackOptions;
extern const OptionTable kRemapDeviceRGBOptions;
extern const OptionTable kRGBInputProfileOptions;
extern const OptionTable kRemapDeviceCMYKOptions;
extern const OptionTable kCMYKInputProfileOptions;
extern const OptionTable kDeviceLinkProfileOptions;
extern const OptionTable kOutputProfileOptions;
extern const OptionTable kUseSimulationProfileOptions;
extern const OptionTable kSimulationProfileOptions;
extern const OptionTable kFormPrintPatternOptions;
extern const OptionTable kFormDataPrintFaceOptions;
extern const OptionTable kFormFrontBackSepOptions;
extern const OptionTable kForm1Options;
extern const OptionTable kForm2Options;
extern const OptionTable kPrependOptions;
extern const OptionTable kAppendOptions;
extern const OptionTable kHeaderLeftDetailsOptions;
extern const OptionTable kHeaderCenterDetailsOptions;
extern const OptionTable kHeaderRightDetailsOptions;
extern const OptionTable kFooterLeftDetailsOptions;
extern const OptionTable kFooterCenterDetailsOptions;
extern const OptionTable kFooterRightDetailsOptions;
extern const OptionTable kShiftFrontBackOptions;
extern const OptionTable kPrintPositionOptions;
extern const OptionTable kOutputDevOptions;
extern const OptionTable kRedirectToQueueOptions;
extern const OptionTable kPrintAndHoldOptions;
extern const OptionTable kWaitAfterProofOptions;
extern const OptionTable kPrivatePrintingOptions;
extern const OptionTable kDelegationOptions;
extern const OptionTable kEmailNotificationOptions;
extern const OptionTable kJobSplittingOptions;

// Page-level tables: PPD features that no record field carries.
extern const OptionTable kPagesFromToOptions;
extern const OptionTable kSubsetFinishingOptions;
extern const OptionTable kSubsetBeginOptions;
extern const OptionTable kDuplexPathOptions;
extern const OptionTable kPbMultiBookBeginOptions;
extern const OptionTable kPageTrayOptions;

// Numeric option tables.
extern const NumericOptionTable kGutterDistanceNumeric;
extern const NumericOptionTable kCreepCompensationNumeric;
extern const NumericOptionTable kZoomNumeric;
extern const NumericOptionTable kCyanGammaNumeric;
extern const NumericOptionTable kMagentaGammaNumeric;
extern const NumericOptionTable kYellowGammaNumeric;
extern const NumericOptionTable kBlackGammaNumeric;
extern const NumericOptionTable kHorizontalShiftNumeric;
extern const NumericOptionTable kVerticalShiftNumeric;
extern const NumericOptionTable kHoriShiftBackNumeric;
extern const NumericOptionTable kVertiShiftBackNumeric;

// Text fields.
extern const TextFieldTable kHeaderLeftText;
extern const TextFieldTable kHeaderCenterText;
extern const TextFieldTable kHeaderRightText;
extern const TextFieldTable kFooterLeftText;
extern const TextFieldTable kFooterCenterText;
extern const TextFieldTable kFooterRightText;
extern const TextFieldTable kQueueCodeWordText;
extern const TextFieldTable kJobNameText;
extern const TextFieldTable kOwnerNameText;
extern const TextFieldTable kPrivatePrintingBoxNumberText;
extern const TextFieldTable kEmailNotificationAddressText;
extern const TextFieldTable kJobCommentText;
