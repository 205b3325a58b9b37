// test_panels_page.cpp - a page that exists for the tests only, built
// into the test server beside the control: every shared panel on one
// dialog, a tree of the chart's parts that have them (each item holding
// its part) and one tab per panel the chosen part has.
#include "control_module.h"
#include "page_base.h"
#include "test_page_ids.h"

#include <iterator>

namespace {

struct Owner {
    const char* caption;
    CBorder* (*border)(CQel3dCtrl*);
    CInterior* (*interior)(CQel3dCtrl*);
    CLocation* (*location)(CQel3dCtrl*);
    IDispatch* (*dispatch)(CQel3dCtrl*);   // with a reference
};

template <class T> IDispatch* dispatch_of(T& o) { return o.GetIDispatch(TRUE); }

const Owner kOwners[kOwnerCount] = {
    { "Control", [](CQel3dCtrl* c) { return &c->m_border; }, [](CQel3dCtrl* c) { return &c->m_interior; },
      [](CQel3dCtrl*) -> CLocation* { return nullptr; }, [](CQel3dCtrl* c) { return c->GetIDispatch(TRUE); } },
    { "Header", [](CQel3dCtrl* c) { return &c->m_header.m_border; },
      [](CQel3dCtrl* c) { return &c->m_header.m_interior; }, [](CQel3dCtrl* c) { return &c->m_header.m_location; },
      [](CQel3dCtrl* c) { return dispatch_of(c->m_header); } },
    { "Footer", [](CQel3dCtrl* c) { return &c->m_footer.m_border; },
      [](CQel3dCtrl* c) { return &c->m_footer.m_interior; }, [](CQel3dCtrl* c) { return &c->m_footer.m_location; },
      [](CQel3dCtrl* c) { return dispatch_of(c->m_footer); } },
    { "Legend", [](CQel3dCtrl* c) { return &c->m_legend.m_border; },
      [](CQel3dCtrl* c) { return &c->m_legend.m_interior; }, [](CQel3dCtrl* c) { return &c->m_legend.m_location; },
      [](CQel3dCtrl* c) { return dispatch_of(c->m_legend); } },
    { "Chart Area", [](CQel3dCtrl* c) { return &c->m_chartArea.m_border; },
      [](CQel3dCtrl* c) { return &c->m_chartArea.m_interior; },
      [](CQel3dCtrl* c) { return &c->m_chartArea.m_location; },
      [](CQel3dCtrl* c) { return dispatch_of(c->m_chartArea); } },
    { "Plot Cube", [](CQel3dCtrl*) -> CBorder* { return nullptr; },
      [](CQel3dCtrl* c) { return &c->m_chartArea.m_plotCube.m_interior; },
      [](CQel3dCtrl*) -> CLocation* { return nullptr; },
      [](CQel3dCtrl* c) { return dispatch_of(c->m_chartArea.m_plotCube); } },
};

// The tabs, with their caption string and help context.
struct Tab {
    QelPanel panel;
    UINT     caption;
    DWORD    help;
};
constexpr Tab kTabs[] = {
    { QelPanel::Border, 113, 101 },
    { QelPanel::Interior, 114, 102 },
    { QelPanel::Image, 194, 103 },
    { QelPanel::Location, 122, 104 },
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
        m_border = nullptr;
        m_interior = nullptr;
        m_location = nullptr;
        m_image = nullptr;
        if (!m_control)
            return;
        const Owner& o = kOwners[m_owner];
        m_border = o.border(m_control);
        m_interior = o.interior(m_control);
        m_location = o.location(m_control);
        m_image = m_interior && m_interior->HasForeground() ? &m_interior->m_image : nullptr;
    }

    void BuildTabs() override
    {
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
    // The tree of owners, the owner chosen, its objects and tabs.
    void Rebuild(int owner)
    {
        DeleteAllTreeItems();
        if (m_control) {
            for (int i = 0; i < kOwnerCount; i++) {
                int item = m_tree->AddItem(kOwners[i].caption, 0);
                IDispatch* d = kOwners[i].dispatch(m_control);
                SetTreeItemObject(item, d);
                if (d)
                    d->Release();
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
};

// The test server's pages: the test page under its own class and in the
// place of each of the control's twelve, so the control's frames show it.
CQel3dClassFactory theFactory(CLSID_TestPanelsPage, TEST_PANELS_PAGE_PROGID, &afx_create_object<CTestPanelsPage>);
#define TEST_PAGE_FACTORY(name, progid, bit, ...) \
    CQel3dClassFactory the##name##Factory(CLSID_##name, progid, &afx_create_object<CTestPanelsPage>);
QEL3D_PROPERTY_PAGES(TEST_PAGE_FACTORY)
#undef TEST_PAGE_FACTORY

}  // namespace
