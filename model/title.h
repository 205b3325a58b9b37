// title.h - CTitle, the chart's Header (object id 2) or Footer (object id
// 3): a text area with its alignment, border, colours and picture,
// position and font.
//
// The title's frame, colours with picture and position are its embedded
// Border, Interior and Location, initialised with its object id; its
// text, font and its own values (Adjust, IsShowing) come with the text
// objects' class. As the title shows and hides it tells its picture
// (CImage::SetOwnerShowing).
#pragma once

#include "model/border.h"
#include "model/interior.h"
#include "model/location.h"

QEL_DUAL_GLUE(XTitle_Dual, ITitle_Dual)
QEL_MEMBER_IDS(ITitle_Dual)

class CTitle : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XTitle_Dual)

public:
    CTitle();
    // The title with index -1, then its children.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);

    // Children, in construction order.
    CBorder   m_border;
    CInterior m_interior;
    CLocation m_location;
};
