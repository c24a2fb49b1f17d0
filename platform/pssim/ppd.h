// A small reader of PostScript printer description (PPD) files: the UI
// features between *OpenUI and *CloseUI (and the JCL features between
// *JCLOpenUI and *JCLCloseUI), their options with their code, each feature's
// *Default option, the papers' *PaperDimension, the custom page size
// (*CustomPageSize, *ParamCustomPageSize) and the job control code
// (*JCLBegin, *JCLToPSInterpreter, *JCLEnd).  Everything else in the file is
// read over and dropped.  Lines end in CR, LF or CR LF.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct PpdOption {
    std::string keyword;
    std::string translation;
    // The option's code, lines joined by LF: PostScript (printable ASCII,
    // tab and line ends), or for a JCL feature the bytes its quoted value
    // stands for (<0A> hex substrings decoded).
    std::string invocation;
};

struct PpdFeature {
    std::string keyword;  // without the leading '*'
    std::string translation;
    std::string uiType;  // PickOne, PickMany or Boolean
    bool jcl = false;    // opened by *JCLOpenUI: its code goes into the JCL header
    std::vector<PpdOption> options;
    size_t defaultIndex = 0;

    // Index of the option, or -1.
    int FindOption(std::string_view keyword) const;
};

// A paper's size in PostScript points, by its PageSize option.
struct PpdPaperDimension {
    std::string keyword;
    double width = 0;
    double height = 0;
};

// A parameter of the custom page size: its place on the stack (1 to 5) and
// its range.
struct PpdCustomParameter {
    int order = 0;
    double minimum = 0;
    double maximum = 0;
};

// The parameters in *ParamCustomPageSize's names, in this order.
enum PpdCustomParameterName {
    kCustomWidth,
    kCustomHeight,
    kCustomWidthOffset,
    kCustomHeightOffset,
    kCustomOrientation
};

// The printer's custom page size: *CustomPageSize True's code, which takes
// the five parameters from the stack; empty when the printer takes none.  A
// parameter the PPD does not describe keeps its place in the order above,
// any size for width and height, 0 for the others.
struct PpdCustomPageSize {
    static constexpr double kAnySize = std::numeric_limits<double>::infinity();
    std::string invocation;
    PpdCustomParameter parameters[5] = {{1, 0, kAnySize}, {2, 0, kAnySize}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
};

struct PpdFile {
    std::vector<PpdFeature> features;  // in file order
    std::vector<PpdPaperDimension> paperDimensions;
    PpdCustomPageSize customPageSize;
    // The job control code, hex substrings decoded; empty when the PPD has
    // none.
    std::string jclBegin;
    std::string jclToPsInterpreter;
    std::string jclEnd;

    // Index of the feature, or -1.
    int FindFeature(std::string_view keyword) const;
    // The size of that paper, or null.
    const PpdPaperDimension* FindPaperDimension(std::string_view keyword) const;
};

// Limits a PPD must keep: keywords as the PPD format allows them; options
// that fit an option byte with one value to spare; features that fit the
// driver's private DEVMODE part.
constexpr size_t kPpdMaxKeywordLength = 40;
constexpr size_t kPpdMaxOptions = 255;
constexpr size_t kPpdMaxFeatures = 1024;
// A PPD larger than this is not one: the largest published ones are a few
// megabytes.
constexpr size_t kMaxPpdSize = 64 * 1024 * 1024;

// Reads a PPD from memory, in time in proportion to the text and with at
// most about three times its size of heap besides it (and the features and
// options, which the limits above bound).  On failure ppd is left empty and
// error says what is wrong and on which line.
bool ParsePpd(std::string_view text, PpdFile& ppd, std::string& error);

// Reads a PPD file.
bool LoadPpdFile(const std::string& path, PpdFile& ppd, std::string& error);
