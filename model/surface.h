// surface.h - CSurface, the chart area's Surface: whether a surface chart
// is drawn solid with a skirt, and which row and column mesh lines show.
//
// Every value is a resource of the engine graph, unchecked here: the
// engine stores a mesh filter below 1 as 0 and, while surface data are
// present, one above the number of rows (columns) as that number.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XSurface_Dual, ISurface_Dual)
QEL_MEMBER_IDS(ISurface_Dual)

class CSurface : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XSurface_Dual)
};
