// hosting.cpp - what a script needs beyond calls: the message pump, a
// container window for a control, persistence through streams, storages
// and property bags, a recording code generator, object safety as a
// browser sets it, and the platform's records for tests: live objects
// and message boxes.
#include "qel3d_p.h"

#include "host/code_recorder.h"
#include "host/container.h"
#include "host/persist.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <pybind11/stl.h>

namespace qel3d_py {

namespace {

// Lends the pointer without adding a reference, so it is good only while `obj` keeps its own. It
// need not be the pointer QueryInterface gives for IID_IUnknown, so don't compare identities with
// it.
IUnknown* unknown(Object& obj) { return obj.d.get(); }

// Gives pybind11 a type of its own to bind. The initialiser below runs for each instance, so two
// PropertyBag() calls in Python don't share contents.
struct PropertyBag {
    host::ComPtr<IPropertyBag> bag = host::new_property_bag();
};

}  // namespace

// Functions here take or return Object through pybind11's casts, so that class must be registered
// by the time they are called. A host::ComError that escapes one reaches Python through the
// translator set up in the module's init.
void bind_hosting(py::module_& m)
{
    // The GIL stays held while messages are handled: other Python threads wait, and an event
    // handler run from here can enter Python directly.
    m.def("pump", &host::pump_messages, "Handles every waiting window message; answers how many.");

    // Ambient values pass through to_variant and from_variant, so they follow the same type rules
    // as call arguments. Window handles are plain integers and keep nothing alive. Used in a
    // `with` statement, the container is closed at the end; __exit__ returns None, so an exception
    // raised in the block still propagates.
    py::class_<host::Container>(m, "Container", "A container window hosting one control in place.")
        .def(py::init<int, int>(), py::arg("width") = 320, py::arg("height") = 240)
        .def("create",
             [](host::Container& c, const std::string& progid) {
                 // wrap makes the same kind of Object the other functions take, so the result can
                 // go straight to connect or save_stream.
                 return wrap(host::ComPtr<IDispatch>::share(c.create(progid).ptr()));
             },
             py::arg("progid_or_clsid"), "Makes the control, initialises it new and activates it in place.")
        .def("close", &host::Container::close)
        .def_property_readonly("control", [](host::Container& c) { return wrap(host::ComPtr<IDispatch>::share(c.dispatch().ptr())); })
        .def_property_readonly("window", [](host::Container& c) { return reinterpret_cast<uintptr_t>(c.window()); })
        .def_property_readonly("control_window",
                               [](host::Container& c) { return reinterpret_cast<uintptr_t>(c.control_window()); })
        .def("set_ambient", [](host::Container& c, DISPID id, py::handle v) { c.set_ambient(id, to_variant(v)); })
        .def("ambient", [](host::Container& c, DISPID id) { return from_variant(c.ambient(id)); })
        .def("set_web_page", &host::Container::set_web_page, py::arg("page"),
             "Whether the container answers as a web page (set before the control asks).")
        .def("resize", &host::Container::resize)
        .def("save_png", &host::Container::save_png, py::arg("path"))
        .def("mouse", &host::Container::mouse, py::arg("message"), py::arg("x"), py::arg("y"), py::arg("keys") = 0)
        .def("click", &host::Container::click, py::arg("x"), py::arg("y"), py::arg("keys") = 0)
        .def("double_click", &host::Container::double_click)
        .def("drag", &host::Container::drag, py::arg("x0"), py::arg("y0"), py::arg("x1"), py::arg("y1"),
             py::arg("steps") = 4)
        .def("key", &host::Container::key, py::arg("vk"))
        .def("type", &host::Container::type, py::arg("text"))
        .def("notices", &host::Container::notices)
        .def_property_readonly("accelerator_keys", &host::Container::accelerator_keys)
        .def("__enter__", [](host::Container& c) -> host::Container& { return c; })
        .def("__exit__", [](host::Container& c, py::args) { c.close(); });

    m.def("init_new", [](Object& o) { host::init_new(unknown(o)); });
    m.def("save_stream", [](Object& o, bool clear_dirty) {
        std::vector<uint8_t> b = host::save_stream(unknown(o), clear_dirty);
        // Copies the bytes with an explicit length, so zero bytes in the stream are kept and the
        // vector can go.
        return py::bytes(reinterpret_cast<const char*>(b.data()), b.size());
    }, py::arg("obj"), py::arg("clear_dirty") = true);
    m.def("load_stream", [](Object& o, py::bytes data) {
        // The conversion copies by length, not up to a zero byte; the vector is then a second
        // copy, in the type load_stream takes.
        std::string s = data;
        host::load_stream(unknown(o), std::vector<uint8_t>(s.begin(), s.end()));
    });
    m.def("save_storage", [](Object& o, const std::string& path) { host::save_storage(unknown(o), path); });
    m.def("load_storage", [](Object& o, const std::string& path) { host::load_storage(unknown(o), path); });

    py::class_<PropertyBag>(m, "PropertyBag", "A property bag in memory; names without regard to case.")
        .def(py::init<>())
        .def("__getitem__", [](PropertyBag& b, const std::string& name) {
            try {
                return from_variant(host::bag_read(b.bag.get(), name));
            } catch (const host::ComError& e) {
                // Only E_INVALIDARG is taken to mean a missing name and becomes a KeyError, as
                // with a dict. Other failures are rethrown unchanged and arrive as qel3d.ComError.
                if (e.hresult == E_INVALIDARG)
                    throw py::key_error(name);
                throw;
            }
        })
        .def("__setitem__", [](PropertyBag& b, const std::string& name, py::handle v) {
            // The Python type decides the stored VARTYPE: 5 is written as VT_I4 and 5.0 as VT_R8,
            // which vartype then reports as 3 and 5.
            host::bag_write(b.bag.get(), name, to_variant(v));
        })
        .def("__contains__", [](PropertyBag& b, const std::string& name) {
            // Tests by reading and dropping the value. Any ComError counts as absent, not just
            // E_INVALIDARG. The value isn't converted, so a name can be present even if its type
            // has no Python form.
            try {
                host::bag_read(b.bag.get(), name);
                return true;
            } catch (const host::ComError&) {
                return false;
            }
        })
        .def("vartype", [](PropertyBag& b, const std::string& name) {
            // Reads the tag without conversion, so it can tell VT_I2 from VT_I4 where indexing
            // gives an int for both. A missing name raises ComError here, not KeyError.
            return static_cast<int>(host::bag_read(b.bag.get(), name).vt);
        }, "The VARTYPE the value was written with.");
    // The bag is lent for the call and stays owned by its Python object, so one bag can be filled
    // here and then given to load_bag for another object.
    m.def("save_bag", [](Object& o, PropertyBag& b, bool save_all, bool clear_dirty) {
        host::save_bag(unknown(o), b.bag.get(), save_all, clear_dirty);
    }, py::arg("obj"), py::arg("bag"), py::arg("save_all") = true, py::arg("clear_dirty") = true);
    m.def("load_bag", [](Object& o, PropertyBag& b) { host::load_bag(unknown(o), b.bag.get()); });

    // generate hands back the HRESULT instead of raising, so a test can look at a failure it
    // arranged with fail_call. Codes are unsigned on the Python side, matching ComError.hresult,
    // and fail_call casts them back to the signed HRESULT.
    py::class_<host::CodeRecorder>(m, "CodeRecorder",
                                   "A design environment's code generator that records what an object writes.")
        .def(py::init<>())
        .def("generate", [](host::CodeRecorder& r, Object& o) { return static_cast<uint32_t>(r.generate(unknown(o))); },
             py::arg("obj"), "Asks the object to generate its code; answers the HRESULT (unsigned).")
        .def_property_readonly("lines", &host::CodeRecorder::lines, "One line per call, as host/code_recorder.h shows them.")
        .def("fail_call", [](host::CodeRecorder& r, int n, uint32_t hr) { r.fail_call(n, static_cast<HRESULT>(hr)); },
             py::arg("n"), py::arg("hresult"), "The n-th call from now (1: the next) fails with `hresult`; 0: none.");

    // `mask` picks the options to change and `enabled` gives their new state: mask 3 with enabled
    // 1 turns option 1 on and option 2 off.
    m.def("set_safety", [](Object& o, DWORD mask, DWORD enabled) { host::set_safety(unknown(o), mask, enabled); },
          py::arg("obj"), py::arg("mask"), py::arg("enabled"),
          "Marks the object safe as a browser does: 1 for untrusted callers, 2 for untrusted data.");
    m.def("message_boxes", [] {
        // Builds a new list on each call, so clearing the record later doesn't change a list
        // already returned.
        py::list boxes;
        for (const PlatformMessageBox& b : platform_message_boxes())
            boxes.append(py::make_tuple(b.text, b.caption, b.type));
        return boxes;
    }, "The message boxes shown so far, as (text, caption, type); none is ever shown on screen.");
    m.def("clear_message_boxes", &platform_clear_message_boxes);

    // A snapshot of absolute counts, so a leak check compares two of them. Python objects that
    // still hold COM references keep those objects counted; drop them before taking the second.
    m.def("live_counts", [] {
        py::dict d;
        d["bstrs"] = platform_live_bstrs();
        d["safearrays"] = platform_live_safearrays();
        d["task_blocks"] = platform_live_task_blocks();
        d["com_objects"] = platform_live_com_objects();
        d["gdi_objects"] = platform_live_gdi_objects();
        d["global_blocks"] = platform_live_global_blocks();
        d["class_modules"] = platform_live_class_modules();
        return d;
    }, "The platform's live objects by kind, for leak checks.");
    // Release Python's references to a module's objects first, since a module with live objects
    // normally refuses to unload. The class_modules count above shows the effect.
    m.def("free_unused_libraries", &CoFreeUnusedLibraries,
          "Unloads every class module whose DllCanUnloadNow allows it.");
}

}  // namespace qel3d_py
