// objects.cpp - Dispatch objects in Python: attributes, calls, the
// default member, parameterised puts and iteration through _NewEnum.
//
// `obj.Name` asks the object for the name's dispid (GetIDsOfNames, any
// case) on every access, then reads the property. A member that type
// information calls a method, or a property that needs arguments, comes
// back as a bound member to call instead. Without type information the
// property is read, and a member that refuses a read without arguments
// (DISP_E_MEMBERNOTFOUND, DISP_E_BADPARAMCOUNT, DISP_E_PARAMNOTOPTIONAL)
// comes back as a bound member; so a method without parameters of an
// object without type information runs on access.
//
// Calls pass a qel3d.Ref argument by reference, and the Ref holds what
// the callee left in it afterwards.
#include "qel3d_p.h"

#include <pybind11/stl.h>

namespace qel3d_py {

namespace {

// A member bound to its object, called as a method or a parameterised get.
struct Member {
    host::ComPtr<IDispatch> d;
    DISPID id;
    std::string name;
};

// The steps of an enumeration.
struct Enumerator {
    host::ComPtr<IEnumVARIANT> e;
};

std::vector<host::Variant> arguments(const py::args& args, size_t from = 0, size_t to = SIZE_MAX)
{
    std::vector<host::Variant> out;
    size_t n = std::min(to, py::len(args));
    for (size_t i = from; i < n; i++)
        out.push_back(to_variant(args[i]));
    return out;
}

// A call's arguments; a qel3d.Ref goes by reference (VT_BYREF |
// VT_VARIANT to a VARIANT holding its value), as a script passes a
// variable, and takes what the callee left there, also when the call fails.
py::object call_member(IDispatch* d, DISPID id, const py::args& args)
{
    size_t n = py::len(args);
    std::vector<host::Variant> a(n), held(n);
    for (size_t i = 0; i < n; i++) {
        if (!py::isinstance(args[i], types().ref)) {
            a[i] = to_variant(args[i]);
            continue;
        }
        held[i] = to_variant(args[i].attr("value"));
        a[i].vt = VT_BYREF | VT_VARIANT;
        a[i].pvarVal = &held[i];
    }
    auto write_back = [&] {
        for (size_t i = 0; i < n; i++)
            if (a[i].vt == (VT_BYREF | VT_VARIANT)) {
                a[i].vt = VT_EMPTY;   // borrowed: the holder owns the value
                args[i].attr("value") = from_variant(held[i]);
            }
    };
    host::Variant r;
    try {
        r = host::invoke(d, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, a.data(), a.size());
    } catch (...) {
        write_back();
        throw;
    }
    write_back();
    return from_variant(r);
}

bool is_special(const std::string& name)
{
    return name.size() > 4 && name.compare(0, 2, "__") == 0 && name.compare(name.size() - 2, 2, "__") == 0;
}

DISPID lookup(IDispatch* d, const std::string& name)
{
    return host::id_of(d, std::string_view(name));
}

// A put of `values` (index arguments, then the value last); objects go by
// reference first, as "Set" does, and by value when there is no such put.
void put_member(IDispatch* d, DISPID id, std::vector<host::Variant>& values)
{
    const VARIANT& value = values.back();
    if (value.vt == VT_DISPATCH) {
        try {
            host::invoke(d, id, DISPATCH_PROPERTYPUTREF, values.data(), values.size());
            return;
        } catch (const host::ComError& e) {
            if (e.hresult != DISP_E_MEMBERNOTFOUND)
                throw;
        }
    }
    host::invoke(d, id, DISPATCH_PROPERTYPUT, values.data(), values.size());
}

py::object get_attribute(Object& self, const std::string& name)
{
    if (is_special(name))
        throw py::attribute_error(name);
    IDispatch* d = self.d.get();
    DISPID id = lookup(d, name);
    auto it = self.members.find(id);
    if (it == self.members.end())
        it = self.members.emplace(id, host::member_info(d, id)).first;
    const host::MemberInfo& m = it->second;
    if (m.known && (m.method || m.required > 0))
        return py::cast(Member{ self.d, id, name });
    try {
        return from_variant(host::invoke(d, id, DISPATCH_PROPERTYGET, nullptr, 0));
    } catch (const host::ComError& e) {
        bool wants_call = e.hresult == DISP_E_MEMBERNOTFOUND || e.hresult == DISP_E_BADPARAMCOUNT ||
                          e.hresult == DISP_E_PARAMNOTOPTIONAL;
        if (m.known || !wants_call)
            throw;
        return py::cast(Member{ self.d, id, name });
    }
}

void set_attribute(Object& self, const std::string& name, py::handle value)
{
    std::vector<host::Variant> v;
    v.push_back(to_variant(value));
    put_member(self.d.get(), lookup(self.d.get(), name), v);
}

IUnknown* identity(IDispatch* d)
{
    host::ComPtr<IUnknown> u = host::ComPtr<IDispatch>::share(d).query<IUnknown>(IID_IUnknown);
    return u.get();   // the identity pointer stays valid while `d` lives
}

std::string describe(const Object& self)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "<qel3d.Dispatch object at %p>", static_cast<void*>(identity(self.d.get())));
    return buf;
}

}  // namespace

