/*
 * Allocates a wide-character array for an OwnedBuffer, value-initialised only when zeroFill is
 * exactly 1, and frees the old array only after the new one exists.
 */
#include "base/owned_buffer.h"

void AllocateWideBuffer(OwnedBuffer<WCHAR>* holder, size_t n, int zeroFill)
{
    WCHAR* data = zeroFill == 1 ? new WCHAR[n]() : new WCHAR[n];
    FreeOwnedBuffer(holder);
    holder->data = data;
    holder->count = n;
}
