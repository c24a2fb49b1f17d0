// The worker behind IOemPS::Command: prepares the job's settings and writes
// the plug-in's text at each of the driver's PostScript injection points.
#pragma once

#include <string>

#include "psdriver/oem_render.h"
#include "settings/settings_record.h"
#include "win32/types.h"

struct RenderPdevBlock;

// Writes what belongs at the injection point through driverPs and sets
// *result (when given) to 0 for a handled point, else ERROR_NOT_SUPPORTED.
// Either helper may be null: without driverPs nothing is written, without
// corePs the dictionaries are empty.
void WriteInjectionPoint(PDEVOBJ pdevobj, DWORD injectionPoint, IPrintOemDriverPS* driverPs, IPrintCorePS2* corePs,
                         DWORD* result);

// The job title: the record's JobName, else the block's document name in
// UTF-8; false when neither is there.
bool GetJobTitle(const SettingsRecord& settings, const RenderPdevBlock* block, std::string& title);

// The job owner: the record's OwnerName, else the calling thread's user
// name in UTF-8; false when neither is there.
bool GetJobOwner(const SettingsRecord& settings, std::string& owner);

// "%%KOVEN-BitmapSize: cx cy" with CR LF; empty without a block.
std::string BuildBitmapSizeComment(const RenderPdevBlock* block);
