// Loading the system's own libraries by full path, from the system
// directory, else the Windows directory, so that no library of the same name
// elsewhere on the search path is picked up.
#pragma once

#include "win32/win32.h"

// The module, or null when neither directory yields it.  Callers pass flags 0.
HMODULE LoadSystemLibrary(LPCWSTR fileName, DWORD flags);
// Frees the library when the handle is not null.
void FreeSystemLibrary(HMODULE module);

// A loaded library owned for one scope: freed on every path when it is not
// null; a new module put in frees the one held before.
class LibraryHolder {
public:
    explicit LibraryHolder(HMODULE module = nullptr) : module_(module) {}
    ~LibraryHolder() { FreeSystemLibrary(module_); }
    LibraryHolder(const LibraryHolder&) = delete;
    LibraryHolder& operator=(const LibraryHolder&) = delete;

    void Reset(HMODULE module)
    {
        FreeSystemLibrary(module_);
        module_ = module;
    }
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

// A system library, by file name, held for one scope.
class ScopedSystemLibrary : public LibraryHolder {
public:
    explicit ScopedSystemLibrary(LPCWSTR fileName) : LibraryHolder(LoadSystemLibrary(fileName, 0)) {}
};
