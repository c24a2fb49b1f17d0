// A heap array owned by its holder: the data pointer and its element count.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <utility>

template <typename T>
struct OwnedBuffer {
    OwnedBuffer() = default;
    OwnedBuffer(OwnedBuffer&& other) noexcept
        : data(std::exchange(other.data, nullptr)), count(std::exchange(other.count, 0))
    {
    }
    OwnedBuffer& operator=(OwnedBuffer&& other) noexcept
    {
        if (this != &other) {
            delete[] data;
            data = std::exchange(other.data, nullptr);
            count = std::exchange(other.count, 0);
        }
        return *this;
    }
    OwnedBuffer(const OwnedBuffer&) = delete;
    OwnedBuffer& operator=(const OwnedBuffer&) = delete;
    ~OwnedBuffer() { delete[] data; }  // a holder never leaks its array

    T* data = nullptr;
    size_t count = 0;
};

// Frees the array and nulls the pointer; the count is left as it was.
template <typename T>
void FreeOwnedBuffer(OwnedBuffer<T>* holder)
{
    delete[] holder->data;
    holder->data = nullptr;
}

// Puts a new array of n wide characters into the holder (freeing the one it
// held), zero-filled when `zeroFill` is 1, with the count n.
void AllocateWideBuffer(OwnedBuffer<WCHAR>* holder, size_t n, int zeroFill);
