// enum_p.h - the one enumerator of this layer: a snapshot of items, shared
// by an enumerator and its clones, each with its own position. Private to
// platform/com.
//
// `Traits` says what an item is and how it is handed out:
//   typedef ... Item;                      what the snapshot holds (owned)
//   static HRESULT copy(const Item&, E*)   fills one output element
//   static void clear(E*)                  undoes copy (a later copy failed)
//   static void drop(Item&)                lets an item of the snapshot go
// Next follows the enumerator protocol: *fetched is 0 first; fewer items
// than asked give S_FALSE; when a copy fails the elements filled so far
// are cleared and the position stays.
#pragma once

#include "com/com_p.h"

#include <memory>
#include <vector>

namespace plat {

template <class Iface, class Elem, class Traits>
class ListEnum final : public Iface, private ComRefCounted {
public:
    typedef typename Traits::Item Item;
    struct Items {
        std::vector<Item> v;
        ~Items()
        {
            for (Item& i : v)
                Traits::drop(i);
        }
    };

    // A new enumerator over `items` (their ownership passes) in *out.
    static HRESULT make(const IID& iid, std::vector<Item> items, Iface** out)
    {
        auto shared = std::make_shared<Items>();
        shared->v = std::move(items);
        *out = new ListEnum(iid, std::move(shared), 0);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &iid_, this } });
    }
    PLATFORM_COM_REFCOUNT
    HRESULT STDMETHODCALLTYPE Next(ULONG celt, Elem* out, ULONG* fetched) override
    {
        if (fetched)
            *fetched = 0;
        if ((!out && celt) || (celt > 1 && !fetched))
            return E_INVALIDARG;
        size_t left = items_->v.size() - position_;
        ULONG n = celt < left ? celt : static_cast<ULONG>(left);
        for (ULONG i = 0; i < n; i++) {
            HRESULT hr = Traits::copy(items_->v[position_ + i], &out[i]);
            if (FAILED(hr)) {
                for (ULONG k = 0; k < i; k++)
                    Traits::clear(&out[k]);
                return hr;
            }
        }
        position_ += n;
        if (fetched)
            *fetched = n;
        return n == celt ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override
    {
        size_t left = items_->v.size() - position_, n = celt < left ? celt : left;
        position_ += n;
        return n == celt ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        position_ = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(Iface** out) override
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        return com_guard([&] {
            *out = new ListEnum(iid_, items_, position_);
            return S_OK;
        });
    }

private:
    ListEnum(const IID& iid, std::shared_ptr<Items> items, size_t position)
        : iid_(iid), items_(std::move(items)), position_(position)
    {
    }
    IID                    iid_;       // the enumerator interface's
    std::shared_ptr<Items> items_;     // shared with clones
    size_t                 position_;  // next item to hand out
};

// Items that are interface pointers holding one reference each.
template <class I> struct InterfaceItems {
    typedef I* Item;
    static HRESULT copy(I* const& item, I** out)
    {
        *out = item;
        item->AddRef();
        return S_OK;
    }
    static void clear(I** out) { (*out)->Release(); }
    static void drop(I*& item) { item->Release(); }
};

}  // namespace plat
