// What the harnesses hold a reader to beyond not crashing: a reader that
// reports success must leave what it reports.  A breach stops the run as a
// crash, so that libFuzzer keeps the input.
#pragma once

#include "devmode/private_devmode.h"
#include "settings/settings_record.h"

#include <memory>

inline void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

// A record that a reader has carried or corrected is in range: validating it
// again changes nothing.
inline void RequireValidRecord(const SettingsRecord& record)
{
    std::unique_ptr<SettingsRecord> copy = CopySettingsRecord(record);
    Require(ValidateSettings(*copy));
}

// A DevMode call that succeeded leaves a current part.
inline void RequireCurrentPart(const void* part, size_t available)
{
    Require(IsCurrentPrivateDevmode(part, available));
}
