// projection.h - CProjection, the flat projection drawn on the plot cube's
// floor (object id 14) or ceiling (object id 15): whether the contour
// lines and the zones of the surface are projected onto that plane.
//
// The two switches are bits 1 (contours) and 2 (zones) of one 16-bit
// engine resource per plane; a put writes the mask only when its bit
// changes.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XProjection_Dual, IProjection_Dual)
QEL_MEMBER_IDS(IProjection_Dual)

class CProjection : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XProjection_Dual)
};
