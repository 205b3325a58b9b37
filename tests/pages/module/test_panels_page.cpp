// test_panels_page.cpp - a page that exists for the tests only, built
// into the test server beside the control: every shared panel on one
// dialog, a tree of the chart's parts that have them (each item holding
// its part) and one tab per panel the chosen part has.
#include "control_module.h"
#include "model/line_style.h"
#include "page_base.h"
#include "test_page_ids.h"

#include <iterator>

namespace {

// The chart's parts the tree lists, and the objects each has.
struct Parts {
    CBorder*   border = nullptr;
    CInterior* interior = nullptr;
    CLocation* location = nullptr;
    CLabel*    label = nullptr;
    CQelFont*  font = nullptr;
};
template <class T> Parts title_parts(T& t) { return { &t.m_border, &t.m_interior, &t.m_location, &t.m_text, &t.m_font }; }

struct Owner {
    const char* caption;
    Parts (*parts)(CQel3dCtrl*);
    CCmdTarget* (*object)(CQel3dCtrl*);   // what the tree item holds (the styles' owners: none here)
};
const Owner kOwners[kOwnerCount] = {
    { "Control", [](CQel3dCtrl* c) { return Parts{ &c->m_border, &c->m_interior }; },
      [](CQel3dCtrl* c) -> CCmdTarget* { return c; } },
    { "Header", [](CQel3dCtrl* c) { return title_parts(c->m_header); },
      [](CQel3dCtrl* c) -> CCmdTarget* { return &c->m_header; } },
    { "Footer", [](CQel3dCtrl* c) { return title_parts(c->m_footer); },
      [](CQel3dCtrl* c) -> CCmdTarget* { return &c->m_footer; } },
    { "Legend", [](CQel3dCtrl* c) { return title_parts(c->m_legend); },
      [](CQel3dCtrl* c) -> CCmdTarget* { return &c->m_legend; } },
    { "Chart Area",
      [](CQel3dCtrl* c) { return Parts{ &c->m_chartArea.m_border, &c->m_chartArea.m_interior, &c->m_chartArea.m_location }; },
      [](CQel3dCtrl* c) -> CCmdTarget* { return &c->m_chartArea; } },
    { "Plot Cube", [](CQel3dCtrl* c) { return Parts{ nullptr, &c->m_chartArea.m_plotCube.m_interior }; },
      [](CQel3dCtrl* c) -> CCmdTarget* { return &c->m_chartArea.m_plotCube; } },
    { "Grid Lines", [](CQel3dCtrl*) { return Parts{}; }, [](CQel3dCtrl*) -> CCmdTarget* { return nullptr; } },
    { "Symbols", [](CQel3dCtrl*) { return Parts{}; }, [](CQel3dCtrl*) -> CCmdTarget* { return nullptr; } },
};

// The X axis's grid lines as a line style sees them: the engine's record.
class GridOwner : public QelStyleOwner {
public:
    bool ReadStyle(QelStyleRecord* out) override
    {
        out->line = *static_cast<const Qel3dLineStyle*>(line->GetPointer(XGRID_LINE_STYLE));
        return true;
    }
    void WriteStyle(const QelStyleRecord& r) override { line->SetPointer(XGRID_LINE_STYLE, &r.line); }
    QelStyleRecord DefaultStyle() override { return QelStyleRecord{}; }
    CLineStyle* line = nullptr;
};

// A symbol style's record kept here.
class MemoryOwner : public QelStyleOwner {
public:
    bool ReadStyle(QelStyleRecord* out) override
    {
        *out = record;
        return true;
    }
    void WriteStyle(const QelStyleRecord& r) override { record = r; }
    QelStyleRecord DefaultStyle() override { return QelStyleRecord{}; }
    QelStyleRecord record;
};

// The tabs, with their caption string and help context.
struct Tab {
    QelPanel panel;
    UINT     caption;
    DWORD    help;
};
// (Border and Interior answer the two contexts help treats apart.)
constexpr Tab kTabs[] = {
    { QelPanel::Border, 113, 1 },
    { QelPanel::Interior, 114, 0 },
    { QelPanel::Image, 194, 103 },
    { QelPanel::Location, 122, 104 },
    { QelPanel::Label, 121, 105 },
    { QelPanel::Font, 118, 106 },
    { QelPanel::LineStyle, 170, 107 },
    { QelPanel::SymbolStyle, 214, 108 },
};

constexpr int kTreeWidth = 70;

void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth + kTreeWidth + kQelGap, kQelPageHeight, kTestPageTabs,
                    kTestPageTree, kTreeWidth, &body);
    for (const Tab& t : kTabs)
        qel_layout_panel(t.panel, out.items, body.left, body.top, body.right - body.left);
}
QelPageTemplate theTemplate(kTestPageTemplate, &build_template);

class CTestPanelsPage : public CQelOlePropertyPage {
public:
    CTestPanelsPage() : CQelOlePropertyPage(kTestPageTemplate, 0)
    {
        SetPageName("Panels");
        SetHelpContext(100);
    }
    ~CTestPanelsPage() override { DropStyles(); }

