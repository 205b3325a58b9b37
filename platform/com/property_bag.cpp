// property_bag.cpp - an in-memory IPropertyBag, and OleTranslateColor.
//
// The bag keeps its own copies of the values written, in the order first
// written, found by name without regard to case.
#include "com/com_p.h"
#include "platform/com_objects.h"
#include "platform/user.h"

#include <vector>

using namespace plat;

namespace {

class PropertyBag final : public IPropertyBag, private ComRefCounted {
public:
    ~PropertyBag() override
    {
        // VARIANT has no destructor of its own, so strings and references held by the copies must
        // be released here.
        for (Entry& e : entries_)
            VariantClear(&e.value);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &IID_IPropertyBag, this } });
    }
    PLATFORM_COM_REFCOUNT

    HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        if (!name || !value)
            return E_POINTER;
        Entry* e = find(name);
        if (!e)
            return E_INVALIDARG;
        // The incoming type is the caller's request: VT_EMPTY asks for the value as stored,
        // another type for a conversion. It must be saved before VariantInit wipes it. VariantInit
        // releases nothing, so what the caller's variant held before is not freed.
        VARTYPE want = value->vt;
        VariantInit(value);
        if (want == VT_EMPTY)
            return VariantCopy(value, &e->value);
        return VariantChangeType(value, &e->value, 0, want);
    }
    HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override
    {
        if (!name || !value)
            return E_POINTER;
        return com_guard([&] {
            VARIANT copy;
            VariantInit(&copy);
            // The copy is made before the bag is touched, so a failure leaves the old value in
            // place. VariantCopyInd also follows by-reference values, so the bag does not keep a
            // pointer into the caller's data.
            HRESULT hr = VariantCopyInd(&copy, value);
            if (FAILED(hr))
                return hr;
            if (Entry* e = find(name)) {
                VariantClear(&e->value);
                // A plain assignment hands the copy's contents to the entry, so `copy` must not be
                // cleared on this path. The entry keeps its position and the spelling first
                // written.
                e->value = copy;
                return S_OK;
            }
            try {
                entries_.push_back(Entry{ u16_of(name), copy });
            } catch (...) {
                // Growing the list or copying the name can throw while `copy` still belongs to
                // this function.
                VariantClear(&copy);
                throw;
            }
            return S_OK;
        });
    }

private:
    // Moved about as plain bits when the vector grows, which is why clearing is left to the bag
    // and not to a destructor here.
    struct Entry {
        std::u16string name;
        VARIANT        value;   // owned
    };
    Entry* find(LPCOLESTR name)
    {
        for (Entry& e : entries_)
            if (names_equal(e.name.c_str(), name))
                return &e;
        return nullptr;
    }
    std::vector<Entry> entries_;
};

}  // namespace

HRESULT platform_create_property_bag(IPropertyBag** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return com_guard([&] {
        *out = new PropertyBag;
        return S_OK;
    });
}

// The system colours GetSysColor knows: COLOR_SCROLLBAR (0) to COLOR_INFOBK.
constexpr UINT kLastSysColor = 24;

HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* out)
{
    COLORREF c;
    // The top byte picks the kind: 0x80000005 has 0x80 there and means system colour 5, while
    // 0x00FF8000 is an RGB value passed through unchanged.
    switch (color >> 24) {
    case 0x00:   // an RGB value
    case 0x02:   // a palette-relative RGB value
        c = color;
        break;
    case 0x01:   // a palette index: meaningful only with a palette
        if (!palette)
            return E_INVALIDARG;
        c = color;
        break;
    case 0x80: {   // a system colour
        UINT index = color & 0xFFFF;
        // Bits 16 to 23 have no meaning for a system colour and must be zero.
        if ((color & 0x00FF0000) || index > kLastSysColor)
            return E_INVALIDARG;
        c = GetSysColor(static_cast<int>(index));
        break;
    }
    default:
        return E_INVALIDARG;
    }
    // A null `out` is allowed and makes the call a check of the colour alone.
    if (out)
        *out = c;
    return S_OK;
}
