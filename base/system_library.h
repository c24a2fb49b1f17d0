// Loading the system's own libraries by full path, from the system
// directory, else the Windows directory, so that no library of the same name
// elsewhere on the search path is picked up.
#pragma once

#include "win32/win32.h"

// The module, or null when neither directory yields it.  Callers pass flags 0.
HMODULE LoadSystemLibrary(LPCWSTR fileName, DWORD flags);
// Frees the library when the handle is not null.
void FreeSystemLibrary(HMODULE module);

// Holds a system library for one scope and frees it on every path.
class ScopedSystemLibrary {
public:
    explicit ScopedSystemLibrary(LPCWSTR fileName) : module_(LoadSystemLibrary(fileName, 0)) {}
    ~ScopedSystemLibrary() { FreeSystemLibrary(module_); }
    ScopedSystemLibrary(const ScopedSystemLibrary&) = delete;
    ScopedSystemLibrary& operator=(const ScopedSystemLibrary&) = delete;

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
