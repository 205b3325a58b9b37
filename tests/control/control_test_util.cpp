// control_test_util.cpp - the registry, tool, error-object and leak-check
// helpers of the control's tests.
#include "control_test_util.h"

#include "codegen.h"
#include "common/run_command.h"
#include "host/code_recorder.h"
#include "control_module.h"
#include "platform/framework/app.h"

#include <cstdlib>

namespace ctltest {

namespace {

constexpr int kCounts = 6;
void live(int out[kCounts])
{
    out[0] = platform_live_bstrs();
    out[1] = platform_live_safearrays();
    out[2] = platform_live_com_objects();
    out[3] = platform_live_class_modules();
    out[4] = platform_live_gdi_objects();
    out[5] = platform_live_global_blocks();
}

}  // namespace

std::string library_path() { return QEL3D_CONTROL_LIBRARY; }

void use_control_resources()
{
    // Loaded at the first call, let go when the program ends.
    static struct Resources {
        HINSTANCE module = LoadLibraryA(QEL3D_CONTROL_RESOURCES);
        Resources()
        {
            qel_set_control_resources(module);
            AfxSetResourceHandle(module);
        }
        ~Resources() { FreeLibrary(module); }
    } resources;
    ASSERT_TRUE(resources.module);
}

int run_regsvr(const std::string& registry, const std::string& args, std::string* out)
{
    return run_command("env QEL3D_REGISTRY='" + registry + "' " + QEL3D_REGSVR_PROGRAM + " " + args, out);
}

namespace {

// The COM identity of an object value; null for other values.
IUnknown* identity(const VARIANT& v)
{
    IUnknown* u = nullptr;
    if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal)
        v.punkVal->QueryInterface(IID_IUnknown, (void**)&u);
    if (u)
        u->Release();   // the objects are held by the values compared
    return u;
}

}  // namespace

bool same_value(const VARIANT& a, const VARIANT& b)
{
    if (identity(a) || identity(b))
        return identity(a) == identity(b);
    if (a.vt != b.vt)
        return false;
    host::Variant x, y;
    if (FAILED(VariantCopy(&x, &a)) || FAILED(VariantCopy(&y, &b)))
        return false;
    if (FAILED(x.change_type(VT_BSTR)) || FAILED(y.change_type(VT_BSTR)))
        return false;
    return x.as_utf8() == y.as_utf8();
}

ErrorObject take_error_object()
{
    ErrorObject e;
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return e;
    e.present = true;
    BSTR b = nullptr;
    info->GetGUID(&e.guid);
    if (SUCCEEDED(info->GetDescription(&b)))
        e.description = host::utf8(b);
    SysFreeString(b);
    b = nullptr;
    if (SUCCEEDED(info->GetSource(&b)))
        e.source = host::utf8(b);
    SysFreeString(b);
    b = nullptr;
    if (SUCCEEDED(info->GetHelpFile(&b)))
        e.help_file = host::utf8(b);
    SysFreeString(b);
    info->GetHelpContext(&e.help_context);
    info->Release();
    return e;
}

void ControlTest::SetUp()
{
    registry_ = test_temp_path("registry.txt");
    setenv("QEL3D_REGISTRY", registry_.c_str(), 1);
    register_control(false);
    live(before_);
}

void ControlTest::register_control(bool runtime)
{
    std::string out;
    ASSERT_EQ(run_regsvr(registry_, (runtime ? "" : "/design ") + library_path(), &out), 0) << out;
}

host::ComPtr<IVirez3U_Dual> ControlTest::make_control()
{
    host::ComPtr<IVirez3U_Dual> c;
    HRESULT hr = CoCreateInstance(CLSID_Virez3U, nullptr, CLSCTX_INPROC_SERVER, IID_IVirez3U_Dual, c.out_void());
    EXPECT_EQ(hr, S_OK);
    return c;
}

void ControlTest::TearDown()
{
    SetErrorInfo(0, nullptr);
    CoFreeUnusedLibraries();
    int now[kCounts];
    live(now);
    const char* what[kCounts] = { "BSTRs", "arrays", "platform COM objects", "class modules", "GDI objects",
                                  "global blocks" };
    for (int i = 0; i < kCounts; i++)
        EXPECT_EQ(now[i], before_[i]) << "live " << what[i];
    unsetenv("QEL3D_REGISTRY");
}

namespace {

// Stands for an object with code of its own, as the control's IPersistCode does.
struct CodeSource : IPersistCode {
    const std::function<void(CCodeGeneratorDriver&)>* write = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPersistCode) ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GenerateCode(ICodeGeneratorHost* host, IUnknown* control) override
    {
        return AfxComCall([&] {
            CCodeGeneratorDriver driver(host, control);
            (*write)(driver);
            return S_OK;
        });
    }
};

}  // namespace

std::vector<std::string> code_lines(const std::function<void(CCodeGeneratorDriver&)>& write, HRESULT* hr)
{
    host::CodeRecorder recorder;
    CodeSource source;
    source.write = &write;
    HRESULT r = recorder.generate(&source);
    if (hr)
        *hr = r;
    else
        EXPECT_EQ(r, S_OK);
    return recorder.lines();
}

}  // namespace ctltest
