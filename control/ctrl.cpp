// ctrl.cpp - the chart control: construction and wiring of the engine
// graph and the members, destruction, the services the objects and pages
// use, object safety and the interfaces a host gets.
#include "ctrl.h"

#include "automation/safety.h"
#include "control_module.h"
#include "engine/qel3d_palette.h"
#include "platform/framework/app.h"
#include "platform/kernel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// {==== interfaces
const AFX_INTERFACEMAP_ENTRY CQel3dCtrl::qelInterfaceEntries[] = {
    INTERFACE_PART(CQel3dCtrl, IID_IViewObjectEx, m_xQelViewObject),
    INTERFACE_PART(CQel3dCtrl, IID_IViewObject, m_xQelViewObject),
    INTERFACE_PART(CQel3dCtrl, IID_IViewObject2, m_xQelViewObject),
    INTERFACE_PART(CQel3dCtrl, IID_IObjectSafety, m_xObjectSafety),
    INTERFACE_PART(CQel3dCtrl, IID_ISupportErrorInfo, m_xSupportErrorInfo),
    INTERFACE_PART(CQel3dCtrl, IID_IVirez3U_Dual, m_xVirez3U_Dual),
    INTERFACE_PART(CQel3dCtrl, IID_IPersistHistory, m_xPersistHistory),
    INTERFACE_PART(CQel3dCtrl, IID_IPersistCode, m_xPersistCode),
    INTERFACE_PART(CQel3dCtrl, IID_IQelModuleObject, m_xModuleObject),
};
const AFX_INTERFACEMAP CQel3dCtrl::qelInterfaceMap = { &COleControl::interfaceMap, qelInterfaceEntries,
                                                       std::size(qelInterfaceEntries) };

const AFX_INTERFACEMAP* CQel3dCtrl::GetInterfaceMap() const
{
    return m_bOldScriptHost ? &COleControl::interfaceMap : &qelInterfaceMap;
}

bool qel_is_old_script_host()
{
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n == 0 || n >= sizeof path)
        return false;
    CString file(path, (int)n);
    static const char kName[] = "vb32.exe";
    const int name_len = (int)std::strlen(kName);
    if (file.GetLength() < name_len || file.Right(name_len).CompareNoCase(kName) != 0)
        return false;
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return false;
    std::string block(size, '\0');
    if (!GetFileVersionInfoA(path, handle, size, block.data()))
        return false;
    void* value = nullptr;
    UINT len = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\040904E4\\ProductVersion", &value, &len) || !value)
        return false;
    CString version(static_cast<const char*>(value));
    return version.Left(5).CompareNoCase("04.00") == 0;
}
// }====

// {==== construction and destruction
CQel3dCtrl::CQel3dCtrl()
{
    // The members count on the control; a host holding one keeps us alive.
    for (CQelCmdTarget* m : std::initializer_list<CQelCmdTarget*>{ &m_header, &m_footer, &m_legend, &m_border,
                                                                   &m_interior, &m_chartArea, &m_chartGroups,
                                                                   &m_chartLabels, &m_actionMaps })
        m->SetLifetimeOwner(this);
    m_bOldScriptHost = qel_is_old_script_host();
    AfxSetResourceHandle(qel_control_resources());
    InitializeIIDs(&IID__DVirez3U, &IID__DVirez3UEvents);
    std::fill(std::begin(m_editorElements), std::end(m_editorElements), (WORD)0xFFFF);

    int cx = 0, cy = 0;
    GetControlSize(&cx, &cy);
    SetControlSize(std::max(cx, 200), std::max(cy, 200));

    m_pGraph = Qel3dCreateGraph();
    if (!m_pGraph)
        AfxThrowOleException(E_FAIL);
    Qel3dHoldRepaint(m_pGraph, 1);
    // The size above came before the graph: it takes it now, so that a
    // control that never gets a window still has a picture to give.
    GetControlSize(&cx, &cy);
    Qel3dSetValues(m_pGraph, WIDTH, cx, HEIGHT, cy, 0);
    m_header.Init(this, this, m_pGraph, 2);
    m_footer.Init(this, this, m_pGraph, 3);
    m_legend.Init(this, this, m_pGraph, 4);
    m_border.Init(this, this, m_pGraph, 1, -1);
    m_interior.Init(this, this, m_pGraph, 1);
    m_chartArea.Init(this, this, m_pGraph, 5);
    m_chartGroups.Init(this, this, m_pGraph, 6);
    m_chartLabels.Init(this, this, m_pGraph, 7, -1);
    m_actionMaps.Init(this, this, m_pGraph, 0);
}

