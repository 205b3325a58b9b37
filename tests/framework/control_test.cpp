// control_test.cpp - a COleControl subclass in a test container, driven
// through the interfaces a host uses: in-place activation and its window,
// painting and drawing into a foreign context, extents, persistence
// through a stream, a storage and a property bag, events and property
// notices to the container's sink, ambient properties and modal notices.
#include "control_test_util.h"
#include "platform/com_objects.h"
#include "platform/framework/olecontrol.h"

#include <gtest/gtest.h>

namespace {

using fwtest::Container;
using fwtest::EventSink;
using fwtest::kTestEventsIid;

constexpr CLSID kTestCtrlClsid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x11 } };
constexpr UINT kResized = 0x13A0;    // a message the control maps
constexpr UINT kUnmapped = 0x8123;   // one it leaves to the window class

// Counts over the whole run of the program, so a test compares it with a reading taken earlier.
int g_class_proc_saw_unmapped = 0;   // the window class's procedure got kUnmapped

LRESULT CALLBACK class_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == kUnmapped)
        g_class_proc_saw_unmapped++;
    return DefWindowProcA(w, m, wp, lp);
}

// Registers the window class on the first call and returns its name, or null if that failed. The
// result is kept in a static because registering the same name again would fail. CS_GLOBALCLASS
// lets any module in the process create windows of the class, whatever instance handle it passes.
const char* test_class()
{
    static const bool registered = [] {
        WNDCLASSA wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = class_proc;
        wc.lpszClassName = "FwTestControlClass";
        return RegisterClassA(&wc) != 0;
    }();
    return registered ? "FwTestControlClass" : nullptr;
}

// A control with one colour, a caption and a scale. Its dispatch methods fire events or throw, its
// counters record what the framework called, and its members are open so that tests can set state
// without the notices SetColor gives.
class CTestCtrl : public COleControl {
public:
    CTestCtrl() { InitializeIIDs(nullptr, &kTestEventsIid); }
    void GetClassID(CLSID* clsid) override { *clsid = kTestCtrlClsid; }
    // ControlFixture's extent test expects this same value back through IOleObject::GetMiscStatus.
    DWORD GetMiscStatus() override { return 0x20191; }

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override
    {
        // The window gets the test's own class, so that messages the map does not list end in
        // class_proc, where they can be counted.
        cs.lpszClass = test_class();
        return COleControl::PreCreateWindow(cs);
    }
    int OnCreate(LPCREATESTRUCTA cs) override
    {
        // Keeps the parent named at creation, which a test compares with the container's window
        // and with GetParent.
        created_in = cs->hwndParent;
        return COleControl::OnCreate(cs);
    }
    // Fills the whole of `bounds`, not the area from the origin, since a host drawing into its own
    // context may place the control anywhere in it.
    void OnDraw(HDC dc, const RECT& bounds, const RECT&) override
    {
        HBRUSH b = CreateSolidBrush(m_color);
        FillRect(dc, &bounds, b);
        DeleteObject(b);
        draws++;
    }
    // Runs for saving and for loading alike. In a stream the order of these calls is the format,
    // as values there carry no names, so moving one makes older data unreadable; a property bag
    // finds them by name instead. The defaults repeat the member initialisers and are what a load
    // falls back to.
    void DoPropExchange(CPropExchange* px) override
    {
        ExchangeVersion(px, 0x00080000);
        ExchangeExtent(px);
        ExchangeStockProps(px);
        // COLORREF and LONG are both 32 bits wide, so the cast lets the long exchange read and
        // write the colour in place.
        PX_Long(px, "Color", (LONG&)m_color, 0x0000FF);
        PX_String(px, "Caption", m_caption, "Chart");
        PX_Double(px, "Scale", m_scale, 1.5);
    }
    // Claims the Tab key and nothing else; TranslateAccelerator answers S_OK for a claimed key and
    // S_FALSE for others.
    BOOL PreTranslateMessage(MSG* msg) override { return msg->message == WM_KEYDOWN && msg->wParam == VK_TAB; }
    void OnFontChanged() override
    {
        font_changes++;
        COleControl::OnFontChanged();
    }

