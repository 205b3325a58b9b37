// module.cpp - the qel3d module: a script host for COM objects.
//
// Importing it initialises COM on the importing thread. Every COM failure
// raises qel3d.ComError with hresult (unsigned 32-bit), description,
// source, helpfile and helpcontext; an unknown member name raises
// qel3d.UnknownNameError, a ComError that is also an AttributeError (so
// hasattr and getattr with a default work).
#include "qel3d_p.h"

#include <pybind11/eval.h>

namespace qel3d_py {

Types& types()
{
    static Types* t = new Types;   // lives as long as the interpreter's module; never torn down
    return *t;
}

namespace {

const char* kPythonTypes = R"py(
class ComError(Exception):
    """A failed COM call: hresult (unsigned), description, source, helpfile, helpcontext."""
    def __init__(self, hresult, description="", source="", helpfile="", helpcontext=0):
        super().__init__(hresult, description)
        self.hresult = hresult
        self.description = description
        self.source = source
        self.helpfile = helpfile
        self.helpcontext = helpcontext
    def __str__(self):
        text = "0x%08X" % self.hresult
        return text + (": " + self.description if self.description else "")

class UnknownNameError(ComError, AttributeError):
    """The object has no member of that name."""

class _NothingType:
    """No object, as a script's Nothing: passed as an object (VT_DISPATCH)
    that is null, so `obj.Prop = qel3d.Nothing` is a put by reference."""
    __slots__ = ()
    def __repr__(self):
        return "qel3d.Nothing"
    def __bool__(self):
        return False

Nothing = _NothingType()

class Ref:
    """A by-reference argument: an event handler may change .value, and a
    call given one passes it by reference and leaves the callee's value in it."""
    __slots__ = ("value",)
    def __init__(self, value=None):
        self.value = value
    def __repr__(self):
        return "qel3d.Ref(%r)" % (self.value,)
)py";

}  // namespace

}  // namespace qel3d_py

PYBIND11_MODULE(qel3d, m)
{
    namespace py = pybind11;
    using namespace qel3d_py;
    m.doc() = "Script host for COM objects of the qel3d platform: late binding through IDispatch.";
    CoInitialize(nullptr);

    py::dict ns;
    ns["__name__"] = "qel3d";
    py::exec(kPythonTypes, ns);
    Types& t = types();
    t.com_error = ns["ComError"];
    t.unknown_name_error = ns["UnknownNameError"];
    t.ref = ns["Ref"];
    t.nothing = ns["Nothing"];
    m.attr("ComError") = t.com_error;
    m.attr("UnknownNameError") = t.unknown_name_error;
    m.attr("Ref") = t.ref;
    m.attr("Nothing") = t.nothing;

    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const host::ComError& e) {
            py::object type = e.hresult == DISP_E_UNKNOWNNAME ? types().unknown_name_error : types().com_error;
            py::object err = type(static_cast<uint32_t>(e.hresult), e.description, e.source, e.help_file,
                                  e.help_context);
            PyErr_SetObject(type.ptr(), err.ptr());
        }
    });

    bind_objects(m);
    bind_events(m);
    bind_hosting(m);
}
