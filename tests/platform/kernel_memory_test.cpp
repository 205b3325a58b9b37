// kernel_memory_test.cpp - global memory blocks: handles, locks, sizes,
// reallocation, misuse and injected allocation failures.
#include "platform/kernel.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// TearDown switches injection off, since a pending count would otherwise fail an allocation in a
// later test. The number of live blocks is compared with the number at the start, so each test
// must free what it allocates.
struct KernelMemoryFixture : testing::Test {
    int live_before = 0;
    void SetUp() override { live_before = platform_live_global_blocks(); }
    void TearDown() override
    {
        platform_fail_nth_alloc(0);
        EXPECT_EQ(platform_live_global_blocks(), live_before) << "a block leaked";
    }
};

using KernelMemory = KernelMemoryFixture;

bool all_zero(const void* p, size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++)
        if (b[i])
            return false;
    return true;
}

// A fixed block's handle is its address, so locking returns the handle itself. A moveable block's
// handle is a separate value, and the memory is reached only through GlobalLock.
TEST_F(KernelMemory, EachKindOfBlockHasItsSizeAndMemory) {
    struct Case { UINT flags; SIZE_T bytes; bool handle_is_address; };
    const Case cases[] = {
        { GMEM_FIXED,                    100, true },
        { GPTR,                          100, true },
        { GMEM_MOVEABLE,                 100, false },
        { GHND,                          100, false },
        { GHND | GMEM_SHARE,             4096, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags=" << c.flags);
        HGLOBAL h = GlobalAlloc(c.flags, c.bytes);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), c.bytes);
        void* p = GlobalLock(h);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p == h, c.handle_is_address);
        // Only blocks asked for with GMEM_ZEROINIT promise zeroes; the content of the others is
        // unspecified and is not looked at.
        if (c.flags & GMEM_ZEROINIT) {
            EXPECT_TRUE(all_zero(p, c.bytes));
        }
        // Touches the last byte too, so a block smaller than GlobalSize claims can show up under a
        // memory checker.
        std::memset(p, 0xAB, c.bytes);   // the whole size is usable
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
    }
}

// GlobalUnlock returns FALSE both when the last lock goes and when there was none. Only the last
// error tells them apart: NO_ERROR for the first, ERROR_NOT_LOCKED for the second.
TEST_F(KernelMemory, MoveableLockCountsUpAndDown) {
    HGLOBAL h = GlobalAlloc(GHND, 16);
    ASSERT_NE(h, nullptr);
    void* p1 = GlobalLock(h);
    void* p2 = GlobalLock(h);
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(GlobalUnlock(h));            // one lock left
    // An odd value put in place first proves that the call itself stores NO_ERROR.
    SetLastError(12345);
    EXPECT_FALSE(GlobalUnlock(h));           // now unlocked
    EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
    EXPECT_FALSE(GlobalUnlock(h));           // was not locked
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_LOCKED);
    GlobalFree(h);
}

// Lock hands back the address without counting, so Unlock answers FALSE with NO_ERROR, not
// ERROR_NOT_LOCKED as for an unlocked moveable block.
TEST_F(KernelMemory, FixedBlocksAreNeverLocked) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalLock(h), h);
    SetLastError(12345);
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_EQ(GetLastError(), (DWORD)NO_ERROR);
    GlobalFree(h);
}

// Grows a block from 64 bytes to 1 MiB, then shrinks it to 10. The old bytes must survive both
// steps and the new ones must be zero.
TEST_F(KernelMemory, ReallocKeepsContentAndZeroesWhatGrows) {
    struct Case { UINT alloc_flags; UINT realloc_flags; };
    const Case cases[] = {
        { GMEM_MOVEABLE, GMEM_MOVEABLE | GMEM_ZEROINIT },
        { GMEM_MOVEABLE, GMEM_ZEROINIT },                 // unlocked: free to move
        { GMEM_FIXED,    GMEM_MOVEABLE | GMEM_ZEROINIT }, // fixed may move when allowed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alloc=" << c.alloc_flags << " realloc=" << c.realloc_flags);
        HGLOBAL h = GlobalAlloc(c.alloc_flags, 64);
        ASSERT_NE(h, nullptr);
        auto* p = static_cast<unsigned char*>(GlobalLock(h));
        // The values 1 to 64 contain no zero, so a kept byte cannot be mistaken for one that was
        // cleared.
        for (int i = 0; i < 64; i++)
            p[i] = static_cast<unsigned char>(i + 1);
        GlobalUnlock(h);
        HGLOBAL h2 = GlobalReAlloc(h, 1 << 20, c.realloc_flags);
        ASSERT_NE(h2, nullptr);
        // A fixed block's handle is its address and may change when it grows, so the code below
        // uses h2 and no longer h.
        if (c.alloc_flags & GMEM_MOVEABLE) {
            EXPECT_EQ(h2, h);                // a moveable block keeps its handle
        }
        EXPECT_EQ(GlobalSize(h2), (SIZE_T)(1 << 20));
        p = static_cast<unsigned char*>(GlobalLock(h2));
        for (int i = 0; i < 64; i++)
            ASSERT_EQ(p[i], i + 1) << "byte " << i;
        EXPECT_TRUE(all_zero(p + 64, (1 << 20) - 64));
        GlobalUnlock(h2);
        // Flags of 0 give no leave to move, but shrinking an unlocked block must work anyway.
        HGLOBAL shrunk = GlobalReAlloc(h2, 10, 0);
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(GlobalSize(shrunk), (SIZE_T)10);
        p = static_cast<unsigned char*>(GlobalLock(shrunk));
        // Byte 9 was filled with 9 + 1, so the last byte that remains still holds 10.
        EXPECT_EQ(p[9], 10);
        GlobalUnlock(shrunk);
        EXPECT_EQ(GlobalFree(shrunk), nullptr);
    }
}

