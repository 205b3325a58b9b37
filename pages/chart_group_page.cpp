// chart_group_page.cpp - CChartGroupPropPage, the chart group page: the
// chart type and contour switches, the data (layout, size, files, the
// entry and editing dialogs, smoothing, the data path), the row and
// column labels, the elevation colours, and the surface, scatter and bar
// settings with the bars' own colours.
//
// Every edit goes through the objects' dispatch interfaces, as a script's
// would, and reloads its panel afterwards. The tabs of the chart type
// (Surface; Scatter; Bar and Bar Colors) are built anew whenever the type
// changes, and the tab shown before is chosen again by its code (a type
// tab that went gives way to the new type's first). The four trees choose
// what the Data, Labels, Elevation and Bar Colors panels edit; items that
// stand for a label or a bar colour hold a reference on it, and one that
// automation took away meanwhile is taken for no entry. The data's batch
// flag is cleared while an entry dialog runs (each value then reaches the
// chart at once) and is as it was on every way out.
#include "data_entry_dialogs.h"
#include "dialogs.h"
#include "edit_chart_data_dlg.h"
#include "page_classes.h"
#include "tabbed_page.h"

#include "model/data.h"
#include "platform/framework/commdlgs.h"

#include <algorithm>

namespace {

using namespace qel_cells;

constexpr UINT kTemplate = 149;
constexpr int kTabsId = 310;
constexpr int kDataTree = 329, kLabelTree = 340, kElevationTree = 328, kBarTree = 266;
constexpr int kPageWidth = 310;
constexpr int kTreeWidth = 90;

// Codes below 100 belong to tabs that suit any chart type, and codes from 100 up to tabs tied to
// one type. RebuildTypeTabs relies on that split when it tests `>= kSurface`, so a new general tab
// must stay below 100 and a new type tab must not.
enum Code { kGeneral = 0, kData = 1, kLabels = 2, kElevation = 3, kInternet = 4,
            kSurface = 100, kScatter = 101, kBar = 102, kBarColors = 103 };
// The tab's element is its help context; the elements it needs follow.
constexpr QelTab kTabs[] = {
    { kGeneral, 112, nullptr, 81 },  { kData, 163, nullptr, 82 },     { kLabels, 126, nullptr, 83 },
    { kElevation, 160, nullptr, 84 }, { kInternet, 208, nullptr, 85 }, { kSurface, 136, nullptr, 87 },
    { kScatter, 238, nullptr, 242 }, { kBar, 142, nullptr, 221 },      { kBarColors, 143, nullptr, 222 },
};
constexpr short kSurfaceType = 0, kBarType = 1, kScatterType = 2, kAnyType = -1;
// What a tab needs before TabWanted lets it in: the chart type must match and each nonzero element
// must be visible. A shorter list is padded with zeros by the language, so { 81 } is stored as 81,
// 0, 0 and the zeros are skipped.
struct TabNeeds {
    int   code;
    short type;            // the chart type it belongs to; kAnyType for every type
    short elements[3];     // 0 ends
};
// A tab whose code has no row here is not shown, because TabWanted returns false when its search
// runs out. Bar, for example, needs chart type 1 and elements 10, 221 and 88 all visible; hiding
// any one of them removes the tab.
constexpr TabNeeds kNeeds[] = {
    { kGeneral, kAnyType, { 81 } },         { kData, kAnyType, { 82 } },       { kLabels, kAnyType, { 83 } },
    { kElevation, kAnyType, { 84 } },       { kInternet, kAnyType, { 85 } },
    { kSurface, kSurfaceType, { 11, 241, 87 } }, { kScatter, kScatterType, { 86 } },
    { kBar, kBarType, { 10, 221, 88 } },    { kBarColors, kBarType, { 10, 222, 89 } },
};

// Enumeration types of the lists.
constexpr int kLayoutType = 6, kBarFormatType = 69, kChartTypeType = 77, kZoneMethodType = 78;
constexpr short kGrid = 1, kIrGrid = 2, kPoint = 3;

// Strings.
constexpr UINT kDataRoot = 163, kElevationText = 161, kContourText = 162;
constexpr UINT kRowLabels = 153, kColumnLabels = 154, kBarRoot = 144;
constexpr UINT kRowCountText = 239, kNumSeriesText = 240, kColumnCountText = 241, kCurrentSeriesText = 242;
constexpr UINT kConvertPrompt = 244, kFileError = 188;
constexpr char kDataFilter[] = "Data Files (*.dat)|*.dat|All Files (*.*)|*.*||";

// The data buttons and the editor elements that show them in run mode.
constexpr int kLoad = 330, kSave = 331, kSmooth = 332, kEnter = 339, kEditData = 482, kEditRow = 483, kEditCol = 484;
// The second number of each pair is an editor element, not a control. Elements 341 to 345 share
// their numbers with controls of the Labels panel, so the two must not be mixed up. Enter Data has
// no pair here.
constexpr QelGate kDataGates[] = { { kLoad, 341 },     { kSave, 342 },    { kSmooth, 343 },
                                   { kEditData, 344 }, { kEditRow, 345 }, { kEditCol, 346 } };

// The panels' controls, shown and hidden together.
constexpr int kGeneralIds[] = { 311, 312, 313, 314, 316, 317, 319, 321, 320 };
// A control that belongs to the Data panel has to be listed here: the list shows and hides the
// panel, and UpdateData also uses it to clear and disable everything but the tree when no data
// object is chosen.
constexpr int kDataIds[] = { kDataTree, 333, 334, 335, 336, 337, 338, kLoad,
                             kSave,     kEnter, kSmooth, kEditData, kEditRow, kEditCol };
constexpr int kLabelIds[] = { kLabelTree, 344, 343, 341, 342, 345 };
constexpr int kElevationIds[] = { kElevationTree, 322, 323, 324, 325, 326, 327 };
constexpr int kInternetIds[] = { 492, 491 };
// ReloadAfter and UpdateChecks look in these lists to learn which panel a control is on. A surface
// check box or edit left out would be neither hidden with its panel nor reloaded through
// UpdateSurface.
constexpr int kSurfaceIds[] = { 214, 215, 216, 217, 219, 218, 220 };
constexpr int kScatterIds[] = { 318 };
constexpr int kBarIds[] = { 258, 259, 263, 264, 260, 261, 262, 265 };
constexpr int kBarColorIds[] = { kBarTree, 267, 268, 276, 273, 277, 278, 279, 280 };

// A check box and the member it sets, on the object `owner` names.
enum Owner { kContour, kElevationObject, kSurfaceObject };
// One row serves both directions: OnPageCommand finds it by `id` to write the member, and
// UpdateChecks walks the table to read the member back. A new check box needs a row here, its id
// in the panel's list and a place in build_template.
struct Check {
    int         id;
    Owner       owner;
    const char* member;
};
// The owner is the object that has the member, not the tab the box sits on. HasDropLines is read
// from and written to the Elevation object although its box, 318, is on the Scatter tab.
constexpr Check kChecks[] = {
    { 316, kContour, "IsContoured" },          { 317, kContour, "IsZoned" },
    { 319, kElevationObject, "IsMeshed" },     { 321, kElevationObject, "IsShaded" },
    { 320, kElevationObject, "IsTransparent" }, { 318, kElevationObject, "HasDropLines" },
    { 214, kSurfaceObject, "IsSolid" },        { 215, kSurfaceObject, "IsRowMeshShowing" },
    { 216, kSurfaceObject, "IsColumnMeshShowing" },
};
// A list of enumerated values and the member it sets.
enum ListOwner { kGroupList, kContourList, kBarList };
// `type` picks the table of enumeration names, and the same table must be used to fill the box, to
// select a value in it and to read the choice back. The owner also decides which update method
// shows the row.
struct List {
    int         id;
    ListOwner   owner;
    int         type;
    const char* member;
};
constexpr List kLists[] = {
    { 312, kGroupList, kChartTypeType, "ChartType" }, { 314, kContourList, kZoneMethodType, "ZoneMethod" },
    { 259, kBarList, kBarFormatType, "RowFormat" },   { 264, kBarList, kBarFormatType, "ColumnFormat" },
};
// A number edit and the member it sets.
struct Number {
    int         id;
    bool        bar;       // the bar's, else the surface's
    bool        real;      // a double, else a long
    const char* member;
};
// `bar` and `real` have to agree in each row. OnNumber chooses the type it writes by `real`, but
// UpdateSurface reads all rows without `bar` as longs and UpdateBar reads all rows with it as
// doubles.
constexpr Number kNumbers[] = {
    { 219, false, false, "RowMeshFilter" }, { 220, false, false, "ColumnMeshFilter" },
    { 261, true, true, "RowSpacing" },      { 265, true, true, "ColumnSpacing" },
};
// The elevation colours, in the tree's order.
constexpr UINT kElevationColorText[] = { 157, 156, 159, 158 };
// The index is the item number in the elevation tree, so this array, kElevationColorText and the
// clamp to 0..3 in OnTreeChosen must change together. Item 2, for example, edits ShadedTopColor.
constexpr const char* kElevationColors[] = { "MeshTopColor", "MeshBottomColor", "ShadedTopColor", "ShadedBottomColor" };
// The colours' controls.
constexpr QelColorIds kElevationColor = { 324, 325, 327, true };
constexpr QelColorIds kBarColor = { 277, 278, 280, false };

// Lays out all nine panels over the same body rectangle, one on top of the other. They do not
// collide on screen because ShowPanelCode shows and hides each panel's controls as a group.
void build_template(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kPageWidth, kQelPageHeight, kTabsId, 0, 0, &body);
    int x = body.left, y = body.top, width = body.right - body.left, height = body.bottom - body.top;
    int right = width - kTreeWidth - kQelGap;
    // Starts a new layout at the body's top left corner, which is what puts each panel in the same
    // place instead of below the one before.
    auto area = [&] { return QelLayout(out.items, x, y, width); };
    // Puts a tree of full body height in the left column and then switches to the right column, so
    // the rows a caller adds afterwards stand beside the tree.
    auto tree = [&](QelLayout& l, int id) {
        l.column(0, kTreeWidth).block({ JXTREE_CLASSA, nullptr, id, WS_BORDER | WS_TABSTOP, 0 }, height);
        l.column(kTreeWidth + kQelGap, right);
    };
    area()
        .row({ label("Chart&Type:", 311, 50), drop_list(312, 90) })
        .row({ label("&ZoneMethod:", 313, 50), drop_list(314, 90) })
        .row({ check("Is&Contoured", 316, 60), check("IsZ&oned", 317, 50) })
        .row({ check("Is&Meshed", 319, 60), check("Is&Shaded", 321, 50), check("IsTrans&parent", 320, 64) });
    {
        // The Data panel does not use the `tree` helper because its tree is 70 wide, not
        // kTreeWidth; the wider right column holds rows of up to four controls.
        QelLayout l(out.items, x, y, width);
        l.column(0, 70).block({ JXTREE_CLASSA, nullptr, kDataTree, WS_BORDER | WS_TABSTOP, 0 }, height);
        l.column(70 + kQelGap, width - 70 - kQelGap)
            .row({ label("La&yout:", 333, 58), drop_list(334, 80) })
            .row({ label("&RowCount:", 335, 58), edit(336, 36), label("&ColumnCount:", 337, 58), edit(338, 36) })
            .row({ button("&Load...", kLoad, 46), button("&Save...", kSave, 46), button("&Enter Data...", kEnter, 58),
                   button("Smoot&h...", kSmooth, 46) })
            .row({ button("Edit &Data...", kEditData, 58), button("Edit Ro&w...", kEditRow, 58),
                   button("Edit C&ol...", kEditCol, 58) });
    }
    {
        QelLayout l = area();
        tree(l, kLabelTree);
        l.row({ label("&Text:", 344, 24), edit(343, 0) })
            .row({ button("A&dd...", 341, 44), button("&Remove", 342, 44) })
            .row({ static_text(345, 0) });
    }
    {
        QelLayout l = area();
        tree(l, kElevationTree);
        l.group_begin(322, "Color:")
            .row({ label("R&GB:", 323, 24), edit(324, 44), color_button(325) })
            .row({ label("&Name:", 326, 24), name_box(327, 0) })
            .group_end();
    }
    area().row({ label("Data&path:", 492, 40), edit(491, 0) });
    area()
        .row({ check("Is&Solid", 214, 44), check("Is&RowMeshShowing", 215, 80),
               check("Is&ColumnMeshShowing", 216, 90) })
        .row({ label("Ro&wMeshFilter:", 217, 70), edit(219, 40) })
        .row({ label("Co&lumnMeshFilter:", 218, 70), edit(220, 40) });
    area().row({ check("Has&DropLines", 318, 64) });
    area()
        .row({ label("&RowFormat:", 258, 60), drop_list(259, 70) })
        .row({ label("&ColumnFormat:", 263, 60), drop_list(264, 70) })
        .row({ label("Ro&wSpacing:", 260, 60), edit(261, 40) })
        .row({ label("Co&lumnSpacing:", 262, 60), edit(265, 40) });
    {
        QelLayout l = area();
        tree(l, kBarTree);
        l.row({ button("A&dd...", 267, 44), button("&Remove", 268, 44) })
            .group_begin(276, "Color:")
            .row({ label("R&GB:", 273, 24), edit(277, 44), color_button(278) })
            .row({ label("&Name:", 279, 24), name_box(280, 0) })
            .group_end();
    }
}
// Ties the layout function to the template number that the page's constructor hands to its base
// class. Both use kTemplate and have to stay the same.
QelPageTemplate theTemplate(kTemplate, &build_template);

