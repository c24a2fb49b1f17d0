// One socket address by value, as the socket parameters and discovery see it.
#pragma once

#include "win32/types.h"

struct AddressRecord {
    LONG Length;       // 16 or 28; 0 for no address
    BYTE Address[28];  // the socket address, the rest zero
};
static_assert(sizeof(AddressRecord) == 32, "AddressRecord is 32 bytes");
