// connection.cpp - connection points and their enumerators.
//
// A point is a member of its container and borrows the container's
// reference count. The enumerators take a snapshot (with references) when
// made, so a list that changes meanwhile does not disturb them; a point's
// reference holds its container alive.
#include "com/enum_p.h"
#include "platform/com_objects.h"

#include <vector>

using namespace plat;

namespace {

// Item rules by which ListEnum handles connections. Each CONNECTDATA, in the snapshot or handed to
// a caller, owns one reference on its sink.
struct ConnectionItems {
    typedef CONNECTDATA Item;   // pUnk holds one reference
    static HRESULT copy(const CONNECTDATA& item, CONNECTDATA* out)
    {
        *out = item;
        // The struct assignment copies only the pointer, so the caller's element needs a reference
        // of its own; the caller releases it.
        item.pUnk->AddRef();
        return S_OK;
    }
    static void clear(CONNECTDATA* out) { out->pUnk->Release(); }
    static void drop(CONNECTDATA& item) { item.pUnk->Release(); }
};
typedef ListEnum<IEnumConnections, CONNECTDATA, ConnectionItems> ConnectionsEnum;
typedef ListEnum<IEnumConnectionPoints, IConnectionPoint*, InterfaceItems<IConnectionPoint>> PointsEnum;

}  // namespace

PlatformConnectionPoint::PlatformConnectionPoint(IConnectionPointContainer* container, REFIID iid)
    : container_(container), iid_(iid)
{
}

// Sinks still advised when the container goes are released here, so a client that did not call
// Unadvise does not leave its sink referenced.
PlatformConnectionPoint::~PlatformConnectionPoint() { unadvise_all(); }

HRESULT PlatformConnectionPoint::QueryInterface(REFIID riid, void** ppv)
{
    // query_table adds the reference through this point's AddRef, so it lands on the container.
    return query_table(this, riid, ppv, { { &IID_IUnknown, this }, { &IID_IConnectionPoint, this } });
}

// The point has no count: it is a member of the container, and a reference on either keeps both
// alive.
ULONG PlatformConnectionPoint::AddRef() { return container_->AddRef(); }
ULONG PlatformConnectionPoint::Release() { return container_->Release(); }

HRESULT PlatformConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT PlatformConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    if (!out)
        return E_POINTER;
    *out = container_;
    container_->AddRef();
    return S_OK;
}

// Connects `sink` and answers the cookie that Unadvise needs. The cookie is 0 after a failure.
HRESULT PlatformConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    return com_guard([&] {
        void* p = nullptr;
        // The pointer kept is the one for iid_, though stored as IUnknown*. Callers of
        // for_each_sink rely on this when they cast it back to the sink interface.
        if (FAILED(sink->QueryInterface(iid_, &p)) || !p)
            return CONNECT_E_CANNOTCONNECT;
        auto* unk = static_cast<IUnknown*>(p);
        try {
            sinks_.push_back(Sink{ next_cookie_, unk });
        } catch (...) {
            // QueryInterface already gave us a reference; with no list entry to own it, it must be
            // returned before the exception reaches com_guard.
            unk->Release();
            throw;
        }
        *cookie = next_cookie_++;
        return S_OK;
    });
}

HRESULT PlatformConnectionPoint::Unadvise(DWORD cookie)
{
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it)
        if (it->cookie == cookie) {
            // Copied out first, since erase destroys the entry that holds the pointer.
            IUnknown* unk = it->unk;
            sinks_.erase(it);
            unk->Release();   // last: the sink may call back into us
            return S_OK;
        }
    // Also the answer to a second Unadvise with the same cookie, since the first one erased the
    // entry.
    return CONNECT_E_NOCONNECTION;
}

HRESULT PlatformConnectionPoint::EnumConnections(IEnumConnections** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return com_guard([&] {
        std::vector<CONNECTDATA> items;
        // With the room reserved, push_back cannot throw between a sink's AddRef and the storing
        // of its item.
        items.reserve(sinks_.size());
        for (const Sink& s : sinks_) {
            s.unk->AddRef();
            items.push_back(CONNECTDATA{ s.unk, s.cookie });
        }
        return ConnectionsEnum::make(IID_IEnumConnections, std::move(items), out);
    });
}

// Calls `fn` for the sinks connected at the start. `fn` may advise or unadvise freely: a sink
// removed meanwhile is still called, one added meanwhile is not.
void PlatformConnectionPoint::for_each_sink(const std::function<void(IUnknown*)>& fn)
{
    std::vector<IUnknown*> now;
    try {
        now.reserve(sinks_.size());
    } catch (...) {
        // Without memory for the snapshot, no sink is called and the caller is not told.
        return;
    }
    for (const Sink& s : sinks_) {
        s.unk->AddRef();
        now.push_back(s.unk);
    }
    for (IUnknown* u : now) {
        // An exception from one sink is swallowed, so the later sinks are still called and the
        // references taken above are given back.
        try {
            fn(u);
        } catch (...) {
        }
        u->Release();
    }
}

void PlatformConnectionPoint::unadvise_all()
{
    std::vector<Sink> gone;
    // The list is emptied before the first Release, so a sink that calls back from its Release
    // finds no connections instead of a half-walked list.
    gone.swap(sinks_);
    for (const Sink& s : gone)
        s.unk->Release();
}

// Answers a borrowed pointer, or null when no point serves `iid`; FindConnectionPoint adds the
// reference for its caller.
PlatformConnectionPoint* PlatformConnectionPoints::find(REFIID iid) const
{
    for (PlatformConnectionPoint* p : points_)
        if (IsEqualIID(p->iid(), iid))
            return p;
    return nullptr;
}

HRESULT PlatformConnectionPoints::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    return com_guard([&] {
        // The list is copied before any AddRef, so running out of memory here leaves no reference
        // behind.
        std::vector<IConnectionPoint*> items(points_.begin(), points_.end());
        for (IConnectionPoint* p : items)
            p->AddRef();
        return PointsEnum::make(IID_IEnumConnectionPoints, std::move(items), out);
    });
}

HRESULT PlatformConnectionPoints::FindConnectionPoint(REFIID riid, IConnectionPoint** out)
{
    if (!out)
        return E_POINTER;
    *out = find(riid);
    if (!*out)
        return CONNECT_E_NOCONNECTION;
    (*out)->AddRef();
    return S_OK;
}
