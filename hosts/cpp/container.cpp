// container.cpp - the container window, its sites and ambients, the pump,
// pictures and input.
//
// The Site object is the container's COM face: one object answering the
// client site, in-place site, control site, frame and ambient dispatch,
// as small containers usually are. It outlives the Container only while
// the control still holds it; once the Container goes it answers no more
// than a detached site would.
#include "host/container.h"

#include "host/error.h"
#include "host/persist.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace host {

namespace {

constexpr const char* kWindowClass = "Qel3dHostContainer";
// A pump stops after this many messages, so a window that keeps posting
// to itself cannot hang a test.
constexpr int kMaxPumped = 100000;

// Holds plain pointers: the constructor adds itself and the destructor must take itself out before
// its window goes.
std::vector<Container*>& live_containers()
{
    static std::vector<Container*> all;   // this thread's containers, oldest first
    return all;
}

LRESULT CALLBACK container_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SIZE) {
        // Windows can send WM_SIZE while the window is still being created. The container is not
        // listed then, so nothing is found and the message is dropped. The second test rules out
        // an outer container found through its child window.
        if (Container* c = Container::of_window(wnd); c && c->window() == wnd)
            c->resize(LOWORD(lp), HIWORD(lp));
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

bool register_window_class()
{
    // Registering the same class name twice fails, so success is remembered. A failure is not, and
    // the next container tries again.
    static bool done = false;
    if (done)
        return true;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = container_proc;
    // A system colour used as a class brush is passed as its index plus one, since index zero
    // would read as no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    done = RegisterClassA(&wc) != 0;
    return done;
}

}  // namespace

// There are 2540 HIMETRIC units and 96 pixels to the inch. Half the divisor is added with the
// value's sign, so halves round away from zero: 100 pixels give 254048 / 96 = 2646. The long long
// factor keeps the product from overflowing.
LONG pixels_to_himetric(int pixels) { return static_cast<LONG>((pixels * 2540LL + (pixels >= 0 ? 48 : -48)) / 96); }
// The reverse, rounded the same way: 2646 gives 255286 / 2540 = 100, so a pixel size survives the
// trip there and back.
int  himetric_to_pixels(LONG h) { return static_cast<int>((h * 96LL + (h >= 0 ? 1270 : -1270)) / 2540); }

// {==== the site
// A web page's document interface, which a control asks the client
// site's container for to learn that it lives in a page.
constexpr IID kIID_IHTMLDocument = { 0x626FC520, 0xA41E, 0x11CF, { 0xA7, 0x31, 0x00, 0xA0, 0xC9, 0x08, 0x26, 0x37 } };