    LONG GetColor() { return (LONG)m_color; }
    void SetColor(LONG c)
    {
        // The new value is stored before the notice goes out, so a sink that reads the property
        // back sees it. The 1 is the id of "Color" in the dispatch table.
        m_color = (COLORREF)c;
        SetModifiedFlag();
        InvalidateControl();
        BoundPropertyChanged(1);
    }
    // Passes the caller's own variables on to event 3 by reference, so what the sink writes
    // reaches whoever called the method. VARIANT_BOOL is a plain short in C++, and AfxBoolRef
    // marks the pointer as one to a boolean.
    void Modify(double* rotation, VARIANT_BOOL* ok) { FireEvent(3, rotation, AfxBoolRef{ ok }); }
    void Fail() { ThrowError((SCODE)0x800A2710, "Invalid index is used.", 101); }
    LRESULT OnResized(WPARAM w, LPARAM h)
    {
        // The message parameters are cut to LONG so that both arrive at the sink as I4.
        FireEvent(5, (LONG)w, (LONG)h);
        return 0;
    }

    DECLARE_DISPATCH_MAP()
    DECLARE_MESSAGE_MAP()

    HWND     created_in = nullptr;
    int      draws = 0;
    int      font_changes = 0;
    COLORREF m_color = 0x0000FF;
    CString  m_caption = "Chart";
    double   m_scale = 1.5;
};

// The number in each row is the dispatch id, which the tests use directly instead of looking names
// up. The types after the member describe the result first and then the arguments, and have to
// agree with the member's C++ signature.
const AFX_DISPMAP_ENTRY CTestCtrl::dispatchEntries[] = {
    afxdisp::property<&CTestCtrl::GetColor, &CTestCtrl::SetColor, VT_I4>("Color", 1),
    afxdisp::method<&CTestCtrl::Modify, VT_EMPTY, VT_BYREF | VT_R8, VT_BYREF | VT_BOOL>("Modify", 2),
    afxdisp::method<&CTestCtrl::Fail, VT_EMPTY>("Fail", 3),
    COleControl::StockFontRow(),
    COleControl::StockHwndRow(),
};
// The parent is the map of CCmdTarget, so the stock font and window rows are listed in the table
// above.
const AFX_DISPMAP CTestCtrl::dispatchMap(&CCmdTarget::dispatchMap, dispatchEntries);
BEGIN_MESSAGE_MAP(CTestCtrl, COleControl)
    ON_MESSAGE(kResized, &CTestCtrl::OnResized)
END_MESSAGE_MAP()

template <class I> I* query(IUnknown* from, REFIID iid)
{
    // Returns a counted reference that the caller releases. EXPECT is used because an ASSERT
    // cannot leave a function that returns a value; after a failure the pointer comes back null.
    I* p = nullptr;
    EXPECT_EQ(from->QueryInterface(iid, (void**)&p), S_OK);
    return p;
}

// A control activated in place in a container, with a sink on its events
// and property notices.
struct ControlFixture : testing::Test {
    void SetUp() override
    {
        ctrl = new CTestCtrl;
        unk = ctrl->GetInterface(&IID_IUnknown);   // the creator's reference
        ole = query<IOleObject>(unk, IID_IOleObject);
        ASSERT_EQ(ole->SetClientSite(&site), S_OK);
        IConnectionPointContainer* cpc = query<IConnectionPointContainer>(unk, IID_IConnectionPointContainer);
        // One sink is connected to both points, so events and property notices land in the same
        // list in the order they happened.
        for (const IID* iid : { &kTestEventsIid, &IID_IPropertyNotifySink }) {
            IConnectionPoint* cp = nullptr;
            ASSERT_EQ(cpc->FindConnectionPoint(*iid, &cp), S_OK);
            DWORD cookie = 0;
            ASSERT_EQ(cp->Advise(static_cast<IDispatch*>(&sink), &cookie), S_OK);
            EXPECT_NE(cookie, 0u);
            cp->Release();
        }
        cpc->Release();
    }
    void TearDown() override
    {
        // Closing comes first, while the site is still set, so the control can take its window
        // down in its container. The site and the sink are fixture members and outlive the
        // control. Each test has to release the interfaces it asked for, or the last Release here
        // does not end the control.
        ole->Close(OLECLOSE_NOSAVE);
        ole->SetClientSite(nullptr);
        ole->Release();
        unk->Release();   // the last reference: the control goes
    }
    // A failed ASSERT leaves only this function, not the test that called it, so a test that needs
    // the window checks the handle itself.
    void activate() { ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &site, 0, site.window, &site.pos), S_OK); }

    Container site;
    EventSink sink;
    CTestCtrl* ctrl = nullptr;
    IUnknown* unk = nullptr;
    IOleObject* ole = nullptr;
};

}  // namespace

