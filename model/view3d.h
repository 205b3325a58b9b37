// view3d.h - CView3D, the chart area's View3D: the perspective depth and
// the rotations (degrees, counter-clockwise about X, Y and Z) of the eye's
// view of the plot cube.
//
// Every value is a resource of the engine graph and the object keeps none:
// the user's interactive rotation changes the same resources, so the
// object always answers the view as it is shown.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XView3D_Dual, IView3D_Dual)
QEL_MEMBER_IDS(IView3D_Dual)

class CView3D : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XView3D_Dual)
};
