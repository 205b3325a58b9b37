// dispatch.h - creating objects and calling them late-bound, as script
// hosts do: names through GetIDsOfNames, calls through Invoke.
//
// Arguments are given in call order (the first parameter first); Invoke
// wants them reversed, which invoke() does. A property put passes its
// value last, named DISPID_PROPERTYPUT. Every failure throws ComError
// with the object's own description (EXCEPINFO, else its error object).
// Before each call the thread's error object is cleared, so a failure
// never reports an older call's details.
#pragma once

#include "host/error.h"
#include "host/variant.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// The class of "{XXXXXXXX-...}" text or of a ProgID (CLSIDFromProgID).
CLSID class_id(std::string_view progid_or_clsid);
// A new object of that class, in process; throws ComError.
ComPtr<IUnknown> create_object(std::string_view progid_or_clsid);

// Marks `obj` safe as a browser does before a page's script or data
// reaches it: IObjectSafety::SetInterfaceSafetyOptions for IDispatch with
// `mask` and `enabled` (1 untrusted callers, 2 untrusted data). Throws
// ComError when the object refuses or has no IObjectSafety.
void set_safety(IUnknown* obj, DWORD mask, DWORD enabled);

// The member `name` of `d` (any case); ComError DISP_E_UNKNOWNNAME.
DISPID id_of(IDispatch* d, std::string_view name);
DISPID id_of(IDispatch* d, std::u16string_view name);

// One Invoke with `count` arguments in call order. Put flags pass the
// last argument as the value. Answers the result (VT_EMPTY for none).
Variant invoke(IDispatch* d, DISPID id, WORD flags, const VARIANT* args, size_t count);

// What type information says of a member: whether it is a method, a
// property that can be read, and how many parameters it must be given.
// `known` is false when the object has no type information for it.
struct MemberInfo {
    bool known = false;
    bool method = false;
    bool readable = false;
    UINT required = 0;
};
MemberInfo member_info(IDispatch* d, DISPID id);
// The names of the members the object's type information lists, each
// once, in its order; empty without type information.
std::vector<std::string> member_names(IDispatch* d);

// The items of a collection through its _NewEnum (IEnumVARIANT).
std::vector<Variant> enumerate(IDispatch* d);
// The enumerator itself, for hosts that step through it.
ComPtr<IEnumVARIANT> new_enum(IDispatch* d);

// An object driven by names. Copies share the object.
class Dispatch {
public:
    Dispatch() = default;
    explicit Dispatch(ComPtr<IDispatch> d) : d_(std::move(d)) {}
    // A new object of the class (ProgID or "{clsid}").
    static Dispatch create(std::string_view progid_or_clsid);
    // The object behind a VT_DISPATCH (or VT_UNKNOWN) value.
    static Dispatch from(const Variant& v) { return Dispatch(v.as_dispatch()); }

    IDispatch* ptr() const { return d_.get(); }
    explicit operator bool() const { return bool(d_); }

    Variant get(std::string_view name, std::initializer_list<Variant> index = {}) const;
    void    put(std::string_view name, const Variant& value, std::initializer_list<Variant> index = {}) const;
    // A put by reference (objects), as "Set obj.Name = value" makes it.
    void    put_ref(std::string_view name, const Variant& value) const;
    Variant call(std::string_view name, std::initializer_list<Variant> args = {}) const;
    // The default member, DISPID_VALUE.
    Variant value(std::initializer_list<Variant> args = {}) const;
    std::vector<Variant> items() const { return enumerate(d_.get()); }

private:
    ComPtr<IDispatch> d_;
};

}  // namespace host