TEST_F(ControlFixture, ActivatesInPlaceWithTheWindowOfItsClass)
{
    activate();
    HWND wnd = ctrl->GetSafeHwnd();
    ASSERT_NE(wnd, nullptr);
    char cls[64];
    GetClassNameA(wnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "FwTestControlClass");
    EXPECT_EQ(ctrl->created_in, site.window);
    EXPECT_EQ(GetParent(wnd), site.window);
    RECT r;
    GetClientRect(wnd, &r);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 50);
    // Plain in-place activation makes this one call; SetActiveObject comes with the UI activation
    // tried in another test.
    EXPECT_EQ(site.calls, (std::vector<std::string>{ "OnInPlaceActivate" }));

    // Unmapped messages reach the class's procedure; mapped ones the control.
    int before = g_class_proc_saw_unmapped;
    SendMessageA(wnd, kUnmapped, 0, 0);
    EXPECT_EQ(g_class_proc_saw_unmapped, before + 1);
    SendMessageA(wnd, kResized, 300, 200);
    EXPECT_EQ(sink.seen.back(), "5(I4:300,I4:200)");

    // Clipped at the left and top: the content shifts, the window shrinks.
    IOleInPlaceObject* ip = query<IOleInPlaceObject>(unk, IID_IOleInPlaceObject);
    // The position is still 100 by 50, but the part inside the clip is 0,0 to 80,40. That is the
    // window's new size, and the offset of -20,-10 is where the full content starts relative to
    // it.
    RECT pos = { -20, -10, 80, 40 }, clip = { 0, 0, 400, 300 };
    EXPECT_EQ(ip->SetObjectRects(&pos, &clip), S_OK);
    EXPECT_EQ(ctrl->m_ptOffset.x, -20);
    EXPECT_EQ(ctrl->m_ptOffset.y, -10);
    GetClientRect(wnd, &r);
    EXPECT_EQ(r.right, 80);
    EXPECT_EQ(r.bottom, 40);
    HWND got = nullptr;
    EXPECT_EQ(ip->GetWindow(&got), S_OK);
    EXPECT_EQ(got, wnd);

    // Deactivating destroys the window but not the control, which still answers through its
    // interfaces.
    EXPECT_EQ(ip->InPlaceDeactivate(), S_OK);
    EXPECT_EQ(ctrl->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(site.calls.back(), "OnInPlaceDeactivate");
    ip->Release();
}

TEST_F(ControlFixture, PaintsItsWindowAndDrawsIntoForeignContexts)
{
    activate();
    HWND wnd = ctrl->GetSafeHwnd();
    InvalidateRect(wnd, nullptr, TRUE);
    // UpdateWindow has the paint message handled before it returns, so the pixels can be read
    // without running a message loop.
    UpdateWindow(wnd);
    EXPECT_GE(ctrl->draws, 1);
    HDC wdc = GetDC(wnd);
    // A COLORREF keeps red in its low byte, so the default 0x0000FF is pure red. The second point
    // is the last pixel of the 100 by 50 window.
    EXPECT_EQ(GetPixel(wdc, 50, 25), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(wdc, 99, 49), RGB(255, 0, 0));
    ReleaseDC(wnd, wdc);

    // IViewObject::Draw paints the bounds given, and leaves the context as it was.
    IViewObject2* view = query<IViewObject2>(unk, IID_IViewObject2);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bm);
    // Right and bottom are exclusive: pixels 8 to 39 are painted, so 20,20 takes the colour and
    // 50,50 keeps what it had.
    RECTL bounds = { 8, 8, 40, 40 };
    int mode = GetMapMode(dc);
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(GetMapMode(dc), mode);
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 0));
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, nullptr, nullptr, nullptr, 0),
              E_INVALIDARG);
    SIZEL size;
    EXPECT_EQ(view->GetExtent(DVASPECT_CONTENT, -1, nullptr, &size), S_OK);
    EXPECT_EQ(size.cx, 2646);   // 100 pixels at 96 dpi
    // The bitmap has to leave the context before it is deleted, as GDI does not delete one that is
    // still selected.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    view->Release();
}

