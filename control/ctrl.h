// ctrl.h - CQel3dCtrl, the chart control: one engine graph and the tree
// of automation objects wired to it, and the services the objects and
// the property pages use (changed marking, the held state, the batch
// commit, the register of open pages).
//
// Lifetime: the members (Header ... ActionMaps) are embedded and count
// their references on the control, so any member a host holds keeps the
// control and its graph alive. Objects made on their own (the action
// maps) are detached when the control goes. Destruction tears the
// members down first (each gives back what it holds in the engine) and
// destroys the graph last.
//
// Drawing state: the engine's REPAINT (0x0108) is the truth of
// "batched" (IsBatched is its negation). The held state nests: the
// outermost SetHeld(TRUE) remembers REPAINT and turns it off, the matching
// SetHeld(FALSE) puts the remembered value back.
//
// [SECTION] services for the pages   [SECTION] CQel3dCtrl
#pragma once

#include "action_maps.h"
#include "automation/qel_cmdtarget.h"
#include "automation/safety.h"
#include "model/border.h"
#include "model/chart_area.h"
#include "model/chart_group_collection.h"
#include "model/chart_label_collection.h"
#include "model/interior.h"
#include "model/legend.h"
#include "model/title.h"
#include "platform/framework/olecontrol.h"
#include "qel3d/code_generation.h"
#include "versions.h"

#include <memory>
#include <vector>

// A flag set for a scope and put back as it was on every way out.
template <class T> class QelFlagScope {
public:
    QelFlagScope(T& flag, T value) : m_flag(flag), m_was(flag) { m_flag = value; }
    ~QelFlagScope() { m_flag = m_was; }
    QelFlagScope(const QelFlagScope&) = delete;
    QelFlagScope& operator=(const QelFlagScope&) = delete;

private:
    T& m_flag;
    T  m_was;
};

class CQelFont;

// What every save writes and every chart archive carries at byte 6.
constexpr char kQelChartId[] = "JX_CHART.3D";

// {==== [SECTION] services for the pages
// What the control tells an open property page: that the chart changed
// while batched. The pages' base class implements it.
class QelPageLink {
public:
    virtual void SetModifiedFlag(BOOL modified) = 0;

protected:
    ~QelPageLink() = default;
};
// }====

QEL_DUAL_GLUE(XVirez3U_Dual, IVirez3U_Dual)
QEL_MEMBER_IDS(IVirez3U_Dual)

// {==== [SECTION] CQel3dCtrl
class CQel3dCtrl : public COleControl {
public:
    CQel3dCtrl();
    ~CQel3dCtrl() override;

    // {== identity
    void  GetClassID(CLSID* clsid) override { *clsid = CLSID_Virez3U; }
    UINT  GetUserTypeNameID() override { return 210; }
    DWORD GetMiscStatus() override { return kMiscStatus; }
    static constexpr DWORD kMiscStatus = 0x20191;   // visible, site first, inside-out, no link, recompose
    const IID* GetDualIID() const { return &IID_IVirez3U_Dual; }
    // }==

    // {== services of the objects and pages
    Qel3dGraph* GetGraph() const { return m_pGraph; }
    QelVersion  GetLoadedVersion() const { return m_loadedVersion; }
    // The version of the description now being loaded (every object's
    // gates compare with it).
    void        SetLoadedVersion(QelVersion v) { m_loadedVersion = v; }
    // Ignored while the chart's properties are exchanged; else records
    // `flag` and, when set, tells the first open page.
    void MarkChanged(BOOL flag);
    BOOL IsChanged() const { return m_bChanged; }
    void SetPending(BOOL flag) { m_bPending = flag; }
    BOOL IsPending() const { return m_bPending; }
    // The last page closed: a chart changed while batched is drawn.
    void CommitChanges();
    void SetHeld(BOOL flag);
    BOOL IsHeld() const { return m_nHeld > 0; }
    // The framework's modified flag, then the engine's dirty area repainted.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    // The page register (at most 20 pages).
    void AddOpenPage(QelPageLink* page);
    void RemoveOpenPage(QelPageLink* page);
    QelPageLink* GetOpenPage(int i) const { return i >= 0 && i < kMaxPages ? m_pages[i] : nullptr; }
    static constexpr int kMaxPages = 20;
    // Palette realized and the whole control repainted at once (during a
    // paint only invalidated: no paint runs inside another).
    void RedrawNow();
    // When REPAINT is on, the engine's dirty area is invalidated and
    // painted at once (during a paint only invalidated).
    void RepaintDirty();
    // The framework's invalidation, only while REPAINT is on.
    void InvalidateControl(LPCRECT rect = nullptr, BOOL erase = TRUE) override;
    // Raised by the control's property exchange (persistence) so that
    // nothing marks the chart changed meanwhile.
    int  m_nExchangeDepth = 0;
    // }==

