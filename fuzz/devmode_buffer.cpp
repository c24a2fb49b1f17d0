/*
 * Pads a DEVMODE's bytes with zeros, never shrinking them, to the whole DEVMODEW and then to what
 * it states.
 */
#include "fuzz/devmode_buffer.h"

#include <algorithm>

std::vector<BYTE> StatedDevmode(std::vector<BYTE> bytes)
{
    if (bytes.size() < sizeof(DEVMODEW)) bytes.resize(sizeof(DEVMODEW), 0);
    const DEVMODEW* dm = reinterpret_cast<const DEVMODEW*>(bytes.data());
    const size_t stated = size_t{dm->dmSize} + dm->dmDriverExtra;
    if (bytes.size() < stated) bytes.resize(stated, 0);
    return bytes;
}
