// memory.cpp - task memory and the per-thread COM initialisation count.
//
// Task memory is plain malloc memory with a count of live blocks, so that
// tests can see what a caller forgot to free. CoInitialize only counts:
// the library needs no start-up, but callers pair the calls as they would
// on the platform, and S_FALSE tells them it was already initialised.
#include "com/com_p.h"

#include <cstdlib>

namespace plat {
std::atomic<int> g_live_task_blocks{0};
std::atomic<int> g_live_objects{0};
}  // namespace plat

using namespace plat;

namespace {
thread_local int t_init_count = 0;   // CoInitialize calls not yet undone on this thread
}


HRESULT CoInitializeEx(LPVOID, DWORD) { return t_init_count++ == 0 ? S_OK : S_FALSE; }
HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize()
{
    if (t_init_count > 0)
        t_init_count--;
}

LPVOID CoTaskMemAlloc(SIZE_T bytes)
{
    void* p = std::malloc(bytes ? bytes : 1);
    if (p)
        g_live_task_blocks++;
    return p;
}

LPVOID CoTaskMemRealloc(LPVOID p, SIZE_T bytes)
{
    if (!p)
        return CoTaskMemAlloc(bytes);
    if (bytes == 0) {
        CoTaskMemFree(p);
        return nullptr;
    }
    return std::realloc(p, bytes);
}

void CoTaskMemFree(LPVOID p)
{
    if (!p)
        return;
    std::free(p);
    g_live_task_blocks--;
}

int platform_live_task_blocks() { return g_live_task_blocks.load(); }
int platform_live_com_objects() { return g_live_objects.load(); }
