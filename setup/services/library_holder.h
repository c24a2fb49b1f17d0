// A loaded library owned for one scope: freed on every path when it is
// not null; a new module put in frees the one held before.
#pragma once

#include "base/system_library.h"

#include <utility>

class LibraryHolder {
public:
    explicit LibraryHolder(HMODULE module = nullptr) : module_(module) {}
    ~LibraryHolder() { FreeSystemLibrary(module_); }
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;

    void Reset(HMODULE module) { FreeSystemLibrary(std::exchange(module_, module)); }
    HMODULE get() const { return module_; }

    // The export `name` as a pointer to function type F, or null when the
    // library or the export is missing.
    template <typename F>
    F* Find(const char* name) const
    {
        return module_ ? reinterpret_cast<F*>(GetProcAddress(module_, name)) : nullptr;
    }

private:
    HMODULE module_;
};
