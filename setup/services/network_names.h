// Names that arrive from the network (queue names and the server's own name
// from its pages, host names from reverse lookups) end up in port names
// ("\\host\queue", later opened as paths), printer names and lists.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kMaxNetworkNameLength = 255;

// Not empty, at most kMaxNetworkNameLength UTF-16 units, no control
// character (C0, DEL, C1), no path separator (\ or /), and not "." or "..".
bool IsSafeNetworkName(const std::u16string& name);
