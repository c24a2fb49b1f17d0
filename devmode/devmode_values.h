// The values the public DEVMODE brings into the settings record, and the
// correction run that applies them: each applied field is written and
// locked first, then its setter corrects the options that depend on it.
#pragma once

#include "settings/installable_options.h"
#include "settings/settings_record.h"

// One field's value and whether to leave the field alone.
template <typename T>
struct DevmodeValue {
    T value{};
    bool skip = true;

    void Apply(T v)
    {
        value = v;
        skip = false;
    }
};

// In the order in which they are written and set.  Lengths in 1/1000 mm,
// host order; options as indexes of their tables.
struct DevmodeValues {
    DevmodeValue<const char*> pageSizeName;  // UTF-8, borrowed for the call
    DevmodeValue<BYTE> pageSizeType;
    DevmodeValue<DWORD> customPageSizeWidth;
    DevmodeValue<DWORD> customPageSizeHeight;
    DevmodeValue<BYTE> pageSize;
    DevmodeValue<BYTE> orientation;
    DevmodeValue<BYTE> inputSlot;
    DevmodeValue<BYTE> resolution;
    DevmodeValue<BYTE> duplex;
    DevmodeValue<BYTE> duplexSmallPages;
    DevmodeValue<BYTE> duplexBigPages;
};

// One correction run over the record.  With installed hardware, a tray the
// printer lacks and a duplex edge that needs the optional trays it lacks
// are left out; without, every unskipped value is applied.
void ApplyDevmodeValues(SettingsRecord& record, const DevmodeValues& values,
                        const InstallableOptionsRecord* installableOptions);