// All the interfaces share one reference count. The site and the control hold each other while
// attached, and Container::close has to break that ring.
struct Container::Site : IOleClientSite, IOleInPlaceSite, IOleControlSite, IDispatch, IOleInPlaceFrame,
                         IOleContainer {
    std::atomic<ULONG> refs{1};
    Container* owner;                        // NULL once the Container is gone
    HWND wnd;                                // the container's window
    RECT pos = {};                           // the control's rectangle [container client]
    ComPtr<IUnknown> control;
    // The pointers from here to active are other faces of control. They can be empty before,
    // during and after an attach, so the callbacks below test them before use.
    ComPtr<IOleObject> ole;
    ComPtr<IOleInPlaceObject> inplace;
    ComPtr<IOleInPlaceActiveObject> active;  // from SetActiveObject, else the control's own
    // Values set by the container, plus the default font once it has been asked for.
    std::map<DISPID, Variant> ambients;
    // The transparent comparison lets Container::notices look up a string_view without making a
    // string.
    std::map<std::string, int, std::less<>> notices;
    int accel_keys = 0;
    bool web_page = false;                   // the container answers as a web page's document

    Site(Container* c, HWND w) : owner(c), wnd(w) {}
    virtual ~Site() = default;

    // A first notice creates its entry at zero and then counts it. The counts carry on when
    // another control is attached.
    void note(const char* what) { notices[what]++; }

    // {==== IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        // Each base has its own vtable pointer, so the exact cast matters: a plain this would give
        // the caller the wrong table. IUnknown goes to one fixed base so that identity comparisons
        // hold, and IOleWindow, which two bases share, goes to the in-place site.
        void* p = nullptr;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
            p = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceSite) || IsEqualIID(riid, IID_IOleWindow))
            p = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(riid, IID_IOleControlSite))
            p = static_cast<IOleControlSite*>(this);
        else if (IsEqualIID(riid, IID_IDispatch))
            p = static_cast<IDispatch*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceFrame) || IsEqualIID(riid, IID_IOleInPlaceUIWindow))
            p = static_cast<IOleInPlaceFrame*>(this);
        else if (IsEqualIID(riid, IID_IOleContainer) || IsEqualIID(riid, IID_IParseDisplayName))
            p = static_cast<IOleContainer*>(this);
        else if (web_page && IsEqualIID(riid, kIID_IHTMLDocument))
            p = static_cast<IOleContainer*>(this);   // the document itself has nothing a control calls
        *ppv = p;
        if (!p)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG n = --refs;
        if (n == 0)
            delete this;
        return n;
    }
    // }====

    // {==== IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override
    {
        // The site is its own container, so the question for a web page's document comes back to
        // QueryInterface above, where web_page decides.
        if (!out)
            return E_POINTER;
        *out = static_cast<IOleContainer*>(this);
        AddRef();
        return S_OK;
    }
    // }====

    // {==== IOleContainer: one control, nothing to parse or enumerate
    HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx*, LPOLESTR, ULONG* eaten, IMoniker** out) override
    {
        if (eaten)
            *eaten = 0;
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(DWORD, IEnumUnknown** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE LockContainer(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { note("ShowObject"); return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { note("OnShowWindow"); return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    // }====

    // {==== IOleWindow (of the in-place site and the frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override
    {
        if (!out)
            return E_POINTER;
        *out = wnd;
        // Once the Container is gone its window is destroyed, and the failure tells the control
        // not to use the handle.
        return owner ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return S_OK; }
    // }====

    // {==== IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return owner ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { note("OnInPlaceActivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { note("OnUIActivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT p,
                                               LPRECT clip, OLEINPLACEFRAMEINFO* info) override
    {
        // The frame is this object again, and the caller owns the added reference. A null document
        // window tells the control that the document and frame windows are the same.
        if (frame) {
            *frame = static_cast<IOleInPlaceFrame*>(this);
            AddRef();
        }
        if (doc)
            *doc = nullptr;
        // Position and clip are the same rectangle, so none of the control is cut off.
        if (p)
            *p = pos;
        if (clip)
            *clip = pos;
        if (info) {
            info->fMDIApp = FALSE;
            info->hwndFrame = wnd;
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { note("OnUIDeactivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override
    {
        note("OnInPlaceDeactivate");
        // Without this, pump_messages would go on offering keys to an object that is no longer
        // active.
        active.reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return inplace ? inplace->UIDeactivate() : S_OK; }
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT r) override
    {
        note("OnPosRectChange");
        if (!r)
            return E_POINTER;
        // The rectangle is stored even when inplace is still empty, as it is while attach runs
        // DoVerb; the control is then simply told S_OK.
        pos = *r;
        return inplace ? inplace->SetObjectRects(&pos, &pos) : S_OK;
    }
    // }====

    // {==== IOleControlSite
    HRESULT STDMETHODCALLTYPE OnControlInfoChanged() override { note("OnControlInfoChanged"); return S_OK; }
    HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) override
    {
        if (!himetric || !container)
            return E_POINTER;
        // Only the direction flags count: the container's origin is also the control's, so a
        // position and a size convert alike. If both directions are set, this one wins. For
        // example, 2540 units become 96.0.
        if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
            container->x = himetric->x * 96.0f / 2540.0f;
            container->y = himetric->y * 96.0f / 2540.0f;
        } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
            // The fraction is first rounded to a whole pixel, away from zero at a half, and then
            // converted: 10.6 becomes 11 pixels and so 291 units.
            himetric->x = pixels_to_himetric(static_cast<int>(container->x + (container->x >= 0 ? 0.5f : -0.5f)));
            himetric->y = pixels_to_himetric(static_cast<int>(container->y + (container->y >= 0 ? 0.5f : -0.5f)));
        } else {
            return E_INVALIDARG;
        }
        return S_OK;
    }
    // The control's own TranslateAccelerator passes keys it does not want
    // back to us; a container with no accelerators of its own has none.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*, DWORD) override
    {
        note("TranslateAccelerator");
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE OnFocus(BOOL) override { note("OnFocus"); return S_OK; }
    HRESULT STDMETHODCALLTYPE ShowPropertyFrame() override { note("ShowPropertyFrame"); return E_NOTIMPL; }
    // }====

    // {==== IDispatch: the ambient properties
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** out) override
    {
        if (out)
            *out = nullptr;
        return DISP_E_BADINDEX;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID, DISPID* ids) override
    {
        // Ambients are reached by number only, so each name asked for comes back as unknown.
        for (UINT i = 0; ids && i < count; i++)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override
    {
        // A bit test, because callers often pass method and property get together.
        if (!(flags & DISPATCH_PROPERTYGET))
            return DISP_E_MEMBERNOTFOUND;
        if (params && params->cArgs)
            return DISP_E_BADPARAMCOUNT;
        if (!result)
            return E_POINTER;
        // ambient can throw while it makes the font, and no C++ exception may leave a COM method,
        // so each one becomes a result code.
        try {
            Variant v = ambient(id);
            // Empty stands for an ambient this container does not have, and the control then falls
            // back on its own default.
            if (v.vt == VT_EMPTY)
                return DISP_E_MEMBERNOTFOUND;
            // The result is an out parameter that may hold garbage, so it is initialised, not
            // cleared.
            VariantInit(result);
            return VariantCopy(result, &v);
        } catch (const ComError& e) {
            return e.hresult;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }
    Variant ambient(DISPID id)
    {
        // A stored value comes before the built-in font, so set_ambient can replace the font, and
        // removing that value brings the default back.
        auto it = ambients.find(id);
        if (it != ambients.end())
            return it->second;
        if (id == DISPID_AMBIENT_FONT) {
            // FONTSIZE scales the 8 points to the currency form that the cySize field takes,
            // 80000.
            FONTDESC desc = { sizeof(FONTDESC), const_cast<LPOLESTR>(u"Arial"), FONTSIZE(8), 400, 0,
                              FALSE, FALSE, FALSE };
            ComPtr<IDispatch> font;
            check(OleCreateFontIndirect(&desc, IID_IFontDisp, font.out_void()), "OleCreateFontIndirect");
            // Stored on first use, so that later questions get the same font object.
            return ambients[id] = Variant::from_dispatch(font.get());
        }
        return Variant();
    }
    // }====

    // {==== IOleInPlaceUIWindow and IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) override
    {
        if (!border)
            return E_POINTER;
        // Nothing is taken off for toolbars, so the frame offers its whole client area.
        return GetClientRect(wnd, border) ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* obj, LPCOLESTR) override
    {
        note("SetActiveObject");
        // Replaces whatever attach or an earlier call left here; translate_accelerator sends keys
        // to this object.
        active = ComPtr<IOleInPlaceActiveObject>::share(obj);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }
    // The frame's version declines like the control site's, but leaves no notice.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }
    // }====
};
// }====

// {==== the container
Container::Container(int width, int height)
{
    if (!register_window_class())
        throw ComError(E_FAIL, "cannot register the container window class");
    wnd_ = CreateWindowExA(0, kWindowClass, "qel3d host", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                           width, height, nullptr, nullptr, nullptr, nullptr);
    if (!wnd_)
        throw ComError(E_FAIL, "cannot create the container window");
    // The site starts with one reference, which belongs to the Container until its destructor
    // releases it.
    site_ = new Site(this, wnd_);
    site_->pos = RECT{ 0, 0, width, height };
    // The colours use the OLE form for a system colour: the top bit set and the colour's index
    // below. The font is missing because ambient makes it on demand.
    const std::pair<DISPID, Variant> defaults[] = {
        { DISPID_AMBIENT_USERMODE, Variant::from_bool(true) },
        { DISPID_AMBIENT_LOCALEID, Variant::from_i4(0x0409) },
        { DISPID_AMBIENT_BACKCOLOR, Variant::from_i4(static_cast<LONG>(0x80000000u | COLOR_WINDOW)) },
        { DISPID_AMBIENT_FORECOLOR, Variant::from_i4(static_cast<LONG>(0x80000000u | COLOR_WINDOWTEXT)) },
        { DISPID_AMBIENT_DISPLAYNAME, Variant::from_text(u"Control") },
        { DISPID_AMBIENT_MESSAGEREFLECT, Variant::from_bool(false) },
        { DISPID_AMBIENT_UIDEAD, Variant::from_bool(false) },
        { DISPID_AMBIENT_SHOWGRABHANDLES, Variant::from_bool(false) },
        { DISPID_AMBIENT_SHOWHATCHING, Variant::from_bool(false) },
    };
    for (const auto& [id, v] : defaults)
        site_->ambients[id] = v;
    // Listed last, so of_window cannot find a container whose site is not yet there.
    live_containers().push_back(this);
}

Container::~Container()
{
    // The control is closed while its site and window still work, since it may call back to them.
    // The container then leaves the list before DestroyWindow, so that messages sent during
    // destruction find no container.
    close();
    auto& all = live_containers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    site_->owner = nullptr;
    site_->ambients.clear();   // the font object goes now, not with the last site reference
    // Gives up the Container's reference only; a control that still holds the site keeps it alive,
    // with owner already null.
    site_->Release();
    DestroyWindow(wnd_);
}

Dispatch Container::create(std::string_view progid_or_clsid, const Init& init)
{
    // This reference ends with the function; by then attach has taken the container's own.
    ComPtr<IUnknown> obj = create_object(progid_or_clsid);
    return attach(obj.get(), init);
}

// Swaps in a new control: the old one is closed, the new one is given its site and its state,
// sized, and activated in place. If a checked step throws, close undoes the steps already taken
// and the error goes on to the caller.
Dispatch Container::attach(IUnknown* control, const Init& init)
{
    close();
    Site& s = *site_;
    try {
        s.control = ComPtr<IUnknown>::share(control);
        check(control->QueryInterface(IID_IOleObject, s.ole.out_void()), "the control has no IOleObject");
        IOleClientSite* client = static_cast<IOleClientSite*>(site_);
        // Stays zero if the status cannot be read, and the site is then set after the state is
        // loaded.
        DWORD misc = 0;
        s.ole->GetMiscStatus(DVASPECT_CONTENT, &misc);
        // A control with this flag reads ambients while it loads or initialises, so it needs its
        // site before its state.
        bool site_first = (misc & OLEMISC_SETCLIENTSITEFIRST) != 0;
        if (site_first)
            check(s.ole->SetClientSite(client), "IOleObject::SetClientSite");
        // A caller's init takes the place of init_new and is not run on top of it, so it must
        // bring the control to a ready state by itself.
        if (init)
            init(control);
        else
            init_new(control);
        if (!site_first)
            check(s.ole->SetClientSite(client), "IOleObject::SetClientSite");
        s.ole->SetHostNames(u"qel3d host", nullptr);
        // The size is passed on before activation, so that the control opens with the size of pos.
        SIZEL extent = { pixels_to_himetric(s.pos.right - s.pos.left), pixels_to_himetric(s.pos.bottom - s.pos.top) };
        s.ole->SetExtent(DVASPECT_CONTENT, &extent);
        check(s.ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, client, 0, wnd_, &s.pos),
              "IOleObject::DoVerb(OLEIVERB_INPLACEACTIVATE)");
        control->QueryInterface(IID_IOleInPlaceObject, s.inplace.out_void());
        // During DoVerb the control may already have named its active object through
        // SetActiveObject; only if it has not is the control itself asked.
        if (!s.active)
            control->QueryInterface(IID_IOleInPlaceActiveObject, s.active.out_void());
    } catch (...) {
        close();
        throw;
    }
    return dispatch();
}

// Can be called at any time, even twice or after a half-finished attach, because each pointer is
// tested and then emptied.
void Container::close()
{
    Site& s = *site_;
    // The order matters: the control first leaves its window, then closes without saving, and only
    // then loses its site, which it may still call during the first two steps.
    if (s.inplace)
        s.inplace->InPlaceDeactivate();
    if (s.ole) {
        s.ole->Close(OLECLOSE_NOSAVE);
        // Makes the control drop its reference to the site; otherwise the two could keep each
        // other alive.
        s.ole->SetClientSite(nullptr);
    }
    s.active.reset();
    s.inplace.reset();
    s.ole.reset();
    s.control.reset();
}

HWND Container::window() const { return wnd_; }

// Gives null when nothing is active in place or the control reports no window. The input and
// picture methods then use the container's window instead.
HWND Container::control_window() const
{
    HWND h = nullptr;
    if (site_->inplace && SUCCEEDED(site_->inplace->GetWindow(&h)))
        return h;
    return nullptr;
}

// Borrowed: no reference is added, so the pointer is good only while the control stays attached.
IUnknown* Container::control() const { return site_->control.get(); }

Dispatch Container::dispatch() const
{
    return Dispatch(site_->control.query<IDispatch>(IID_IDispatch));
}

IOleInPlaceActiveObject* Container::active_object() const { return site_->active.get(); }

void Container::set_ambient(DISPID id, const Variant& value)
{
    // An empty value takes the ambient away, and the control is then told it does not exist,
    // except for the font, which goes back to the default.
    if (value.vt == VT_EMPTY)
        site_->ambients.erase(id);
    else
        site_->ambients[id] = value;
    // Sent after the map is changed, because the control may ask for the new value from inside
    // this call.
    if (auto ctl = site_->control.query<IOleControl>(IID_IOleControl))
        ctl->OnAmbientPropertyChange(id);
}

// Takes the same path as the control's own question, so it may create the default font and can
// throw.
Variant Container::ambient(DISPID id) const { return site_->ambient(id); }

// The control is not told of a change, so one that asks only while loading needs this set before
// it is attached.
void Container::set_web_page(bool page) { site_->web_page = page; }

void Container::resize(int width, int height)
{
    Site& s = *site_;
    RECT now = {};
    GetClientRect(wnd_, &now);
    // A new size takes two passes. The first only moves the window; the WM_SIZE that follows comes
    // back with the client size now in force, finds it equal, and goes on to size the control. A
    // call with the size already in force goes straight there.
    if (now.right != width || now.bottom != height) {
        MoveWindow(wnd_, 0, 0, width, height, TRUE);   // comes back here through WM_SIZE
        return;
    }
    s.pos = RECT{ 0, 0, width, height };
    if (s.ole) {
        SIZEL extent = { pixels_to_himetric(width), pixels_to_himetric(height) };
        // The extent is the size in HIMETRIC and the rectangles below are the place in pixels;
        // both are passed on so that they agree.
        s.ole->SetExtent(DVASPECT_CONTENT, &extent);
    }
    if (s.inplace)
        s.inplace->SetObjectRects(&s.pos, &s.pos);
}

bool Container::save_png(const std::string& path)
{
    // Waiting paint messages are handled first, so that the picture shows the latest state.
    pump_messages();
    HWND w = control_window();
    return save_window_png(w ? w : wnd_, path);
}

void Container::mouse(UINT msg, int x, int y, WPARAM keys)
{
    HWND w = control_window();
    platform_inject_mouse(w ? w : wnd_, msg, x, y, keys);
    // Each event is handled before the next is injected, so the control has reacted when this
    // returns, and click and drag see its state change step by step.
    pump_messages();
}

void Container::click(int x, int y, WPARAM keys)
{
    mouse(WM_LBUTTONDOWN, x, y, keys);
    mouse(WM_LBUTTONUP, x, y, keys);
}

void Container::double_click(int x, int y)
{
    click(x, y);
    click(x, y);
    // the next click starts afresh instead of making a third of a kind
    platform_advance_clock(GetDoubleClickTime() + 1);
}

void Container::drag(int x0, int y0, int x1, int y1, int steps)
{
    // At least one step, so that the division below is never by zero.
    steps = std::max(steps, 1);
    mouse(WM_LBUTTONDOWN, x0, y0);
    // Multiplying before dividing spreads the rounding and makes the last move land exactly on the
    // end point: from 10 to 20 in 4 steps gives 12, 15, 17 and 20.
    for (int i = 1; i <= steps; i++)
        mouse(WM_MOUSEMOVE, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, MK_LBUTTON);
    mouse(WM_LBUTTONUP, x1, y1);
}

// Both the press and the release are injected before the pump runs; the pump then makes any
// character message out of the press.
void Container::key(UINT vk)
{
    HWND w = control_window();
    platform_inject_key(w ? w : wnd_, vk, TRUE);
    platform_inject_key(w ? w : wnd_, vk, FALSE);
    pump_messages();
}

void Container::type(std::string_view text)
{
    HWND w = control_window();
    // Read as unsigned, so that a byte above 127 does not turn into a huge negative-looking
    // character code. No key presses are made, only characters, one for each byte.
    for (unsigned char c : text)
        PostMessageA(w ? w : wnd_, WM_CHAR, c, 1);
    pump_messages();
}

int Container::notices(std::string_view name) const
{
    // A notice that never came counts as 0, and so does a misspelt name.
    auto it = site_->notices.find(name);
    return it == site_->notices.end() ? 0 : it->second;
}

int Container::accelerator_keys() const { return site_->accel_keys; }

bool Container::translate_accelerator(MSG* msg)
{
    if (!site_->active)
        return false;
    // Counts each key message offered, whether or not the control takes it.
    site_->accel_keys++;
    ComPtr<IOleInPlaceActiveObject> keep = site_->active;   // the call may deactivate the control
    // Only S_OK means the key was used; S_FALSE and errors alike leave the message to be
    // dispatched as usual.
    return keep->TranslateAccelerator(msg) == S_OK;
}

Container* Container::of_window(HWND wnd)
{
    // IsChild matches at any depth, so a window inside the control leads to its container as well.
    for (Container* c : live_containers())
        if (c->wnd_ == wnd || IsChild(c->wnd_, wnd))
            return c;
    return nullptr;
}
// }====

// {==== pump and pictures
int pump_messages()
{
    // Runs until the queue is empty and does not wait for more. The count returned includes
    // messages that were not dispatched.
    int n = 0;
    MSG msg;
    while (n < kMaxPumped && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        n++;
        // Dropped and not posted again, so a quit request neither ends this pump nor reaches a
        // later one.
        if (msg.message == WM_QUIT)
            continue;
        // Keys and characters go to the active control before TranslateMessage, so a key it takes
        // as an accelerator does not also arrive as a character.
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
            Container* c = Container::of_window(msg.hwnd);
            if (c && c->translate_accelerator(&msg))
                continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return n;
}

bool save_window_png(HWND wnd, const std::string& path)
{
    // A window without a surface gives false and writes no file. The bitmap is not deleted here.
    HBITMAP surface = platform_window_surface(wnd);
    return surface && platform_save_bitmap_png(surface, path.c_str());
}
// }====

}  // namespace host
