// handles.cpp - the kernel handle table: slots with generations.
//
// A handle is decoded and checked (marker bit, kind, slot in range,
// generation equal) before the slot's object is touched, so any value at
// all can be handed in. Freed slots are reused last-in first-out; their
// generation moves on first, so a handle of the freed object stays stale
// until the generation wraps (2^22 reuses of the same slot).
#include "kernel/kernel_p.h"

#include <vector>

namespace plat {
namespace {

constexpr uint64_t kMarker    = uint64_t(1) << 46;
constexpr int      kSlotBits  = 20;
constexpr int      kGenBits   = 22;
constexpr uint32_t kSlotLimit = uint32_t(1) << kSlotBits;
constexpr uint32_t kGenMask   = (uint32_t(1) << kGenBits) - 1;

struct Slot {
    KernelObject* obj = nullptr;   // owned; null when free
    uint32_t      gen = 1;         // 1 .. kGenMask, never 0
};

struct Table {
    std::vector<Slot>     slots;   // slot 0 is never used, so no handle is 0-based
    std::vector<uint32_t> free;    // free slot indexes
    int                   live[4] = {};   // per KKind
};

Table& table()
{
    static Table t;
    return t;
}

void* encode(uint32_t slot, uint32_t gen, KKind k)
{
    uint64_t v = kMarker | uint64_t(gen) << 24 | uint64_t(slot) << 4 | uint64_t(k) << 1 | 1;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(v));
}

}  // namespace

void* khandle_new(KernelObject* o)
{
    Table& t = table();
    if (t.slots.empty())
        t.slots.resize(1);
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else if (t.slots.size() < kSlotLimit) {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    } else {
        delete o;
        return nullptr;
    }
    t.slots[slot].obj = o;
    o->handle = encode(slot, t.slots[slot].gen, o->kind);
    t.live[static_cast<int>(o->kind)]++;
    return o->handle;
}

KernelObject* khandle_get(const void* h, KKind k)
{
    uint64_t v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
    if ((v >> 46) != 1 || (v & 1) == 0 || ((v >> 1) & 7) != static_cast<uint64_t>(k))
        return nullptr;
    uint32_t slot = static_cast<uint32_t>(v >> 4) & (kSlotLimit - 1);
    uint32_t gen = static_cast<uint32_t>(v >> 24) & kGenMask;
    Table& t = table();
    if (slot == 0 || slot >= t.slots.size() || t.slots[slot].gen != gen)
        return nullptr;
    KernelObject* o = t.slots[slot].obj;
    return o && o->kind == k ? o : nullptr;
}

void khandle_free(KernelObject* o)
{
    if (!o)
        return;
    uint64_t v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o->handle));
    uint32_t slot = static_cast<uint32_t>(v >> 4) & (kSlotLimit - 1);
    Table& t = table();
    if (o->handle && slot < t.slots.size() && t.slots[slot].obj == o) {
        Slot& s = t.slots[slot];
        s.obj = nullptr;
        s.gen = (s.gen & kGenMask) == kGenMask ? 1 : s.gen + 1;
        t.free.push_back(slot);
        t.live[static_cast<int>(o->kind)]--;
    }
    delete o;
}

int khandle_count(KKind k) { return table().live[static_cast<int>(k)]; }

}  // namespace plat
