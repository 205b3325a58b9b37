// window_test.cpp - the control's window as the C++ host sees it: what it
// paints against what the engine alone paints, drawing into the host's
// contexts and metafiles, its colours on a palette screen, a paint that
// fails, and a handler that lets go of the control in the middle of an
// event.
#include "window_test_util.h"

#include "common/run_command.h"
#include "ctrl.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_palette.h"
#include "platform/metafile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

using ctltest::ControlTest;
using ctltest::EngineWindow;
using ctltest::InProcessChart;
using ctltest::Picture;
using host::ComPtr;
using host::Container;
using host::Dispatch;
using host::Variant;

class WindowTest : public ControlTest {};

Variant i2(short v) { return Variant::from_i2(v); }
Variant i4(LONG v) { return Variant::from_i4(v); }
Variant handle(void* h) { return Variant::from_i4((LONG)(UINT_PTR)h); }

// A control made in `c`, a web page or not, once its first messages are handled.
Dispatch create_in(Container& c, bool web_page)
{
    c.set_web_page(web_page);
    Dispatch ctl = c.create(QEL3D_CONTROL_PROGID);
    host::pump_messages();
    return ctl;
}

// A memory context with a bitmap of the screen's kind selected.
struct MemoryCanvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    MemoryCanvas(int w, int h)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~MemoryCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Picture picture() const { return ctltest::picture_of(bitmap); }
};

// The colours and borders a script gives the chart, and the engine's
// resources behind them.
constexpr COLORREF kPaper = 0xF0E0D0, kArea = 0xFFFFE0;
void paint_like_the_script(Qel3dGraph* g)
{
    Qel3dSetValues(g, (int)BACKGROUND_COLOR, (unsigned)kPaper, (int)BORDER, 6, (int)BORDER_WIDTH, 6,
                   (int)GRAPH_BACKGROUND_COLOR, (unsigned)kArea, (int)GRAPH_BORDER, 3, (int)GRAPH_BORDER_WIDTH, 3, 0);
}

TEST_F(WindowTest, PaintsWhatTheEngineAloneDrawsAndDrawToDCGivesTheSame)
{
    Container c(400, 300);
    Dispatch ctl = c.create(QEL3D_CONTROL_PROGID);
    ASSERT_NE(c.control_window(), nullptr);
    Dispatch interior = Dispatch::from(ctl.get("Interior")), border = Dispatch::from(ctl.get("Border"));
    Dispatch area = Dispatch::from(ctl.get("ChartArea"));
    interior.put("BackgroundColor", i4((LONG)kPaper));
    border.put("Type", i2(6));
    border.put("Width", i4(6));
    Dispatch::from(area.get("Interior")).put("BackgroundColor", i4((LONG)kArea));
    Dispatch::from(area.get("Border")).put("Type", i2(3));
    Dispatch::from(area.get("Border")).put("Width", i4(3));
    // Without data: what the chart shows then is the engine's defaults alone
    // (with data, the control's own settings of the plot cube show too).
    host::Dispatch::from(host::Dispatch::from(ctl.get("ChartGroups")).get("Item", { host::Variant::from_i4(1) }))
        .put_ref("ElevationData", host::Variant::from_dispatch(nullptr));
    Picture shown = ctltest::window_picture(c.control_window());
    ASSERT_EQ(shown.width, 400);
    ASSERT_EQ(shown.height, 300);
    EXPECT_EQ(shown.at(200, 150), (uint32_t)(GetRValue(kArea) << 16 | GetGValue(kArea) << 8 | GetBValue(kArea)));
    {
        EngineWindow alone(400, 300, paint_like_the_script);
        Picture expected = alone.picture();
        EXPECT_TRUE(shown == expected) << ctltest::first_difference(shown, expected);
    }
    std::string png = test_temp_path("window.png");
    ASSERT_TRUE(c.save_png(png));

    MemoryCanvas canvas(400, 300);
    EXPECT_TRUE(ctl.call("DrawToDC", { handle(canvas.dc), i2(1), i2(1), i4(0), i4(0), i4(0), i4(0) }).as_bool());
    Picture drawn = canvas.picture();
    EXPECT_TRUE(drawn == shown) << ctltest::first_difference(drawn, shown);
}

// {==== metafiles
std::vector<BYTE> emf_bits(HENHMETAFILE emf)
{
    std::vector<BYTE> b(GetEnhMetaFileBits(emf, 0, nullptr));
    GetEnhMetaFileBits(emf, (UINT)b.size(), b.data());
    return b;
}

