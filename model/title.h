// title.h - CTitle, the chart's Header (object id 2) or Footer (object id
// 3): a text area with its alignment, border, colours and picture,
// position and font.
//
// Its lines are the embedded Text label's; the frame, colours with
// picture, position and font the embedded Border, Interior, Location and
// Font, all initialised with the title's object id. The engine has no show flag for
// a title: hiding detaches the Text label (it keeps the lines, the engine
// holds none) and tells the picture (CImage::SetOwnerShowing), so it no
// longer gives the title a minimum size; showing puts both back.
#pragma once

#include "font.h"
#include "model/border.h"
#include "model/interior.h"
#include "model/label.h"
#include "model/location.h"

QEL_DUAL_GLUE(XTitle_Dual, ITitle_Dual)
QEL_MEMBER_IDS(ITitle_Dual)

class CTitle : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XTitle_Dual)

public:
    CTitle();
    // The title with index -1, then its children.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    BOOL GetIsShowing() { return m_text.IsAttached(); }
    void SetIsShowing(BOOL showing);

    // Children, in construction order.
    CLabel    m_text;
    CBorder   m_border;
    CInterior m_interior;
    CLocation m_location;
    CQelFont  m_font;
};
