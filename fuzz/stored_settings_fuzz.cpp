// The stored layout description and the migration of a record written under
// that layout: the base64 text as stored, or a description text that the
// harness encodes as the writer does (with its terminating zero), so that
// the text reader is reached directly.
//
// Input: U8 flags (bit 0: the piece is the base64 text itself), a piece for
// the description, then the stored record's bytes.

#include "base/base64.h"
#include "fuzz/findings.h"
#include "fuzz/fuzz_input.h"
#include "settings/settings_record.h"
#include "settings/stored_settings.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t flags = input.U8();
    std::vector<BYTE> description = input.Piece();
    const std::vector<BYTE> stored = input.Rest();
    std::string text;
    if (flags & 1) {
        text.assign(description.begin(), description.end());
    } else {
        description.push_back(0);
        text = Base64Encode(description.data(), description.size());
    }
    std::unique_ptr<SettingsRecord> record = CopySettingsRecord(GetDefaultSettings());
    // As the private part's conversion does: validated whatever the import
    // says, and then valid.
    ImportStoredSettings(*record, stored.data(), stored.size(), text);
    ValidateSettings(*record);
    RequireValidRecord(*record);
    return 0;
}
