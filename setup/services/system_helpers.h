// Zeroed wide buffers for the wizard's system calls.
#pragma once

#include "base/owned_buffer.h"

// n wide characters, all zero.
OwnedBuffer<WCHAR> WideBuffer(size_t n);
