// COM methods are called from C: no exception may leave one.
#pragma once

#include <new>

#include "win32/errors.h"

// Runs `body` (returning an HRESULT); an allocation failure answers
// E_OUTOFMEMORY and any other exception E_FAIL.
template <typename Body>
HRESULT Guarded(Body body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
