// The driver's DevMode call to a plug-in (OEMDM_CONVERT or OEMDM_MERGE) made
// from an input: the input DEVMODE from outside, its plug-in part at any
// offset of its driver extra, and the output a driver DEVMODE of the test
// PPD whose plug-in part the driver has filled with the plug-in's defaults;
// or, in place, the input part as its own output.
//
// Input: U8 flags (bit 0 merge, bit 1 in place), U16 offset of the part in
// the driver extra (taken modulo its size), then the DEVMODE's bytes.
#pragma once

#include "fuzz/fuzz_input.h"
#include "psdriver/oem_common.h"

#include <vector>

class FuzzDevModeCall {
public:
    FuzzDevModeCall(FuzzInput& input, HANDLE printer);

    DWORD mode() const { return mode_; }
    OEMDMPARAM* param() { return &param_; }

private:
    DWORD mode_ = 0;
    std::vector<BYTE> input_;
    std::vector<BYTE> output_;
    OEMDMPARAM param_{};
};

// Stores `description` as the printer's layout description of the version
// that the stored part at `part` names, when its header is at hand.
void StoreDescriptionFor(const void* part, size_t available, const std::vector<BYTE>& description);
