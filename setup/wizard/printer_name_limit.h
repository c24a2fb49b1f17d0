// The longest printer name the pages accept: what the spooler of this
// Windows class takes.
#pragma once

#include "base/windows_class.h"

#include <cstddef>

inline size_t PrinterNameLimit() { return GetWindowsClass() < 2 ? 31 : 220; }
