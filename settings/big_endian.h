// Numbers of the settings record, stored most significant byte first.
#pragma once

#include "win32/types.h"

// Reads four bytes with bytes[0] highest, so {0x12, 0x34, 0x56, 0x78} gives 0x12345678; the caller
// must supply four readable bytes.
inline DWORD ReadBigEndian32(const BYTE* bytes)
{
    return (static_cast<DWORD>(bytes[0]) << 24) | (static_cast<DWORD>(bytes[1]) << 16) |
           (static_cast<DWORD>(bytes[2]) << 8) | bytes[3];
}

// The bytes are promoted to int before shifting, so the high byte is kept.
inline WORD ReadBigEndian16(const BYTE* bytes) { return static_cast<WORD>((bytes[0] << 8) | bytes[1]); }

// Inverse of ReadBigEndian32; each cast keeps the low eight bits of its shifted value.
inline void WriteBigEndian32(BYTE* bytes, DWORD value)
{
    bytes[0] = static_cast<BYTE>(value >> 24);
    bytes[1] = static_cast<BYTE>(value >> 16);
    bytes[2] = static_cast<BYTE>(value >> 8);
    bytes[3] = static_cast<BYTE>(value);
}

inline void WriteBigEndian16(BYTE* bytes, WORD value)
{
    bytes[0] = static_cast<BYTE>(value >> 8);
    bytes[1] = static_cast<BYTE>(value);
}