    // {== the control's own members (see ctrl_properties.cpp)
    bool GetIsBatched();
    void SetIsBatched(bool batched);
    bool GetIsDoubleBuffered();
    void SetIsDoubleBuffered(bool on);
    LONG GetErrorOffset() { return m_nErrorOffset; }
    void SetErrorOffset(LONG offset);
    short GetPreviewMethod();
    void SetPreviewMethod(short method);
    IDispatch* GetChartDispatch() { return GetIDispatch(TRUE); }
    bool GetUseTrueType();
    void SetUseTrueType(bool on);
    short GetFontRotation();
    void SetFontRotation(short rotation);
    bool ShowChartEditorElement(short element, bool show);
    bool IsChartEditorElementVisible(short element);
    void ValidateInstance(LPCTSTR) {}
    void OnOwnValueChanged() { SetModifiedFlag(TRUE); }
    static const QelClass description;
    const AFX_DISPMAP* GetDispatchMap() const override { return &qel_dispatch_map(description); }
    // }==

    // {== persistence (persist.cpp) and chart files and URLs (chart_files.cpp)
    // The chart archive: the header, the members' slices in archive order
    // and the control's own values; after a load the property-change sinks
    // hear DISPID_UNKNOWN.
    void Serialize(CArchive& ar) override;
    // Named persistence (property bags): the header without ChartID,
    // "DataPath" and the archive as the blob "ControlProperties".
    void DoPropExchange(CPropExchange* px) override;
    // Every value to its default (never reads or checks a ChartID).
    void OnResetState() override;
    // Writes "_StockProps" 0; a description naming stock properties is a bad one.
    void ExchangeStockProps(CPropExchange* px) override;
    // A host's load that fails leaves the chart as it was.
    void LoadGuarded(const std::function<void()>& load) override;
    // "_Version", "_Revision" (into the loaded version), ChartID (when
    // asked and no snapshot is in progress), the extent, "_StockProps".
    void ExchangeHeader(CPropExchange* px, bool with_chart_id);
    // The chart exchange of Serialize and OnResetState. On every way out
    // the exchange depth is lowered, REPAINT is as it was found and no
    // snapshot is in progress.
    void ExchangeChart(CPropExchange* px);
    // Runs `load`; when it throws, the chart, its loaded version and
    // DataPath are put back as they were, and the exception goes on.
    void KeepChartOnFailure(const std::function<void()>& load);
    void Reset();   // OnResetState, then the property-change notice
    // The edit snapshot: the chart when property editing began (no ChartID).
    // A new snapshot replaces the old one only once it is written whole:
    // false, and the old one kept, when writing fails.
    bool TakeSnapshot();
    void EnsureSnapshot();    // takes one unless one exists
    bool RestoreSnapshot();   // true when none exists or it loaded; deletes it
    bool HasSnapshot() const { return m_pSnapshot != nullptr; }
    // Drops the snapshot without loading it (the edits are kept).
    void DiscardSnapshot() { m_pSnapshot.reset(); }
    // A page changed the chart since the snapshot was taken.
    void NoteEdited() { m_bEditedSinceSnapshot = true; }
    bool IsEditedSinceSnapshot() const { return m_bEditedSinceSnapshot; }
    bool Load(LPCTSTR file);
    bool Save(LPCTSTR file);
    bool LoadURL(LPCTSTR url);
    CString GetDataPath() { return m_strDataPath; }
    void SetDataPath(LPCTSTR path);
    // Whether the block starts like a chart archive (version, revision,
    // then "JX_CHART.3D" in 8-bit or wide form).
    static bool IsChartArchive(const BYTE* block, size_t length);
    // Whether the container is a web page (asked once, then cached).
    bool IsWebPageHost();
    // The untrusted-caller rule: marked safe for scripting, or loading its
    // persisted properties while marked safe for initialising. Then writes
    // of files, reads of local files and URLs of other schemes than http:
    // and https: are refused.
    bool IsUntrustedCaller() const
    {
        return qel_untrusted(m_bSafeForScripting, m_bSafeForInitializing, m_bLoadingPersisted);
    }
    // }==

