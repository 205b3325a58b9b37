// enum_variant.cpp - an IEnumVARIANT over copies of a list of values.
#include "com/enum_p.h"
#include "platform/com_objects.h"

using namespace plat;

namespace {

struct VariantItems {
    typedef VARIANT Item;
    static HRESULT copy(const VARIANT& item, VARIANT* out)
    {
        // The caller's element may hold anything, and VariantCopy clears its destination first, so
        // it must be made a valid empty VARIANT.
        VariantInit(out);
        return FAILED(VariantCopy(out, &item)) ? E_OUTOFMEMORY : S_OK;
    }
    static void clear(VARIANT* out) { VariantClear(out); }
    static void drop(VARIANT& item) { VariantClear(&item); }
};
typedef ListEnum<IEnumVARIANT, VARIANT, VariantItems> EnumVariant;

}  // namespace

HRESULT platform_create_enum_variant(const VARIANT* values, ULONG count, IEnumVARIANT** out)
{
    // Null `values` with a count of 0 is allowed and gives an empty enumerator.
    if (!out || (!values && count))
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        std::vector<VARIANT> items(count);
        for (VARIANT& v : items)
            VariantInit(&v);
        for (ULONG i = 0; i < count; i++) {
            HRESULT hr = VariantCopy(&items[i], &values[i]);
            if (FAILED(hr)) {
                // Clearing the whole list works because every element was initialised first: if
                // the second of three copies fails, the third is still VT_EMPTY.
                for (VARIANT& v : items)
                    VariantClear(&v);
                return hr;
            }
        }
        return EnumVariant::make(IID_IEnumVARIANT, std::move(items), out);
    });
}
