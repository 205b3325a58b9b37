// olecontrol.h - COleControl, the base of an in-process control: its
// window, its drawing, its size, its persistence, its stock Font and
// events, its container and every interface a host uses.
//
// The window: PreCreateWindow names the class (a derived control gives
// its own, e.g. the engine's). The window is created with that class and
// then subclassed: every message reaches OnWndMsg first (the class's
// message map, msgmap.h, then the framework's handlers for painting and the stock
// events), and whatever is not handled reaches the class's own procedure.
// OnCreate runs right after creation, before the window is shown.
// Headless, like every window of the platform: it paints into a surface.
//
// Sizes: the extent is kept in HIMETRIC (0.01 mm); pixels are at 96 dpi
// (HimetricFromPixels / PixelsFromHimetric). The default is 100 x 50 pixels.
//
// Persistence: IPersistStreamInit, IPersistStorage (the stream
// "Contents") and IPersistHistory-style callers carry Serialize's archive
// (by default DoPropExchange over the archive); IPersistPropertyBag runs
// DoPropExchange over the bag; InitNew runs OnResetState. While any of
// them succeeds, the control is unmodified. Every host load runs inside
// LoadGuarded, which by default resets the control when the load fails
// (no half-loaded state); the host's call then fails with the failure's
// HRESULT.
//
// Events go to every sink advised on the event connection point (a sink
// answers QueryInterface for the event interface, whose calls are
// IDispatch's), property changes to the IPropertyNotifySink connection
// point. FreezeEvents holds events back.
//
// While its window handles a message the control holds a reference on
// itself, so a handler that lets go of the host's last one finishes safely.
//
// No exception leaves an interface method or the window procedure.
//
// [SECTION] events   [SECTION] COleControl
#pragma once

#include "platform/framework/cmdtarget.h"
#include "platform/com_objects.h"
#include "platform/framework/dispmap.h"
#include "platform/framework/fontholder.h"
#include "platform/framework/msgmap.h"
#include "platform/framework/propexchange.h"
#include "platform/ole.h"

#include <functional>

class COleControl;


// {==== [SECTION] events
// A by-reference VARIANT_BOOL event argument (a VARIANT_BOOL* alone would
// read as a short*).
struct AfxBoolRef {
    VARIANT_BOOL* p;
};

// One event argument, as the event's declaration types it. Text is
// copied into a BSTR the argument owns for the call.
class AfxEventArg {
public:
    AfxEventArg(short v) { m_v.vt = VT_I2; m_v.iVal = v; }
    AfxEventArg(LONG v) { m_v.vt = VT_I4; m_v.lVal = v; }
    AfxEventArg(float v) { m_v.vt = VT_R4; m_v.fltVal = v; }
    AfxEventArg(double v) { m_v.vt = VT_R8; m_v.dblVal = v; }
    AfxEventArg(bool v) { m_v.vt = VT_BOOL; m_v.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; }
    AfxEventArg(LPCTSTR text);
    AfxEventArg(IDispatch* v) { m_v.vt = VT_DISPATCH; m_v.pdispVal = v; }   // borrowed
    AfxEventArg(short* p) { m_v.vt = VT_BYREF | VT_I2; m_v.piVal = p; }
    AfxEventArg(LONG* p) { m_v.vt = VT_BYREF | VT_I4; m_v.plVal = p; }
    AfxEventArg(double* p) { m_v.vt = VT_BYREF | VT_R8; m_v.pdblVal = p; }
    AfxEventArg(BSTR* p) { m_v.vt = VT_BYREF | VT_BSTR; m_v.pbstrVal = p; }
    AfxEventArg(AfxBoolRef r) { m_v.vt = VT_BYREF | VT_BOOL; m_v.pboolVal = r.p; }
    ~AfxEventArg();
    AfxEventArg(const AfxEventArg&) = delete;
    AfxEventArg& operator=(const AfxEventArg&) = delete;
    const VARIANT& value() const { return m_v; }

private:
    VARIANT m_v = {};   // by-reference and interface values borrowed; a BSTR from text owned
};

