// area_pages.cpp - the chart area, plot cube and view pages: three pages
// with tabs and no tree, whose own panels are rows of number edits and
// check boxes over the chart's objects.
//
// A field names its object by a path of properties from the control
// ("ChartArea.PlotCube.Ceiling.Projection") and its property; an edit
// commits when it is left (a number that does not read is reported and
// nothing is stored), a check box when clicked. A value the object
// refuses (the view's perspective below 1, say) is reported with the
// object's own text, the focus back in the edit with its text selected,
// and the panel shows the value kept.
#include "page_classes.h"
#include "tabbed_page.h"

#include "model/chart_area.h"

#include <vector>

namespace {

using namespace qel_cells;

// {==== fields
struct Field {
    int  code;              // the panel it belongs to
    int  id, label;         // the edit or check box, and its label (0: none)
    LPCSTR text;            // the label's or check box's text
    const char* path;       // the object, from the control
    const char* property;
    bool check;             // a check box; else a number edit
};

// A page whose own panels are fields; the shared panels of the other
// codes are given by the page.
class CQelFieldsPage : public CQelTabbedPage {
public:
    CQelFieldsPage(UINT template_id, UINT caption_id, DWORD help, int tabs_id, std::span<const QelTab> tabs,
                   std::span<const Field> fields)
        : CQelTabbedPage(template_id, caption_id, help, tabs_id, 0, tabs), m_fields(fields)
    {
    }

protected:
    // The shared panel of `code`, or false when the code's panel is fields.
    virtual bool SharedPanel(int /*code*/, QelPanel* /*panel*/) { return false; }

    void ShowPanelCode(int code, bool show) override
    {
        QelPanel shared;
        if (SharedPanel(code, &shared)) {
            ShowPanel(shared, show);
            return;
        }
        std::vector<int> ids;
        for (const Field& f : m_fields)
            if (f.code == code) {
                ids.push_back(f.id);
                if (f.label)
                    ids.push_back(f.label);
            }
        ShowAndEnableControls(ids, show, m_control != nullptr);
        if (show && m_control)
            UpdateFields(code, false);
    }

    bool OnPageCommand(int id, UINT code) override
    {
        for (const Field& f : m_fields) {
            if (f.id != id || code != (f.check ? BN_CLICKED : EN_KILLFOCUS))
                continue;
            if (!m_control)
                return true;
            double value = 0;
            if (f.check)
                Guard(id, [&] { Object(f).put_bool(f.property, IsDlgButtonChecked(id) == BST_CHECKED); });
            else if (ReadEditDouble(id, value))
                Guard(id, [&] { Object(f).put_double(f.property, value); });
            else
                return true;
            UpdateFields(f.code, true);
            return true;
        }
        return false;
    }

private:
    QelObject Object(const Field& f) const { return Chart().walk(f.path); }

    void UpdateFields(int code, bool by_user)
    {
        if (CurrentCode() != code)
            return;
        for (const Field& f : m_fields) {
            if (f.code != code)
                continue;
            QelVariant v = Object(f).get(f.property);
            if (f.check)
                SetCheck(f.id, v.as_bool());
            else
                SetEditDouble(f.id, v.as_double());
        }
        if (by_user)
            SetChanged();
    }

    std::span<const Field> m_fields;
};

// The rows of the fields of `code`: a label and its edit, or a check box.
void layout_fields(std::vector<DialogItemTemplate>& out, const RECT& body, std::span<const Field> fields, int code,
                   int label_width)
{
    QelLayout l(out, body.left, body.top, body.right - body.left);
    for (const Field& f : fields) {
        if (f.code != code)
            continue;
        if (f.check)
            l.row({ check(f.text, f.id, 90) });
        else
            l.row({ label(f.text, f.label, label_width), edit(f.id, 60) });
    }
}
// }====

// {==== the chart area
enum AreaCode { kAreaLocation, kAreaBorder, kAreaInterior, kAreaImage };
constexpr QelTab kAreaTabs[] = {
    { kAreaLocation, 122, nullptr, 162 },
    { kAreaBorder, 113, nullptr, 163 },
    { kAreaInterior, 114, nullptr, 164 },
    { kAreaImage, 194, nullptr, 165 },
};
constexpr QelPanel kAreaPanels[] = { QelPanel::Location, QelPanel::Border, QelPanel::Interior, QelPanel::Image };

void build_area(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth, kQelPageHeight, 206, 0, 0, &body);
    for (QelPanel p : kAreaPanels)
        qel_layout_panel(p, out.items, body.left, body.top, body.right - body.left);
}
QelPageTemplate theAreaTemplate(121, &build_area);