TEST_F(ControlFixture, ExtentsAreHimetricAtNinetySixDots)
{
    struct Case { LONG himetric; int pixels; };
    // An inch is 2540 units and 96 pixels, rounded to the nearest pixel: 26 * 96 / 2540 is 0.98
    // and gives 1, while 13 gives 0.49 and so 0.
    const Case cases[] = { { 2540, 96 }, { 2646, 100 }, { 0, 0 }, { 26, 1 }, { 13, 0 } };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxPixelsFromHimetric(c.himetric), c.pixels) << c.himetric;
        if (c.pixels) {
            // A size in pixels survives the way through himetric and back: 1 pixel is 26.46 units,
            // stored as 26, which is 1 pixel again.
            EXPECT_EQ(AfxPixelsFromHimetric(AfxHimetricFromPixels(c.pixels)), c.pixels);
        }
    }
    SIZEL size = { 5080, 2540 };
    EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &size), S_OK);
    int cx, cy;
    ctrl->GetControlSize(&cx, &cy);
    EXPECT_EQ(cx, 192);
    EXPECT_EQ(cy, 96);
    EXPECT_EQ(ole->SetExtent(DVASPECT_ICON, &size), E_INVALIDARG);
    DWORD misc = 0;
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
    EXPECT_EQ(misc, 0x20191u);
}

