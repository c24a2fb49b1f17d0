// The wizard's language file "ql2.lng" and the INI reader under it: a
// text's lookup by key in section "Quillan2" (UTF-16 with its byte-order
// mark or 8-bit text, quoted and trimmed values, any length) and the C
// escapes of the value.  Input: the file's bytes.

#include "setup/wizard/language_texts.h"
#include "win32/paths.h"

#include <unistd.h>

#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_language_" + std::to_string(getpid()) + ".lng";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written) return 0;
    const std::u16string windowsPath = winsim::WindowsPathFromHost(path);
    for (const char16_t* key : {u"IDS_LA_WELCOME", u"IDS_ERROR10", u"IDS_COL_PRINTERS", u""}) {
        std::u16string text = ReadLanguageValue(kLanguageSection, key, u"built-in\\n", windowsPath);
        DecodeEscapes(text);
    }
    return 0;
}