// The parameters of the first record of `function` in Windows metafile
// bits (after the 18-byte header); empty when there is none.
std::vector<short> wmf_record(const std::vector<BYTE>& bits, WORD function)
{
    size_t at = 18;
    while (at + 6 <= bits.size()) {
        uint32_t words = bits[at] | bits[at + 1] << 8 | bits[at + 2] << 16 | (uint32_t)bits[at + 3] << 24;
        WORD f = (WORD)(bits[at + 4] | bits[at + 5] << 8);
        if (words < 3 || at + 2 * (size_t)words > bits.size())
            break;
        if (f == function) {
            std::vector<short> params;
            for (size_t p = at + 6; p + 1 < at + 2 * (size_t)words; p += 2)
                params.push_back((short)(bits[p] | bits[p + 1] << 8));
            return params;
        }
        at += 2 * (size_t)words;
    }
    return {};
}

std::vector<BYTE> wmf_bits(HMETAFILE mf)
{
    std::vector<BYTE> b(GetMetaFileBitsEx(mf, 0, nullptr));
    GetMetaFileBitsEx(mf, (UINT)b.size(), b.data());
    return b;
}

constexpr WORD kMetaSetMapMode = 0x0103;
constexpr WORD kMetaSetWindowExt = 0x020C;

TEST_F(WindowTest, DrawsIntoMetafilesThroughItsMethodAndItsViewObject)
{
    Container c(400, 300);
    Dispatch ctl = c.create(QEL3D_CONTROL_PROGID);
    host::pump_messages();
    auto view = host::ComPtr<IUnknown>::share(c.control()).query<IViewObject>(IID_IViewObject);
    ASSERT_TRUE(view);
    const RECTL bounds = { 0, 0, 400, 300 };

    // Enhanced metafiles, as a converter reads them: the method's drawing,
    // and the view object's with window bounds stored and empty.
    struct EmfCase { const char* name; bool method; RECTL window; };
    const EmfCase emfs[] = {
        { "method", true, {} },
        { "stored", false, { 0, 0, 800, 600 } },
        { "empty", false, { 0, 0, 0, 0 } },
    };
    for (const EmfCase& e : emfs) {
        SCOPED_TRACE(e.name);
        std::string path = test_temp_path(std::string(e.name) + ".emf");
        HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
        ASSERT_TRUE(dc);
        if (e.method)
            EXPECT_TRUE(ctl.call("DrawToDC", { handle(dc), i2(3), i2(1), i4(0), i4(0), i4(0), i4(0) }).as_bool());
        else
            EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, &e.window, nullptr, 0),
                      S_OK);
        HENHMETAFILE emf = CloseEnhMetaFile(dc);
        ASSERT_TRUE(emf);
        EXPECT_GT(emf_bits(emf).size(), 200u);   // more than a header and its end
        DeleteEnhMetaFile(emf);
        std::string svg = test_temp_path(std::string(e.name) + ".svg"), out;
        EXPECT_EQ(run_command("emf2svg-conv -i '" + path + "' -o '" + svg + "'", &out), 0) << out;
        std::ifstream in(svg);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("<svg"), std::string::npos);
    }

    // A Windows metafile keeps no viewport: the chart's window-sized
    // drawing is scaled through the window extent, from the stored window
    // bounds when usable, else from the bounds' own size; bounds without
    // width draw nothing.
    struct WmfCase { const char* name; RECTL bounds, window; short ext_x, ext_y; };
    const WmfCase wmfs[] = {
        { "stored", bounds, { 0, 0, 800, 600 }, 801, 601 },
        { "empty", bounds, { 0, 0, 0, 0 }, 401, 301 },
        { "half", { 0, 0, 200, 150 }, { 0, 0, 0, 0 }, 402, 302 },
        { "no width", { 10, 10, 10, 300 }, { 0, 0, 800, 600 }, 0, 0 },
    };
    for (const WmfCase& w : wmfs) {
        SCOPED_TRACE(w.name);
        HDC dc = CreateMetaFileA(nullptr);
        ASSERT_TRUE(dc);
        EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &w.bounds, &w.window, nullptr, 0),
                  S_OK);
        HMETAFILE mf = CloseMetaFile(dc);
        ASSERT_TRUE(mf);
        std::vector<BYTE> bits = wmf_bits(mf);
        DeleteMetaFile(mf);
        std::vector<short> ext = wmf_record(bits, kMetaSetWindowExt);
        if (w.ext_x == 0) {
            EXPECT_TRUE(ext.empty());
            EXPECT_TRUE(wmf_record(bits, kMetaSetMapMode).empty());
            continue;
        }
        ASSERT_EQ(ext.size(), 2u);
        EXPECT_EQ(ext[1], w.ext_x);   // stored as y, x
        EXPECT_EQ(ext[0], w.ext_y);
    }
}
// }====

