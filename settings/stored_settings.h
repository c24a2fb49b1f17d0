// The migration of a settings record written under another layout through
// the layout description stored for that layout.
#pragma once

#include "settings/settings_record.h"

#include <string>

// Carries the `length` stored record bytes at `data`, described by the
// base64 `description`, into `record`.  True when the caller must validate
// the record afterwards.
bool ImportStoredSettings(SettingsRecord& record, const BYTE* data, size_t length, const std::string& description);
