// The job's "%%KOVEN-" comment lines: how the print server routes and holds
// the job.
#pragma once

#include <string>

#include "settings/settings_record.h"

// "%%KOVEN-key: value" with CR LF; empty without a key.  A value of letters
// and digits goes as it stands, any other as <HEX>; no value ends the line
// right after ": ".
std::string FormatVendorComment(const char* key, const char* value);

// The four lines: target queue, its code word, print-and-hold, job comment.
std::string BuildJobAttributeComments(const SettingsRecord& settings);