bool contains(std::span<const int> ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The handlers share one pattern: read the control, write the object inside Guard, then reload the
// panel from the object in a second Guard. The reload shows what the object really holds, so a
// refused value disappears from the control. Objects are looked up again for each use and not kept
// in members; what the page remembers between calls is the choice in each tree, the current series
// and the chart type its tabs were built for.
class CChartGroupPropPage : public CQelTabbedPage {
public:
    CChartGroupPropPage() : CQelTabbedPage(kTemplate, 152, 3, kTabsId, 0, kTabs) {}

    void DoDataExchange(CDataExchange* dx) override
    {
        // Attaches the four tree windows to their members. Later methods test a tree's m_hWnd to
        // find out whether this has happened, since BuildTree, BindObjects and the tree builders
        // can do nothing useful before it.
        for (auto [id, tree] : Trees())
            DDX_Control(dx, id, *tree);
        CQelTabbedPage::DoDataExchange(dx);
    }

    // A user's change also makes the page dirty for the frame.
    void SetChanged() override
    {
        CQelTabbedPage::SetChanged();
        SetModifiedFlag(TRUE);
    }

    // The trees' selection notices (the base knows only one tree).
    BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        // A repaint is the moment a chart type changed from outside gets noticed. The message is
        // not used up here: it goes on to the base class, which still has to paint the page.
        if (msg == WM_PAINT)
            Resync(true);
        // The notice comes as WM_COMMAND with the code in the high word and the tree's id in the
        // low word. While a tree is being rebuilt the notice is still swallowed but not acted on,
        // because the tree is then half filled and its item numbers mean nothing yet.
        if (msg == WM_COMMAND && HIWORD(wp) == JXTREE_SELECTION_COMMAND) {
            for (auto [id, tree] : Trees())
                if ((int)LOWORD(wp) == id) {
                    if (!m_treeRebuild && tree->m_hWnd)
                        OnTreeChosen(id);
                    *result = 0;
                    return TRUE;
                }
        }
        return CQelTabbedPage::OnWndMsg(msg, wp, lp, result);
    }

protected:
    // The chart type is checked before the elements. With a scatter chart (type 2), the Surface
    // row fails at once on its type 0, while the Scatter row goes on to ask whether element 86 is
    // visible.
    bool TabWanted(const QelTab& tab) override
    {
        for (const TabNeeds& n : kNeeds) {
            if (n.code != tab.code)
                continue;
            if (n.type != kAnyType && n.type != ChartType())
                return false;
            for (short e : n.elements)
                if (e && !ElementVisible(e))
                    return false;
            return true;
        }
        return false;
    }

    void BuildTabs() override
    {
        // Resync compares against this value, so it must be stored whenever the tabs are built. If
        // it were left stale, each repaint would see a difference and build the tabs again.
        m_tabsType = ChartType();
        CQelTabbedPage::BuildTabs();
    }

    // A chart type a script changed while the page is open: its tabs.
    bool Resync(bool refresh) override
    {
        // ChartType() comes last because it asks the chart through dispatch, and there is no point
        // in that without a control and a live tab window. The result is true when the tabs were
        // rebuilt.
        if (!refresh || !m_control || !m_tabs || !m_tabs->m_hWnd || ChartType() == m_tabsType)
            return false;
        RebuildTypeTabs();
        return true;
    }

    void BuildTree() override
    {
        // Refills all four trees and chooses a starting item in each. Item numbers carry meaning
        // afterwards: in the data tree 0 is the root, 1 the elevation data and 2 the contour data,
        // the same numbers m_dataKind uses.
        if (!m_dataTree.m_hWnd)
            return;
        // Keeps the selection notices sent while items are deleted and chosen from reaching
        // OnTreeChosen. The price is that state normally set there has to be set by hand, as
        // m_elevationColor is below.
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        DeleteAllTreeItems(&m_dataTree);
        m_dataTree.AddItem(Caption(kDataRoot), 0);
        m_dataTree.AddItem(Caption(kElevationText), 1);
        m_dataTree.AddItem(Caption(kContourText), 1);
        m_dataTree.Expand(0, TRUE);
        SelectTreeItem(1, &m_dataTree);
        DeleteAllTreeItems(&m_elevationTree);
        for (UINT text : kElevationColorText)
            m_elevationTree.AddItem(Caption(text), 0);
        SelectTreeItem(0, &m_elevationTree);
        m_elevationColor = 0;
        BuildLabelTree(0);
        BuildBarTree(nullptr);
    }

    // GetSel can answer -1 when nothing is chosen; that becomes 0, the root, for which Data()
    // gives an empty object. This also catches up with the choice BuildTree made while notices
    // were ignored.
    void BindObjects() override { m_dataKind = m_dataTree.m_hWnd ? std::max(m_dataTree.GetSel(), 0) : 0; }

    // Called with `show` false to hide a panel and true to bring it up. Panels are refreshed from
    // the objects each time they are shown, so changes a script made while another tab was in
    // front appear here.
    void ShowPanelCode(int code, bool show) override
    {
        bool bound = m_control != nullptr;
        switch (code) {
        case kGeneral:
            ShowAndEnableControls(kGeneralIds, show, bound);
            if (show && bound) {
                // The boxes are filled before UpdateGeneral runs, because it selects the current
                // value among the entries and an empty box would have none to select.
                FillEnumBoxById(this, Qel3dTypeEnumNames(kChartTypeType), 312, true);
                FillEnumBoxById(this, Qel3dTypeEnumNames(kZoneMethodType), 314, true);
                Guard(312, [&] { UpdateGeneral(false); });
            }
            break;
        case kData:
            ShowAndEnableControls(kDataIds, show, bound);
            if (show)
                Guard(334, [&] { UpdateData(false); });
            break;
        case kLabels:
            ShowAndEnableControls(kLabelIds, show, bound);
            if (show && bound) {
                // The labels may have changed since the tree was last filled, so it is built
                // again. The selection is carried over by item number: GetSel runs before the tree
                // is emptied, and a number past the new end falls back to the first root.
                BuildLabelTree(m_labelTree.GetSel());
                Guard(343, [&] { UpdateLabels(false); });
            }
            break;
        case kElevation:
            ShowAndEnableControls(kElevationIds, show, bound);
            if (show && bound) {
                FillColorNameBox(GetDlgItemAs<CComboBox>(kElevationColor.name), kElevationColor.automatic);
                Guard(324, [&] { UpdateElevation(false); });
            }
            break;
        case kInternet:
            ShowAndEnableControls(kInternetIds, show, bound);
            // This needs no check for a control: Data() is then empty and UpdateInternet shows a
            // blank, disabled edit.
            if (show)
                Guard(491, [&] { UpdateInternet(false); });
            break;
        case kSurface:
            ShowAndEnableControls(kSurfaceIds, show, bound);
            if (show && bound)
                Guard(214, [&] { UpdateSurface(false); });
            break;
        case kScatter:
            ShowAndEnableControls(kScatterIds, show, bound);
            // The Scatter panel holds one check box and nothing else, so UpdateChecks alone
            // refreshes it.
            if (show && bound)
                Guard(318, [&] { UpdateChecks(false); });
            break;
        case kBar:
            ShowAndEnableControls(kBarIds, show, bound);
            if (show && bound) {
                FillEnumBoxById(this, Qel3dTypeEnumNames(kBarFormatType), 259, true);
                FillEnumBoxById(this, Qel3dTypeEnumNames(kBarFormatType), 264, true);
                Guard(259, [&] { UpdateBar(false); });
            }
            break;
        case kBarColors:
            ShowAndEnableControls(kBarColorIds, show, bound);
            if (show && bound) {
                FillColorNameBox(GetDlgItemAs<CComboBox>(kBarColor.name), kBarColor.automatic);
                // Taken before the tree is rebuilt, since emptying the tree would lose the chosen
                // item. The object itself is kept and compared with the new items, so the
                // selection follows the entry even if its position has changed.
                QelObject chosen = CurrentBarColor();
                BuildBarTree(chosen ? &chosen : nullptr);
                Guard(277, [&] { UpdateBarColors(false); });
            }
            break;
        }
    }

    // Sorts notices into clicks, edits losing focus and finished list choices, then tries the
    // tables, the colour controls and the single cases in that order. True means the command was
    // dealt with here.
    bool OnPageCommand(int id, UINT code) override
    {
        if (!m_control)
            return false;
        bool click = code == BN_CLICKED, left = code == EN_KILLFOCUS, chosen = code == CBN_SELENDOK;
        if (click)
            for (const Check& c : kChecks)
                if (c.id == id) {
                    // The box already shows its new state when the click arrives, so the state is
                    // read and written as it is, not inverted. The reload afterwards sets the box
                    // back if the object did not take the value.
                    bool on = IsDlgButtonChecked(id) == BST_CHECKED;
                    Guard(id, [&] { CheckOwner(c.owner).put_bool(c.member, on); });
                    ReloadAfter(id);
                    return true;
                }
        if (chosen)
            for (const List& l : kLists)
                if (l.id == id) {
                    OnList(l);
                    return true;
                }
        if (left)
            for (const Number& n : kNumbers)
                if (n.id == id) {
                    OnNumber(n);
                    return true;
                }
        // The controls of both colour groups end here, handled or not, and do not reach the cases
        // below. A notice that is no colour edit, such as one for mere focus, returns false.
        if (const QelColorIds* c = ColorOf(id)) {
            bool event = IsColorEdit(*c, id, code);
            if (event)
                OnColor(*c, id, code);
            return event;
        }
        if (click) {
            switch (id) {
            case kLoad:
            case kSave: OnDataFile(id == kLoad); return true;
            case kEnter: OnEnterData(); return true;
            case kSmooth: OnSmooth(); return true;
            case kEditData:
            case kEditRow:
            // The mode tells the dialog what to edit: 1 all the data, 2 the rows, 3 the columns.
            case kEditCol: OnEditData(id == kEditData ? 1 : id == kEditRow ? 2 : 3); return true;
            case 341: OnAddLabel(); return true;
            case 342: OnRemoveLabel(); return true;
            case 267: OnAddBarColor(); return true;
            case 268: OnRemoveBarColor(); return true;
            default: break;
            }
        }
        // The layout box is not in kLists because its object depends on the data tree and a change
        // may need the user's consent first; OnLayout does both.
        if (chosen && id == 334) {
            OnLayout();
            return true;
        }
        if (left && (id == 336 || id == 338)) {
            OnCount(id);
            return true;
        }
        if (left && id == 343) {
            OnLabelText();
            return true;
        }
        if (left && id == 491) {
            CString path;
            // Empty when the root of the data tree is chosen; the edit is then not read and no
            // path is written.
            QelObject data = Data();
            bool read = data && ReadEditText(491, path);
            if (read)
                Guard(491, [&] { data.put_text("DataPath", path); });
            Guard(491, [&] { UpdateInternet(read); });
            return true;
        }
        return false;
    }

private:
    // The array is a temporary, but its pointers go to members of the page and so outlive it. A
    // new tree added here is attached and has its notices routed; OnTreeChosen still needs a case
    // for it.
    std::array<std::pair<int, CSftTree*>, 4> Trees()
    {
        return { { { kDataTree, &m_dataTree }, { kLabelTree, &m_labelTree }, { kElevationTree, &m_elevationTree },
                   { kBarTree, &m_barTree } } };
    }

    // {== the objects, as a script sees them
    QelObject ChartAreaPart(const char* name) const { return Chart().walk((std::string("ChartArea.") + name).c_str()); }
    // Tab building and painting call this, where an exception must not get out, so a missing group
    // or a failed read counts as a surface chart. That is also the starting value of m_tabsType.
    short ChartType() const
    {
        try {
            QelObject group = ChartGroup();
            return group ? (short)group.get_long("ChartType") : kSurfaceType;
        } catch (CException&) {
            return kSurfaceType;
        }
    }
    // The data object chosen in the data tree; empty for the root.
    QelObject Data() const
    {
        // Every handler on the Data panel starts from this object and has to test it, because the
        // root item (kind 0) and a page without a control both give an empty one.
        if (!m_control || m_dataKind < 1)
            return QelObject();
        return ChartGroup().child(m_dataKind == 1 ? "ElevationData" : "ContourData");
    }
    // Looked up through the chart on each call. Contour and Elevation hang from the chart group,
    // but Surface hangs from the chart area, so the page's surface settings are not part of the
    // group object.
    QelObject CheckOwner(Owner owner) const
    {
        switch (owner) {
        case kContour: return ChartGroup().child("Contour");
        case kElevationObject: return ChartGroup().child("Elevation");
        default: return ChartAreaPart("Surface");
        }
    }
    QelObject ListOwnerOf(ListOwner owner) const
    {
        switch (owner) {
        case kGroupList: return ChartGroup();
        case kContourList: return ChartGroup().child("Contour");
        default: return ChartAreaPart("Bar");
        }
    }
    // A collection's entries in order, through its enumerator (the bar
    // colours have no positional Item).
    static std::vector<QelObject> Enumerate(const QelObject& collection)
    {
        std::vector<QelObject> out;
        QelVariant v = collection.get("_NewEnum");
        // An enumerator may be handed over as either variant type. Reading punkVal is right for
        // both, because IDispatch derives from IUnknown and the two pointers share the same
        // storage in the variant.
        IUnknown* unknown = v.get()->vt == VT_UNKNOWN || v.get()->vt == VT_DISPATCH ? v.get()->punkVal : nullptr;
        IEnumVARIANT* items = nullptr;
        if (!unknown || FAILED(unknown->QueryInterface(IID_IEnumVARIANT, (void**)&items)) || !items)
            return out;
        QelVariant item;
        // Next may be given a null count pointer here because one item is asked for at a time. An
        // item that is not an object is passed over without ending the loop.
        while (items->Next(1, item.get(), nullptr) == S_OK) {
            if (IDispatch* d = item.as_object())
                out.push_back(QelObject(d));
            // Next writes over the variant without clearing it. Emptying it first releases the
            // entry it held; otherwise each step would leak a reference.
            item = QelVariant();
        }
        items->Release();
        return out;
    }

    // `entry` when `collection` still holds it (automation may have taken
    // it out, and a removed entry keeps its control); empty otherwise.
    static QelObject Member(const QelObject& collection, const QelObject& entry)
    {
        // Looks for the very same object, not one with equal values. Each call walks the whole
        // collection, so the cost grows with the number of entries.
        if (!entry || !collection)
            return QelObject();
        try {
            for (const QelObject& e : Enumerate(collection))
                if (e == entry)
                    return entry;
        } catch (CException&) {
            // a collection that does not answer holds nothing
        }
        return QelObject();
    }
    // }==

    // {== showing
    void UpdateChecks(bool by_user)
    {
        // Limits the reads to boxes on the tab in front. Box 318 is tested by its number, since
        // the Scatter tab has no other check box.
        int code = CurrentCode();
        for (const Check& c : kChecks) {
            bool here = (code == kGeneral && contains(kGeneralIds, c.id)) || (code == kScatter && c.id == 318) ||
                        (code == kSurface && contains(kSurfaceIds, c.id));
            if (here)
                SetCheck(c.id, CheckOwner(c.owner).get_bool(c.member));
        }
        if (by_user)
            SetChanged();
    }

    void UpdateGeneral(bool by_user)
    {
        // The bar lists are left out because they sit on the Bar tab and are shown by UpdateBar.
        // SetChanged is not called here: `by_user` is passed on to UpdateChecks, which does it
        // once for the whole panel.
        for (const List& l : kLists)
            if (l.owner != kBarList)
                SetEnumChoice(l.id, Qel3dTypeEnumNames(l.type), ListOwnerOf(l.owner).get_long(l.member));
        UpdateChecks(by_user);
    }

    void UpdateSurface(bool by_user)
    {
        QelObject surface = ChartAreaPart("Surface");
        for (const Number& n : kNumbers)
            if (!n.bar)
                SetEditLong(n.id, surface.get_long(n.member));
        UpdateChecks(by_user);
    }

    void UpdateBar(bool by_user)
    {
        // Unlike General and Surface, the Bar panel has no check boxes, so this method marks the
        // page itself instead of leaving that to UpdateChecks.
        QelObject bar = ChartAreaPart("Bar");
        for (const List& l : kLists)
            if (l.owner == kBarList)
                SetEnumChoice(l.id, Qel3dTypeEnumNames(l.type), bar.get_long(l.member));
        for (const Number& n : kNumbers)
            if (n.bar)
                SetEditDouble(n.id, bar.get_double(n.member));
        if (by_user)
            SetChanged();
    }

    // The panel of the control `id` reloaded after the user worked it;
    // `changed`: the page is marked changed.
    void ReloadAfter(int id, bool changed = true)
    {
        // The panel is found from the control's id alone. A number that is in none of the three
        // lists, which for the ids passed here means 318, needs just the check boxes reloaded.
        if (contains(kGeneralIds, id))
            Guard(id, [&] { UpdateGeneral(changed); });
        else if (contains(kSurfaceIds, id))
            Guard(id, [&] { UpdateSurface(changed); });
        else if (contains(kBarIds, id))
            Guard(id, [&] { UpdateBar(changed); });
        else
            Guard(id, [&] { UpdateChecks(changed); });
    }
    // }==

    // {== General, Surface, Scatter and Bar
    void OnList(const List& l)
    {
        short value = 0;
        if (!ReadEnumChoice(l.id, Qel3dTypeEnumNames(l.type), value))
            return;
        // The value must be written before the tabs are rebuilt, because RebuildTypeTabs reads the
        // chart type back from the chart. If the chart kept its old type, the tabs are built for
        // that one.
        Guard(l.id, [&] { ListOwnerOf(l.owner).put_short(l.member, value); });
        if (l.owner == kGroupList)
            RebuildTypeTabs();
        ReloadAfter(l.id);
    }

    void OnNumber(const Number& n)
    {
        QelObject owner = ChartAreaPart(n.bar ? "Bar" : "Surface");
        // an edit only passed through, or one refused, changes nothing
        bool changed = false;
        if (n.real) {
            double v = 0;
            if (ReadEditDouble(n.id, v))
                Guard(n.id, [&] {
                    owner.put_double(n.member, v);
                    changed = true;
                });
        } else {
            LONG v = 0;
            if (ReadEditLong(n.id, v))
                Guard(n.id, [&] {
                    // `changed` is set after the write, so a write that throws leaves it false.
                    // The reload then puts the object's own value back in the edit without marking
                    // the page changed.
                    owner.put_long(n.member, v);
                    changed = true;
                });
        }
        ReloadAfter(n.id, changed);
    }

    // The type tabs again for the chart's type; the tab shown before
    // chosen again by its code, else the new type's first, else the first.
    void RebuildTypeTabs()
    {
        // The current code has to be read before BuildTabs replaces the tabs it refers to.
        int before = CurrentCode();
        BuildTabs();
        int index = FindTabByData((LPARAM)before);
        // Reached when the tab shown before belonged to the old chart type. With Bar Colors (103)
        // in front and the chart now a scatter chart, 103 is not found; the loop tries 100, which
        // is missing too, and stops at 101, the Scatter tab.
        if (index < 0 && before >= kSurface)
            for (const QelTab& t : kTabs)
                if (t.code >= kSurface && (index = FindTabByData((LPARAM)t.code)) >= 0)
                    break;
        index = std::max(index, 0);
        if (m_tabs->GetCount() > 0)
            m_tabs->SetCurSel(index);
        SelectTab(index);
    }
    // }==

    // {== Data
    struct DataState {
        // A snapshot for the Data panel, filled by ReadData. Point data sets the series fields and
        // leaves the grid fields at zero and false, and grid data does the reverse, so the rules
        // in UpdateData can test both sides without asking for the layout again.
        short layout = kGrid;
        LONG  rows = 0, columns = 0, series = 0;
        bool  grid = false, points = false;   // there is grid data, point data
        LONG  row_deltas = 0, column_deltas = 0;
        bool  current_points = false;         // the current series has points
    };

    DataState ReadData(const QelObject& data)
    {
        DataState s;
        s.layout = (short)data.get_long("Layout");
        if (s.layout == kPoint) {
            s.series = data.get_long("NumSeries");
            s.points = s.series > 0;
            if (s.points) {
                // Also corrects the member, since series may have been removed: with 3 series
                // left, a current series of 5 becomes 3. The clamp must stay inside the test for
                // at least one series, because an upper bound below 1 would break std::clamp's
                // precondition.
                m_currentSeries = std::clamp<LONG>(m_currentSeries, 1, s.series);
                QelObject series(data.get("PointSeries", { QelVariant::of_long(m_currentSeries) }).as_object());
                s.current_points = series.get_long("Count") > 0;
            }
            return s;
        }
        s.rows = data.get_long("RowCount");
        s.columns = data.get_long("ColumnCount");
        // An irregular grid needs more than one value: 1 by 1 does not count, 1 by 2 does. The
        // product is formed as a double so that two large counts cannot overflow a LONG. A regular
        // grid just needs both counts above zero.
        s.grid = s.layout == kIrGrid ? (double)s.rows * s.columns > 1 : s.rows > 0 && s.columns > 0;
        // An irregular grid has one spacing between each pair of neighbours, so n rows give n - 1;
        // the other grid has a single spacing per direction. An irregular grid of 1 row and 4
        // columns gives 0 and 3, which turns Edit Row off and leaves Edit Col on.
        s.row_deltas = s.layout == kIrGrid ? s.rows - 1 : 1;
        s.column_deltas = s.layout == kIrGrid ? s.columns - 1 : 1;
        return s;
    }

    void UpdateData(bool by_user)
    {
        // Done before the test of the current tab, so an edit is recorded even when the Data panel
        // is not the one in front.
        if (by_user)
            SetChanged();
        if (CurrentCode() != kData)
            return;
        QelObject data = Data();
        if (!data) {
            // With the root chosen there is nothing to edit, so all goes blank and disabled except
            // the tree, which must stay usable for choosing a data object again.
            ClearControls(kDataIds);
            for (int id : kDataIds)
                if (id != kDataTree)
                    EnableControl(id, false);
        } else {
            DataState s = ReadData(data);
            auto* box = GetDlgItemAs<CComboBox>(334);
            FillEnumBox(box, Qel3dTypeEnumNames(kLayoutType));
            // Index 2 is the third entry. This has to come after the box is filled and before the
            // choice is set; filling it on each update gives elevation data its third entry back.
            if (m_dataKind == 2 && box)
                box->DeleteString(2);   // contour data is never point data
            SetEnumChoice(334, Qel3dTypeEnumNames(kLayoutType), s.layout);
            // Edits 336 and 338 serve two purposes: row and column counts for a grid, number of
            // series and current series for point data. Their captions change along with them, and
            // OnCount makes the same distinction when it writes.
            bool point = s.layout == kPoint;
            SetDlgItemText(335, LoadText(point ? kNumSeriesText : kRowCountText) + ":");
            SetDlgItemText(337, LoadText(point ? kCurrentSeriesText : kColumnCountText) + ":");
            SetEditLong(336, point ? s.series : s.rows);
            SetEditLong(338, point ? m_currentSeries : s.columns);
            bool current = !point || s.series > 0;
            // Point data with two series, the current one empty, leaves Load, Save and Enter Data
            // on, but turns off Edit Data, which needs points in the current series, and Smooth,
            // Edit Row and Edit Col, which need a grid.
            const std::pair<int, bool> rules[] = {
                { 333, true },           { 334, true },           { 335, true },
                { 336, true },           { 337, current },        { 338, current },
                { kLoad, true },         { kSave, s.grid || s.points },
                { kEnter, s.grid || s.points },
                { kSmooth, s.grid },     { kEditData, s.grid || s.current_points },
                { kEditRow, s.grid && s.row_deltas > 0 }, { kEditCol, s.grid && s.column_deltas > 0 },
            };
            for (auto [id, on] : rules)
                EnableControl(id, on);
        }
        // run mode: a button shows only for its visible element, and Save
        // not while scripts may drive the control
        HideGated(kDataGates);
        // Comes after the element gates, so that Save stays hidden in this case even when its own
        // element is visible.
        if (!InDesignMode() && m_control->m_bSafeForScripting)
            ShowAndEnableControl(kSave, false, false);
    }

    // The data object's batching turned off and on again, which hands a
    // batched object's change to the chart.
    static void Push(const QelObject& data)
    {
        // An object that is not batched needs no push, since its changes are not held back. A
        // batched one ends up batched again, so the caller's setting is kept.
        if (data.get_bool("IsBatched")) {
            data.put_bool("IsBatched", false);
            data.put_bool("IsBatched", true);
        }
    }

    void OnLayout()
    {
        QelObject data = Data();
        short layout = 0;
        if (!data || !ReadEnumChoice(334, Qel3dTypeEnumNames(kLayoutType), layout))
            return;
        bool changed = false;
        Guard(334, [&] {
            short old = (short)data.get_long("Layout");
            // This return leaves the lambda and not the method, so the panel is still reloaded
            // below. The same holds when the user declines the conversion, and the reload then
            // puts the old layout back in the box.
            if (layout == old)
                return;
            // True when exactly one of the two layouts is point data. Going from 1 to 2 keeps a
            // grid and asks nothing; going from 1 to 3, or back, converts the data and asks first.
            bool converts = (old == kPoint) != (layout == kPoint);
            if (converts && ShowMessageId(kConvertPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            data.put_short("Layout", layout);
            // The number chosen under the old layout need not exist in the new data, so the
            // current series starts again at 1.
            m_currentSeries = 1;
            Push(data);
            changed = true;
        });
        Guard(334, [&] { UpdateData(changed); });
    }

    void OnCount(int id)
    {
        QelObject data = Data();
        LONG value = 0;
        // An edit that gives no value is not an error: the panel is reloaded, which puts the
        // stored number back, and the page is not marked changed.
        if (!data || !ReadEditLong(id, value)) {
            Guard(id, [&] { UpdateData(false); });
            return;
        }
        bool changed = false;
        Guard(id, [&] {
            bool point = data.get_long("Layout") == kPoint;
            // With point data, edit 338 only moves the page to another series and changes no data,
            // so `changed` stays false. With 3 series, a 4 is ignored and the reload shows the
            // earlier number again.
            if (point && id == 338) {
                // a series that is there becomes the current one
                if (value >= 1 && value <= data.get_long("NumSeries"))
                    m_currentSeries = value;
                return;
            }
            if (value < 0)
                return;
            // For point data the id must be 336 by now, because 338 was dealt with above. Negative
            // numbers have been turned away, but zero is passed on to the object.
            data.put_long(point ? "NumSeries" : id == 336 ? "RowCount" : "ColumnCount", value);
            Push(data);
            changed = true;
        });
        Guard(id, [&] { UpdateData(changed); });
    }

    void OnDataFile(bool load)
    {
        QelObject data = Data();
        // Loading goes through dispatch but saving calls the C++ object directly, so both pointers
        // are needed. If there is no CData behind the interface, nothing is offered at all.
        CData* object = data ? qel_object_of<CData>(data.get()) : nullptr;
        if (!object)
            return;
        CFileDialog dialog(load, "dat", "*.dat", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kDataFilter, GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        // a file that does not read (or write) is a file error, whatever the object said
        bool done = false;
        // Failure can come as an exception or as a false result; both end in the one message, and
        // neither reloads the panel.
        try {
            done = load ? data.call("Load", { QelVariant::of_text(dialog.GetPathName()) }).as_bool()
                        : object->SaveDataFile(dialog.GetPathName());
        } catch (CException&) {
            done = false;
        }
        if (!done) {
            ShowMessageId(kFileError);
            return;
        }
        // Saving changes nothing on the page, so only a load reloads the panel and marks it
        // changed. The loaded file may have fewer series, hence the return to series 1.
        if (load) {
            m_currentSeries = 1;
            Guard(kLoad, [&] { UpdateData(true); });
        }
    }

    // The data object's batch flag as it was, however the dialog ends.
    struct BatchRestore {
        // A plain pointer that keeps nothing alive. In OnEnterData the QelObject that holds the
        // data is declared before this guard; locals are destroyed in reverse order, so the flag
        // is put back while the object still exists.
        CData* data;
        bool   batched;
        ~BatchRestore() { data->SetBatchedFlag(batched); }
    };

    void OnEnterData()
    {
        QelObject data = Data();   // keeps the object alive while the dialog runs
        CData* object = data ? qel_object_of<CData>(data.get()) : nullptr;
        if (!object)
            return;
        // unbatched while the dialog runs, so each value reaches the chart
        // as it is entered; nothing is left to push afterwards
        BatchRestore restore{ object, object->GetIsBatched() };
        // The guard above must be built first, because it records the flag that this line clears.
        // In the other order it would restore false and leave a batched object unbatched.
        object->SetBatchedFlag(false);
        if (object->GetLayout() == kPoint) {
            CEnterSeriesDataDialog dialog(GetParent());
            dialog.m_pData = object;
            // This dialog takes the series number counted from 1, as the page keeps it. The one in
            // OnEditData takes it counted from 0.
            dialog.m_nSeries = (LONG)m_currentSeries;
            DoModalDialog(dialog);
        } else {
            CEnterDataDialog dialog(GetParent());
            dialog.m_pData = object;
            DoModalDialog(dialog);
        }
        // the entries are made: there is no cancel, Esc included
        Guard(kEnter, [&] { UpdateData(true); });
    }

    void OnSmooth()
    {
        QelObject data = Data();
        if (!data)
            return;
        CSmoothDataDialog dialog(GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        Guard(kSmooth, [&] {
            // The weight comes from the dialog. Push follows inside the same Guard, so if Smooth
            // throws, the batch flag is not touched.
            data.call("Smooth", { QelVariant::of_double(dialog.m_Weight) });
            Push(data);
        });
        Guard(kSmooth, [&] { UpdateData(true); });
    }

    void OnEditData(int mode)
    {
        QelObject data = Data();
        CData* object = data ? qel_object_of<CData>(data.get()) : nullptr;
        if (!object)
            return;
        CEditChartDataDlg dialog(GetParent());
        dialog.m_nMode = mode;
        dialog.m_pData = object;
        // This dialog counts series from 0, so current series 1 is passed as 0. A grid has no
        // series and passes 0 as well.
        dialog.m_nSeries = object->GetLayout() == kPoint ? (int)m_currentSeries - 1 : 0;
        dialog.m_pPage = this;
        // The dialog works on the C++ object directly and not through dispatch, so the chart is
        // told to redraw once it closes with OK. The reload below passes false, so this method
        // does not mark the page changed itself.
        if (DoModalDialog(dialog) == IDOK)
            m_control->Refresh();
        Guard(kEditData, [&] { UpdateData(false); });
    }
    // }==

    // {== Labels
    // The collection of the labels tree's item: the row labels' root and
    // children, or the column labels'.
    QelObject LabelCollection()
    {
        // The tree is one flat list of items: the row root at 0, the row labels, then the column
        // root and its labels. With two row labels the column root is item 3, so items 0 to 2 mean
        // RowLabels and items from 3 up mean ColumnLabels.
        int item = m_labelTree.m_hWnd ? m_labelTree.GetSel() : -1;
        if (item < 0 || !m_control)
            return QelObject();
        bool columns = item >= m_columnRoot;
        return ChartGroup().child(columns ? "ColumnLabels" : "RowLabels");
    }
    QelObject CurrentLabel()
    {
        // Both roots, and a tree without a selection, give no label. An item that remains for a
        // label since removed gives none either, because Member no longer finds it in the
        // collection.
        int item = m_labelTree.m_hWnd ? m_labelTree.GetSel() : -1;
        if (item <= 0 || item == m_columnRoot)
            return QelObject();
        return Member(LabelCollection(), TreeItemObject(&m_labelTree, item));
    }

    // Both roots with their labels; item `select` chosen (or the first root).
    void BuildLabelTree(int select)
    {
        if (!m_labelTree.m_hWnd)
            return;
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        DeleteAllTreeItems(&m_labelTree);
        // Without a control both roots are still added, just without labels, so m_columnRoot is
        // valid in every case.
        QelObject group = m_control ? ChartGroup() : QelObject();
        for (auto [text, name] : { std::pair{ kRowLabels, "RowLabels" }, std::pair{ kColumnLabels, "ColumnLabels" } }) {
            int root = m_labelTree.AddItem(Caption(text), 0);
            // The first letter tells the two collections apart. The column root must be recorded
            // as it is added, because its number depends on how many row labels came before it.
            if (name[0] == 'C')
                m_columnRoot = root;
            if (!group)
                continue;
            // Each collection has its own try block, so row labels that fail part way do not keep
            // the column root and its labels from being added.
            try {
                QelObject labels = group.child(name);
                LONG count = labels.get_long("Count");
                for (LONG i = 1; i <= count; i++) {
                    QelObject label(labels.call("Item", { QelVariant::of_long(i) }).as_object());
                    int item = m_labelTree.AddItem(label.get_text("Text"), 1);
                    // Ties the label object to its item. CurrentLabel gets it back from there,
                    // which works even when the label's position in its collection has changed
                    // since.
                    SetTreeItemObject(item, label.get(), &m_labelTree);
                }
            } catch (CException&) {
                // labels that do not answer end their list
            }
            m_labelTree.Expand(root, TRUE);
        }
        SelectTreeItem(select >= 0 && select < m_labelTree.GetCount() ? select : 0, &m_labelTree);
    }

    void UpdateLabels(bool by_user)
    {
        QelObject labels = LabelCollection();
        QelObject label = CurrentLabel();
        // Adding needs just a collection, so it is possible with a root chosen; the text and
        // Remove need an actual label.
        SetDlgItemText(343, label ? label.get_text("Text") : CString());
        EnableControl(343, (bool)label);
        EnableControl(344, (bool)label);
        EnableControl(341, (bool)labels);
        EnableControl(342, (bool)label);
        SetCountText(345, labels ? (long)labels.get_long("Count") : 0L);
        if (by_user)
            SetChanged();
    }

    void OnLabelText()
    {
        QelObject label = CurrentLabel();
        CString text;
        if (!label || !ReadEditText(343, text))
            return;
        Guard(343, [&] { label.put_text("Text", text); });
        int item = m_labelTree.GetSel();
        // The text is read back from the label instead of using what was typed, so the tree shows
        // what the object accepted.
        m_labelTree.SetText(item, label.get_text("Text"));
        m_labelTree.RefreshItem(item);
        Guard(343, [&] { UpdateLabels(true); });
    }

    void OnAddLabel()
    {
        QelObject labels = LabelCollection();
        if (!labels)
            return;
        CAddOneLineLabelDialog dialog(GetParent());
        if (DoModalDialog(dialog) != IDOK)
            return;
        // Must be read before the tree is rebuilt, because BuildLabelTree(0) moves the selection
        // to the row root and the answer would then be false for a column label too.
        bool columns = m_labelTree.GetSel() >= m_columnRoot;
        Guard(341, [&] {
            labels.call("Add", { QelVariant::of_text(dialog.m_strText) });
            // the new label, last of its collection, chosen
            LONG count = labels.get_long("Count");
            BuildLabelTree(0);
            // Items count from their root, so the last of n labels is n places below it. With two
            // row labels the column root is 3, and a fourth column label is item 7. m_columnRoot
            // was set anew by the rebuild just before.
            SelectTreeItem((columns ? m_columnRoot : 0) + (int)count, &m_labelTree);
        });
        Guard(341, [&] { UpdateLabels(true); });
    }

    void OnRemoveLabel()
    {
        QelObject labels = LabelCollection();
        QelObject label = CurrentLabel();
        if (!labels || !label)
            return;
        bool removed = false;
        Guard(342, [&] {
            labels.call("Remove", { QelVariant::of_object(label.get()) });
            removed = true;
        });
        if (removed) {
            int item = DeleteChosenItem(&m_labelTree, m_labelTree.GetSel());
            // Removing a row label moves the column root up by one, for example from 3 to 2. It
            // has to be corrected before the next item is selected, because that selection can run
            // UpdateLabels, which uses the number to pick the collection.
            m_columnRoot = FindColumnRoot();
            SelectTreeItem(item, &m_labelTree);
        }
        Guard(342, [&] { UpdateLabels(removed); });
    }

    int FindColumnRoot()
    {
        // Starts at 1 because item 0 is the row root; the next item on level 0 is the column root.
        // If there were none, the item count is returned, and all items then count as row labels.
        for (int i = 1; i < m_labelTree.GetCount(); i++)
            if (m_labelTree.GetLevel(i) == 0)
                return i;
        return m_labelTree.GetCount();
    }
    // }==

    // {== Elevation
    void UpdateElevation(bool by_user)
    {
        m_colorValue = (OLE_COLOR)ChartGroup().child("Elevation").get_long(kElevationColors[m_elevationColor]);
        ShowColorIn(kElevationColor.rgb, kElevationColor.name, kElevationColor.chooser, m_colorValue, true);
        if (by_user)
            SetChanged();
    }
    // }==

    // {== Bar Colors
    QelObject BarColors() const { return ChartAreaPart("Bar").child("Colors"); }
    QelObject CurrentBarColor()
    {
        // Item 0 is the root and stands for no entry. As with the labels, an entry no longer in
        // the collection gives an empty object.
        int item = m_barTree.m_hWnd ? m_barTree.GetSel() : -1;
        return item > 0 ? Member(BarColors(), TreeItemObject(&m_barTree, item)) : QelObject();
    }

    // The root and one item per entry ("row,column"); `select`'s item chosen, else the root.
    void BuildBarTree(const QelObject* select)
    {
        if (!m_barTree.m_hWnd)
            return;
        QelFlagScope<bool> rebuild(m_treeRebuild, true);
        DeleteAllTreeItems(&m_barTree);
        m_barTree.AddItem(Caption(kBarRoot), 0);
        int chosen = 0;
        if (m_control) {
            try {
                QelObject colors = BarColors();
                for (const QelObject& e : Enumerate(colors)) {
                    QelObject index = e.child("DataIndex");
                    char text[48];
                    // An entry for row 2, column 3 appears as "2,3". Two longs with signs, the
                    // comma and the end mark take at most 24 characters on Windows, well within
                    // the buffer.
                    snprintf(text, sizeof text, "%ld,%ld", (long)index.get_long("Row"), (long)index.get_long("Column"));
                    int item = m_barTree.AddItem(text, 1);
                    SetTreeItemObject(item, e.get(), &m_barTree);
                    if (select && e == *select)
                        chosen = item;
                }
            } catch (CException&) {
                // entries that do not answer end the list
            }
        }
        m_barTree.Expand(0, TRUE);
        // Outside the test for a control, so the root is chosen even when there are no entries.
        // `chosen` is still right here, because items were only appended after it was noted.
        SelectTreeItem(chosen, &m_barTree);
    }

    void UpdateBarColors(bool by_user)
    {
        QelObject entry = CurrentBarColor();
        EnableControls({ 276, 273, 277, 278, 279, 280 }, (bool)entry);
        EnableControl(268, (bool)entry);
        EnableControl(267, m_control != nullptr);
        // -1 stands for no entry. The value is set before the chooser button is invalidated below,
        // so the button's next drawing finds the new one.
        m_colorValue = entry ? (OLE_COLOR)entry.get_long("Color") : (OLE_COLOR)-1;
        if (entry)
            ShowColorIn(kBarColor.rgb, kBarColor.name, kBarColor.chooser, m_colorValue, true);
        else
            ClearControls(std::initializer_list<int>{ kBarColor.rgb, kBarColor.name });
        if (CWnd* b = GetDlgItem(kBarColor.chooser))
            b->Invalidate(FALSE);
        if (by_user)
            SetChanged();
    }

    void OnAddBarColor()
    {
        // Bars are coloured by their place in the elevation data, so the limits come from there
        // whichever item the data tree has chosen.
        QelObject data = ChartGroup().child("ElevationData");
        CAddBarColorDialog dialog(GetParent());
        dialog.m_pGraph = m_control->GetGraph();
        dialog.m_pPage = this;
        Guard(267, [&] {
            dialog.m_nMaxRow = (int)data.get_long("RowCount");
            dialog.m_nMaxColumn = (int)data.get_long("ColumnCount");
        });
        if (DoModalDialog(dialog) != IDOK)
            return;
        RebuildPalette();
        bool added = false;
        Guard(267, [&] {
            QelVariant row = QelVariant::of_long(dialog.m_nRow), column = QelVariant::of_long(dialog.m_nColumn),
                       color = QelVariant::of_long((LONG)dialog.m_color);
            // Add hands back the new entry, and passing it to BuildBarTree makes it the chosen
            // item, so the colour controls show it at once. If Add throws, the tree is left as it
            // was and the page is not marked changed.
            QelObject entry(BarColors().call("Add", { row, column, color }).as_object());
            BuildBarTree(&entry);
            added = true;
        });
        Guard(267, [&] { UpdateBarColors(added); });
    }

    void OnRemoveBarColor()
    {
        QelObject entry = CurrentBarColor();
        if (!entry)
            return;
        bool removed = false;
        Guard(268, [&] {
            // the entry's own row and column, 1-based already (0: every)
            QelObject index = entry.child("DataIndex");
            BarColors().call("Remove", { QelVariant::of_long(index.get_long("Row")),
                                         QelVariant::of_long(index.get_long("Column")) });
            removed = true;
        });
        // The tree item goes once the collection has let go of the entry. After a failed Remove
        // the tree keeps its item, which still matches the collection.
        if (removed)
            SelectTreeItem(DeleteChosenItem(&m_barTree, m_barTree.GetSel()), &m_barTree);
        Guard(268, [&] { UpdateBarColors(removed); });
    }
    // }==

    // {== colours
    static const QelColorIds* ColorOf(int id)
    {
        // Returns the address of one of the two constants, and OnColor tells the groups apart by
        // comparing it. A copy of the structure passed in its place would be taken for the bar
        // colours.
        for (const QelColorIds* c : { &kElevationColor, &kBarColor })
            if (id == c->rgb || id == c->chooser || id == c->name)
                return c;
        return nullptr;
    }

    void OnColor(const QelColorIds& c, int id, UINT code)
    {
        bool elevation = &c == &kElevationColor;
        QelObject owner = elevation ? ChartGroup().child("Elevation") : CurrentBarColor();
        if (!owner)
            return;
        const char* member = elevation ? kElevationColors[m_elevationColor] : "Color";
        // Starts from the stored colour, which ReadColorEdit replaces when the control gives a new
        // one. The object is written only in that case.
        OLE_COLOR color = (OLE_COLOR)owner.get_long(member);
        bool read = ReadColorEdit(c, id, code, color);
        if (read) {
            Guard(id, [&] { owner.put_long(member, (LONG)color); });
            // Follows the write so that the palette is built with the new colour already in the
            // chart.
            RebuildPalette();
        }
        if (elevation)
            Guard(id, [&] { UpdateElevation(read); });
        else
            Guard(id, [&] { UpdateBarColors(read); });
    }
    // }==

    // {== Internet
    void UpdateInternet(bool by_user)
    {
        // The path belongs to the item chosen in the Data tab's tree, although it is edited on
        // another tab. With the contour data chosen there, this edit shows the contour data's
        // path; with the root chosen it is blank and disabled.
        QelObject data = Data();
        SetDlgItemText(491, data ? data.get_text("DataPath") : CString());
        EnableControls(kInternetIds, (bool)data);
        if (by_user)
            SetChanged();
    }
    // }==

    void OnTreeChosen(int id)
    {
        switch (id) {
        case kDataTree:
            m_dataKind = std::max(m_dataTree.GetSel(), 0);
            // The two data objects have their own series, so a number chosen for one says nothing
            // about the other.
            m_currentSeries = 1;
            Guard(id, [&] { UpdateData(false); });
            break;
        case kLabelTree: Guard(id, [&] { UpdateLabels(false); }); break;
        case kElevationTree:
            // The number indexes kElevationColors, so no selection (-1) has to become 0 and
            // nothing may pass 3.
            m_elevationColor = std::clamp(m_elevationTree.GetSel(), 0, 3);
            Guard(id, [&] { UpdateElevation(false); });
            break;
        case kBarTree: Guard(id, [&] { UpdateBarColors(false); }); break;
        }
    }

    CSftTree m_dataTree, m_labelTree, m_elevationTree, m_barTree;   // trees 329, 340, 328, 266 (DDX_Control)
    int  m_dataKind = 1;         // the data tree's item: 0 the root (none), 1 elevation, 2 contour data
    LONG m_currentSeries = 1;    // point data: the 1-based series the dialogs edit
    int  m_elevationColor = 0;   // 0 MeshTopColor, 1 MeshBottomColor, 2 ShadedTopColor, 3 ShadedBottomColor
    int  m_columnRoot = 1;       // the labels tree's "Column Labels" item
    short m_tabsType = kSurfaceType;   // the chart type the tabs were built for
};

}  // namespace

// The page class and its helpers are in an unnamed namespace, so this function is the way for
// other code to create the page: it returns a pointer to the creating function and creates nothing
// itself.
AFX_CREATEFN qel_chart_group_page_creator() { return &afx_create_object<CChartGroupPropPage>; }
