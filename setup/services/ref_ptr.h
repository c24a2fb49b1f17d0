// Shared ownership of one object with a shared count.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

// The count is std::shared_ptr's: atomic, because discovery's reply threads
// and the discovery loop release their copies independently.  Every change
// of the held object shares the new one before it releases the old, so a
// release that destroys an object reached through it (head = head->next)
// cannot free what it is about to read.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : held_(object) {}
    RefPtr(const RefPtr&) = default;
    RefPtr& operator=(const RefPtr&) = default;
    RefPtr(RefPtr&&) noexcept = default;
    RefPtr& operator=(RefPtr&&) noexcept = default;
    ~RefPtr() = default;

    // Takes the object with a count of its own; the object already held
    // stays as it is.
    void Reset(T* object)
    {
        if (object != held_.get()) held_.reset(object);
    }

    // The pointer is emptied before anything is deleted, so a held object
    // whose destructor reaches this pointer again finds it empty.
    void Release()
    {
        std::shared_ptr<T> last;
        last.swap(held_);
    }

    void Swap(RefPtr& other) noexcept { held_.swap(other.held_); }

    bool IsEmpty() const { return !held_; }
    explicit operator bool() const { return static_cast<bool>(held_); }
    T* Get() const { return held_.get(); }
    T* operator->() const { return held_.get(); }
    T& operator*() const { return *held_; }
    // The shared count, 0 for an empty pointer.
    uint64_t UseCount() const { return static_cast<uint64_t>(held_.use_count()); }

private:
    std::shared_ptr<T> held_;
};

template <typename T>
void swap(RefPtr<T>& a, RefPtr<T>& b) noexcept
{
    a.Swap(b);
}
