// legend.h - CLegend, the chart's Legend (object id 4).
//
// Its frame, colours with picture and position are its embedded Border,
// Interior and Location, initialised with its object id; its own values,
// entries, title and font come with the text objects' class.
#pragma once

#include "model/border.h"
#include "model/interior.h"
#include "model/location.h"

QEL_DUAL_GLUE(XLegend_Dual, ILegend_Dual)
QEL_MEMBER_IDS(ILegend_Dual)

class CLegend : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XLegend_Dual)

public:
    CLegend();
    // The legend with index -1, then its children.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);

    // Children, in construction order.
    CBorder   m_border;
    CInterior m_interior;
    CLocation m_location;
};
