// viewport.h - CViewport, the chart area's Viewport: the scaling and the
// shift of the plot cube's picture within the full view.
//
// Every value is a resource of the engine graph; interactive zooming and
// panning change the same resources. The scale is saved under "Scale"
// while generated code names it "ScaleFactor", as the property is named.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XViewport_Dual, IViewport_Dual)
QEL_MEMBER_IDS(IViewport_Dual)

class CViewport : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XViewport_Dual)
};