    // {== window, painting and events (ctrl_window.cpp, ctrl_events.cpp)
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int  OnCreate(LPCREATESTRUCTA cs) override;
    BOOL OnSetExtent(LPSIZEL size) override;
    BOOL OnGetColorSet(DVTARGETDEVICE* target, HDC target_info, LOGPALETTE** colors) override;
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    // A paint that threw: the chart is reset and the host told through the
    // Error event (`code`: the platform's last error then, `what` the
    // exception's own text).
    void OnPaintFailed(DWORD code, const CString& what);
    void OnSetClientSite() override;
    void OnDraw(HDC dc, const RECT& bounds, const RECT& invalid) override;
    // Palette realized, the whole control invalidated (even while
    // batched) and, outside a paint, painted at once.
    void Refresh();
    // While the window paints or a paint notice is handled: updates are
    // left to the next paint.
    bool IsPainting() const { return m_nPaintDepth > 0; }
    DECLARE_MESSAGE_MAP()
    LRESULT OnResized(WPARAM wp, LPARAM lp);
    LRESULT OnPainted(WPARAM wp, LPARAM lp);
    LRESULT OnPaletteReplaced(WPARAM wp, LPARAM lp);
    LRESULT OnModifyStart(WPARAM wp, LPARAM lp);
    LRESULT OnModifyEnd(WPARAM wp, LPARAM lp);
    LRESULT OnView3DModify(WPARAM wp, LPARAM lp);
    LRESULT OnViewportModify(WPARAM wp, LPARAM lp);
    LRESULT OnPropertiesRequest(WPARAM wp, LPARAM lp);
    // }==

    // {== output methods (ctrl_output.cpp)
    void CallAction(short action, LONG x, LONG y);
    bool DrawToDC(LONG hdc, short format, short scale, LONG left, LONG top, LONG width, LONG height);
    bool PrintChart(short format, short scale, LONG left, LONG top, LONG width, LONG height);
    bool CopyToClipboard(short format);
    bool DrawToFile(LPCTSTR file, short format);
    bool SaveImageAsJpeg(LPCTSTR file, LONG quality, bool gray, bool optimize, bool progressive);
    bool SaveImageAsPng(LPCTSTR file, bool interlace);
    VARIANT SaveImageAsJpegBytes(LONG quality, bool gray, bool optimize, bool progressive);
    VARIANT SaveImageAsPngBytes(bool interlace);
    VARIANT SaveImageAsDibBytes();
    // }==

    // {== property pages (property_frame.cpp)
    const CLSID* GetPropPageIDs(ULONG& count) override;
    // A new array (the caller's, delete[]) of the pages whose editor
    // element is visible, in list order; NULL with count 0 when none is.
    CLSID* GetVisiblePropPageIDs(ULONG& count);
    BOOL OnProperties(LPMSG msg, HWND parent, LPCRECT rect) override;
    // The frame the user asks for at run time; whether it was shown.
    BOOL ShowRunTimeProperties();
    // }==

    // {== fonts (font.cpp)
    // The stock font changed: every font of the chart takes it over.
    void OnFontChanged() override;
    // The chart's font objects, registered while they belong to this
    // control (their Init and Detach); borrowed.
    void AddFont(CQelFont* font);
    void RemoveFont(CQelFont* font);
    // }==

    // {== code generation (codegen.cpp)
    // The control's statements: IsBatched true, its own values, its
    // children, IsBatched false, FontRotation.
    void WriteCode(QelCodeSink& sink);
    // }==

    const AFX_INTERFACEMAP* GetInterfaceMap() const override;
    static const AFX_INTERFACEMAP_ENTRY qelInterfaceEntries[];
    static const AFX_INTERFACEMAP qelInterfaceMap;

    // The members, in construction order (destroyed in the reverse).
    CTitle                 m_header;
    CTitle                 m_footer;
    CLegend                m_legend;
    CBorder                m_border;
    CInterior              m_interior;
    CChartArea             m_chartArea;
    CChartGroupCollection  m_chartGroups;
    CChartLabelCollection  m_chartLabels;
    CActionMapCollection   m_actionMaps;

    // {== fields
    BOOL       m_bAllowUserChanges = TRUE;          // AllowUserChanges
    CString    m_strPropertyPageHelpfile;           // PropertyPageHelpfile
    CString    m_strDataPath;                       // DataPath
    BOOL       m_bSafeForScripting = FALSE;         // set through IObjectSafety, never cleared
    BOOL       m_bSafeForInitializing = FALSE;
    LONG       m_metafileBounds[4] = {};            // the last window bounds IViewObject::Draw gave
    LONG       m_framePosX = (LONG)0x80000000;      // the run-time frame's place, 0x80000000: none
    LONG       m_framePosY = (LONG)0x80000000;
    BOOL       m_bResetting = FALSE;                // OnResetState runs its exchange
    BOOL       m_bUrlLoading = FALSE;               // LoadURL runs
    bool       m_bPagesByVerb = false;              // pages opened by the design-time verb
    short      m_nWebPageHost = -1;                 // cached web-page test, -1 unknown
    // }==

    std::vector<CQelFont*> m_fonts;                 // the chart's fonts, borrowed (AddFont)