void bind_objects(py::module_& m)
{
    py::class_<Object>(m, "Dispatch",
                       "A COM object driven late-bound through IDispatch. Dispatch(progid_or_clsid) makes one.")
        .def(py::init([](const std::string& progid_or_clsid) {
                 host::Dispatch made = host::Dispatch::create(progid_or_clsid);
                 return Object{ host::ComPtr<IDispatch>::share(made.ptr()), {} };
             }),
             py::arg("progid_or_clsid"))
        .def("__getattr__", &get_attribute)
        .def("__setattr__", &set_attribute)
        .def("__call__", [](Object& self, py::args args) { return call_member(self.d.get(), DISPID_VALUE, args); })
        .def("__iter__", [](Object& self) { return Enumerator{ host::new_enum(self.d.get()) }; })
        .def("__eq__", [](const Object& a, py::object b) {
            return py::isinstance<Object>(b) && identity(a.d.get()) == identity(b.cast<Object&>().d.get());
        })
        .def("__hash__", [](const Object& self) { return reinterpret_cast<uintptr_t>(identity(self.d.get())); })
        .def("__repr__", &describe);

    py::class_<Member>(m, "Member", "A method or parameterised property of a Dispatch, bound to it.")
        .def("__call__", [](Member& self, py::args args) { return call_member(self.d.get(), self.id, args); })
        .def("__repr__", [](const Member& self) { return "<qel3d.Member " + self.name + ">"; });

    py::class_<Enumerator>(m, "Enumerator", "Steps through a collection's _NewEnum.")
        .def("__iter__", [](Enumerator& self) -> Enumerator& { return self; })
        .def("__next__", [](Enumerator& self) {
            host::Variant v;
            ULONG fetched = 0;
            HRESULT hr = self.e->Next(1, &v, &fetched);
            host::check(hr, "IEnumVARIANT::Next");
            if (hr != S_OK || fetched == 0)
                throw py::stop_iteration();
            return from_variant(v);
        });

    m.def(
        "put",
        [](Object& obj, const std::string& name, py::args rest) {
            if (py::len(rest) == 0)
                throw py::type_error("put(obj, name, *index, value) needs a value");
            std::vector<host::Variant> values = arguments(rest);
            put_member(obj.d.get(), lookup(obj.d.get(), name), values);
        },
        py::arg("obj"), py::arg("name"),
        "Parameterised put: put(obj, \"Name\", *index, value) sets obj.Name(*index) = value.");
    m.def("member_names", [](Object& o) { return host::member_names(o.d.get()); }, py::arg("obj"),
          "The names of the members the object's type information lists.");
}

}  // namespace qel3d_py
