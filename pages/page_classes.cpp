// page_classes.cpp - the table of the pages built, by class id: each
// page's creator and the string of the name it is registered under.
#include "page_classes.h"

namespace {

struct Row {
    const CLSID* clsid;
    AFX_CREATEFN (*creator)();
    UINT name;
};
const Row* find(REFCLSID clsid)
{
    static const Row rows[] = {
        { &CLSID_ControlPage, &qel_control_page_creator, 2 },     // "3D Chart Property Page"
        { &CLSID_TitlePage, &qel_title_page_creator, 116 },
        { &CLSID_LegendPage, &qel_legend_page_creator, 124 },
        { &CLSID_ChartAreaPage, &qel_chart_area_page_creator, 129 },
        { &CLSID_PlotCubePage, &qel_plot_cube_page_creator, 131 },
        { &CLSID_View3DPage, &qel_view3d_page_creator, 139 },
        { &CLSID_AxisPage, &qel_axis_page_creator, 145 },
        { &CLSID_ChartLabelPage, &qel_chart_label_page_creator, 0 },   // under its ProgID
        { &CLSID_ChartStylePage, &qel_chart_style_page_creator, 0 },
        { &CLSID_ContourLevelsPage, &qel_contour_levels_page_creator, 0 },
        { &CLSID_ContourStylePage, &qel_contour_style_page_creator, 0 },
        { &CLSID_ChartGroupPage, &qel_chart_group_page_creator, 0 },
    };
    for (const Row& r : rows)
        if (IsEqualGUID(*r.clsid, clsid))
            return &r;
    return nullptr;
}

}  // namespace

AFX_CREATEFN qel_page_creator(REFCLSID clsid)
{
    const Row* r = find(clsid);
    return r ? r->creator() : nullptr;
}

UINT qel_page_name(REFCLSID clsid)
{
    const Row* r = find(clsid);
    return r ? r->name : 0;
}
