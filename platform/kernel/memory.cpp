// memory.cpp - global memory blocks (GlobalAlloc and its family), and
// the machine's memory as GlobalMemoryStatus reports it.
//
// A moveable block is a table object; its handle never equals its
// address. A fixed block's handle is its address, as callers of the
// platform may use it directly; such addresses are kept in a map and a
// value is only used after it was found there. Blocks are plain malloc
// memory; `size` is what the caller asked for, which may be less than the
// allocation (a fixed block of 0 bytes still owns one byte, so that its
// address is unique).
#include "kernel/kernel_p.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace plat {
namespace {

struct MemBlock : KernelObject {
    MemBlock() : KernelObject(KKind::Memory) {}
    ~MemBlock() override { std::free(data); }
    uint8_t* data = nullptr;   // owned (malloc); null for an empty moveable block
    size_t   size = 0;         // [bytes] as asked for
    bool     fixed = false;    // handle is `data` itself
    int      locks = 0;        // moveable only, 0 .. GMEM_LOCKCOUNT
};

// Fixed blocks by address; each owned by this map.
std::unordered_map<const void*, MemBlock*>& fixed_blocks()
{
    static std::unordered_map<const void*, MemBlock*> m;
    return m;
}

int fail_countdown = 0;   // > 0: allocations left before the one that fails

// Allocation through the failure hook; null when it fails.
void* block_malloc(size_t bytes)
{
    if (fail_countdown > 0 && --fail_countdown == 0)
        return nullptr;
    return std::malloc(bytes ? bytes : 1);
}

void* block_realloc(void* p, size_t bytes)
{
    if (fail_countdown > 0 && --fail_countdown == 0)
        return nullptr;
    return std::realloc(p, bytes ? bytes : 1);
}

MemBlock* find_block(HGLOBAL mem)
{
    if (!mem)
        return nullptr;
    if (MemBlock* b = khandle_as<MemBlock>(mem, KKind::Memory))
        return b;
    auto it = fixed_blocks().find(mem);
    return it == fixed_blocks().end() ? nullptr : it->second;
}

// Largest size a block may have: what malloc and pointer arithmetic can
// hold without overflow.
constexpr size_t kMaxBlock = static_cast<size_t>(PTRDIFF_MAX) / 2;

}  // namespace
}  // namespace plat

using namespace plat;

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if (bytes > kMaxBlock)
        return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));
    auto* b = new MemBlock;
    b->fixed = !(flags & GMEM_MOVEABLE);
    b->size = bytes;
    if (b->fixed || bytes) {
        b->data = static_cast<uint8_t*>(block_malloc(bytes));
        if (!b->data) {
            delete b;
            return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));
        }
        if (flags & GMEM_ZEROINIT)
            std::memset(b->data, 0, bytes);
    }
    if (b->fixed) {
        b->handle = b->data;
        fixed_blocks()[b->data] = b;
        return b->handle;
    }
    HGLOBAL h = khandle_new(b);
    return h ? h : kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));
}

HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags)
{
    MemBlock* b = find_block(mem);
    if (!b)
        return kernel_fail(ERROR_INVALID_HANDLE, HGLOBAL(nullptr));
    if (flags & GMEM_MODIFY)
        return kernel_fail(ERROR_INVALID_PARAMETER, HGLOBAL(nullptr));
    if (bytes > kMaxBlock)
        return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));

    // A locked moveable block and a fixed block must stay where they are
    // unless the caller allows a move: then only what fits in place works.
    bool pinned = (b->fixed || b->locks > 0) && !(flags & GMEM_MOVEABLE);
    uint8_t* data = b->data;
    if (!b->fixed && bytes == 0 && b->locks == 0) {
        std::free(b->data);   // an unlocked moveable block may become empty
        data = nullptr;
    } else if (pinned) {
        size_t room = b->data ? malloc_usable_size(b->data) : 0;
        if (bytes > room)
            return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));
    } else if (!b->data || bytes > b->size) {
        data = static_cast<uint8_t*>(block_realloc(b->data, bytes));
        if (!data)
            return kernel_fail(ERROR_NOT_ENOUGH_MEMORY, HGLOBAL(nullptr));
    }
    if ((flags & GMEM_ZEROINIT) && data && bytes > b->size)
        std::memset(data + b->size, 0, bytes - b->size);

    if (b->fixed && data != b->data) {
        fixed_blocks().erase(b->data);
        fixed_blocks()[data] = b;
        b->handle = data;
    }
    b->data = data;
    b->size = bytes;
    return b->handle;
}

LPVOID GlobalLock(HGLOBAL mem)
{
    MemBlock* b = find_block(mem);
    if (!b)
        return kernel_fail(ERROR_INVALID_HANDLE, LPVOID(nullptr));
    if (!b->data)
        return kernel_fail(ERROR_DISCARDED, LPVOID(nullptr));
    if (!b->fixed && b->locks < GMEM_LOCKCOUNT)
        b->locks++;
    return b->data;
}

BOOL GlobalUnlock(HGLOBAL mem)
{
    MemBlock* b = find_block(mem);
    if (!b)
        return kernel_fail(ERROR_INVALID_HANDLE, FALSE);
    if (b->fixed) {
        SetLastError(NO_ERROR);
        return FALSE;
    }
    if (b->locks == 0)
        return kernel_fail(ERROR_NOT_LOCKED, FALSE);
    if (--b->locks > 0)
        return TRUE;
    SetLastError(NO_ERROR);
    return FALSE;
}

SIZE_T GlobalSize(HGLOBAL mem)
{
    MemBlock* b = find_block(mem);
    return b ? b->size : kernel_fail(ERROR_INVALID_HANDLE, SIZE_T(0));
}

HGLOBAL GlobalFree(HGLOBAL mem)
{
    MemBlock* b = find_block(mem);
    if (!b)
        return kernel_fail(ERROR_INVALID_HANDLE, mem);
    if (b->fixed) {
        fixed_blocks().erase(b->data);
        delete b;
    } else {
        khandle_free(b);
    }
    return nullptr;
}

// Physical memory from the system's page counts; the page file and the
// address space are reported as the physical memory, which is what a
// caller sizing its arrays needs to know.
void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (!status)
        return;
    long pages = sysconf(_SC_PHYS_PAGES), free_pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
    SIZE_T total = pages > 0 && page > 0 ? (SIZE_T)pages * (SIZE_T)page : 0;
    SIZE_T avail = free_pages > 0 && page > 0 ? (SIZE_T)free_pages * (SIZE_T)page : 0;
    if (avail > total)
        avail = total;
    status->dwMemoryLoad = total ? (DWORD)(100 - avail * 100 / total) : 0;
    status->dwTotalPhys = status->dwTotalPageFile = status->dwTotalVirtual = total;
    status->dwAvailPhys = status->dwAvailPageFile = status->dwAvailVirtual = avail;
}

void platform_fail_nth_alloc(int n) { fail_countdown = n > 0 ? n : 0; }

int platform_live_global_blocks()
{
    return khandle_count(KKind::Memory) + static_cast<int>(fixed_blocks().size());
}