TEST_F(ControlFixture, PersistsThroughStreamStorageAndBag)
{
    ctrl->SetColor(0x00FF00);
    ctrl->m_caption = "Saved";
    EXPECT_TRUE(ctrl->IsModified());

    // Stream: the archive alone, read back into a fresh control.
    IPersistStreamInit* ps = query<IPersistStreamInit>(unk, IID_IPersistStreamInit);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(ps->IsDirty(), S_OK);
    ASSERT_EQ(ps->Save(stream, TRUE), S_OK);
    EXPECT_EQ(ps->IsDirty(), S_FALSE);
    STATSTG st = {};
    stream->Stat(&st, STATFLAG_NONAME);
    // version 4, extent 4 + 4, stock bits 4, colour 4, caption 1 + 5, scale 8
    EXPECT_EQ(st.cbSize.QuadPart, 34u);
    // Saving left the position at the end, so the stream is rewound before the second control
    // loads from it.
    LARGE_INTEGER zero = { 0 };
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    {
        CTestCtrl* other = new CTestCtrl;
        // GetInterface adds no reference. The one the new control was born with is given up at the
        // end of this block, after `ops` has been released.
        IPersistStreamInit* ops = query<IPersistStreamInit>(other->GetInterface(&IID_IUnknown), IID_IPersistStreamInit);
        ASSERT_EQ(ops->Load(stream), S_OK);
        EXPECT_EQ(other->m_color, 0x00FF00u);
        EXPECT_STREQ(other->m_caption, "Saved");
        EXPECT_FALSE(other->IsModified());
        // A truncated stream fails the load and leaves the defaults.
        IStream* cut = nullptr;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &cut), S_OK);
        // These five bytes are the whole version, 0x00080000, and one byte of the extent. The
        // control held the green and "Saved" of the load before, so the defaults checked below
        // show that a failed load resets it rather than keeping old values.
        cut->Write("\x00\x00\x08\x00\x10", 5, nullptr);
        cut->Seek(zero, STREAM_SEEK_SET, nullptr);
        EXPECT_TRUE(FAILED(ops->Load(cut)));
        EXPECT_EQ(other->m_color, 0x0000FFu);
        EXPECT_STREQ(other->m_caption, "Chart");
        cut->Release();
        ops->Release();
        other->GetInterface(&IID_IUnknown)->Release();
    }
    stream->Release();
    ps->Release();

    // Storage: the same archive in its "Contents" stream.
    IPersistStorage* pst = query<IPersistStorage>(unk, IID_IPersistStorage);
    IStorage* stg = nullptr;
    ASSERT_EQ(StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &stg), S_OK);
    ASSERT_EQ(pst->Save(stg, TRUE), S_OK);
    IStream* contents = nullptr;
    ASSERT_EQ(stg->OpenStream(u"Contents", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &contents), S_OK);
    contents->Stat(&st, STATFLAG_NONAME);
    EXPECT_EQ(st.cbSize.QuadPart, 34u);
    // Opened for exclusive use, so it is released before the control opens the same stream in
    // Load.
    contents->Release();
    ctrl->m_caption = "changed";
    ASSERT_EQ(pst->Load(stg), S_OK);
    EXPECT_STREQ(ctrl->m_caption, "Saved");
    stg->Release();
    pst->Release();

    // Bag: named values; values at their defaults are left out unless all are asked for.
    IPersistPropertyBag* pb = query<IPersistPropertyBag>(unk, IID_IPersistPropertyBag);
    IPropertyBag* bag = nullptr;
    ASSERT_EQ(platform_create_property_bag(&bag), S_OK);
    ctrl->m_scale = 1.5;   // the default
    ASSERT_EQ(pb->Save(bag, TRUE, FALSE), S_OK);
    // "missing" stands for a read that fails. 524288 is the version 0x00080000 and 65280 the
    // colour 0x00FF00; the scale is at its default and was not written.
    struct Key { const char16_t* name; std::string want; };
    const Key keys[] = {
        { u"_Version", "I4:524288" }, { u"Color", "I4:65280" }, { u"Caption", "BSTR:Saved" }, { u"Scale", "missing" },
    };
    for (const Key& k : keys) {
        VARIANT v;
        VariantInit(&v);
        HRESULT hr = bag->Read(k.name, &v, nullptr);
        EXPECT_EQ(SUCCEEDED(hr) ? describe(v) : "missing", k.want) << text(k.name);
        VariantClear(&v);
    }
    // Loading: a key the bag lacks takes its default.
    ctrl->m_scale = 9;
    ctrl->m_caption = "other";
    ASSERT_EQ(pb->Load(bag, nullptr), S_OK);
    EXPECT_EQ(ctrl->m_scale, 1.5);
    EXPECT_STREQ(ctrl->m_caption, "Saved");
    IPropertyBag* all = nullptr;
    ASSERT_EQ(platform_create_property_bag(&all), S_OK);
    ASSERT_EQ(pb->Save(all, TRUE, TRUE), S_OK);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(all->Read(u"Scale", &v, nullptr), S_OK);
    EXPECT_EQ(describe(v), describe(Var::R8(1.5).v));
    VariantClear(&v);
    all->Release();
    bag->Release();
    pb->Release();
}

