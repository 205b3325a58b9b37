// hosts_test_util.cpp - the registry, tool and leak-check helpers.
#include "hosts_test_util.h"

#include "common/run_command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace hosttest {

namespace {

// Fills the four counts in the order that the labels in TearDown name them, so a change to one
// order needs the same change in the other.
void live(int out[4])
{
    out[0] = platform_live_bstrs();
    out[1] = platform_live_safearrays();
    out[2] = platform_live_com_objects();
    out[3] = platform_live_class_modules();
}

}  // namespace

// Types must match exactly, with no coercion: a VT_I2 of 5 differs from a VT_I4 of 5. Arrays must
// agree in element size and in each dimension's bounds before their elements are compared through
// recursion.
bool same_value(const VARIANT& a, const VARIANT& b)
{
    if (a.vt != b.vt)
        return false;
    if (a.vt & VT_ARRAY) {
        SAFEARRAY* x = a.parray;
        SAFEARRAY* y = b.parray;
        UINT dims = SafeArrayGetDim(x);
        if (dims != SafeArrayGetDim(y) || SafeArrayGetElemsize(x) != SafeArrayGetElemsize(y))
            return false;
        // The product of the extents: bounds 0..1 and 0..2 give 2 * 3 = 6. A dimension with no
        // elements has an upper bound one below its lower, which makes the count 0 and equal
        // shapes equal.
        size_t count = 1;
        for (UINT d = 1; d <= dims; d++) {
            LONG lx, ux, ly, uy;
            SafeArrayGetLBound(x, d, &lx);
            SafeArrayGetUBound(x, d, &ux);
            SafeArrayGetLBound(y, d, &ly);
            SafeArrayGetUBound(y, d, &uy);
            if (lx != ly || ux != uy)
                return false;
            count *= static_cast<size_t>(ux - lx + 1);
        }
        VARTYPE vt = VARTYPE(a.vt & VT_TYPEMASK);
        for (size_t k = 0; k < count; k++) {
            VARIANT ex = {}, ey = {};
            ex.vt = ey.vt = vt;
            size_t size = SafeArrayGetElemsize(x);
            const char* px = static_cast<const char*>(x->pvData) + k * size;
            const char* py = static_cast<const char*>(y->pvData) + k * size;
            // A VARIANT element carries its own type and is larger than the value field copied
            // into below, so it is compared in place.
            if (vt == VT_VARIANT) {
                if (!same_value(*reinterpret_cast<const VARIANT*>(px), *reinterpret_cast<const VARIANT*>(py)))
                    return false;
                continue;
            }
            // The union's members share one address, so copying the raw element sets whichever
            // member vt selects. Strings and interface pointers are only borrowed here, so ex and
            // ey must not be cleared.
            memcpy(&ex.llVal, px, size);
            memcpy(&ey.llVal, py, size);
            if (!same_value(ex, ey))
                return false;
        }
        return true;
    }
    switch (a.vt) {
    case VT_EMPTY: case VT_NULL: return true;
    case VT_BSTR:
        // A null BSTR has length 0 and equals an empty one. Comparing by stored length also covers
        // text after an embedded null character.
        return SysStringLen(a.bstrVal) == SysStringLen(b.bstrVal) &&
               memcmp(a.bstrVal ? a.bstrVal : u"", b.bstrVal ? b.bstrVal : u"", SysStringByteLen(a.bstrVal)) == 0;
    // COM guarantees a stable pointer only for IUnknown, so identity is decided on that; two null
    // pointers count as the same.
    case VT_DISPATCH: case VT_UNKNOWN: {
        IUnknown* ux = nullptr;
        IUnknown* uy = nullptr;
        if (a.punkVal)
            a.punkVal->QueryInterface(IID_IUnknown, (void**)&ux);
        if (b.punkVal)
            b.punkVal->QueryInterface(IID_IUnknown, (void**)&uy);
        bool same = ux == uy;
        if (ux)
            ux->Release();
        if (uy)
            uy->Release();
        return same;
    }
    case VT_I1: case VT_UI1: return a.bVal == b.bVal;
    case VT_I2: case VT_UI2: case VT_BOOL: return a.iVal == b.iVal;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: case VT_DATE: return a.dblVal == b.dblVal;
    case VT_CY: case VT_I8: case VT_UI8: return a.llVal == b.llVal;
    default: return a.lVal == b.lVal;
    }
}

std::string server_path() { return QEL3D_TESTSERVER_LIBRARY; }

int run_regsvr(const std::string& registry, const std::string& args, std::string* out)
{
    std::string cmd = registry.empty() ? "env -u QEL3D_REGISTRY " : "env QEL3D_REGISTRY='" + registry + "' ";
    return run_command(cmd + QEL3D_REGSVR_PROGRAM + " " + args, out);
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void ServerTest::SetUp()
{
    registry_ = test_temp_path("registry.txt");
    setenv("QEL3D_REGISTRY", registry_.c_str(), 1);
    std::string out;
    ASSERT_EQ(run_regsvr(registry_, server_path(), &out), 0) << out;
    live(before_);
}

void ServerTest::TearDown()
{
    // The thread's error object would otherwise still be alive when the counts are taken; unused
    // servers are likewise unloaded first.
    SetErrorInfo(0, nullptr);
    CoFreeUnusedLibraries();
    int now[4];
    live(now);
    const char* what[4] = { "BSTRs", "arrays", "platform COM objects", "class modules" };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(now[i], before_[i]) << "live " << what[i];
    unsetenv("QEL3D_REGISTRY");
}

}  // namespace hosttest
