// The plug-in's per-device block: handed to the driver as DEVOBJ.pdevOEM by
// EnablePDEV and given back on every hook and Command call.
#pragma once

#include <cstddef>

#include "gdi/ddi.h"
#include "win32/types.h"

constexpr size_t kHookCount = 27;
constexpr size_t kDocumentNameLength = 512;

struct RenderPdevBlock {
    PFN savedDriverEntries[kHookCount];       // the driver's own functions, in hook-table order
    WCHAR documentName[kDocumentNameLength];  // zero-terminated; empty between jobs
    SIZEL surfaceSize;                        // device pixels; (0, 0) between jobs
};
