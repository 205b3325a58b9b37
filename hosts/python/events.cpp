// events.cpp - qel3d.connect: a handler object whose methods are named
// after the events receives them.
//
// Names come from the object's class information (IProvideClassInfo, the
// default source interface). An event the handler has no method for is
// ignored. By-reference arguments arrive as qel3d.Ref objects; whatever
// the handler leaves in .value is written back to the caller's variable,
// converted to its type. An exception in a handler is reported through
// sys.unraisablehook (as Python reports failures of callbacks) and the
// event's Invoke fails with E_FAIL; it does not unwind the COM call that
// fired the event.
#include "qel3d_p.h"

#include <map>
#include <memory>

namespace qel3d_py {

namespace {

struct Connection {
    std::unique_ptr<host::EventSink> sink;
    std::map<DISPID, std::string> names;
    py::object handler;

    void disconnect()
    {
        if (sink)
            sink->disconnect();
    }
};

void deliver(py::handle handler, const std::string& name, host::EventArgs& a)
{
    if (!py::hasattr(handler, name.c_str()))
        return;
    py::tuple args(a.size());
    std::vector<py::object> refs(a.size());
    for (size_t i = 0; i < a.size(); i++) {
        py::object v = from_variant(a.value(i));
        if (a.by_ref(i)) {
            refs[i] = types().ref(v);
            args[i] = refs[i];
        } else {
            args[i] = v;
        }
    }
    try {
        handler.attr(name.c_str())(*args);
        for (size_t i = 0; i < a.size(); i++)
            if (refs[i])
                a.set(i, to_variant(refs[i].attr("value")));
    } catch (py::error_already_set& e) {
        e.discard_as_unraisable(py::str("qel3d event handler " + name));
        throw host::ComError(E_FAIL, "the event handler raised");
    }
}

std::unique_ptr<Connection> connect(Object& obj, py::object handler)
{
    auto c = std::make_unique<Connection>();
    host::ComPtr<ITypeInfo> events;
    IID iid = host::events_interface(obj.d.get(), &events);
    c->names = host::event_names(events.get());
    c->handler = handler;
    c->sink = std::make_unique<host::EventSink>();
    Connection* raw = c.get();
    c->sink->on_any([raw](DISPID id, host::EventArgs& a) {
        auto it = raw->names.find(id);
        if (it != raw->names.end())
            deliver(raw->handler, it->second, a);
    });
    c->sink->connect(obj.d.get(), &iid);
    return c;
}

}  // namespace

void bind_events(py::module_& m)
{
    py::class_<Connection>(m, "Connection", "An event connection made by qel3d.connect; disconnects when it goes.")
        .def("disconnect", &Connection::disconnect)
        .def_property_readonly("connected", [](const Connection& c) { return c.sink && c.sink->connected(); })
        .def_property_readonly("events", [](const Connection& c) {
            py::dict d;
            for (const auto& [id, name] : c.names)
                d[py::str(name)] = id;
            return d;
        })
        .def("__enter__", [](Connection& c) -> Connection& { return c; })
        .def("__exit__", [](Connection& c, py::args) { c.disconnect(); });

    m.def("connect", &connect, py::arg("obj"), py::arg("handler"),
          "Connects `handler` to the events of `obj`; keep the returned Connection while events should arrive.");
}

}  // namespace qel3d_py
