// coord.h - CCoord, a Coord: a pixel position (X, Y) in the control's
// window. A chart label's AttachCoord (object id 7) is the point a label
// attached by pixel stands at: the coordinate keeps its values, and each
// change tells the label, which pushes the value to its text object.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XCoord_Dual, ICoord_Dual)
QEL_MEMBER_IDS(ICoord_Dual)

class CCoord : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XCoord_Dual)

public:
    LONG GetX() { return m_x; }
    LONG GetY() { return m_y; }
    void SetX(LONG x) { Store(m_x, x, ICoord_Dual_Members::X); }
    void SetY(LONG y) { Store(m_y, y, ICoord_Dual_Members::Y); }

private:
    void Store(LONG& field, LONG v, int member);

    LONG m_x = 0;   // pixels
    LONG m_y = 0;
};