CQel3dCtrl::~CQel3dCtrl()
{
    // Members first: each gives back what it keeps in the engine (label
    // texts, data sets, action maps held by hosts), then the graph.
    for (CQelCmdTarget* m : std::initializer_list<CQelCmdTarget*>{ &m_actionMaps, &m_chartLabels, &m_chartGroups,
                                                                   &m_chartArea, &m_interior, &m_border, &m_legend,
                                                                   &m_footer, &m_header })
        m->Detach();
    Qel3dDestroyGraph(m_pGraph);
    m_pGraph = nullptr;
}
// }====

// {==== drawing state
int CQel3dCtrl::EngineInt(int resource)
{
    int v = 0;
    Qel3dGetValues(m_pGraph, resource, &v, 0);
    return v;
}

void CQel3dCtrl::SetEngineInt(int resource, int value) { Qel3dSetValues(m_pGraph, resource, value, 0); }

void CQel3dCtrl::RedrawNow()
{
    Qel3dRealizePalette(m_pGraph);
    InvalidateControl();
    if (m_hWnd && !IsPainting())
        UpdateWindow(m_hWnd);
}

void CQel3dCtrl::InvalidateControl(LPCRECT rect, BOOL erase)
{
    if (GetRepaint())
        COleControl::InvalidateControl(rect, erase);
}

void CQel3dCtrl::RepaintDirty()
{
    // Without a window there is nothing to invalidate or paint, and asking
    // the engine for its dirty area would lay the chart out for nothing
    // (the first paint of a window draws everything anyway).
    if (!m_hWnd || !GetRepaint())
        return;
    RECT area = {};
    if (!Qel3dChangedArea(m_pGraph, &area) || area.right <= area.left || area.bottom <= area.top)
        return;
    InvalidateControl(&area);
    if (!IsPainting())
        UpdateWindow(m_hWnd);
}

void CQel3dCtrl::SetModifiedFlag(BOOL modified)
{
    COleControl::SetModifiedFlag(modified);
    RepaintDirty();
}

void CQel3dCtrl::SetHeld(BOOL flag)
{
    if (flag) {
        if (m_nHeld++ == 0) {
            m_nRepaintBeforeHold = GetRepaint();
            SetRepaint(0);
        }
        return;
    }
    if (m_nHeld == 0)
        return;
    if (--m_nHeld > 0)
        return;
    SetRepaint(m_nRepaintBeforeHold);
    RedrawNow();
    RepaintDirty();
}

void CQel3dCtrl::MarkChanged(BOOL flag)
{
    if (m_nExchangeDepth > 0)
        return;
    m_bChanged = flag;
    if (flag && m_pages[0])
        m_pages[0]->SetModifiedFlag(TRUE);
}

void CQel3dCtrl::CommitChanges()
{
    if (!m_bChanged)
        return;
    if (!GetRepaint()) {
        SetRepaint(1);
        RedrawNow();
        RepaintDirty();
        InvalidateControl();
        SetPending(TRUE);
    }
    MarkChanged(FALSE);
}
// }====

// {==== open pages
void CQel3dCtrl::AddOpenPage(QelPageLink* page)
{
    int free = 0;
    for (; m_pages[free]; free++)
        if (m_pages[free] == page)
            return;
    if (free < kMaxPages) {
        m_pages[free] = page;
        m_pages[free + 1] = nullptr;
    }
}

void CQel3dCtrl::RemoveOpenPage(QelPageLink* page)
{
    int i = 0;
    while (m_pages[i] && m_pages[i] != page)
        i++;
    for (; m_pages[i]; i++)
        m_pages[i] = m_pages[i + 1];
}
// }====

// {==== object safety
HRESULT CQel3dCtrl::XObjectSafety::GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled)
{
    return qel_get_safety(m_pThis->m_bSafeForScripting, m_pThis->m_bSafeForInitializing, supported, enabled);
}

HRESULT CQel3dCtrl::XObjectSafety::SetInterfaceSafetyOptions(REFIID, DWORD mask, DWORD enabled)
{
    return qel_set_safety(&m_pThis->m_bSafeForScripting, &m_pThis->m_bSafeForInitializing, mask, enabled);
}
// }====
