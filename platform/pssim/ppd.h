// A small reader of PostScript printer description (PPD) files: the UI
// features between *OpenUI and *CloseUI, their options with their PostScript
// code, each feature's *Default option, and the papers' *PaperDimension.
// Everything else in the file is read over and dropped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PpdOption {
    std::string keyword;
    std::string translation;
    std::string invocation;  // the PostScript code; lines joined by LF
};

struct PpdFeature {
    std::string keyword;  // without the leading '*'
    std::string translation;
    std::string uiType;  // PickOne, PickMany or Boolean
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

struct PpdFile {
    std::vector<PpdFeature> features;  // in file order
    std::vector<PpdPaperDimension> paperDimensions;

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

// Reads a PPD from memory.  On failure ppd is left empty and error says what
// is wrong and on which line.
bool ParsePpd(std::string_view text, PpdFile& ppd, std::string& error);

// Reads a PPD file.
bool LoadPpdFile(const std::string& path, PpdFile& ppd, std::string& error);
