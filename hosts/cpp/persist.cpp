// persist.cpp - the persistence helpers.
#include "host/persist.h"

#include "host/error.h"
#include "platform/com_objects.h"
#include "platform/kernel.h"

#include <cstring>

namespace host {

namespace {

// Asks `obj` for one interface and hands back the reference QueryInterface made, so callers own it
// through the ComPtr and release nothing themselves. It never returns an empty pointer: a null
// object, a refusal or a missing interface all throw, which lets the callers use the result
// unchecked.
template <class I> ComPtr<I> need(IUnknown* obj, REFIID iid, const char* what)
{
    if (!obj)
        throw ComError(E_POINTER, "no object");
    ComPtr<I> p;
    HRESULT hr = obj->QueryInterface(iid, p.out_void());
    // A call that succeeds but yields no pointer counts as a refusal too; its success code would
    // make no sense in an error, so E_NOINTERFACE stands in.
    if (FAILED(hr) || !p)
        throw ComError(FAILED(hr) ? hr : E_NOINTERFACE, std::string("the object has no ") + what);
    return p;
}

// A memory stream over a copy of `bytes`, at its start.
ComPtr<IStream> stream_of(const std::vector<uint8_t>& bytes)
{
    ComPtr<IStream> s;
    // With no handle given the stream allocates its own memory, and TRUE frees that memory with
    // the last reference.
    check(CreateStreamOnHGlobal(nullptr, TRUE, s.out()), "CreateStreamOnHGlobal");
    ULONG written = 0;
    if (!bytes.empty())
        check(s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), "IStream::Write");
    // Writing leaves the position at the end; without the rewind a Load would start there and find
    // no data.
    check(s->Seek(LARGE_INTEGER{ 0 }, STREAM_SEEK_SET, nullptr), "IStream::Seek");
    return s;
}

// Reads the whole stream whatever its current position, and leaves the position at the end of what
// was read. After a 10-byte save, the seek to the end reports 10, the second seek rewinds, and
// Read fills a 10-byte vector.
std::vector<uint8_t> bytes_of(IStream* s)
{
    ULARGE_INTEGER end = {};
    check(s->Seek(LARGE_INTEGER{ 0 }, STREAM_SEEK_END, &end), "IStream::Seek");
    check(s->Seek(LARGE_INTEGER{ 0 }, STREAM_SEEK_SET, nullptr), "IStream::Seek");
    std::vector<uint8_t> out(static_cast<size_t>(end.QuadPart));
    ULONG got = 0;
    if (!out.empty())
        check(s->Read(out.data(), static_cast<ULONG>(out.size()), &got), "IStream::Read");
    // Read may succeed with fewer bytes than asked, so the vector is cut to the count delivered;
    // for an empty stream Read is skipped and `got` stays 0.
    out.resize(got);
    return out;
}

}  // namespace

// {==== streams
void init_new(IUnknown* obj)
{
    ComPtr<IPersistStreamInit> p;
    // Only a missing interface leads on to the storage form: an InitNew that fails throws instead
    // of trying the other one. A null `obj` also falls through, and need() then reports it.
    if (obj && SUCCEEDED(obj->QueryInterface(IID_IPersistStreamInit, p.out_void())) && p) {
        check(p->InitNew(), "IPersistStreamInit::InitNew");
        return;
    }
    ComPtr<IPersistStorage> ps = need<IPersistStorage>(obj, IID_IPersistStorage, "persistence interface");
    ComPtr<IStorage> stg;
    check(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stg.out()),
          "StgCreateDocfile");
    check(ps->InitNew(stg.get()), "IPersistStorage::InitNew");
}

std::vector<uint8_t> save_stream(IUnknown* obj, bool clear_dirty)
{
    auto p = need<IPersistStreamInit>(obj, IID_IPersistStreamInit, "IPersistStreamInit");
    ComPtr<IStream> s;
    check(CreateStreamOnHGlobal(nullptr, TRUE, s.out()), "CreateStreamOnHGlobal");
    check(p->Save(s.get(), clear_dirty), "IPersistStreamInit::Save");
    return bytes_of(s.get());
}

