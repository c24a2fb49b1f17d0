/*
 * Returns a buffer of n wide characters, got from AllocateWideBuffer and handed back by value.
 */
#include "setup/services/system_helpers.h"

OwnedBuffer<WCHAR> WideBuffer(size_t n)
{
    OwnedBuffer<WCHAR> buffer;
    AllocateWideBuffer(&buffer, n, 1);
    return buffer;
}
