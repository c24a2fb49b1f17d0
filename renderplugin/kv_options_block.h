// The block of setKVOptions calls: the settings that the PPD cannot express,
// each handed to the printer's KVOptions ProcSet under a setting name.
#pragma once

#include <string>

#include "settings/settings_record.h"

// "mark { (value) /name /KVOptions /ProcSet findresource /setKVOptions get
// exec } stopped pop cleartomark" with CR LF; the value goes as <HEX> when
// it holds a byte other than a letter, a digit or one of "+,-.: and as ()
// when null.  Empty without a setting name.
std::string FormatKvOptionLine(const char* settingName, const char* value);

// "1.3.332:0x" and the layout fingerprint in hexadecimal.
std::string BuildPdVersion();

// Every line of the block, in its fixed order.
std::string BuildKvOptionsBlock(const SettingsRecord& settings);
