/*
 * Builds the driver UI module's string table from kStrings, registers it once per process as the
 * resources of a virtual system module, and maps a setting's text back to what that setting sets.
 * kStrings holds one row per string id in rising order, which a compile-time check enforces.
 * RegisterDriverUiModule groups the rows into Win32 string-table blocks of sixteen ids each, and
 * DriverSettingNamed searches the same rows. The block buffers live in a function-level static, so
 * the registered resources keep pointing at live bytes.
 */
#include "pssim/driver_ui_module.h"

#include <mutex>
#include <string>
#include <vector>

#include "ui/resource_writer.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

constexpr UINT kFirstString = 419;
constexpr UINT kLastString = 484;
// Win32 string tables store ids in blocks of 16, so block n holds ids (n-1)*16 to (n-1)*16+15. Ids
// 419 to 484 therefore span five blocks.
constexpr UINT kStringsPerBlock = 16;

// A string of the module; a setting's name says what the setting sets in
// the driver's private part (psdriver/driver_layout.h), its choices none.
struct DriverUiString {
    UINT id;
    const char16_t* text;
    const char* sets;
};

// Tables here are laid out by hand, a row a string.
// clang-format off
constexpr DriverUiString kStrings[] = {
    {419, u"Option Flag",           "bit 0x20 of the driver's private byte 5, set by 0"},
    {420, u"Set",                   nullptr},
    {421, u"Clear",                 nullptr},
    {423, u"Second Switch",         "bit 0x04 of the driver's private byte 4, set by 0"},
    {450, u"First Switch",          "bit 0x02 of the driver's private byte 4, set by 0"},
    {454, u"N-up Flag",             "the driver's private byte 124, its answer to the n-up query"},
    {455, u"Flag 0",                nullptr},
    {456, u"Flag 1",                nullptr},
    {457, u"Flag 2",                nullptr},
    {458, u"Flag 3",                nullptr},
    {459, u"Option Choice",         "the driver's private byte 128"},
    {460, u"Choice 0",              nullptr},
    {461, u"Choice 1",              nullptr},
    {462, u"Choice 2",              nullptr},
    {463, u"Choice 3",              nullptr},
    {471, u"PS Level",              "the driver's private byte 140, the PostScript level of the job's code"},
    {476, u"None",                  nullptr},
    {477, u"System",                nullptr},
    {478, u"Driver",                nullptr},
    {479, u"Device",                nullptr},
    {481, u"Saturation",            nullptr},
    {482, u"Contrast",              nullptr},
    {483, u"Colorimetric",          nullptr},
    {484, u"Absolute Colorimetric", nullptr},
};
// clang-format on

constexpr bool StringsInOrderWithinTheModulesRange()
{
    // Starting one below kFirstString forces the first id to be at least 419. Requiring each id to
    // be above the one before rules out both duplicates and disorder.
    UINT last = kFirstString - 1;
    for (const DriverUiString& s : kStrings) {
        if (s.id <= last || s.id > kLastString) return false;
        last = s.id;
    }
    return true;
}
static_assert(StringsInOrderWithinTheModulesRange(), "one string per id, in order, ids 419 to 484");

}  // namespace

void RegisterDriverUiModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        winsim::RegisterSystemModule(kDriverUiModule, {});
        // The string-table blocks stay for the process, as the loader wants.
        static std::vector<std::vector<BYTE>> blocks;
        std::vector<winsim::ModuleResource> resources;
        // first starts at the block boundary at or below 419: 419/16*16 = 416. The loop then
        // writes blocks starting at 416, 432, 448, 464 and 480, and stops at 496, past 484.
        for (UINT first = kFirstString / kStringsPerBlock * kStringsPerBlock; first <= kLastString;
             first += kStringsPerBlock) {
            // There is one slot per id of the block, and ids without a row keep an empty text.
            std::vector<std::u16string> texts(kStringsPerBlock);
            for (const DriverUiString& s : kStrings) {
                if (s.id >= first && s.id < first + kStringsPerBlock) texts[s.id - first] = s.text;
            }
            blocks.push_back(winsim::WriteStringBlock(texts));
        }
        // Resource pointers are taken only after every block has been pushed, so they refer to the
        // buffers as finally held in the static blocks.
        for (size_t i = 0; i < blocks.size(); ++i) {
            // A block's resource id is its first id / 16 + 1. The block 416 to 431 gets 26+1 = 27,
            // and block i gets 27+i, up to 31 for the block holding 484.
            const auto block = static_cast<WORD>(kFirstString / kStringsPerBlock + 1 + i);
            resources.push_back({RT_STRING_ID, block, blocks[i].data(), static_cast<DWORD>(blocks[i].size())});
        }
        // A virtual module keeps its handle when its last reference goes.
        HMODULE module = LoadLibraryW(kDriverUiModule);
        // The handle is looked up by name, so it only works because the module was registered at
        // the start of this lambda.
        winsim::RegisterModuleResources(module, resources);
        FreeLibrary(module);
    });
}

const char* DriverSettingNamed(std::u16string_view text)
{
    for (const DriverUiString& s : kStrings) {
        // Only rows with a sets text can match, so a choice text such as "Set" or "Choice 0" gives
        // null. The comparison is exact and case-sensitive, and the first matching row in table
        // order wins.
        if (s.sets && text == s.text) return s.sets;
    }
    return nullptr;
}
