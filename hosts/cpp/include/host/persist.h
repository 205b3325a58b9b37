// persist.h - saving and loading objects as containers do: through
// IPersistStreamInit (bytes in memory), IPersistStorage (a compound file)
// and IPersistPropertyBag (an in-memory bag).
//
// Loading is for a fresh object, one that has not been initialised yet
// (as a container loads a control it just made); an object that was
// initialised already refuses, and the helper throws its ComError.
// Every helper throws ComError naming the call that failed.
#pragma once

#include "host/variant.h"
#include "platform/ole.h"

#include <string>
#include <vector>

namespace host {

// IPersistStreamInit::InitNew (IPersistStorage::InitNew on a storage in
// memory when the object has no stream form).
void init_new(IUnknown* obj);

std::vector<uint8_t> save_stream(IUnknown* obj, bool clear_dirty = true);
void                 load_stream(IUnknown* obj, const std::vector<uint8_t>& bytes);
// IPersistStreamInit::IsDirty: true for S_OK.
bool                 is_dirty(IUnknown* obj);

// Writes the object into a new compound file at `path` (replacing one
// there): the object's class ID on the root (WriteClassStg), then
// IPersistStorage::Save, SaveCompleted and Commit.
void save_storage(IUnknown* obj, const std::string& path);
void load_storage(IUnknown* obj, const std::string& path);

// A new property bag in memory (the platform's: names without regard to
// case, values converted to the type a reader asks for).
ComPtr<IPropertyBag> new_property_bag();
// The value stored under `name` as written (VT_EMPTY asks for no
// conversion); ComError E_INVALIDARG when the bag has no such name.
Variant bag_read(IPropertyBag* bag, std::string_view name);
void    bag_write(IPropertyBag* bag, std::string_view name, const Variant& value);

void save_bag(IUnknown* obj, IPropertyBag* bag, bool save_all = true, bool clear_dirty = true);
void load_bag(IUnknown* obj, IPropertyBag* bag);

}  // namespace host