    BOOL OnInitDialog() override
    {
        CQelOlePropertyPage::OnInitDialog();
        Rebuild(kOwnerHeader);
        return FALSE;
    }

    void OnObjectsChanged() override
    {
        CQelOlePropertyPage::OnObjectsChanged();
        if (!m_hWnd)
            return;
        SaveTabSelection();
        Rebuild(m_owner);
        RestoreTabSelection();
    }

    void DoDataExchange(CDataExchange* dx) override
    {
        OnDataExchange(dx->m_bSaveAndValidate != FALSE);
        DDX_Control(dx, kTestPageTabs, m_tabsControl);
        DDX_Control(dx, kTestPageTree, m_treeControl);
        CQelOlePropertyPage::DoDataExchange(dx);
    }

    void ShowTab(int index, bool show) override
    {
        CQelOlePropertyPage::ShowTab(index, show);
        LPARAM data = 0;
        if (!m_tabs->GetItemData(index, &data))
            return;
        const Tab& t = kTabs[data];
        ShowPanel(t.panel, show);
        if (show)
            SetHelpContext(t.help);
    }

protected:
    void BindControls() override
    {
        m_tabs = &m_tabsControl;
        m_tree = &m_treeControl;
    }

    void BindObjects() override
    {
        Parts p;
        if (m_control)
            p = kOwners[m_owner].parts(m_control);
        m_border = p.border;
        m_interior = p.interior;
        m_location = p.location;
        m_label = p.label;
        m_font = p.font;
        m_image = m_interior && m_interior->HasForeground() ? &m_interior->m_image : nullptr;
        m_lineStyle = m_owner == kOwnerGridLines ? m_line : nullptr;
        m_symbolStyle = m_owner == kOwnerSymbols ? m_symbol : nullptr;
    }

    void BuildTabs() override
    {
        HideEveryTab();
        m_tabs->ResetTabs();
        for (size_t i = 0; i < std::size(kTabs); i++)
            if (IsPanelPresent(kTabs[i].panel))
                m_tabs->AddTab(Caption(kTabs[i].caption), (LPARAM)i);
        m_tabs->SetCurSel(0);
    }

    void OnTreeSelection() override
    {
        int item = m_tree->GetSel();
        if (item < 0 || item == m_owner)
            return;
        SaveTabSelection();
        m_owner = item;
        BindObjects();
        BuildTabs();
        RestoreTabSelection();
    }

private:
    // The styles of the last two owners, made for the control bound.
    void MakeStyles()
    {
        DropStyles();
        if (!m_control)
            return;
        m_line = new CLineStyle(m_grid);
        m_grid.line = m_line;
        m_line->Init(m_control, m_control, m_control->GetGraph(), 9, kQelGridLinesIndex);
        m_symbol = new CSymbolStyle(m_symbols);
        m_symbol->Init(m_control, m_control, m_control->GetGraph(), 0, kQelChartStyleIndex);
    }
    void DropStyles()
    {
        for (CStylePart* p : { (CStylePart*)m_line, (CStylePart*)m_symbol })
            if (p) {
                p->Detach();
                p->InternalRelease();
            }
        m_line = nullptr;
        m_symbol = nullptr;
    }

    // The tree of owners, the owner chosen, its objects and tabs.
    void Rebuild(int owner)
    {
        DeleteAllTreeItems();
        MakeStyles();
        if (m_control) {
            for (int i = 0; i < kOwnerCount; i++) {
                int item = m_tree->AddItem(kOwners[i].caption, 0);
                CCmdTarget* o = i == kOwnerGridLines ? m_line : i == kOwnerSymbols ? m_symbol : kOwners[i].object(m_control);
                SetTreeItemObject(item, o->GetIDispatch(FALSE));
            }
        }
        m_owner = owner;
        {
            QelFlagScope<bool> rebuild(m_treeRebuild, true);
            SelectTreeItem(owner);
        }
        BindObjects();
        BuildTabs();
        SelectTab(0);
    }

    CSftTabs m_tabsControl;
    CSftTree m_treeControl;
    int      m_owner = kOwnerHeader;
    GridOwner     m_grid;
    MemoryOwner   m_symbols;
    CLineStyle*   m_line = nullptr;     // one reference each, made by MakeStyles
    CSymbolStyle* m_symbol = nullptr;
};

// The test server's pages: the test page under its own class and in the
// place of each of the control's twelve, so the control's frames show it.
CQel3dClassFactory theFactory(CLSID_TestPanelsPage, TEST_PANELS_PAGE_PROGID, &afx_create_object<CTestPanelsPage>);
#define TEST_PAGE_FACTORY(name, progid, bit, ...) \
    CQel3dClassFactory the##name##Factory(CLSID_##name, progid, &afx_create_object<CTestPanelsPage>);
QEL3D_PROPERTY_PAGES(TEST_PAGE_FACTORY)
#undef TEST_PAGE_FACTORY

}  // namespace
