/*
 * Table test of ChoosePluginPart: each case builds a plug-in part with a chosen header and length,
 * puts it in a view with or without data and with or without another PPD, and checks both the
 * chosen use and the exact note against fixed signature, size and version values.
 */
#include "pssim/plugin_part.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "psdriver/oem_common.h"

namespace {

constexpr DWORD kSignature = 0x46414B45;
constexpr DWORD kSize = 64;
constexpr DWORD kVersion = 7;

// A buffer of `bytes` bytes starting with a header in the order size, signature, version; a buffer
// shorter than a header holds only its first bytes, as in the 11-byte case.
std::vector<BYTE> Part(DWORD size, DWORD signature, DWORD version, size_t bytes)
{
    std::vector<BYTE> part(bytes);
    const OEM_DMEXTRAHEADER header{size, signature, version};
    std::memcpy(part.data(), &header, std::min(bytes, sizeof(header)));
    return part;
}

TEST(PluginPart, MergesItsOwnConvertsAnotherLayoutAndSaysWhatIsNotTaken)
{
    const struct {
        const char* name;
        std::vector<BYTE> part;
        bool present;
        bool otherPpd;
        PluginPartUse use;
        const char* note;
    } cases[] = {
        {"its own", Part(kSize, kSignature, kVersion, kSize), true, false, PluginPartUse::Merge, ""},
        {"no driver part",
         {},
         false,
         false,
         PluginPartUse::Defaults,
         "it carries no private part of this driver; the plug-in's settings are its defaults"},
        {"missing",
         {},
         true,
         false,
         PluginPartUse::Defaults,
         "its plug-in part is missing or cut short (0 bytes); the plug-in's settings are its defaults"},
        {"shorter than a header", Part(kSize, kSignature, kVersion, 11), true, false, PluginPartUse::Defaults,
         "its plug-in part is missing or cut short (11 bytes); the plug-in's settings are its defaults"},
        {"cut short", Part(kSize, kSignature, kVersion, 40), true, false, PluginPartUse::Defaults,
         "its plug-in part is cut short (it states 64 bytes and holds 40); the plug-in's settings are its defaults"},
        {"another plug-in's", Part(kSize, 0x4B565451, kVersion, kSize), true, false, PluginPartUse::Defaults,
         "its plug-in part is another plug-in's (signature 0x4B565451, not 0x46414B45); the plug-in's settings "
         "are its defaults"},
        {"another version", Part(kSize, kSignature, 6, kSize), true, false, PluginPartUse::Convert,
         "its plug-in part has another layout (64 bytes, version 0x00000006; this plug-in's: 64 bytes, version "
         "0x00000007): the plug-in converts what it can, the rest are its defaults"},
        {"another size", Part(32, kSignature, kVersion, 40), true, false, PluginPartUse::Convert,
         "its plug-in part has another layout (32 bytes, version 0x00000007; this plug-in's: 64 bytes, version "
         "0x00000007): the plug-in converts what it can, the rest are its defaults"},
        {"behind a driver part of another PPD", Part(kSize, kSignature, kVersion, kSize), true, true,
         PluginPartUse::Convert,
         "its driver part is of another PPD: the driver's options are the PPD's defaults, the plug-in converts "
         "its settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A present but empty part needs a non-null pointer, or it would read as no driver part.
        static const BYTE kEmpty = 0;
        PluginPartView view;
        if (c.present) {
            view.data = c.part.empty() ? &kEmpty : c.part.data();
            view.size = c.part.size();
        }
        view.otherPpd = c.otherPpd;
        const PluginPartChoice choice = ChoosePluginPart(view, kSignature, kSize, kVersion);
        EXPECT_EQ(choice.use, c.use);
        EXPECT_EQ(choice.note, c.note);
    }
}

}  // namespace
