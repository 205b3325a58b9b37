// location.h - CLocation, a Location: the position and size of the chart
// area, a title or the legend as four DerivedLong sides.
//
// The sides are embedded (Left, Top, Width, Height with indices 1 to 4)
// and carry the location's object id. A title's or the legend's size is
// laid out by the chart and cannot be fixed, so for them (object ids 2, 3
// and 4) only Top and Left decide whether the location is default and
// are written as code.
#pragma once

#include "model/derived_long.h"

QEL_DUAL_GLUE(XLocation_Dual, ILocation_Dual)
QEL_MEMBER_IDS(ILocation_Dual)

class CLocation : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XLocation_Dual)

public:
    CLocation();
    // The location with index -1, then each side with its index.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    // Whether the size takes part in IsDefault and code (not for titles
    // and the legend).
    bool SizeCounts() const { return m_nObjectId < 2 || m_nObjectId > 4; }

    CDerivedLong m_left;
    CDerivedLong m_top;
    CDerivedLong m_width;
    CDerivedLong m_height;
};
