// com_p.h - what the COM layer's files share: the exception boundary, the
// reference-counted object base with its live count, the 1252 tables and
// the text helpers. Private to platform/com.
//
// Every method of an object of this layer runs inside com_guard, so no
// C++ exception ever crosses a COM interface: std::bad_alloc becomes
// E_OUTOFMEMORY and anything else E_UNEXPECTED.
#pragma once

#include "platform/com.h"

#include <atomic>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>

namespace plat {

// Runs `f` so that no exception leaves it: running out of memory answers
// `no_memory`, anything else `other`.
template <class R, class F> R guarded(R no_memory, R other, F&& f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return no_memory;
    } catch (...) {
        return other;
    }
}

// Runs `f` (answering an HRESULT) at an interface boundary.
template <class F> HRESULT com_guard(F&& f) noexcept { return guarded<HRESULT>(E_OUTOFMEMORY, E_UNEXPECTED, f); }

// Counters behind the platform_live_... calls.
extern std::atomic<int> g_live_bstrs;
extern std::atomic<int> g_live_arrays;
extern std::atomic<int> g_live_task_blocks;
extern std::atomic<int> g_live_objects;

// Base of every object this layer implements: one reference on creation,
// deleted by the last Release, counted while alive.
class ComRefCounted {
public:
    ComRefCounted() noexcept { g_live_objects++; }
    ComRefCounted(const ComRefCounted&) = delete;
    ComRefCounted& operator=(const ComRefCounted&) = delete;
protected:
    virtual ~ComRefCounted() { g_live_objects--; }
    ULONG add_ref() noexcept { return ++refs_; }
    ULONG release() noexcept
    {
        ULONG n = --refs_;
        if (n == 0)
            delete this;
        return n;
    }
private:
    std::atomic<ULONG> refs_{1};
};

// The AddRef and Release of a class derived from ComRefCounted.
#define PLATFORM_COM_REFCOUNT                                          \
    ULONG STDMETHODCALLTYPE AddRef() override { return add_ref(); }   \
    ULONG STDMETHODCALLTYPE Release() override { return release(); }

// QueryInterface over a table of (IID, interface pointer) rows; the
// pointer found is AddRef'd through `self`.
HRESULT query_table(IUnknown* self, REFIID riid, void** ppv,
                    std::initializer_list<std::pair<const IID*, void*>> rows);

// Code page 1252: the character of a byte (gdi's table), and the byte of a
// UTF-16 unit (-1 when the code page lacks it).
uint32_t cp1252_to_unicode(uint8_t c);
int      cp1252_from_unit(char16_t u);

// UTF-16 text of a NULL-terminated string / BSTR as a std::u16string.
std::u16string u16_of(const OLECHAR* s);
std::u16string u16_of_bstr(BSTR b);
// 1252 text of UTF-16 units, "?" for what the code page lacks.
std::string text_of_units(const char16_t* s, size_t n);
std::string text_of_bstr(BSTR b);
// A new BSTR from 1252 text / UTF-16 text; throws std::bad_alloc.
BSTR bstr_of_text(const std::string& s);
BSTR bstr_of_u16(const std::u16string& s);
// Case-insensitive comparison of UTF-16 names (ASCII and 1252 letters).
bool names_equal(const char16_t* a, const char16_t* b);

// Element size of a SAFEARRAY type (0: not an element type).
ULONG element_size(VARTYPE vt);

}  // namespace plat
