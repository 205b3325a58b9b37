// elevation.h - CElevation, the Elevation of the chart group: whether the
// elevation data are drawn as a mesh, flat shaded, with hidden lines and
// drop lines, and the colours of the mesh and the shading.
//
// Every value is an engine resource; the object keeps nothing itself. A
// colour put of -1 makes the engine take its own default for it (black
// mesh, light grey top, dark grey bottom). Drop lines are read only from
// descriptions of 6.0.1 and later; older ones turn them off.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XElevation_Dual, IElevation_Dual)
QEL_MEMBER_IDS(IElevation_Dual)

class CElevation : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XElevation_Dual)
};
