// framework_test_util.cpp - the global operator new of the framework test
// program, which records the largest request so tests can show that a
// hostile length read from an archive allocates nothing large.
#include "framework_test_util.h"

#include <atomic>
#include <new>

namespace {
std::atomic<size_t> g_largest{0};

void* allocate(size_t n)
{
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
    }
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept
{
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace fwtest {
void   arm_allocation_probe() { g_largest = 0; }
size_t largest_allocation() { return g_largest; }
}  // namespace fwtest