// Stock-property bits of "_StockProps".
#define STOCKPROP_BACKCOLOR   0x00000001
#define STOCKPROP_CAPTION     0x00000002
#define STOCKPROP_FONT        0x00000004
#define STOCKPROP_FORECOLOR   0x00000008
#define STOCKPROP_TEXT        0x00000010
#define STOCKPROP_BORDERSTYLE 0x00000020
#define STOCKPROP_ENABLED     0x00000040
#define STOCKPROP_APPEARANCE  0x00000080
// }====

// {==== [SECTION] COleControl
LONG AfxHimetricFromPixels(int pixels);   // at 96 dpi, rounded
int  AfxPixelsFromHimetric(LONG himetric);

class COleControl : public CCmdTarget {
public:
    COleControl();
    ~COleControl() override;

    // Identity, answered by the derived control.
    virtual void  GetClassID(CLSID* clsid) = 0;
    virtual UINT  GetUserTypeNameID() { return 0; }   // string id of the user type name; 0: none
    virtual DWORD GetMiscStatus() { return 0; }       // OLEMISC_ bits
    // The control's dispatch and event interfaces (the event connection
    // point takes sinks of `events`, or their IDispatch).
    void InitializeIIDs(const IID* dispatch, const IID* events);

    // {== window
    HWND m_hWnd = nullptr;   // the control's window; NULL while not active
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The window the container holds and places: the control's own, since
    // no other window is made around it.
    HWND GetOuterWindow() const { return m_hWnd; }
    // The class, styles and name of the window to be made; FALSE cancels.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    // Right after the window exists; -1 destroys it again.
    virtual int  OnCreate(LPCREATESTRUCTA cs);
    // A message for the window: TRUE with *result when handled here.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // The window class's own handling of a message.
    LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Keyboard messages the host offers before dispatching them
    // (IOleInPlaceActiveObject::TranslateAccelerator); TRUE eats one.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Makes the window as a child of `parent` at `pos` (parent's client
    // coordinates), clipped to `clip` when given.
    BOOL CreateControlWindow(HWND parent, const RECT& pos, const RECT* clip = nullptr);
    void DestroyControlWindow();
    // }==

    // {== drawing
    // WM_PAINT: begins painting, DrawContent, ends painting.
    virtual void OnPaint();
    // The framework's paint into `dc`: OnDraw with the client rectangle.
    void DrawContent(HDC dc);
    virtual void OnDraw(HDC dc, const RECT& bounds, const RECT& invalid);
    // Drawing into a metafile context; the default is OnDraw.
    virtual void OnDrawMetafile(HDC dc, const RECT& bounds);
    // The colours the control draws with (task memory, the caller's); FALSE: none.
    virtual BOOL OnGetColorSet(DVTARGETDEVICE* target, HDC target_info, LOGPALETTE** colors);
    // Repaints `rect` (NULL: everything) when the control has a window.
    virtual void InvalidateControl(LPCRECT rect = nullptr, BOOL erase = TRUE);
    // How far the content is shifted inside the window [pixels]: negative
    // when the window is clipped at its left or top.
    POINT m_ptOffset = { 0, 0 };
    // }==

    // {== size
    void GetControlSize(int* cx, int* cy);     // [pixels]
    BOOL SetControlSize(int cx, int cy);       // [pixels]
    // A new extent [HIMETRIC]; FALSE refuses it.
    virtual BOOL OnSetExtent(LPSIZEL size);
    // }==

