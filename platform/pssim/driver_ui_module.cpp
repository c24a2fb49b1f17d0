#include "pssim/driver_ui_module.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/modules.h"
#include "win32/resources.h"

namespace {

constexpr UINT kFirstString = 419;
constexpr UINT kLastString = 484;

}  // namespace

void RegisterDriverUiModule()
{
    static std::once_flag once;
    std::call_once(once, [] {
        winsim::RegisterSystemModule(kDriverUiModule, {});
        std::vector<std::pair<UINT, std::u16string>> strings;
        for (UINT id = kFirstString; id <= kLastString; ++id) {
            const std::string text = "PS5UI string " + std::to_string(id);
            strings.emplace_back(id, std::u16string(text.begin(), text.end()));
        }
        // A virtual module keeps its handle when its last reference goes.
        HMODULE module = LoadLibraryW(kDriverUiModule);
        winsim::RegisterModuleStrings(module, strings);
        FreeLibrary(module);
    });
}
