// page_classes.h - the pages the module's factories make: the creator of
// each page class built, found by the page's class id.
//
// The factories of the control's page list are static objects of the
// server; each asks for its creator while the module loads, so the table
// here is a function's constant, never another static object.
#pragma once

#include "platform/framework/factory.h"
#include "qel3d/automation_ids.h"

// The creator of the page class `clsid`; null for a page not built.
AFX_CREATEFN qel_page_creator(REFCLSID clsid);
// The string of the page's registered name; 0 for a page not built.
UINT qel_page_name(REFCLSID clsid);

// Each page's source file gives its creator.
AFX_CREATEFN qel_control_page_creator();
AFX_CREATEFN qel_title_page_creator();
AFX_CREATEFN qel_legend_page_creator();
AFX_CREATEFN qel_chart_area_page_creator();
AFX_CREATEFN qel_plot_cube_page_creator();
AFX_CREATEFN qel_view3d_page_creator();
AFX_CREATEFN qel_axis_page_creator();
AFX_CREATEFN qel_chart_label_page_creator();
AFX_CREATEFN qel_chart_style_page_creator();
AFX_CREATEFN qel_contour_levels_page_creator();
AFX_CREATEFN qel_contour_style_page_creator();
AFX_CREATEFN qel_chart_group_page_creator();