    // {== state
    virtual void SetModifiedFlag(BOOL modified = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // }==

    // {== persistence
    virtual void DoPropExchange(CPropExchange* px);   // version, extent, stock properties
    virtual void OnResetState();                      // DoPropExchange over defaults
    virtual void Serialize(CArchive& ar);             // DoPropExchange over the archive
    BOOL ExchangeVersion(CPropExchange* px, DWORD version_default, BOOL convert = TRUE);
    BOOL ExchangeExtent(CPropExchange* px);           // "_ExtentX", "_ExtentY"
    virtual void ExchangeStockProps(CPropExchange* px);   // "_StockProps" and what its bits name
    // Runs a host's load (stream, storage, property bag); when `load`
    // throws, the control is reset and the exception goes on. A control
    // that can put back what it held before overrides this.
    virtual void LoadGuarded(const std::function<void()>& load);
    DWORD m_dwVersionLoaded = 0;   // the version ExchangeVersion read
    // }==

    // {== stock Font and hWnd
    CFontHolder& InternalGetFont();   // made from the ambient font on first use
    IDispatch* GetFont();             // the Font property: with a reference
    void SetFont(IDispatch* font);    // a copy of `font` (NULL: the ambient or default font)
    // The stock font changed (set, or one of its properties): the default repaints.
    virtual void OnFontChanged();
    LONG GetHwndProperty() { return (LONG)(LONG_PTR)m_hWnd; }
    // Rows for a derived control's dispatch map.
    static constexpr AFX_DISPMAP_ENTRY StockFontRow()
    {
        return afxdisp::property_ref<&COleControl::GetFont, &COleControl::SetFont, &COleControl::SetFont,
                                     VT_DISPATCH>("Font", DISPID_FONT);
    }
    static constexpr AFX_DISPMAP_ENTRY StockHwndRow()
    {
        return afxdisp::property<&COleControl::GetHwndProperty, nullptr, VT_I4>("hWnd", DISPID_HWND);
    }
    // }==

    // {== events
    // Fires event `dispid` to every sink with `args` in declaration order,
    // each typed as AfxEventArg takes it: FireEvent(5, (LONG)w, (LONG)h),
    // FireEvent(2, AfxBoolRef{&ok}). Nothing while events are frozen.
    template <class... A> void FireEvent(DISPID dispid, A... args)
    {
        if constexpr (sizeof...(A) == 0) {
            fire_held(dispid, nullptr, 0);
        } else {
            const AfxEventArg held[] = { AfxEventArg(args)... };
            fire_held(dispid, held, sizeof...(A));
        }
    }
    void FireClick();
    void FireDblClick();
    void FireKeyDown(short* key, short shift);
    void FireKeyUp(short* key, short shift);
    void FireKeyPress(short* key);
    void FireMouseDown(short button, short shift, LONG x, LONG y);
    void FireMouseMove(short button, short shift, LONG x, LONG y);
    void FireMouseUp(short button, short shift, LONG x, LONG y);
    // The stock Error event; unless a handler cancels it, a message box
    // shows the description.
    void FireError(SCODE sc, LPCTSTR description, UINT help_id = 0);
    void BoundPropertyChanged(DISPID dispid);
    BOOL BoundPropertyRequestEdit(DISPID dispid);   // FALSE when a sink refuses
    // Mouse buttons down, as the stock mouse events report them: 1 left,
    // 2 right, 4 middle.
    short m_iButtonState = 0;
    // }==

    // {== errors
    // Automation errors with a status code (wCode 0); help id (UINT)-1:
    // the description's string id is the help context.
    [[noreturn]] void ThrowError(SCODE sc, UINT description_id, UINT help_id = (UINT)-1);
    [[noreturn]] void ThrowError(SCODE sc, LPCTSTR description, UINT help_context = 0);
    // }==

    // {== container
    IOleClientSite* GetClientSite() { return m_pClientSite; }   // no reference added
    virtual void OnSetClientSite() {}
    // An ambient property of the container converted to `vt` (VT_BOOL:
    // BOOL, VT_I4: LONG, VT_UI4: DWORD, VT_BSTR: CString, VT_DISPATCH:
    // IDispatch* with a reference); FALSE when the container has none.
    BOOL GetAmbientProperty(DISPID dispid, VARTYPE vt, void* value);
    BOOL AmbientUserMode();          // TRUE when unknown
    LCID AmbientLocaleID();          // the user's when unknown
    IFontDisp* AmbientFont();        // with a reference; NULL when unknown
    OLE_COLOR AmbientBackColor();    // the window colour when unknown
    OLE_COLOR AmbientForeColor();    // the window text colour when unknown
    CString AmbientDisplayName();
    BOOL AmbientUIDead();            // FALSE when unknown
    BOOL AmbientShowHatching();      // TRUE when unknown
    BOOL AmbientShowGrabHandles();   // TRUE when unknown
    virtual void OnAmbientPropertyChange(DISPID dispid);
    // Around a modal dialog of the control: the container's frame is told
    // to stop (and resume) its own modeless UI.
    void PreModalDialog(HWND owner = nullptr);
    void PostModalDialog(HWND owner = nullptr);
    int  GetModalDepth() const { return m_nModalDepth; }
    // The properties verb; the default asks the container's control site
    // to show the property frame and, when the site does not, runs the
    // platform's frame (OleCreatePropertyFrame) over GetPropPageIDs with
    // the control's IDispatch, owned by `parent` (else the window's
    // parent). FALSE when nothing was shown.
    virtual BOOL OnProperties(LPMSG msg, HWND parent, LPCRECT rect);
    // The control's property pages, in display order (count set).
    virtual const CLSID* GetPropPageIDs(ULONG& count);
    // The control's class type information (IProvideClassInfo): the
    // default finds the class in the type library of the module's file.
    virtual HRESULT GetClassTypeInfo(ITypeInfo** out);
    BOOL IsInPlaceActive() const { return m_bInPlaceActive; }
    // }==

    DECLARE_INTERFACE_MAP()
    IUnknown* GetInterface(const IID* iid) override;   // the dispatch IID too
    const IID& GetDispatchIID() const override;        // the one InitializeIIDs gave

protected:
    // {== the interfaces, for derived controls that wrap one of them
    struct XOleObject : AfxInterface<COleControl, IOleObject> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
        HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** out) override;
        HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
        HRESULT STDMETHODCALLTYPE Close(DWORD save_option) override;
        HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) override;
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** out) override;
        HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) override;
        HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** out) override;
        HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                                         LPCRECT pos) override;
        HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** out) override;
        HRESULT STDMETHODCALLTYPE Update() override;
        HRESULT STDMETHODCALLTYPE IsUpToDate() override;
        HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* name) override;
        HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
        HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
        HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** out) override;
        HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
        HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) override;
    } m_xOleObject{this};

    struct XOleInPlaceObject : AfxInterface<COleControl, IOleInPlaceObject> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
        HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
        HRESULT STDMETHODCALLTYPE UIDeactivate() override;
        HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT clip) override;
        HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override;
    } m_xOleInPlaceObject{this};

    struct XOleInPlaceActiveObject : AfxInterface<COleControl, IOleInPlaceActiveObject> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override;
        HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg) override;
        HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL active) override;
        HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL active) override;
        HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) override;
        HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override;
    } m_xOleInPlaceActiveObject{this};

    struct XOleControl : AfxInterface<COleControl, IOleControl> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) override;
        HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* msg) override;
        HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) override;
        HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) override;
    } m_xOleControl{this};

    struct XViewObject : AfxInterface<COleControl, IViewObjectEx> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                       HDC target_info, HDC draw, LPCRECTL bounds, LPCRECTL window_bounds,
                                       PFN_DRAW_CONTINUE keep_going, ULONG_PTR keep_going_arg) override;
        HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                              HDC target_info, LOGPALETTE** colors) override;
        HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspect_info, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unfreeze(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
        HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
        HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, LPSIZEL size) override;
        HRESULT STDMETHODCALLTYPE GetRect(DWORD aspect, LPRECTL rect) override;
        HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* status) override;
        HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT at, LONG close_hint,
                                                DWORD* result) override;
        HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG close_hint,
                                               DWORD* result) override;
        HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, HDC target_info,
                                                   DVEXTENTINFO* info, LPSIZEL size) override;
    } m_xViewObject{this};

    struct XPersistStreamInit : AfxInterface<COleControl, IPersistStreamInit> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE IsDirty() override;
        HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
        HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clear_dirty) override;
        HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;
        HRESULT STDMETHODCALLTYPE InitNew() override;
    } m_xPersistStreamInit{this};

    struct XPersistStorage : AfxInterface<COleControl, IPersistStorage> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE IsDirty() override;
        HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE Load(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL same_as_load) override;
        HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* storage) override;
        HRESULT STDMETHODCALLTYPE HandsOffStorage() override;
    } m_xPersistStorage{this};

    struct XPersistPropertyBag : AfxInterface<COleControl, IPersistPropertyBag> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE InitNew() override;
        HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) override;
        HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clear_dirty, BOOL save_all) override;
    } m_xPersistPropertyBag{this};

    struct XProvideClassInfo : AfxInterface<COleControl, IProvideClassInfo> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) override;
    } m_xProvideClassInfo{this};

    struct XConnPtContainer : AfxInterface<COleControl, IConnectionPointContainer> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) override;
        HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) override;
    } m_xConnPtContainer{this};

    struct XSpecifyPropertyPages : AfxInterface<COleControl, ISpecifyPropertyPages> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;
    } m_xSpecifyPropertyPages{this};

    // The stock font's changes come back through this sink. It is an
    // object of its own inside the control: it answers only for itself and
    // is not counted (the font holding it must not keep the control alive;
    // the holder lets the font go before the control goes).
    struct XFontNotification : AfxInterface<COleControl, IPropertyNotifySink> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override;
        HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) override;
    } m_xFontNotification{this};
    // }==

    // Persistence bodies shared by the interfaces (they throw).
    void load_from_stream(IStream* stream);
    void save_to_stream(IStream* stream, BOOL clear_dirty);