// While a block is locked, callers hold its address, so growth that needs a move is refused unless
// GMEM_MOVEABLE permits it. The refusal must leave size, address and lock as they were.
TEST_F(KernelMemory, LockedBlockDoesNotMoveUnlessAllowed) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 32);
    void* p = GlobalLock(h);
    // Far beyond what any allocation has in place: must be refused.
    EXPECT_EQ(GlobalReAlloc(h, 1 << 24, 0), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(GlobalSize(h), (SIZE_T)32);
    EXPECT_EQ(GlobalLock(h), p);             // still where it was, still valid
    // After this the memory may lie elsewhere, so p must not be used again. The handle stays
    // valid.
    EXPECT_NE(GlobalReAlloc(h, 1 << 24, GMEM_MOVEABLE), nullptr);
    // Two unlocks, because the check of the address above took a second lock.
    GlobalUnlock(h);
    GlobalUnlock(h);
    GlobalFree(h);
}

// A moveable block of size 0 has a handle but no memory, and locking it reports ERROR_DISCARDED.
// Reallocation can give it memory and take it away again while the handle stays the same.
TEST_F(KernelMemory, EmptyMoveableBlockHasNoMemory) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), (SIZE_T)0);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISCARDED);
    ASSERT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
    void* p = GlobalLock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(all_zero(p, 8));
    GlobalUnlock(h);
    ASSERT_EQ(GlobalReAlloc(h, 0, GMEM_MOVEABLE), h);   // unlocked: discarded again
    EXPECT_EQ(GlobalLock(h), nullptr);
    GlobalFree(h);
}

// Mixes handles once valid with values that were never issued, among them the address of a live
// stack variable. Success and failure of GlobalFree are told apart by its result: null when freed,
// the handle itself when refused.
TEST_F(KernelMemory, StaleWrongAndNullHandlesFailCleanly) {
    HGLOBAL freed = GlobalAlloc(GHND, 8);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    HGLOBAL freed_fixed = GlobalAlloc(GMEM_FIXED, 8);
    ASSERT_EQ(GlobalFree(freed_fixed), nullptr);
    int on_stack = 0;
    const HGLOBAL bad[] = {
        nullptr, freed, freed_fixed, INVALID_HANDLE_VALUE, (HGLOBAL)(uintptr_t)0x00010001, &on_stack,   // graphics-handle shaped
        (HGLOBAL)(uintptr_t)0x4000000000011ull,   // shaped like a table handle, never issued
    };
    for (HGLOBAL h : bad) {
        SCOPED_TRACE(testing::Message() << "handle=" << h);
        // Cleared so that the invalid-handle code is known to come from the lock, not from the row
        // before.
        SetLastError(0);
        EXPECT_EQ(GlobalLock(h), nullptr);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_EQ(GlobalSize(h), (SIZE_T)0);
        EXPECT_EQ(GlobalReAlloc(h, 16, GMEM_MOVEABLE), nullptr);
        EXPECT_EQ(GlobalFree(h), h);
    }
}

// ~(SIZE_T)0 is the largest size there is, so adding even one byte of bookkeeping to it would wrap
// round to a tiny request. Half of it does not wrap but still cannot be had. The refused
// reallocations must leave the block at 8 bytes.
TEST_F(KernelMemory, AbsurdSizesAndModifyAreRefused) {
    EXPECT_EQ(GlobalAlloc(GHND, ~(SIZE_T)0), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, ~(SIZE_T)0 / 2), nullptr);
    HGLOBAL h = GlobalAlloc(GHND, 8);
    EXPECT_EQ(GlobalReAlloc(h, ~(SIZE_T)0, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MODIFY | GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GlobalSize(h), (SIZE_T)8);
    GlobalFree(h);
}

// The count starts when it is set and strikes once: with 2, the first allocation works, the second
// fails and the third works again.
TEST_F(KernelMemory, InjectedFailureHitsTheNthAllocationOnly) {
    platform_fail_nth_alloc(2);
    HGLOBAL a = GlobalAlloc(GHND, 8);
    HGLOBAL b = GlobalAlloc(GHND, 8);
    HGLOBAL c = GlobalAlloc(GMEM_FIXED, 8);
    EXPECT_NE(a, nullptr);
    // The failed call yields no handle, so only a and c are freed at the end.
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_NE(c, nullptr);

    // A failed growth leaves the block as it was.
    auto* p = static_cast<char*>(GlobalLock(a));
    std::strcpy(p, "kept");
    GlobalUnlock(a);
    // A count of 1 hits the very next allocation, which is the one the growth below needs.
    platform_fail_nth_alloc(1);
    EXPECT_EQ(GlobalReAlloc(a, 1 << 16, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(a), (SIZE_T)8);
    EXPECT_STREQ(static_cast<char*>(GlobalLock(a)), "kept");
    GlobalUnlock(a);
    GlobalFree(a);
    GlobalFree(c);
}

}  // namespace
