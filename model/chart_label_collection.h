// chart_label_collection.h - CChartLabelCollection, the ChartLabels collection.
//
// Still a placeholder: its object id and index, its type name, IsDefault
// true, nothing exchanged and no code; its members come with its own
// description table (see control/automation/HOWTO.md).
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XChartLabelCollection_Dual, IChartLabelCollection_Dual)

class CChartLabelCollection : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XChartLabelCollection_Dual)
};
