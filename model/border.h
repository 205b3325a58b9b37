// border.h - CBorder, a Border: the frame type and width of the control,
// the chart area, a title, the legend or a chart label.
//
// Its values are engine resources chosen by the owner's object id (1 the
// control, 5 the chart area, 2 header, 3 footer, 4 legend); a chart
// label's border (object id 7) reads and writes through its label. It is
// embedded in its owner and lives as long as it.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XBorder_Dual, IBorder_Dual)
QEL_MEMBER_IDS(IBorder_Dual)

class CBorder : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XBorder_Dual)
};
