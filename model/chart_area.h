// chart_area.h - CChartArea, the ChartArea: the main body of the chart in
// which the plot cube with its axes, surface or bars is drawn.
//
// It has no value of its own: it is the container of the objects that
// shape the three-dimensional view and the area's frame, all embedded and
// initialised with its object id (5), and it hands initialisation, the
// exchange, the default test and code generation to them in their orders.
// The bar joins as its class is built.
#pragma once

#include "model/axis.h"
#include "model/bar.h"
#include "model/border.h"
#include "model/interior.h"
#include "model/location.h"
#include "model/plot_cube.h"
#include "model/surface.h"
#include "model/view3d.h"
#include "model/viewport.h"

QEL_DUAL_GLUE(XChartArea_Dual, IChartArea_Dual)
QEL_MEMBER_IDS(IChartArea_Dual)

class CChartArea : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XChartArea_Dual)

public:
    CChartArea();
    // The area with index -1, then its children.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // Children, in construction order (destroyed in the reverse).
    CPlotCube m_plotCube;
    CBorder   m_border;
    CLocation m_location;
    CInterior m_interior;
    CAxisCollection m_axes;
    CBar            m_bar;
    CSurface  m_surface;
    CViewport m_viewport;
    CView3D   m_view3d;
};
