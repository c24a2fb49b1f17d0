// The settings record's PPD features set in the driver through
// IPrintCoreUI2::SetOptions.
#pragma once

#include "psdriver/oem_ui.h"
#include "settings/ppd_options.h"
#include "settings/settings_record.h"

// Sets the record's (feature, option) pairs in one call; when the driver
// refuses the list, each pair alone, in list order, whatever each answers.
// False when an argument is missing or the driver offers no IPrintCoreUI2.
bool WriteSettingsToDriver(const SettingsRecord* record, IPrintOemDriverUI* driverInterface, POEMUIOBJ poemuiobj);

// One SetOptions call (SETOPTIONS_FLAG_KEEP_CONFLICT) with the pairs as
// feature, NUL, option, NUL, ..., and a final NUL; its HRESULT.
HRESULT SetOptionsFromList(const PpdOptionList& list, IPrintCoreUI2* core, POEMUIOBJ poemuiobj);
