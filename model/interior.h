// interior.h - CInterior, an Interior: the background and foreground
// colours of the control, the chart area, a title, the legend, a chart
// label or the plot cube's data area, and its background Image.
//
// The colours are engine resources chosen by the owner's object id (1 the
// control, 5 the chart area, 2 header, 3 footer, 4 legend, 8 the data
// area, which has a background colour only); a chart label's (object id
// 7) go through its label. The control's own interior is default white on
// black, every other "no colour" (-1), and a reset gives those values.
// The data area has no image: its Image raises vkErrorNoSuchProperty.
#pragma once

#include "model/image.h"

QEL_DUAL_GLUE(XInterior_Dual, IInterior_Dual)
QEL_MEMBER_IDS(IInterior_Dual)

class CInterior : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XInterior_Dual)

public:
    CInterior() { Embed(m_image); }
    // The interior with index -1, then its image with the same object id.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // Whether the object id has a foreground colour and an image (all but
    // the data area's).
    bool HasForeground() const { return m_nObjectId != 8; }
    // Whether IsDefault asks the image (the owners that show one).
    bool AsksImage() const;

    CImage m_image;
};
