// contour.h - CContour, the Contour of the chart group: contour lines and
// zones on or off, how zones are filled, and the Levels and Styles that
// describe the contours.
//
// Its own three values are engine resources; Levels and Styles are
// embedded and initialised with the group's object id (Styles builds its
// objects from the engine's internal table).
#pragma once

#include "model/contour_levels.h"
#include "model/contour_style.h"

QEL_DUAL_GLUE(XContour_Dual, IContour_Dual)
QEL_MEMBER_IDS(IContour_Dual)

class CContour : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XContour_Dual)

public:
    CContour();
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // The levels the styles spread over: the number in use (the table's
    // count in table mode), as the engine maps them.
    LONG GetNumLevels() { return m_levels.LevelsInUse(); }

    // Children, in construction order (destroyed in the reverse).
    CContourLevels          m_levels;
    CContourStyleCollection m_styles;
};
