// test_server.cpp - a tiny in-process server for the class-lookup tests:
// one class factory and one object (IPersist answering the class ID),
// with the module's object and lock count behind DllCanUnloadNow.
#include "platform/ole.h"

#include <atomic>

namespace {

// {5E1A2C3B-7D40-4F21-9A8B-0C1D2E3F4A5B}
const CLSID kClass = { 0x5E1A2C3B, 0x7D40, 0x4F21, { 0x9A, 0x8B, 0x0C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B } };

// Constructors, destructors and LockServer all change this one count, and DllCanUnloadNow reads
// it. It is atomic, so changes from several threads are not lost.
std::atomic<int> g_alive{0};   // objects, factories and server locks

struct Object : IPersist {
    // Starts at 1 for whoever creates the object, who must release it once.
    std::atomic<ULONG> refs{1};
    Object() { g_alive++; }
    virtual ~Object() { g_alive--; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPersist) ? this : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because refs is gone once the object has deleted
        // itself.
        ULONG n = --refs;
        if (!n)
            delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override
    {
        *clsid = kClass;
        return S_OK;
    }
};

struct Factory : IClassFactory {
    // Also starts at 1, which is the reference DllGetClassObject drops after its query.
    std::atomic<ULONG> refs{1};
    Factory() { g_alive++; }
    virtual ~Factory() { g_alive--; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory) ? this : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG n = --refs;
        if (!n)
            delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // On success the query raises the count to 2 and the release leaves the caller's 1. If the
        // interface is refused, the release deletes the object, and g_alive falls back with it.
        Object* o = new Object;
        HRESULT hr = o->QueryInterface(riid, ppv);
        o->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        // Each lock must be matched by an unlock, or the module never reports that it can go.
        g_alive += lock ? 1 : -1;
        return S_OK;
    }
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    if (!IsEqualCLSID(clsid, kClass))
        return CLASS_E_CLASSNOTAVAILABLE;
    // The same create, query, release pattern as in CreateInstance, so a refused interface leaves
    // no factory behind.
    Factory* f = new Factory;
    HRESULT hr = f->QueryInterface(riid, ppv);
    f->Release();
    return hr;
}

extern "C" HRESULT DllCanUnloadNow() { return g_alive == 0 ? S_OK : S_FALSE; }