// {==== palette screens
struct ScreenDepth {
    explicit ScreenDepth(int bits) { platform_set_screen_depth(bits); }
    ~ScreenDepth() { platform_set_screen_depth(32); }
};

std::vector<PALETTEENTRY> entries_of(HPALETTE palette)
{
    std::vector<PALETTEENTRY> e(palette ? GetPaletteEntries(palette, 0, 0, nullptr) : 0);
    if (!e.empty())
        GetPaletteEntries(palette, 0, (UINT)e.size(), e.data());
    return e;
}

bool same_entries(const std::vector<PALETTEENTRY>& a, const PALETTEENTRY* b, size_t n)
{
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; i++)
        if (a[i].peRed != b[i].peRed || a[i].peGreen != b[i].peGreen || a[i].peBlue != b[i].peBlue ||
            a[i].peFlags != b[i].peFlags)
            return false;
    return true;
}

TEST_F(WindowTest, ColourSetIsTheEnginesPaletteOnAPaletteScreenAndNoneOtherwise)
{
    for (int depth : { 8, 32 }) {
        SCOPED_TRACE(depth);
        ScreenDepth screen(depth);
        Container c(400, 300);
        Dispatch ctl = c.create(QEL3D_CONTROL_PROGID);
        host::pump_messages();
        auto view = host::ComPtr<IUnknown>::share(c.control()).query<IViewObject>(IID_IViewObject);
        LOGPALETTE* set = nullptr;
        HRESULT hr = view->GetColorSet(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, &set);
        EngineWindow alone(400, 300, nullptr, ctltest::surface_of(ctl));
        alone.picture();
        std::vector<PALETTEENTRY> engine = entries_of(Qel3dGetPalette(alone.graph()));
        if (depth == 32) {
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(set, nullptr);
            EXPECT_TRUE(engine.empty());
            continue;
        }
        ASSERT_EQ(hr, S_OK);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->palVersion, 0x300);
        EXPECT_FALSE(engine.empty());
        EXPECT_TRUE(same_entries(engine, set->palPalEntry, set->palNumEntries));
        CoTaskMemFree(set);
    }
}
// }====

// {==== the user's changes
// In-process controls: the control's strings, and the window class for
// this program's engine.
class WindowInProcess : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ctltest::use_control_resources();
        Qel3dInitialize(GetModuleHandleA(nullptr));
    }
    void TearDown() override
    {
        Qel3dTerminate();
        WindowTest::TearDown();
    }
};

double turned(double degrees) { return degrees < 0 ? degrees + 360 : degrees; }