    // {== persistence state
    std::unique_ptr<CMemFile> m_pSnapshot;          // the edit snapshot; null: none
    bool       m_bSnapshotInProgress = false;       // the snapshot is being written or read (no ChartID)
    bool       m_bEditedSinceSnapshot = false;      // a page changed the chart after the snapshot
    bool       m_bLoadingPersisted = false;         // a host's load of the persisted properties runs
    // }==

private:
    friend class QelExchangeScope;
    struct XObjectSafety : AfxInterface<CQel3dCtrl, IObjectSafety> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
        HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) override;
    };
    // The chart archive for a browser's history; a load that fails resets.
    struct XPersistHistory : AfxInterface<CQel3dCtrl, IPersistHistory> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE LoadHistory(IStream* stream, IBindCtx* context) override;
        HRESULT STDMETHODCALLTYPE SaveHistory(IStream* stream) override;
        HRESULT STDMETHODCALLTYPE SetPositionCookie(DWORD cookie) override;
        HRESULT STDMETHODCALLTYPE GetPositionCookie(DWORD* cookie) override;
    };
    // The control's code for a design environment (codegen.cpp).
    struct XPersistCode : AfxInterface<CQel3dCtrl, IPersistCode> {
        using AfxInterface::AfxInterface;
        HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
        HRESULT STDMETHODCALLTYPE GenerateCode(ICodeGeneratorHost* host, IUnknown* control) override;
    };
    void ShowMessage(LPCTSTR text);                 // a message box of the control

    // One 32-bit (or 16-bit, widened) engine resource of the graph.
    int  EngineInt(int resource);
    void SetEngineInt(int resource, int value);
    int  GetRepaint() { return EngineInt(REPAINT); }
    void SetRepaint(int on) { SetEngineInt(REPAINT, on); }

    Qel3dGraph* m_pGraph = nullptr;                 // owned: Qel3dDestroyGraph in the destructor
    LONG        m_nErrorOffset = 10000;             // ErrorOffset (also the module's error base when put)
    WORD        m_editorElements[28];               // ShowChartEditorElement bits: e is bit e%16 of word e/16
    QelPageLink* m_pages[kMaxPages + 1] = {};       // open pages, null-terminated; borrowed
    QelVersion  m_loadedVersion = kQelCurrentVersion;   // of the description last loaded
    BOOL        m_bChanged = FALSE;                 // changed while batched
    BOOL        m_bPending = FALSE;                 // committed while batched; handled at the next paint notice
    int         m_nHeld = 0;                        // nested SetHeld(TRUE) calls
    int         m_nRepaintBeforeHold = 1;           // REPAINT as the outermost hold found it
    bool        m_bOldScriptHost = false;           // the host program takes the framework's interfaces only
    int         m_nPaintDepth = 0;                  // WM_PAINT or a paint notice being handled
    // Counts a paint, or a paint notice, for as long as it runs.
    struct PaintScope {
        explicit PaintScope(CQel3dCtrl* c) : ctrl(c) { ctrl->m_nPaintDepth++; }
        ~PaintScope() { ctrl->m_nPaintDepth--; }
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;
        CQel3dCtrl* ctrl;
    };
    bool        m_bPaintFailed = false;             // a failed paint is resetting the chart
    MSG         m_offeredKey = {};                  // the key PreTranslateMessage offered and let through
    bool        m_bFrameOpen = false;               // the run-time property frame is up

    // IViewObjectEx as the framework's, but Draw keeps its window bounds,
    // GetColorSet asks without an aspect and freezing is not offered.
    struct XQelViewObject : XViewObject {
        using XViewObject::XViewObject;
        HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                       HDC target_info, HDC draw, LPCRECTL bounds, LPCRECTL window_bounds,
                                       PFN_DRAW_CONTINUE keep_going, ULONG_PTR keep_going_arg) override;
        HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                              HDC target_info, LOGPALETTE** colors) override;
        HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspect_info, DWORD* cookie) override;
        HRESULT STDMETHODCALLTYPE Unfreeze(DWORD cookie) override;
    };

public:
    XVirez3U_Dual m_xVirez3U_Dual{ this };
    QelSupportErrorInfo<CQel3dCtrl> m_xSupportErrorInfo{ this };
    XObjectSafety m_xObjectSafety{ this };
    XPersistHistory m_xPersistHistory{ this };
    XQelViewObject m_xQelViewObject{ this };
    XPersistCode m_xPersistCode{ this };
    QelModuleObject<CQel3dCtrl> m_xModuleObject{ this };
    CQel3dCtrl* GetOwningControl() { return this; }
};
// }====

// Whether the running program is the old script host that must not see
// the control's own interfaces: its module file ends in "vb32.exe" and its
// ProductVersion (table 040904E4) begins with "04.00" (case ignored).
bool qel_is_old_script_host();
