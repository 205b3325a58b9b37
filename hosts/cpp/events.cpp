// events.cpp - the event sink, the lookup of an object's events
// interface, and writing through by-reference event arguments.
#include "host/events.h"

#include "host/error.h"
#include "platform/ole.h"

#include <atomic>
#include <cstring>

namespace host {

// {==== arguments
Variant EventArgs::value(size_t i) const
{
    Variant v;
    check(VariantCopyInd(&v, &raw(i)), "VariantCopyInd");
    return v;
}

namespace {

// Bytes of the value a by-reference pointer of plain type `vt` points at;
// 0 for types that own what they hold (written by set() itself).
size_t plain_size(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_R4: case VT_INT: case VT_UINT: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    default: return 0;
    }
}

}  // namespace

void EventArgs::set(size_t i, const VARIANT& v) const
{
    VARIANT& a = raw(i);
    if (!(a.vt & VT_BYREF) || !a.byref)
        throw ComError(DISP_E_TYPEMISMATCH, "argument " + std::to_string(i) + " is not by reference");
    VARTYPE target = VARTYPE(a.vt & ~VT_BYREF);
    Variant conv;
    if (target == VT_VARIANT) {
        check(VariantCopyInd(&conv, &v), "VariantCopyInd");
        VariantClear(a.pvarVal);
        conv.move_into(a.pvarVal);
        return;
    }
    check(VariantChangeType(&conv, const_cast<VARIANT*>(&v), 0, target), "VariantChangeType");
    if (target & VT_ARRAY) {
        SafeArrayDestroy(*a.pparray);
        *a.pparray = conv.parray;
    } else if (target == VT_BSTR) {
        SysFreeString(*a.pbstrVal);
        *a.pbstrVal = conv.bstrVal;
    } else if (target == VT_DISPATCH || target == VT_UNKNOWN) {
        if (*a.ppunkVal)
            (*a.ppunkVal)->Release();
        *a.ppunkVal = conv.punkVal;
    } else if (size_t n = plain_size(target)) {
        std::memcpy(a.byref, &conv.llVal, n);
        return;
    } else {
        throw ComError(DISP_E_BADVARTYPE, "argument " + std::to_string(i) + " has a type we cannot write");
    }
    VariantInit(&conv);   // its value now lives in the caller's slot
}
// }====

// {==== type information
IID events_interface(IUnknown* source, ComPtr<ITypeInfo>* type_out)
{
    if (!source)
        throw ComError(E_POINTER, "no object");
    ComPtr<IProvideClassInfo> pci;
    check(source->QueryInterface(IID_IProvideClassInfo, pci.out_void()), "the object has no class information");
    ComPtr<ITypeInfo> coclass;
    check(pci->GetClassInfo(coclass.out()), "IProvideClassInfo::GetClassInfo");
    TYPEATTR* attr = nullptr;
    check(coclass->GetTypeAttr(&attr), "ITypeInfo::GetTypeAttr");
    WORD impls = attr->cImplTypes;
    coclass->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < impls; i++) {
        INT flags = 0;
        if (FAILED(coclass->GetImplTypeFlags(i, &flags)) ||
            (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) != (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE))
            continue;
        HREFTYPE ref = 0;
        ComPtr<ITypeInfo> events;
        check(coclass->GetRefTypeOfImplType(i, &ref), "ITypeInfo::GetRefTypeOfImplType");
        check(coclass->GetRefTypeInfo(ref, events.out()), "ITypeInfo::GetRefTypeInfo");
        check(events->GetTypeAttr(&attr), "ITypeInfo::GetTypeAttr");
        IID iid = attr->guid;
        events->ReleaseTypeAttr(attr);
        if (type_out)
            *type_out = events;
        return iid;
    }
    throw ComError(CONNECT_E_NOCONNECTION, "the object's class has no default source interface");
}

std::map<DISPID, std::string> event_names(ITypeInfo* events)
{
    std::map<DISPID, std::string> names;
    TYPEATTR* attr = nullptr;
    if (!events || FAILED(events->GetTypeAttr(&attr)) || !attr)
        return names;
    WORD funcs = attr->cFuncs;
    events->ReleaseTypeAttr(attr);
    for (UINT i = 0; i < funcs; i++) {
        FUNCDESC* f = nullptr;
        if (FAILED(events->GetFuncDesc(i, &f)) || !f)
            continue;
        BSTR name = nullptr;
        UINT got = 0;
        if (SUCCEEDED(events->GetNames(f->memid, &name, 1, &got)) && got == 1)
            names[f->memid] = utf8(name);
        SysFreeString(name);
        events->ReleaseFuncDesc(f);
    }
    return names;
}
// }====

// {==== the sink
struct EventSink::State {
    std::map<DISPID, Handler> handlers;
    AnyHandler any;
    IID iid = IID_IDispatch;   // the interface advised on
    int received = 0;
    bool live = true;          // false once the EventSink is gone
};

struct EventSink::Sink final : IDispatch {
    std::atomic<ULONG> refs{1};
    std::shared_ptr<State> state;

    explicit Sink(std::shared_ptr<State> s) : state(std::move(s)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, state->iid)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG n = --refs;
        if (n == 0)
            delete this;
        return n;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override
    {
        if (out)
            *out = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override
    {
        for (UINT i = 0; ids && i < count; i++)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override
    {
        if (result)
            VariantInit(result);
        std::shared_ptr<State> s = state;   // a handler may drop the EventSink
        if (!s->live)
            return S_OK;
        DISPPARAMS none = {};
        EventArgs args(params ? *params : none);
        s->received++;
        try {
            auto it = s->handlers.find(id);
            if (it != s->handlers.end())
                it->second(args);
            else if (s->any)
                s->any(id, args);
        } catch (const ComError& e) {
            return FAILED(e.hresult) ? e.hresult : E_UNEXPECTED;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_UNEXPECTED;
        }
        return S_OK;
    }
};

EventSink::EventSink() : state_(std::make_shared<State>()), sink_(new Sink(state_)) {}

EventSink::~EventSink()
{
    disconnect();
    state_->live = false;
    sink_->Release();
}

void EventSink::on(DISPID id, Handler h) { state_->handlers[id] = std::move(h); }
void EventSink::on_any(AnyHandler h) { state_->any = std::move(h); }
bool EventSink::connected() const { return bool(point_); }
int EventSink::received() const { return state_->received; }

void EventSink::connect(IUnknown* source, const IID* iid)
{
    disconnect();
    IID which = iid ? *iid : events_interface(source);
    ComPtr<IConnectionPointContainer> cpc;
    check(source->QueryInterface(IID_IConnectionPointContainer, cpc.out_void()),
          "the object has no connection points");
    ComPtr<IConnectionPoint> point;
    check(cpc->FindConnectionPoint(which, point.out()), "IConnectionPointContainer::FindConnectionPoint");
    state_->iid = which;
    DWORD cookie = 0;
    check(point->Advise(static_cast<IDispatch*>(sink_), &cookie), "IConnectionPoint::Advise");
    point_ = point;
    cookie_ = cookie;
}

void EventSink::disconnect()
{
    if (point_) {
        point_->Unadvise(cookie_);
        point_.reset();
        cookie_ = 0;
    }
}
// }====

}  // namespace host