void load_stream(IUnknown* obj, const std::vector<uint8_t>& bytes)
{
    auto p = need<IPersistStreamInit>(obj, IID_IPersistStreamInit, "IPersistStreamInit");
    ComPtr<IStream> s = stream_of(bytes);
    check(p->Load(s.get()), "IPersistStreamInit::Load");
}

bool is_dirty(IUnknown* obj)
{
    auto p = need<IPersistStreamInit>(obj, IID_IPersistStreamInit, "IPersistStreamInit");
    HRESULT hr = p->IsDirty();
    check(hr, "IPersistStreamInit::IsDirty");
    // S_FALSE is a success code, so check() lets it pass and it comes out here as false; only real
    // failures throw.
    return hr == S_OK;
}
// }====

// {==== storages
void save_storage(IUnknown* obj, const std::string& path)
{
    auto p = need<IPersistStorage>(obj, IID_IPersistStorage, "IPersistStorage");
    std::u16string name = utf16(path);
    ComPtr<IStorage> stg;
    check(StgCreateDocfile(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stg.out()),
          "StgCreateDocfile");
    CLSID clsid = GUID_NULL;
    check(p->GetClassID(&clsid), "IPersist::GetClassID");
    // The class ID goes on the root here because IPersistStorage::Save leaves that to the caller.
    check(WriteClassStg(stg.get(), clsid), "WriteClassStg");
    check(p->Save(stg.get(), FALSE), "IPersistStorage::Save");
    // Save puts the object in a no-scribble state; SaveCompleted ends it, and NULL tells the
    // object to keep the storage it already had rather than move to this one.
    check(p->SaveCompleted(nullptr), "IPersistStorage::SaveCompleted");
    check(stg->Commit(STGC_DEFAULT), "IStorage::Commit");
}

void load_storage(IUnknown* obj, const std::string& path)
{
    auto p = need<IPersistStorage>(obj, IID_IPersistStorage, "IPersistStorage");
    std::u16string name = utf16(path);
    ComPtr<IStorage> stg;
    // Opened for reading only, so the object cannot write changes back into this file.
    check(StgOpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, stg.out()),
          "StgOpenStorage");
    check(p->Load(stg.get()), "IPersistStorage::Load");
}
// }====

// {==== property bags
ComPtr<IPropertyBag> new_property_bag()
{
    ComPtr<IPropertyBag> bag;
    check(platform_create_property_bag(bag.out()), "platform_create_property_bag");
    return bag;
}

Variant bag_read(IPropertyBag* bag, std::string_view name)
{
    std::u16string key = utf16(name);
    Variant v;
    // `v` is still VT_EMPTY here, which is what asks the bag for the value in its stored type.
    HRESULT hr = bag->Read(key.c_str(), &v, nullptr);
    if (FAILED(hr))
        throw ComError(hr, "the bag has no readable \"" + std::string(name) + "\"");
    return v;
}

void bag_write(IPropertyBag* bag, std::string_view name, const Variant& value)
{
    std::u16string key = utf16(name);
    // Write takes a non-const VARIANT pointer for what is an input argument, hence the cast.
    check(bag->Write(key.c_str(), const_cast<Variant*>(&value)), "IPropertyBag::Write");
}

void save_bag(IUnknown* obj, IPropertyBag* bag, bool save_all, bool clear_dirty)
{
    auto p = need<IPersistPropertyBag>(obj, IID_IPersistPropertyBag, "IPersistPropertyBag");
    // The two flags swap places: COM's Save takes clear-dirty before save-all, the helper the
    // reverse. Both are plain integers to the compiler, so a mix-up would go unnoticed.
    check(p->Save(bag, clear_dirty, save_all), "IPersistPropertyBag::Save");
}

void load_bag(IUnknown* obj, IPropertyBag* bag)
{
    auto p = need<IPersistPropertyBag>(obj, IID_IPersistPropertyBag, "IPersistPropertyBag");
    check(p->Load(bag, nullptr), "IPersistPropertyBag::Load");
}
// }====

}  // namespace host
