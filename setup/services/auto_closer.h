// Scoped owners of the wizard's system handles: an INF handle, a file
// queue, a queue-callback context or a malloc'ed buffer is closed with its
// own close function on every path, unless it still holds the value that
// means "none".
#pragma once

#include "win32/win32.h"

#include <cstdlib>
#include <memory>

template <typename T>
class AutoCloser {
public:
    AutoCloser(T handle, T invalid) : handle(handle), invalid(invalid) {}
    virtual ~AutoCloser() = default;
    AutoCloser(const AutoCloser&) = delete;
    AutoCloser& operator=(const AutoCloser&) = delete;

    T handle;
    T invalid;
};

template <typename T, typename F>
class AutoCloserFn : public AutoCloser<T> {
public:
    AutoCloserFn(F close, T handle, T invalid) : AutoCloser<T>(handle, invalid), close_(close) {}
    ~AutoCloserFn() override
    {
        if (this->handle != this->invalid) close_(this->handle);
    }

private:
    F close_;
};

// Closes nothing until a handle other than `value` is stored in it.
template <typename T, typename R>
std::unique_ptr<AutoCloser<T>> NewAutoCloser(R (*close)(T), T value)
{
    return std::make_unique<AutoCloserFn<T, R (*)(T)>>(close, value, value);
}

// For handles whose "none" is -1 (INVALID_HANDLE_VALUE): INF handles and
// file queues.
template <typename R>
std::unique_ptr<AutoCloser<PVOID>> NewAutoCloserMinusOne(R (*close)(PVOID))
{
    return NewAutoCloser<PVOID, R>(close, INVALID_HANDLE_VALUE);
}

// A buffer from malloc or realloc, freed with free.
inline std::unique_ptr<AutoCloser<WCHAR*>> NewAutoFreeBuffer()
{
    return std::make_unique<AutoCloserFn<WCHAR*, void (*)(void*)>>(std::free, nullptr, nullptr);
}

// Closes what the owner holds now and leaves no owner.
template <typename T>
void ResetAutoCloser(std::unique_ptr<AutoCloser<T>>& owner)
{
    owner.reset();
}
