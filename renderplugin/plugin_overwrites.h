// The overriding dictionary KVPlugInOverwrites: for every PPD feature whose
// setting differs from the driver's selection the code of the plug-in's
// option, and for the page size the setKVOptions block; its BeforeHandler
// runs them for the printer-side code.
#pragma once

#include <cstddef>
#include <string>

#include "renderplugin/driver_feature_map.h"
#include "settings/settings_record.h"

// The dictionary ended by `ending`; empty when the map is empty.
std::string BuildPlugInOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map, const char* ending);
// Stored in userdict ("put"), for the prolog.
std::string BuildPrologOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map);
// Built and dropped ("pop pop pop"), for the end of the setup.
std::string BuildSetupOverwrites(const SettingsRecord& settings, const DriverFeatureMap& map);

// n spaces before the first byte and after every LF but a final one.
std::string IndentLines(const std::string& text, size_t n);
