// Shared ownership of one object with a separately allocated count.
#pragma once

#include <cstdint>
#include <utility>

// Counts are plain: a pointer and its copies live on one thread.  A held
// type whose pointers two threads release independently says so here.
template <typename T>
struct RefPtrCountIsAtomic {
    static constexpr bool value = false;
};

// GCC 12 at -O3 cannot see that a count which another copy has just
// decremented is still above zero, and reports a use after free between two
// releases of copies; the count is freed only by the release that took it to
// zero.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : object_(object), count_(object ? new uint64_t(1) : nullptr) {}
    RefPtr(const RefPtr& other) : object_(other.object_), count_(other.count_) { AddReference(); }
    RefPtr& operator=(const RefPtr& other)
    {
        if (this != &other && object_ != other.object_) {
            Release();
            object_ = other.object_;
            count_ = other.count_;
            AddReference();
        }
        return *this;
    }
    ~RefPtr() { Release(); }

    void Reset(T* object)
    {
        if (object == object_) return;
        Release();
        object_ = object;
        count_ = object ? new uint64_t(1) : nullptr;
    }

    // The pointer is emptied before anything is deleted, so a held object
    // whose destructor reaches this pointer again finds it empty.
    void Release()
    {
        uint64_t* const count = count_;
        T* const object = object_;
        object_ = nullptr;
        count_ = nullptr;
        if (count && Decrement(count) == 0) {
            delete count;
            delete object;
        }
    }

    void Swap(RefPtr& other) noexcept
    {
        std::swap(object_, other.object_);
        std::swap(count_, other.count_);
    }

    bool IsEmpty() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    // The shared count, 0 for an empty pointer.
    uint64_t UseCount() const { return count_ ? Load() : 0; }

private:
    void AddReference()
    {
        if (!count_) return;
        if constexpr (RefPtrCountIsAtomic<T>::value)
            __atomic_add_fetch(count_, 1, __ATOMIC_SEQ_CST);
        else
            ++*count_;
    }
    static uint64_t Decrement(uint64_t* count)
    {
        if constexpr (RefPtrCountIsAtomic<T>::value)
            return __atomic_sub_fetch(count, 1, __ATOMIC_SEQ_CST);
        else
            return --*count;
    }
    uint64_t Load() const
    {
        if constexpr (RefPtrCountIsAtomic<T>::value)
            return __atomic_load_n(count_, __ATOMIC_SEQ_CST);
        else
            return *count_;
    }

    T* object_ = nullptr;
    uint64_t* count_ = nullptr;
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

template <typename T>
void swap(RefPtr<T>& a, RefPtr<T>& b) noexcept
{
    a.Swap(b);
}
