// The driver's PPD features as its core helper reports them: every option it
// lists, the current selection and each option's PostScript code.
#pragma once

#include <map>
#include <string>

#include "psdriver/oem_render.h"
#include "win32/types.h"

enum class OptionState : BYTE {
    Listed,    // the driver lists the option
    Selected,  // the driver's current selection for its feature
};

struct DriverOption {
    OptionState state = OptionState::Listed;
    std::string invocation;  // the PPD code; empty when it was not read
};

// Keys in byte order (std::string compares its bytes as unsigned values), so
// that features and options come in the same order on every platform.
using DriverOptionMap = std::map<std::string, DriverOption>;
using DriverFeatureMap = std::map<std::string, DriverOptionMap>;

// First buffer sizes of the core-helper calls, and the largest answer taken:
// a helper that asks for more is refused rather than trusted.
constexpr DWORD kFeatureListBufferSize = 65536;
constexpr DWORD kOptionBufferSize = 4096;
constexpr DWORD kMaxCoreHelperAnswer = 16 * 1024 * 1024;

// Fills `map` from the core helper; leaves it empty, or partly filled, where
// the helper does not answer.  Without a helper nothing happens.
void ReadDriverFeatureMap(PDEVOBJ pdevobj, IPrintCorePS2* corePs, DriverFeatureMap& map);
