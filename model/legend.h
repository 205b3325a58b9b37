// legend.h - CLegend, the chart's Legend.
//
// Still a placeholder: its object id and index, its type name, IsDefault
// true, nothing exchanged and no code; its members come with its own
// description table (see control/automation/HOWTO.md).
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XLegend_Dual, ILegend_Dual)

class CLegend : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XLegend_Dual)

public:
    // The base with index -1; the members follow once the class has them.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
    {
        CQelCmdTarget::Init(control, parent, graph, object_id, -1);
    }
};
