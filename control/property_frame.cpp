// property_frame.cpp - the control's property pages: the page list the
// design environment gets, the pages the host left visible at run time,
// the design-time verb and the run-time frame.
//
// The run-time frame shows one object, the control, with the pages whose
// editor element is visible; it is refused while AllowUserChanges is
// false. Neither frame opens while a frame of this control is open. Both
// keep the frame's position relative to the control's parent between
// frames and in screen coordinates while a frame runs (the pages place
// the frame by it and leave its last place there), so a frame that the
// user moved opens at the same place beside a parent that moved meanwhile.
#include "ctrl.h"

#include "engine/qel3d_palette.h"

#include <iterator>
#include <memory>

namespace {

constexpr LONG kNoPlace = (LONG)0x80000000;

// The page list, in display order, with each page's editor-element bit.
struct Page {
    const CLSID* clsid;
    short        element;
};
#define QEL_PAGE_ROW(name, progid, bit, ...) { &CLSID_##name, bit },
constexpr Page kPages[] = { QEL3D_PROPERTY_PAGES(QEL_PAGE_ROW) };
#undef QEL_PAGE_ROW
#define QEL_PAGE_ID(name, progid, bit, ...) CLSID_##name,
constexpr CLSID kPageIds[] = { QEL3D_PROPERTY_PAGES(QEL_PAGE_ID) };
#undef QEL_PAGE_ID

// The window above `wnd` that is no child; `wnd` itself when it is none.
HWND top_level(HWND wnd)
{
    while (wnd && (GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD) && GetParent(wnd))
        wnd = GetParent(wnd);
    return wnd;
}

// The frame's stored place, relative to the control's parent between
// frames, in screen coordinates while a frame runs (the pages place the
// frame by it and leave its last place there). Without a parent, or with
// nothing stored, it is cleared on both ways.
class FramePlace {
public:
    FramePlace(LONG& x, LONG& y, HWND parent) : m_x(x), m_y(y), m_parent(parent)
    {
        if (parent)
            GetWindowRect(parent, &m_place);
        Move(+1);
    }
    ~FramePlace() { Move(-1); }
    FramePlace(const FramePlace&) = delete;
    FramePlace& operator=(const FramePlace&) = delete;
    const RECT& ParentPlace() const { return m_place; }

private:
    void Move(int sign)
    {
        if (m_parent && m_x != kNoPlace && m_y != kNoPlace) {
            m_x += sign * m_place.left;
            m_y += sign * m_place.top;
        } else {
            m_x = m_y = kNoPlace;
        }
    }
    LONG& m_x;
    LONG& m_y;
    HWND  m_parent;
    RECT  m_place = {};
};

}  // namespace

// {==== the control's pages
const CLSID* CQel3dCtrl::GetPropPageIDs(ULONG& count)
{
    count = (ULONG)std::size(kPageIds);
    return kPageIds;
}

CLSID* CQel3dCtrl::GetVisiblePropPageIDs(ULONG& count)
{
    count = 0;
    for (const Page& p : kPages)
        if (IsChartEditorElementVisible(p.element))
            count++;
    if (count == 0)
        return nullptr;
    CLSID* ids = new CLSID[count];
    ULONG n = 0;
    for (const Page& p : kPages)
        if (IsChartEditorElementVisible(p.element))
            ids[n++] = *p.clsid;
    return ids;
}

BOOL CQel3dCtrl::OnProperties(LPMSG msg, HWND parent, LPCRECT rect)
{
    if (m_bFrameOpen)
        return FALSE;
    m_bPagesByVerb = true;
    TakeSnapshot();   // what the pages' undo goes back to
    QelFlagScope<bool> open(m_bFrameOpen, true);
    FramePlace place(m_framePosX, m_framePosY, m_hWnd ? GetParent(m_hWnd) : nullptr);
    return COleControl::OnProperties(msg, parent, rect);
}

BOOL CQel3dCtrl::ShowRunTimeProperties()
{
    if (!m_bAllowUserChanges || m_bFrameOpen)
        return FALSE;
    HPALETTE palette = Qel3dGetPalette(m_pGraph);
    HWND parent = m_hWnd ? GetParent(m_hWnd) : nullptr;
    HWND top = top_level(parent);
    ULONG count = 0;
    std::unique_ptr<CLSID[]> pages(GetVisiblePropPageIDs(count));
    if (count == 0)
        return FALSE;

    RECT top_place = {};
    if (top)
        GetWindowRect(top, &top_place);
    FramePlace place(m_framePosX, m_framePosY, parent);
    const RECT& parent_place = place.ParentPlace();

    CString caption;
    caption.LoadString(GetUserTypeNameID());
    BSTR caption_text = caption.AllocSysString();
    IUnknown* object = GetIDispatch(FALSE);
    LCID lcid = AmbientLocaleID();
    m_bPagesByVerb = false;
    TakeSnapshot();

    HRESULT hr;
    {
        QelFlagScope<bool> open(m_bFrameOpen, true);
        PreModalDialog(top);
        hr = OleCreatePropertyFrame(top, (UINT)(parent_place.left - top_place.left),
                                    (UINT)(parent_place.top - top_place.top), caption_text, 1, &object, count,
                                    pages.get(), lcid, 0, nullptr);
        PostModalDialog(top);
    }
    SysFreeString(caption_text);

    if (Qel3dGetPalette(m_pGraph) != palette)
        RedrawNow();
    return SUCCEEDED(hr);
}
// }====
