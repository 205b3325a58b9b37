// plot_cube.h - CPlotCube, the chart area's PlotCube: the scaling of the
// plot along X and Y relative to its height, its Ceiling and Floor, and
// the Interior of its data area (object id 8).
//
// XScale and YScale are engine resources (percent of the cube's height),
// unchecked here: the engine keeps the previous value for zero or less and
// clamps the rest to 1 to 10000. Initialisation sets them, and the Z scale
// that has no property, to 100 (the engine starts them at 1).
#pragma once

#include "model/floor_ceiling.h"
#include "model/interior.h"

QEL_DUAL_GLUE(XPlotCube_Dual, IPlotCube_Dual)
QEL_MEMBER_IDS(IPlotCube_Dual)

class CPlotCube : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XPlotCube_Dual)

public:
    CPlotCube();
    // The cube with index -1, its planes with its object id, its interior
    // with the data area's (8); then the three scales to 100.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // Children, in construction order.
    CCeiling  m_ceiling;
    CFloor    m_floor;
    CInterior m_interior;
};
