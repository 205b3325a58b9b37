// cube_font.h - CCubeFont, a CubeFont: the font of text drawn in the plot
// cube's space, a stroke font with its size (in thousandths of the unit
// cube) and a TrueType font for charts that draw TrueType text.
//
// An axis has two (AnnotationFont, index 11; TitleFont, index 12) whose
// stroke values are graph resources that the three axes share: setting
// one axis's changes what the others read; its TrueType font is the
// embedded Font, exchanged from format 6.0.1 on. A chart label (object id
// 7) has one, whose stroke values are the label's (pending until its
// push) and whose TrueType font is the label's Font: the embedded one is
// then left uninitialised (it would have no element to draw). Stroke is
// Type under the name generated code uses.
#pragma once

#include "automation/qel_cmdtarget.h"
#include "font.h"

QEL_DUAL_GLUE(XCubeFont_Dual, ICubeFont_Dual)
QEL_MEMBER_IDS(ICubeFont_Dual)

class CCubeFont : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XCubeFont_Dual)

public:
    CCubeFont();
    // The cube font with `index`, then (for an axis) its Font alike.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int index) override;

    // The resource of the stroke font for the cube font's object id and
    // index; 0xFFFF when it has none (never raises).
    WORD StrokeFontResource() { return GetResourceId(ICubeFont_Dual_Members::Type, m_nObjectId, m_nIndex, false); }

    // {== TrueType: the embedded font, or a chart label's Font
    CQelFont&  TrueTypeFont();
    IDispatch* GetTrueType();
    void       SetTrueType(IDispatch* font);
    bool       IsAxisFont() const { return m_nObjectId != kQelTextObjectId; }
    // The embedded font's exchange, read only from descriptions of 6.0.1
    // on (older ones give the reset's font).
    void       ExchangeTrueType(CPropExchange* px);
    // }==

    CQelFont m_font;   // an axis's TrueType font
};
