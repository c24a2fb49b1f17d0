// Base64 in the standard alphabet (A-Z a-z 0-9 + /) with "=" padding.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <string>

// 4 × ceil(n ÷ 3) characters; n = 0 gives the empty text.
std::string Base64Encode(const BYTE* bytes, size_t n);

// Decodes `text` into `output` (at most `limit` bytes; a null output
// measures and has no limit) and stores the number of bytes produced in
// `count` when given.  Characters outside the alphabet inside the data are
// skipped.  A text of 1 to 3 characters, or one that ends inside a group,
// gives false; the bytes already written stay.
bool Base64Decode(const std::string& text, BYTE* output, size_t limit, size_t* count);
