// A DEVMODE from outside in a buffer of its own: the bytes as given, grown
// with zeros to the whole public part and to everything its dmSize and
// dmDriverExtra state, as the driver guarantees its plug-ins; nothing more,
// so that a read beyond the stated sizes is caught.
#pragma once

#include "win32/devmode.h"

#include <vector>

std::vector<BYTE> StatedDevmode(std::vector<BYTE> bytes);

inline DEVMODEW* AsDevmode(std::vector<BYTE>& bytes) { return reinterpret_cast<DEVMODEW*>(bytes.data()); }
