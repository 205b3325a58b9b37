// page_classes.cpp - the table of the pages built, by class id.
#include "page_classes.h"

AFX_CREATEFN qel_page_creator(REFCLSID clsid)
{
    struct Row {
        const CLSID* clsid;
        AFX_CREATEFN (*creator)();
    };
    const Row rows[] = {
        { &CLSID_ControlPage, &qel_control_page_creator },
        { &CLSID_TitlePage, &qel_title_page_creator },
        { &CLSID_LegendPage, &qel_legend_page_creator },
        { &CLSID_ChartAreaPage, &qel_chart_area_page_creator },
        { &CLSID_PlotCubePage, &qel_plot_cube_page_creator },
        { &CLSID_View3DPage, &qel_view3d_page_creator },
        { &CLSID_AxisPage, &qel_axis_page_creator },
        { &CLSID_ChartLabelPage, &qel_chart_label_page_creator },
    };
    for (const Row& r : rows)
        if (IsEqualGUID(*r.clsid, clsid))
            return r.creator();
    return nullptr;
}
