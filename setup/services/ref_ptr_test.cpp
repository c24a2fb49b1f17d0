/*
 * Exercises RefPtr through a destructor counter: copies and releases, Reset with the object
 * already held, self-assignment, a linked list walked by reassigning its only owner from inside
 * the node, and copies made and released on eight threads. Each test that uses Counted sets the
 * static counter to zero first, because the counter is shared by all the tests.
 */
#include "setup/services/ref_ptr.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Counts destructions in one static, so a test checks how many objects were freed, not which.
struct Counted {
    static int destroyed;
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(RefPtr, LastOfThreeCopiesDestroysOnce)
{
    Counted::destroyed = 0;
    RefPtr<Counted> a(new Counted);
    {
        RefPtr<Counted> b = a;
        RefPtr<Counted> c;
        c = b;
        EXPECT_EQ(a.UseCount(), 3u);
        // a and b give up their shares while c still holds the object, so nothing is destroyed
        // until c leaves the block.
        a.Release();
        b.Release();
        EXPECT_EQ(Counted::destroyed, 0);
        EXPECT_TRUE(a.IsEmpty());
    }
    EXPECT_EQ(Counted::destroyed, 1);
    RefPtr<Counted> empty;
    // Releasing an empty pointer is allowed and leaves the count at 0.
    empty.Release();
    EXPECT_EQ(empty.UseCount(), 0u);
}

TEST(RefPtr, ResetWithTheHeldObjectAndSelfAssignmentChangeNothing)
{
    Counted::destroyed = 0;
    auto* object = new Counted;
    RefPtr<Counted> a(object);
    RefPtr<Counted> b = a;
    // Reset skips the object it already holds, so the count stays at 2 instead of a second,
    // separate count being started.
    a.Reset(object);
    RefPtr<Counted>& same = a;  // self-assignment, as aliasing code makes it
    a = same;
    EXPECT_EQ(a.UseCount(), 2u);
    // a moves to a new object, leaving b as the only owner of the first one (count 1); nothing is
    // destroyed yet.
    a.Reset(new Counted);
    EXPECT_EQ(b.UseCount(), 1u);
    EXPECT_EQ(a.UseCount(), 1u);
    a.Swap(b);
    EXPECT_EQ(a.Get(), object);
    // After the swap a was the only owner of the first object, so Reset(nullptr) destroys it; b's
    // object is freed only when the test ends, after the check.
    a.Reset(nullptr);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(Counted::destroyed, 1);
}

struct Node {
    explicit Node(int v) : value(v) {}
    int value;
    RefPtr<Node> next;
};

// Walking a list by assigning a node's own link to the only pointer that
// holds the node: the next node must be shared before the old one goes.
TEST(RefPtr, AssignmentFromInsideTheReleasedObjectIsSafe)
{
    RefPtr<Node> head(new Node(1));
    head->next = RefPtr<Node>(new Node(2));
    head->next->next = RefPtr<Node>(new Node(3));
    std::vector<int> seen;
    // Assigning the last node's empty next empties head, which ends the loop after three values.
    while (head) {
        seen.push_back(head->value);
        head = head->next;
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(RefPtr, CopiesReleasedOnManyThreadsDestroyOnce)
{
    Counted::destroyed = 0;
    {
        RefPtr<Counted> shared(new Counted);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([copy = shared]() mutable {
                for (int k = 0; k < 10000; ++k) {
                    RefPtr<Counted> again = copy;
                    again.Release();
                }
            });
        for (std::thread& t : threads) t.join();
        // Once the threads are joined, their captured copies are gone and shared holds the only
        // count.
        EXPECT_EQ(shared.UseCount(), 1u);
    }
    EXPECT_EQ(Counted::destroyed, 1);
}

}  // namespace
