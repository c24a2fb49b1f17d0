#include "mfc/resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

struct Resources {
    std::mutex mutex;
    std::map<UINT, std::unique_ptr<winsim::DialogTemplate>> dialogs;
    std::map<UINT, std::u16string> strings;
    std::set<UINT> icons;
};

Resources& TheResources()
{
    static Resources r;
    return r;
}

}  // namespace

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size)
{
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    auto it = r.strings.find(id);
    if (it == r.strings.end() || !buffer || size <= 0) return 0;
    size_t n = it->second.size() < static_cast<size_t>(size - 1) ? it->second.size() : static_cast<size_t>(size - 1);
    it->second.copy(buffer, n);
    buffer[n] = u'\0';
    return static_cast<int>(n);
}

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    const auto id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    return r.icons.count(id) ? reinterpret_cast<HICON>(static_cast<uintptr_t>(0x30000 + id)) : nullptr;
}

namespace winsim {

void RegisterDialogResource(UINT id, const DialogTemplate& dialog)
{
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    r.dialogs[id] = std::make_unique<DialogTemplate>(dialog);
}

const DialogTemplate* FindDialogResource(UINT id)
{
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    auto it = r.dialogs.find(id);
    return it == r.dialogs.end() ? nullptr : it->second.get();
}

void RegisterStringResource(UINT id, const std::u16string& text)
{
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    r.strings[id] = text;
}

void RegisterIconResource(UINT id)
{
    Resources& r = TheResources();
    std::lock_guard<std::mutex> hold(r.mutex);
    r.icons.insert(id);
}

}  // namespace winsim
