/*
 * Checks that heap blocks belong to the heap that gave them, that injected faults let a set number
 * of allocations through, and that resource tables registered for a module are found by the
 * resource calls until unregistered.
 */
#include "win32/heap.h"
#include "win32/resources.h"

#include "win32/errors.h"
#include "win32/faults.h"

#include <gtest/gtest.h>

namespace {

TEST(Heap, BlocksBelongToTheirHeap)
{
    HANDLE heap = HeapCreate(0, 0, 0);
    HANDLE other = HeapCreate(0, 0, 0);
    ASSERT_NE(heap, nullptr);
    auto* zeroed = static_cast<BYTE*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, 64));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(zeroed[i], 0);
    void* second = HeapAlloc(heap, 0, 8);
    EXPECT_EQ(winsim::HeapBlockCount(heap), 2u);
    // The other heap did not give the block, so it refuses it and the block stays in heap.
    EXPECT_FALSE(HeapFree(other, 0, second));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(HeapFree(heap, 0, second));
    // Freed once, the block is no longer in the set, so a second free fails.
    EXPECT_FALSE(HeapFree(heap, 0, second));
    EXPECT_EQ(winsim::HeapBlockCount(heap), 1u);
    // Destroying takes the remaining blocks along.
    EXPECT_TRUE(HeapDestroy(heap));
    EXPECT_FALSE(HeapDestroy(heap));
    // The destroyed heap's value is unknown now, so allocating from it fails.
    EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
    EXPECT_TRUE(HeapDestroy(other));
}

TEST(Heap, AllocationsFailAfterTheOnesLetThrough)
{
    HANDLE heap = HeapCreate(0, 0, 0);
    // The first two calls pass and every later one fails with the given error until ResetFaults.
    winsim::FailCall("HeapAlloc", ERROR_NOT_ENOUGH_MEMORY, 2);
    EXPECT_NE(HeapAlloc(heap, 0, 8), nullptr);
    EXPECT_NE(HeapAlloc(heap, 0, 8), nullptr);
    EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(HeapAlloc(heap, 0, 8), nullptr);
    winsim::ResetFaults();
    EXPECT_NE(HeapAlloc(heap, 0, 8), nullptr);
    HeapDestroy(heap);
}

TEST(Resources, ModulesHandTheirTablesToTheLoader)
{
    static const BYTE kDialog[] = {1, 2, 3};
    // Only a key the tables are registered under; nothing is loaded here.
    auto module = reinterpret_cast<HMODULE>(0x7000);
    winsim::RegisterModuleResources(module, {{5, 111, kDialog, sizeof kDialog}});
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(111), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(LockResource(LoadResource(module, found)), kDialog);
    EXPECT_EQ(SizeofResource(module, found), 3u);
    // A resource is found only under the id and type it was registered with.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(112), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(111), MAKEINTRESOURCEW(6)), nullptr);
    winsim::UnregisterModuleResources(module);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(111), RT_DIALOG), nullptr);
}

}  // namespace
