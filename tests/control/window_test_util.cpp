// window_test_util.cpp - pictures and the engine-only chart window of the
// window and output tests.
#include "window_test_util.h"

#include "ctrl.h"
#include "engine/qel3d_data.h"

#include "core/redraw.h"

#include <sstream>

namespace ctltest {

Picture picture_of(HBITMAP bitmap)
{
    Picture p;
    BITMAP bm = {};
    if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm))
        return p;
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    p.pixels.assign((size_t)p.width * p.height, 0);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;   // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC dc = CreateCompatibleDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, (UINT)p.height, p.pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != p.height)
        return Picture{};
    for (uint32_t& px : p.pixels)
        px &= 0x00FFFFFF;
    return p;
}

Picture window_picture(HWND wnd)
{
    host::pump_messages();
    UpdateWindow(wnd);
    return picture_of(platform_window_surface(wnd));
}

std::string first_difference(const Picture& a, const Picture& b)
{
    std::ostringstream s;
    if (a.width != b.width || a.height != b.height) {
        s << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
        return s.str();
    }
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++)
            if (a.at(x, y) != b.at(x, y)) {
                s << "at (" << x << ", " << y << "): " << std::hex << a.at(x, y) << " against " << b.at(x, y);
                return s.str();
            }
    return "none";
}

namespace {
const char kEngineOnlyClass[] = "QelTestEngineOnlyChart";
}

EngineWindow::EngineWindow(int width, int height, void (*setup)(Qel3dGraph*), Qel3dData* surface)
    : surface_(surface)
{
    HINSTANCE self = GetModuleHandleA(nullptr);
    Qel3dInitialize(self);
    // A class of the library's name would be the library's: this one is ours.
    UnregisterClassA(QEL3D_WINDOW_CLASS, self);
    WNDCLASSA wc = {};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = graph_window_proc;
    wc.cbWndExtra = 8;
    wc.hInstance = self;
    wc.lpszClassName = kEngineOnlyClass;
    RegisterClassA(&wc);
    parent_ = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                              nullptr, nullptr);
    chart_ = CreateWindowExA(0, kEngineOnlyClass, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent_, nullptr,
                             self, nullptr);
    graph_ = Qel3dCreateGraph();
    Qel3dHoldRepaint(graph_, 1);
    if (setup)
        setup(graph_);
    if (surface_)
        Qel3dSetValues(graph_, SURFACE_DATA, surface_, 0);
    Qel3dAttachWindow(graph_, chart_);
    Qel3dSetNotifyWindow(graph_, chart_);
    InvalidateRect(chart_, nullptr, TRUE);
}

InProcessChart::InProcessChart(CQel3dCtrl* ctrl, bool with_data) : ctrl_(ctrl)
{
    IUnknown* unknown = nullptr;
    ctrl_->ExternalQueryInterface(&IID_IUnknown, (void**)&unknown);
    container_.attach(unknown);
    unknown->Release();
    if (with_data) {   // through the object model, as a host gives it: the reset chart's surface gives way
        host::Dispatch group = host::Dispatch::from(
            host::Dispatch::from(dispatch().get("ChartGroups")).get("Item", { host::Variant::from_i4(1) }));
        host::Dispatch elevation = host::Dispatch::from(group.get("ElevationData"));
        EXPECT_TRUE(elevation.call("Load", { host::Variant::from_utf8(QEL3D_SOURCE_DIR "/examples/data/peaks.dat") })
                        .as_bool());
    }
    host::pump_messages();
}

InProcessChart::~InProcessChart()
{
    container_.close();
    ctrl_->InternalRelease();
}

double InProcessChart::value(int resource) const
{
    double v = 0;
    Qel3dGetValues(ctrl_->GetGraph(), resource, &v, 0);
    return v;
}

void InProcessChart::drag(WPARAM keys)
{
    container_.mouse(WM_MBUTTONDOWN, 200, 150, MK_MBUTTON | keys);
    container_.mouse(WM_MOUSEMOVE, 230, 170, MK_MBUTTON | keys);
    container_.mouse(WM_MBUTTONUP, 230, 170, keys);
    platform_advance_clock(GetDoubleClickTime() + 1);   // the next press is no double click
}

EngineWindow::~EngineWindow()
{
    Qel3dDestroyGraph(graph_);
    Qel3dDataFree(surface_, 1);
    DestroyWindow(parent_);
    UnregisterClassA(kEngineOnlyClass, GetModuleHandleA(nullptr));
}

Qel3dData* surface_of(const host::Dispatch& control)
{
    host::Dispatch group =
        host::Dispatch::from(host::Dispatch::from(control.get("ChartGroups")).get("Item", { host::Variant::from_i4(1) }));
    host::Dispatch data = host::Dispatch::from(group.get("ElevationData"));
    int rows = data.get("RowCount").as_i4(), columns = data.get("ColumnCount").as_i4();
    auto one = host::Variant::from_i4(1);
    Qel3dData* set = Qel3dDataCreateGrid(rows, columns, data.get("HoleValue").as_r8(),
                                         data.get("RowDelta", { one }).as_r8(), data.get("ColumnDelta", { one }).as_r8(),
                                         data.get("RowOrigin").as_r8(), data.get("ColumnOrigin").as_r8(), 1);
    for (int r = 0; set && r < rows; r++)
        for (int c = 0; c < columns; c++)
            set->grid.values[r][c] =
                data.get("Value", { host::Variant::from_i4(r + 1), host::Variant::from_i4(c + 1) }).as_r8();
    return set;
}

void PictureTest::SetUp()
{
    qel_set_error_base(10000);
    use_control_resources();
    Qel3dInitialize(GetModuleHandleA(nullptr));   // the window class for this program's engine
    chart_ = std::make_unique<InProcessChart>(new CQel3dCtrl, with_data_);
    dispatch_ = chart_->dispatch();
}

void PictureTest::TearDown()
{
    dispatch_ = host::Dispatch();
    chart_.reset();
    Qel3dTerminate();
    SetErrorInfo(0, nullptr);
}

host::Dispatch PictureTest::at(const host::Dispatch& from, const std::string& path)
{
    host::Dispatch d = from;
    size_t start = 0;
    while (start < path.size()) {
        size_t dot = path.find('.', start);
        d = host::Dispatch::from(d.get(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        start = dot == std::string::npos ? path.size() : dot + 1;
    }
    return d;
}

Picture PictureTest::shot()
{
    host::pump_messages();
    return window_picture(chart_->window());
}

ChangeNotices::ChangeNotices(IUnknown* control)
{
    IConnectionPointContainer* points = nullptr;
    if (control && SUCCEEDED(control->QueryInterface(IID_IConnectionPointContainer, (void**)&points))) {
        if (SUCCEEDED(points->FindConnectionPoint(IID_IPropertyNotifySink, &point_)))
            advised_ = SUCCEEDED(point_->Advise(this, &cookie_));
        points->Release();
    }
}

ChangeNotices::~ChangeNotices()
{
    if (point_) {
        point_->Unadvise(cookie_);
        point_->Release();
    }
}

HRESULT STDMETHODCALLTYPE ChangeNotices::QueryInterface(REFIID riid, void** ppv)
{
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink)) {
        *ppv = this;
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

}  // namespace ctltest
