/*
 * Reads and writes the driver's custom width and height, two DWORDs kept at fixed offsets in the
 * private bytes behind a DEVMODEW. Both accessors first ask HasDriverCustomSize, so neither
 * touches a byte past dmSize + dmDriverExtra, and a read that finds either side zero reports no
 * size.
 */
#include "settings/driver_custom_size.h"

#include "psdriver/driver_layout.h"

#include <cstring>

namespace {

constexpr size_t kWidthOffset = sizeof(DEVMODEW) + kDriverCustomWidthOffset;
constexpr size_t kHeightOffset = sizeof(DEVMODEW) + kDriverCustomHeightOffset;
constexpr size_t kEnd = kHeightOffset + sizeof(DWORD);
static_assert(kEnd == 380, "the custom size ends at DEVMODE offset 380");

}  // namespace

// A total of 379 fails and 380 passes, since 380 is where the height ends.
bool HasDriverCustomSize(const DEVMODEW& devmode) { return size_t{devmode.dmSize} + devmode.dmDriverExtra >= kEnd; }

std::optional<DriverCustomSize> ReadDriverCustomSize(const DEVMODEW& devmode)
{
    if (!HasDriverCustomSize(devmode)) return std::nullopt;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&devmode);
    DriverCustomSize size;
    std::memcpy(&size.width, bytes + kWidthOffset, sizeof size.width);
    std::memcpy(&size.height, bytes + kHeightOffset, sizeof size.height);
    if (size.width == 0 || size.height == 0) return std::nullopt;
    return size;
}

void WriteDriverCustomSize(DEVMODEW& devmode, DriverCustomSize size)
{
    if (!HasDriverCustomSize(devmode)) return;
    BYTE* bytes = reinterpret_cast<BYTE*>(&devmode);
    std::memcpy(bytes + kWidthOffset, &size.width, sizeof size.width);
    std::memcpy(bytes + kHeightOffset, &size.height, sizeof size.height);
}