private:
    friend LRESULT CALLBACK afx_control_window_proc(HWND, UINT, WPARAM, LPARAM);
    void fire_held(DISPID dispid, const AfxEventArg* args, size_t count);
    BOOL handle_stock_message(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    HRESULT activate(LONG verb, HWND parent, LPCRECT pos);
    void deactivate();
    void ui_deactivate();
    void place_window(const RECT& pos, const RECT* clip);
    void fit_window_to_extent();   // the window's size from the extent

    LONG m_cxExtent;                    // [HIMETRIC]
    LONG m_cyExtent;
    BOOL m_bModified = FALSE;
    int  m_nFreezeEvents = 0;           // > 0: events are held back
    int  m_nModalDepth = 0;             // modal dialogs up
    bool m_bInPlaceActive = false;
    bool m_bUIActive = false;
    WNDPROC m_pfnSuper = nullptr;       // the window class's procedure
    IID  m_iidDispatch = IID_NULL;      // the control's dispatch interface
    IID  m_iidEvents = IID_NULL;        // the control's event interface
    IOleClientSite*   m_pClientSite = nullptr;     // one reference
    IOleControlSite*  m_pControlSite = nullptr;    // one reference, when the site has it
    IDispatch*        m_pAmbientDispatch = nullptr; // one reference: the site's ambient properties
    IOleInPlaceSite*  m_pInPlaceSite = nullptr;    // one reference while in place
    IOleInPlaceFrame* m_pInPlaceFrame = nullptr;   // one reference while in place
    IOleInPlaceUIWindow* m_pInPlaceDoc = nullptr;  // one reference while in place, may be NULL
    IUnknown*         m_pViewAdvise = nullptr;     // the view's advise sink, one reference
    DWORD             m_dwViewAdviseAspects = 0;
    DWORD             m_dwViewAdviseFlags = 0;
    CFontHolder       m_font{&m_xFontNotification};
    // Inside the control: their references are the control's.
    std::unique_ptr<PlatformConnectionPoint> m_pEventConnPt;   // made anew by InitializeIIDs
    PlatformConnectionPoint m_xNotifyConnPt{&m_xConnPtContainer, IID_IPropertyNotifySink};
};
// }====