class CChartAreaPropPage : public CQelFieldsPage {
public:
    CChartAreaPropPage() : CQelFieldsPage(121, 130, 7, 206, kAreaTabs, {}) {}

protected:
    void BindObjects() override
    {
        BindFramed(m_control ? &m_control->m_chartArea : nullptr);
    }
    bool SharedPanel(int code, QelPanel* panel) override
    {
        *panel = kAreaPanels[code];
        return true;
    }
};
// }====

// {==== the plot cube
enum CubeCode { kCubeGeneral, kCubeCeiling, kCubeFloor, kCubeViewport, kCubeInterior };
constexpr QelTab kCubeTabs[] = {
    { kCubeGeneral, 112, nullptr, 181 }, { kCubeCeiling, 133, nullptr, 182 }, { kCubeFloor, 134, nullptr, 183 },
    { kCubeViewport, 184, nullptr, 184 }, { kCubeInterior, 114, nullptr, 185 },
};
constexpr char kCube[] = "ChartArea.PlotCube";
constexpr char kCeiling[] = "ChartArea.PlotCube.Ceiling.Projection";
constexpr char kFloor[] = "ChartArea.PlotCube.Floor.Projection";
constexpr char kViewport[] = "ChartArea.Viewport";
constexpr Field kCubeFields[] = {
    { kCubeGeneral, 251, 250, "&XScale:", kCube, "XScale", false },
    { kCubeGeneral, 253, 252, "&YScale:", kCube, "YScale", false },
    { kCubeCeiling, 208, 0, "Is&Contoured", kCeiling, "IsContoured", true },
    { kCubeCeiling, 209, 0, "Is&Zoned", kCeiling, "IsZoned", true },
    { kCubeFloor, 210, 0, "IsCon&toured", kFloor, "IsContoured", true },
    { kCubeFloor, 211, 0, "IsZ&oned", kFloor, "IsZoned", true },
    { kCubeViewport, 222, 0, "&IsNormalized", kViewport, "IsNormalized", true },
    { kCubeViewport, 223, 224, "&Scale:", kViewport, "ScaleFactor", false },
    { kCubeViewport, 226, 225, "&HorizontalShift:", kViewport, "HorizontalShift", false },
    { kCubeViewport, 228, 227, "&VerticalShift:", kViewport, "VerticalShift", false },
};

void build_cube(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth, kQelPageHeight, 207, 0, 0, &body);
    for (int code : { kCubeGeneral, kCubeCeiling, kCubeFloor, kCubeViewport })
        layout_fields(out.items, body, kCubeFields, code, 62);
    qel_layout_panel(QelPanel::Interior, out.items, body.left, body.top, body.right - body.left);
}
QelPageTemplate theCubeTemplate(123, &build_cube);

class CPlotCubePropPage : public CQelFieldsPage {
public:
    CPlotCubePropPage() : CQelFieldsPage(123, 132, 8, 207, kCubeTabs, kCubeFields) {}

protected:
    void BindObjects() override
    {
        // the data area's interior: its background colour only
        m_interior = m_control ? &m_control->m_chartArea.m_plotCube.m_interior : nullptr;
    }
    bool SharedPanel(int code, QelPanel* panel) override
    {
        *panel = QelPanel::Interior;
        return code == kCubeInterior;
    }
};
// }====

// {==== the view
constexpr QelTab kViewTabs[] = { { 0, 112, nullptr, 261 } };
constexpr char kView[] = "ChartArea.View3D";
constexpr Field kViewFields[] = {
    { 0, 231, 230, "&Perspective:", kView, "Perspective", false },
    { 0, 233, 232, "&XRotation:", kView, "XRotation", false },
    { 0, 235, 234, "&YRotation:", kView, "YRotation", false },
    { 0, 237, 236, "&ZRotation:", kView, "ZRotation", false },
};

void build_view(QelPageTemplate::Built& out)
{
    RECT body;
    qel_layout_page(out.dialog, out.items, kQelPageWidth, kQelPageHeight, 229, 0, 0, &body);
    layout_fields(out.items, body, kViewFields, 0, 50);
}
QelPageTemplate theViewTemplate(136, &build_view);

class CView3DPropPage : public CQelFieldsPage {
public:
    CView3DPropPage() : CQelFieldsPage(136, 140, 12, 229, kViewTabs, kViewFields) {}
};
// }====

}  // namespace

AFX_CREATEFN qel_chart_area_page_creator() { return &afx_create_object<CChartAreaPropPage>; }
AFX_CREATEFN qel_plot_cube_page_creator() { return &afx_create_object<CPlotCubePropPage>; }
AFX_CREATEFN qel_view3d_page_creator() { return &afx_create_object<CView3DPropPage>; }
