// events.h - receiving an object's events: an IDispatch sink advised on
// the object's connection point, with handlers per dispid.
//
// The events interface is the object's default source interface, found
// through IProvideClassInfo (the coclass's implemented type flagged
// default and source), unless a caller names one. The sink answers
// QueryInterface for IUnknown, IDispatch and that interface, and calls
// the handler of the event's dispid (else the catch-all handler, else
// nothing) on the thread that fires it. A handler that throws makes the
// sink's Invoke fail with the exception's HRESULT (ComError) or
// E_UNEXPECTED; nothing crosses the COM boundary.
//
// Lifetime: an EventSink owns its connection; it unadvises when
// disconnected or destroyed. The COM sink object may outlive the
// EventSink (the source may hold it a moment longer); it then ignores
// events.
#pragma once

#include "host/variant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

struct IConnectionPoint;

namespace host {

// An event's arguments in call order (the first parameter first).
class EventArgs {
public:
    explicit EventArgs(DISPPARAMS& p) : p_(p) {}
    size_t size() const { return p_.cArgs; }
    // The argument as passed (possibly by reference).
    VARIANT& raw(size_t i) const { return p_.rgvarg[p_.cArgs - 1 - i]; }
    // Its value: a copy, dereferenced.
    Variant value(size_t i) const;
    bool by_ref(size_t i) const { return (raw(i).vt & VT_BYREF) != 0; }
    // Writes `v` through a by-reference argument, converted to the
    // argument's type; ComError when it is not by reference or the value
    // does not convert (the argument is then unchanged).
    void set(size_t i, const VARIANT& v) const;

private:
    DISPPARAMS& p_;
};

// The object's default events interface: its IID, and its type
// information when `type` is not NULL. ComError when the object has no
// class information or no source interface.
IID events_interface(IUnknown* source, ComPtr<ITypeInfo>* type = nullptr);
// The events' names by dispid, from their type information.
std::map<DISPID, std::string> event_names(ITypeInfo* events);

class EventSink {
public:
    using Handler = std::function<void(EventArgs& args)>;
    using AnyHandler = std::function<void(DISPID id, EventArgs& args)>;

    EventSink();
    ~EventSink();
    EventSink(const EventSink&) = delete;
    EventSink& operator=(const EventSink&) = delete;

    void on(DISPID id, Handler h);
    void on_any(AnyHandler h);
    // Advises the sink on `source`'s connection point for `iid` (NULL:
    // the default events interface). One connection at a time: a second
    // connect first disconnects. Throws ComError.
    void connect(IUnknown* source, const IID* iid = nullptr);
    void disconnect();
    bool connected() const;
    // Events received since made, all dispids.
    int received() const;

private:
    struct Sink;
    struct State;
    std::shared_ptr<State> state_;   // shared with the COM sink object
    Sink* sink_ = nullptr;           // one reference held
    ComPtr<IConnectionPoint> point_;
    DWORD cookie_ = 0;
};

}  // namespace host