TEST_F(WindowInProcess, WhatModifyHandlersAnswerIsWhatTheViewTakes)
{
    InProcessChart chart(new CQel3dCtrl);
    host::EventSink sink;
    std::vector<ctltest::Fired> fired;
    bool refuse = false;
    sink.on_any([&](DISPID id, host::EventArgs& a) {
        ctltest::Fired f{ id, {} };
        for (size_t i = 0; i < a.size(); i++)
            f.args.push_back(a.value(i));
        fired.push_back(f);
        if (id == 2 && refuse)
            a.set(0, Variant::from_bool(false));            // ModifyStart: IsOK
        if (id == 3)
            a.set(0, Variant::from_r8(10));                 // View3DModify: XRotation
        if (id == 4)
            a.set(1, Variant::from_r8(0.25));               // ViewportModify: HorizontalShift
    });
    sink.connect(chart.control(), &IID__DVirez3UEvents);
    auto of = [&](DISPID id) {
        std::vector<ctltest::Fired> r;
        for (const ctltest::Fired& f : fired)
            if (f.id == id)
                r.push_back(f);
        return r;
    };

    // Refused at the start: the drag changes nothing.
    double x0 = chart.value(XROTATION);
    refuse = true;
    chart.drag(0);
    EXPECT_EQ(of(2).size(), 1u);
    EXPECT_TRUE(of(3).empty() && of(1).empty());
    EXPECT_EQ(chart.value(XROTATION), x0);

    // A rotation whose X the handler sets to 10.
    refuse = false;
    fired.clear();
    chart.drag(0);
    ASSERT_EQ(of(3).size(), 1u);
    ASSERT_EQ(of(3)[0].args.size(), 4u);
    EXPECT_TRUE(of(3)[0].args[3].as_bool());
    EXPECT_EQ(chart.value(XROTATION), 10);
    EXPECT_DOUBLE_EQ(chart.value(YROTATION), turned(of(3)[0].args[1].as_r8()));
    EXPECT_DOUBLE_EQ(chart.value(ZROTATION), turned(of(3)[0].args[2].as_r8()));
    EXPECT_EQ(of(1).size(), 1u);

    // A shift drag moves the view; the handler's shift is what it takes.
    fired.clear();
    chart.drag(MK_SHIFT);
    ASSERT_EQ(of(4).size(), 1u);
    EXPECT_TRUE(of(3).empty());
    EXPECT_EQ(chart.value(VIEW_XTRANSLATE), 0.25);
    EXPECT_DOUBLE_EQ(chart.value(VIEW_SCALE), of(4)[0].args[0].as_r8());
    EXPECT_EQ(of(1).size(), 1u);
    sink.disconnect();
}

// A property page notes what the paint notice tells it.
struct PageProbe : QelPageLink {
    void SetModifiedFlag(BOOL) override {}
};

// Changes committed while batched are drawn by the next repaint; its
// notice puts the chart back to batched while a page is open, and tells
// the pages that everything may have changed.
TEST_F(WindowInProcess, APaintNoticeEndsThePendingState)
{
    for (bool page_open : { true, false }) {
        SCOPED_TRACE(page_open);
        InProcessChart chart(new CQel3dCtrl, false);
        CQel3dCtrl* ctrl = chart.ctrl();
        PageProbe page;
        if (page_open)
            ctrl->AddOpenPage(&page);
        ctltest::ChangeNotices notices(chart.control());
        ASSERT_TRUE(notices.advised());
        ctrl->SetPending(TRUE);
        InvalidateRect(chart.window(), nullptr, FALSE);
        UpdateWindow(chart.window());
        EXPECT_FALSE(ctrl->IsPending());
        EXPECT_EQ(ctrl->GetIsBatched(), page_open);
        EXPECT_EQ(std::count(notices.seen.begin(), notices.seen.end(), DISPID_UNKNOWN), page_open ? 1 : 0);
        ctrl->RemoveOpenPage(&page);
    }
}

TEST_F(WindowTest, InAWebPageEachPaintSetsTheWindowRegionToTheClientArea)
{
    for (bool web_page : { false, true }) {
        SCOPED_TRACE(web_page ? "web page" : "form");
        Container c(400, 300);
        Dispatch ctl = create_in(c, web_page);
        HWND w = c.control_window();
        HRGN got = CreateRectRgn(0, 0, 0, 0);
        // The first paint, then one after the window shrank: each sets it anew.
        for (SIZE size : { SIZE{ 0, 0 }, SIZE{ 150, 90 } }) {
            if (size.cx)
                SetWindowPos(w, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
            InvalidateRect(w, nullptr, FALSE);
            UpdateWindow(w);
            RECT client = {}, box = {};
            GetClientRect(w, &client);
            if (!web_page) {
                EXPECT_EQ(GetWindowRgn(w, got), ERROR);
                continue;
            }
            ASSERT_EQ(GetWindowRgn(w, got), SIMPLEREGION);
            GetRgnBox(got, &box);
            EXPECT_TRUE(EqualRect(&box, &client)) << box.left << "," << box.top << "," << box.right << ","
                                                  << box.bottom;
            EXPECT_EQ(client.right, size.cx ? size.cx : 400);
        }
        DeleteObject(got);
    }
}
// }====

// {==== failures and lifetimes
TEST_F(WindowTest, AFailedPaintResetsTheChartReportsWhyOnceAndPaintsAgainAfter)
{
    for (bool web_page : { false, true }) {
        SCOPED_TRACE(web_page ? "web page" : "form");
        Container c(400, 300);
        Dispatch ctl = create_in(c, web_page);
        struct Error { LONG scode; short number; std::string description; };
        std::vector<Error> errors;
        host::EventSink sink;
        sink.on(DISPID_ERROREVENT, [&](host::EventArgs& a) {
            errors.push_back({ a.value(2).as_i4(), (short)a.value(0).as_i4(), a.value(1).as_utf8() });
        });
        sink.connect(c.control());
        platform_clear_message_boxes();

        HWND w = c.control_window();
        InvalidateRect(w, nullptr, FALSE);
        platform_fail_nth_handle(1);   // the paint's context cannot be had
        UpdateWindow(w);
        platform_fail_nth_handle(0);
        // The reset invalidated the control; the failed paint validated it
        // (a web page too), so no paint keeps coming back.
        RECT left = {};
        EXPECT_FALSE(GetUpdateRect(w, &left, FALSE));
        host::pump_messages();

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].scode, (LONG)0x800A0007);
        EXPECT_EQ(errors[0].number, 7);
        EXPECT_EQ(errors[0].description,
                  "Not enough memory resources are available to process this command.\r\n"
                  "\nThis is an unrecoverable error, so the Chart has been Reset.");
        ASSERT_EQ(platform_message_boxes().size(), 1u);   // nobody cancelled the display
        EXPECT_EQ(platform_message_boxes()[0].text, errors[0].description);
        InvalidateRect(w, nullptr, FALSE);
        UpdateWindow(w);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(ctl.get("ErrorOffset").as_i4(), 10000);   // still in service
        sink.disconnect();
    }
}

