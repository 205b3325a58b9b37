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

// {==== every object changed
void change_every_object(const host::Dispatch& chart)
{
    using host::Variant;
    auto at = [&](const std::string& path) {
        host::Dispatch d = chart;
        size_t from = 0;
        while (from < path.size()) {
            size_t dot = path.find('.', from);
            std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            size_t open = name.find('(');
            if (open == std::string::npos) {
                d = host::Dispatch::from(d.get(name));
            } else {
                std::string index = name.substr(open + 1, name.size() - open - 2);
                d = host::Dispatch::from(d.get(name.substr(0, open)));
                d = host::Dispatch::from(d.get("Item", { index[0] >= '0' && index[0] <= '9'
                                                             ? Variant::from_i4(std::stoi(index))
                                                             : Variant::from_utf8(index) }));
            }
            from = dot == std::string::npos ? path.size() : dot + 1;
        }
        return d;
    };
    struct Put {
        const char* path;
        const char* name;
        Variant     value;
    };
    const Put puts[] = {
        // The control's own border and interior.
        { "Border", "Width", Variant::from_i4(4) },
        { "Interior", "ForegroundColor", Variant::from_i4(0x102030) },
        // The chart area and everything below it.
        { "ChartArea.View3D", "XRotation", Variant::from_r8(12.5) },
        { "ChartArea.Viewport", "ScaleFactor", Variant::from_r8(0.75) },
        { "ChartArea.PlotCube", "YScale", Variant::from_r8(150) },
        { "ChartArea.PlotCube.Floor.Projection", "IsZoned", Variant::from_bool(true) },
        { "ChartArea.PlotCube.Ceiling.Projection", "IsContoured", Variant::from_bool(true) },
        { "ChartArea.PlotCube.Interior", "BackgroundColor", Variant::from_i4(0x00FF00) },
        { "ChartArea.Surface", "IsSolid", Variant::from_bool(true) },
        { "ChartArea.Border", "Type", Variant::from_i2(3) },
        { "ChartArea.Interior", "BackgroundColor", Variant::from_i4(0x404040) },
        { "ChartArea.Interior.Image", "FileName", Variant::from_utf8("no picture here.bmp") },
        { "ChartArea.Interior.Image", "IsTransparent", Variant::from_bool(true) },
        { "ChartArea.Location.Left", "Value", Variant::from_i4(12) },
        // The axes, their fonts, titles, bounds, grid lines and value labels.
        { "ChartArea.Axes(X)", "AnnotationMethod", Variant::from_i2(3) },
        { "ChartArea.Axes(X).Title", "Text", Variant::from_utf8("Across") },
        { "ChartArea.Axes(X).MajorGrid", "IsOnXZPlane", Variant::from_bool(true) },
        { "ChartArea.Axes(Y)", "IsShowing", Variant::from_bool(false) },
        { "ChartArea.Axes(Y).Min", "Value", Variant::from_r8(-2) },
        { "ChartArea.Axes(Y).MajorGrid.Style", "Color", Variant::from_i4(0x0000FF) },
        { "ChartArea.Axes(Z)", "Origin", Variant::from_r8(0.5) },
        { "ChartArea.Axes(Z)", "AnnotationPosition", Variant::from_i2(2) },
        { "ChartArea.Axes(Z).Max", "Value", Variant::from_r8(9) },
        { "ChartArea.Axes(Z).MajorGrid.Style", "Pattern", Variant::from_i2(5) },
        { "ChartArea.Axes(Z).AnnotationFont", "Size", Variant::from_i4(120) },
        { "ChartArea.Axes(Z).TitleFont.TrueType", "Bold", Variant::from_bool(true) },
        // Titles and the legend.
        { "Header.Text", "Text", Variant::from_utf8("Heights\r\nof the hills") },
        { "Header", "Adjust", Variant::from_i2(1) },
        { "Header.Font", "Italic", Variant::from_bool(true) },
        { "Header.Interior.Image", "HasMinimumSize", Variant::from_bool(true) },
        { "Footer", "IsShowing", Variant::from_bool(false) },
        { "Footer.Interior", "BackgroundColor", Variant::from_i4(0xFFFF00) },
        { "Legend.Text", "Text", Variant::from_utf8("Metres") },
        { "Legend", "Orientation", Variant::from_i2(2) },
        { "Legend.Location.Top", "Value", Variant::from_i4(30) },
        // The chart group's elevation, contour and styles.
        { "ChartGroups(1).Elevation", "IsShaded", Variant::from_bool(true) },
        { "ChartArea.Bar", "ColumnSpacing", Variant::from_r8(55) },
        { "ChartGroups(1).Contour", "IsZoned", Variant::from_bool(true) },
        { "ChartGroups(1).Contour.Levels", "NumLevels", Variant::from_i4(7) },
        { "ChartGroups(1).Contour.Styles(2).FillStyle", "Color", Variant::from_i4(0x00FFFF) },
        { "ChartGroups(1).Contour.Styles(3).LineStyle", "Width", Variant::from_i4(3) },
    };
    for (const Put& p : puts) {
        SCOPED_TRACE(testing::Message() << p.path << "." << p.name);
        at(p.path).put(p.name, p.value);
    }
    change_chart_data(chart);
    at("ChartGroups(1).RowLabels").call("Add", { Variant::from_utf8("First row") });
    at("ChartArea.Bar.Colors").call("Add", { Variant::from_i4(2), Variant::from_i4(0), Variant::from_i4(0x00FF00) });
    // One more chart style than the series want (a chart without data has none).
    host::Dispatch style = host::Dispatch::from(at("ChartGroups(1).Styles").call("Add"));
    host::Dispatch::from(style.get("Line")).put("Pattern", Variant::from_i2(4));
    host::Dispatch::from(style.get("Symbol")).put("Size", Variant::from_i4(9));
    at("Legend.Labels").call("Add", { Variant::from_utf8("Low") });
    host::Dispatch values = at("ChartArea.Axes(X).ValueLabels");
    for (double v : { 2.0, 1.0, 2.0 })
        values.call("Add", { Variant::from_r8(v), Variant::from_utf8(v == 1.0 ? "one" : "two") });
    host::Dispatch label = host::Dispatch::from(at("ChartLabels").call("Add"));
    label.put("AttachMethod", Variant::from_i2(2));
    host::Dispatch::from(label.get("Text")).put("Text", Variant::from_utf8("Summit"));
    host::Dispatch::from(label.get("CubeFont")).put("Size", Variant::from_i4(150));
    host::Dispatch::from(label.get("Border")).put("Type", Variant::from_i2(4));
    host::Dispatch::from(label.get("AttachCoord")).put("Y", Variant::from_i4(40));
    host::Dispatch::from(label.get("AttachDataCoord")).put("X", Variant::from_r8(1.75));
    host::Dispatch::from(label.get("AttachDataIndex")).put("Column", Variant::from_i4(3));
}

void change_chart_data(const host::Dispatch& chart)
{
    using host::Variant;
    host::Dispatch group = host::Dispatch::from(chart.get("ChartGroups", {}));
    group = host::Dispatch::from(group.get("Item", { Variant::from_i4(1) }));
    host::Dispatch data = host::Dispatch::from(group.get("ElevationData"));
    data.put("HoleValue", Variant::from_r8(-99));
    data.put("ColumnOrigin", Variant::from_r8(7.25));
}
// }====

}  // namespace ctltest
