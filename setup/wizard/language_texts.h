// The wizard's texts: looked up in the language file "ql2.lng" beside the
// program as started (section "Quillan2", one key per IDS_ name), else the
// built-in English text; both pass through the C escapes of DecodeEscapes.
#pragma once

#include "setup/wizard/language_keys.h"

#include <string>

constexpr char16_t kLanguageSection[] = u"Quillan2";

// Reads the file again on every call, so a text follows the file's current
// content.
std::u16string LookupText(const char16_t* key, const char16_t* builtIn);
std::u16string LookupText(TextId id);

// The value of the key in section "Quillan2" of the file (the section
// argument is not used), read whole whatever its length; the default when
// the key is missing or the file cannot be read (missing, not a regular
// file, or past the size the profile reader takes).
std::u16string ReadLanguageValue(const char16_t* section, const char16_t* key, const char16_t* builtIn,
                                 const std::u16string& path);

// One left-to-right pass; a character an escape produces is not decoded
// again.
void DecodeEscapes(std::u16string& text);

// The path, computed from the command line on the first call and kept.
const std::u16string& GetLanguageFilePath();
// The path rule on its own: the directory of the command line's first
// element followed by "\ql2.lng", or "ql2.lng" alone when it has none.
std::u16string LanguageFilePathFromCommandLine(const char16_t* commandLine);
// Test only: the next GetLanguageFilePath computes the path again.
void ResetLanguageFilePathForTest();