TEST_F(ControlFixture, EventsAndNoticesReachTheSink)
{
    activate();
    IDispatch* disp = query<IDispatch>(unk, IID_IDispatch);

    // A put notifies property sinks; by-reference event arguments come back.
    Call put({ Var::I4(0x123456) });
    // COM passes the new value of a property put as a named argument with this id.
    put.name_last_as(DISPID_PROPERTYPUT);
    EXPECT_EQ(put.invoke(disp, 1, DISPATCH_PROPERTYPUT), S_OK);
    EXPECT_EQ(sink.seen.back(), "changed 1");
    double rotation = 45;
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The sink writes 30 through the first argument and true through the second. It records the
    // call with the value it received, hence &45 in the list although `rotation` ends as 30.
    sink.write_back = 30;
    sink.cancel = true;
    Call modify({ Var::RefR8(&rotation), Var::RefBool(&ok) });
    EXPECT_EQ(modify.invoke(disp, 2, DISPATCH_METHOD), S_OK);
    EXPECT_EQ(sink.seen.back(), "3(&45,&bool)");
    EXPECT_EQ(rotation, 30);
    EXPECT_EQ(ok, VARIANT_TRUE);

    // Stock mouse events, in the order a click makes them.
    sink.seen.clear();
    HWND wnd = ctrl->GetSafeHwnd();
    platform_inject_mouse(wnd, WM_LBUTTONDOWN, 5, 6, MK_LBUTTON);
    platform_inject_mouse(wnd, WM_LBUTTONUP, 5, 6, 0);
    MSG msg;
    // Injected input waits in the queue until it is dispatched. The sink then sees button down
    // (-605), button up (-607) and click (-600), the first two with button 1, no shift keys and
    // the position 5,6.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{ "-605(I2:1,I2:0,I4:5,I4:6)", "-607(I2:1,I2:0,I4:5,I4:6)", "-600()" }));

    // Frozen events are held back; ThrowError becomes the caller's EXCEPINFO.
    IOleControl* oc = query<IOleControl>(unk, IID_IOleControl);
    // An event fired while frozen is dropped, not queued: after thawing, the list holds just the
    // one from the second message.
    oc->FreezeEvents(TRUE);
    sink.seen.clear();
    SendMessageA(wnd, kResized, 1, 2);
    EXPECT_TRUE(sink.seen.empty());
    oc->FreezeEvents(FALSE);
    SendMessageA(wnd, kResized, 1, 2);
    EXPECT_EQ(sink.seen.size(), 1u);
    Call fail({});
    EXCEPINFO info = {};
    EXPECT_EQ(fail.invoke(disp, 3, DISPATCH_METHOD, &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, (SCODE)0x800A2710);
    EXPECT_EQ(info.dwHelpContext, 101u);
    EXPECT_EQ(text(info.bstrDescription), "Invalid index is used.");
    platform_clear_excepinfo(&info);

    // The stock hWnd property answers the window.
    Call hwnd({});
    EXPECT_EQ(hwnd.invoke(disp, DISPID_HWND, DISPATCH_PROPERTYGET), S_OK);
    // The property is a 32-bit LONG, so the handle is cut to the same width for the comparison.
    EXPECT_EQ(hwnd.result.lVal, (LONG)(LONG_PTR)wnd);
    oc->Release();
    disp->Release();
}

TEST_F(ControlFixture, AmbientsModalNoticesAndAccelerators)
{
    EXPECT_FALSE(ctrl->AmbientUserMode());
    EXPECT_EQ(ctrl->AmbientLocaleID(), 0x0407u);
    EXPECT_STREQ(ctrl->AmbientDisplayName(), "Chart1");
    EXPECT_TRUE(ctrl->AmbientShowHatching());   // the container does not say: the default
    // The control is not told of the change; the next line still sees it, so the ambient is asked
    // for again and not remembered from the first call.
    site.user_mode = TRUE;
    EXPECT_TRUE(ctrl->AmbientUserMode());

    ASSERT_EQ(ole->DoVerb(OLEIVERB_UIACTIVATE, nullptr, &site, 0, site.window, &site.pos), S_OK);
    EXPECT_EQ(site.calls.back(), "SetActiveObject");
    site.calls.clear();
    // Calls are counted: the first Pre disables the container's modeless windows and the last Post
    // enables them. An unpaired call would leave them disabled.
    ctrl->PreModalDialog();
    ctrl->PreModalDialog();   // nested: one notice
    ctrl->PostModalDialog();
    ctrl->PostModalDialog();
    EXPECT_EQ(site.calls, (std::vector<std::string>{ "EnableModeless(0)", "EnableModeless(1)" }));

    IOleInPlaceActiveObject* active = query<IOleInPlaceActiveObject>(unk, IID_IOleInPlaceActiveObject);
    MSG tab = { ctrl->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, { 0, 0 } };
    MSG other = { ctrl->GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, { 0, 0 } };
    EXPECT_EQ(active->TranslateAccelerator(&tab), S_OK);
    EXPECT_EQ(active->TranslateAccelerator(&other), S_FALSE);
    active->Release();

    IEnumOLEVERB* verbs = nullptr;
    ASSERT_EQ(ole->EnumVerbs(&verbs), S_OK);
    OLEVERB verb = {};
    ULONG n = 0;
    EXPECT_EQ(verbs->Next(1, &verb, &n), S_OK);
    EXPECT_EQ(verb.lVerb, OLEIVERB_PROPERTIES);
    // The enumerator allocates the verb's name with the COM task allocator, and the caller frees
    // it.
    CoTaskMemFree(verb.lpszVerbName);
    EXPECT_EQ(verbs->Next(1, &verb, &n), S_FALSE);
    verbs->Release();
}

TEST_F(ControlFixture, StockFontChangesAndPersists)
{
    IDispatch* disp = query<IDispatch>(unk, IID_IDispatch);
    Call get({});
    ASSERT_EQ(get.invoke(disp, DISPID_FONT, DISPATCH_PROPERTYGET), S_OK);
    ASSERT_EQ(get.result.vt, VT_DISPATCH);
    IFont* font = query<IFont>(get.result.pdispVal, IID_IFont);
    BSTR name = nullptr;
    font->get_Name(&name);
    EXPECT_EQ(text(name), "Arial");   // the container has no ambient font: the default
    SysFreeString(name);

    // A change made through the font object reaches the control.
    int before = ctrl->font_changes;
    // The property handed out the control's own live font, so a change on it counts as a change of
    // the control and marks it modified.
    EXPECT_EQ(font->put_Bold(TRUE), S_OK);
    EXPECT_EQ(ctrl->font_changes, before + 1);
    EXPECT_TRUE(ctrl->IsModified());
    font->Release();

    // Setting another font copies it: the host's object is not kept.
    FONTDESC desc = { sizeof(FONTDESC), const_cast<LPOLESTR>(u"Courier New"), { 100000 }, 400, 0, FALSE, TRUE, FALSE };
    IFontDisp* host_font = nullptr;
    ASSERT_EQ(OleCreateFontIndirect(&desc, IID_IFontDisp, (void**)&host_font), S_OK);
    Var value;
    value.v.vt = VT_DISPATCH;
    value.v.pdispVal = host_font;   // the Var now owns the reference
    Call put({ value });
    put.name_last_as(DISPID_PROPERTYPUT);
    // Even a put by reference copies. The pointers compared below differ, while IsEqual finds the
    // same attributes in both fonts.
    EXPECT_EQ(put.invoke(disp, DISPID_FONT, DISPATCH_PROPERTYPUTREF), S_OK);
    EXPECT_EQ(sink.seen.back(), "changed -512");
    // A borrowed pointer, not released here, unlike `host`, which came from a query.
    IFont* held = ctrl->InternalGetFont().m_pFont;
    IFont* host = query<IFont>(host_font, IID_IFont);
    EXPECT_NE(held, host);
    EXPECT_EQ(held->IsEqual(host), S_OK);
    host->Release();

    // Saved with the font, loaded back with it.
    IPersistStreamInit* ps = query<IPersistStreamInit>(unk, IID_IPersistStreamInit);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(ps->Save(stream, TRUE), S_OK);
    LARGE_INTEGER zero = { 0 };
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    // This control has no site, so the name it reports after the load can come only from the
    // stream, its default being another font.
    CTestCtrl* other = new CTestCtrl;
    IUnknown* other_unk = other->GetInterface(&IID_IUnknown);
    IPersistStreamInit* ops = query<IPersistStreamInit>(other_unk, IID_IPersistStreamInit);
    ASSERT_EQ(ops->Load(stream), S_OK);
    BSTR loaded = nullptr;
    other->InternalGetFont().m_pFont->get_Name(&loaded);
    EXPECT_EQ(text(loaded), "Courier New");
    SysFreeString(loaded);
    ops->Release();
    other_unk->Release();
    stream->Release();
    ps->Release();
    disp->Release();
}

TEST_F(ControlFixture, ErrorEventShowsItsTextUnlessCancelled)
{
    // The list of message boxes is shared by the whole program, so it is emptied before and after.
    platform_clear_message_boxes();
    for (bool cancel : { false, true }) {
        SCOPED_TRACE(cancel);
        sink.cancel = cancel;
        sink.seen.clear();
        ctrl->FireError(E_FAIL, "Out of paper.", 7);
        ASSERT_EQ(sink.seen.size(), 1u);
        // The first argument is the low word of the error: E_FAIL is 0x80004005, and 0x4005 is
        // 16389. The comparison stops after 30 characters, at the type of the third argument, and
        // leaves the rest open.
        EXPECT_EQ(sink.seen[0].substr(0, 30), "-608(I2:16389,&Out of paper.,I");
    }
    ASSERT_EQ(platform_message_boxes().size(), 1u);   // only the event nobody cancelled
    EXPECT_EQ(platform_message_boxes()[0].text, "Out of paper.");
    platform_clear_message_boxes();
}
