// A text held at once in UTF-8 and in UTF-16, both forms zero-terminated
// heap copies owned by the holder; either both are set or both are null.
#pragma once

#include "win32/types.h"

struct DualString {
    DualString() = default;
    DualString(DualString&& other) noexcept;
    DualString& operator=(DualString&& other) noexcept;
    DualString(const DualString&) = delete;
    DualString& operator=(const DualString&) = delete;
    ~DualString();  // clears, so a holder never leaks its forms

    char* utf8 = nullptr;
    WCHAR* utf16 = nullptr;
};

// Frees both forms and nulls them.
void ClearDualString(DualString* holder);
// Keeps a copy of the text and its conversion.  A null text, or one the
// system cannot convert, leaves both forms null.
void SetDualStringUtf8(DualString* holder, const char* text);
void SetDualStringUtf16(DualString* holder, const WCHAR* text);
