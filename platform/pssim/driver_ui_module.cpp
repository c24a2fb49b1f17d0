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
constexpr UINT kStringsPerBlock = 16;

}  // namespace

void RegisterDriverUiModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        winsim::RegisterSystemModule(kDriverUiModule, {});
        // The string-table blocks stay for the process, as the loader wants.
        static std::vector<std::vector<BYTE>> blocks;
        std::vector<winsim::ModuleResource> resources;
        for (UINT first = kFirstString / kStringsPerBlock * kStringsPerBlock; first <= kLastString;
             first += kStringsPerBlock) {
            std::vector<std::u16string> texts(kStringsPerBlock);
            for (UINT id = first; id < first + kStringsPerBlock; ++id) {
                if (id < kFirstString || id > kLastString) continue;
                const std::string text = "PS5UI string " + std::to_string(id);
                texts[id - first] = std::u16string(text.begin(), text.end());
            }
            blocks.push_back(winsim::WriteStringBlock(texts));
        }
        for (size_t i = 0; i < blocks.size(); ++i) {
            const auto block = static_cast<WORD>(kFirstString / kStringsPerBlock + 1 + i);
            resources.push_back({RT_STRING_ID, block, blocks[i].data(), static_cast<DWORD>(blocks[i].size())});
        }
        // A virtual module keeps its handle when its last reference goes.
        HMODULE module = LoadLibraryW(kDriverUiModule);
        winsim::RegisterModuleResources(module, resources);
        FreeLibrary(module);
    });
}
