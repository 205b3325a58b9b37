// interior.h - CInterior, an Interior (the control's, the titles', the legend's, ...).
//
// Still a placeholder: its object id and index, its type name, IsDefault
// true, nothing exchanged and no code; its members come with its own
// description table (see control/automation/HOWTO.md).
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XInterior_Dual, IInterior_Dual)

class CInterior : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XInterior_Dual)
};