// A drawing that throws with no platform error behind it: the text is the
// exception's own, and the status is not the one of lack of memory.
class ThrowingCtrl : public CQel3dCtrl {
public:
    void OnDraw(HDC, const RECT&, const RECT&) override
    {
        if (throws) {
            SetLastError(0);
            AfxThrowMemoryException();
        }
    }
    bool throws = false;
};

TEST_F(WindowInProcess, AFailedPaintWithoutAPlatformErrorSaysWhatTheExceptionSays)
{
    auto* ctrl = new ThrowingCtrl;
    InProcessChart chart(ctrl, false);
    std::vector<std::pair<LONG, std::string>> errors;
    host::EventSink sink;
    sink.on(DISPID_ERROREVENT, [&](host::EventArgs& a) {
        errors.emplace_back(a.value(2).as_i4(), a.value(1).as_utf8());
        a.set(6, Variant::from_bool(true));   // CancelDisplay: no message box
    });
    sink.connect(chart.control(), &IID__DVirez3UEvents);
    platform_clear_message_boxes();
    ctrl->throws = true;
    InvalidateRect(chart.window(), nullptr, FALSE);
    UpdateWindow(chart.window());
    ctrl->throws = false;
    host::pump_messages();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, E_FAIL);
    EXPECT_EQ(errors[0].second,
              "Insufficient memory to perform operation.\nThis is an unrecoverable error, so the Chart has been Reset.");
    EXPECT_TRUE(platform_message_boxes().empty());
    sink.disconnect();
}

// A handler that lets go of every reference the host had, in the middle
// of an event whose notice the engine is still sending.
TEST_F(WindowTest, AHandlerMayReleaseTheControlInTheMiddleOfAnEvent)
{
    struct Case { const char* name; DISPID event; bool by_action; };
    const Case cases[] = {
        { "modify start of a drag", 2, false },
        { "viewport change of a reset", 4, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_unique<Container>(400, 300);
        Dispatch ctl = c->create(QEL3D_CONTROL_PROGID);
        host::pump_messages();
        int fired = 0;
        auto sink = std::make_unique<host::EventSink>();
        sink->on(k.event, [&](host::EventArgs&) {
            fired++;
            c->close();
            ctl = Dispatch();
            sink->disconnect();   // its connection point counted on the control too
        });
        sink->connect(c->control());
        if (k.by_action) {
            ctl.call("CallAction", { i2(11), i4(0), i4(0) });   // the handler empties `ctl` meanwhile
        } else {
            c->mouse(WM_MBUTTONDOWN, 200, 150, MK_MBUTTON);
            c->mouse(WM_MOUSEMOVE, 220, 160, MK_MBUTTON);
            c->mouse(WM_MBUTTONUP, 220, 160);
        }
        EXPECT_EQ(fired, 1);
        sink.reset();
        c.reset();
        host::pump_messages();
    }
}
// }====

}  // namespace
