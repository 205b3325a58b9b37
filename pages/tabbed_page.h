// tabbed_page.h - CQelTabbedPage, what the chart's pages have in common
// over the page base: a table of tabs (panel code, caption, editor
// element), tabs added only in design mode or for a visible element, the
// panel of each tab chosen by the tab's item data, the build order of
// tree, objects and tabs, and the guard every edit runs under.
//
// A page lists its tabs once; BuildTabs hides the panel of every row and
// adds the rows the user may see, so a tab left out never shows its
// panel, and the tabs after it move up. A tab's help context is its
// element. Every setter a handler calls runs in Guard: an automation
// error the object raises is reported (focus back to the control with
// its text selected) and the handler goes on to reload its panel.
#pragma once

#include "page_base.h"
#include "page_dispatch.h"

#include <span>

// A control that shows in run mode only while its editor element is visible.
struct QelGate {
    int   id;
    short element;
};

// One tab of a page.
struct QelTab {
    int    code;      // the panel code, kept as the tab's item data
    UINT   caption;   // a caption string of the base (Caption), or 0 for `text`
    LPCSTR text;
    short  element;   // the editor element, which is also the tab's help context
};

class CQelTabbedPage : public CQelOlePropertyPage {
public:
    CQelTabbedPage(UINT template_id, UINT caption_id, DWORD help, int tabs_id, int tree_id,
                   std::span<const QelTab> tabs);

    BOOL OnInitDialog() override;
    void OnObjectsChanged() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ShowTab(int index, bool show) override;

protected:
    void BindControls() override;
    void BuildTabs() override;
    // The page's tree built anew (pages with a tree).
    virtual void BuildTree() {}
    // Brings the page in step with objects changed by automation while it
    // is open (with `refresh` also the tab showing); whether it rebuilt.
    // Runs before every exchange and before a tab is shown.
    virtual bool Resync(bool /*refresh*/) { return false; }
    // Whether the user may see the tab (design mode, or its element visible).
    virtual bool TabWanted(const QelTab& tab);
    // Shows or hides the panel of `code`.
    virtual void ShowPanelCode(int code, bool show) = 0;
    // Reloads the panel of the tab showing.
    void ReloadCurrent() { RefreshCurrentTab(); }

    bool InDesignMode() const { return !m_control || !m_control->AmbientUserMode(); }
    bool ElementVisible(short element) { return InDesignMode() || m_control->IsChartEditorElementVisible(element); }
    // Every gated control whose element is not visible hidden (and disabled).
    void HideGated(std::span<const QelGate> gates);
    // A new item of `text` on `level` before item `before` (-1: at the
    // end); its index, -1.
    static int InsertTreeItem(CSftTree* tree, int before, LPCTSTR text, int level);
    // Deletes `item` (its object let go); the item to choose instead: its
    // next sibling, else its previous one, else the first item (the root),
    // as the tree counts once it is gone.
    int DeleteChosenItem(CSftTree* tree, int item);
    // The object item `item` of `tree` carries while it is still this
    // page's control's (automation may have detached it); empty otherwise.
    QelObject TreeItemObject(CSftTree* tree, int item);
    // The code of the tab showing; -1 without tabs.
    int  CurrentCode();

    // Runs `set`; an automation error is reported against control `id`.
    template <class F> void Guard(int id, F&& set)
    {
        try {
            set();
        } catch (CUserException&) {
            // already told
        } catch (CException& e) {
            ReportException(&e, -id);
        }
    }
    // The shared panels' objects of an owner with a frame, colours, a
    // picture and a place (all cleared for none).
    template <class T> void BindFramed(T* owner)
    {
        m_border = owner ? &owner->m_border : nullptr;
        m_interior = owner ? &owner->m_interior : nullptr;
        m_location = owner ? &owner->m_location : nullptr;
        m_image = owner ? &owner->m_interior.m_image : nullptr;
    }
    // The control's own object, as a script sees it.
    QelObject Chart() const { return QelObject(m_control ? m_control->GetIDispatch(FALSE) : nullptr); }
    // The chart's first chart group, or its part at the dotted `path`;
    // empty when the chart has no ChartGroups.
    QelObject ChartGroup(const char* path = nullptr) const;

    CSftTabs m_tabsControl;
    CSftTree m_treeControl;

private:
    int m_tabsId, m_treeId;             // control ids (tree 0: none)
    std::span<const QelTab> m_tabRows;  // static, the page's
};
