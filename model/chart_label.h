// chart_label.h - CChartLabel, a ChartLabel: a free text box on the chart
// drawn by the engine from one text object, attached to a pixel, a point
// in data space or a data index, with an optional connecting line.
//
// A put does not reach the engine at once: the value waits in the pending
// record (a value and a flag per field, texts owned) and one push writes
// every flagged value to the text object in a fixed order, with the
// control held so that the chart repaints once. While the label's own
// IsBatched (Suspended) is set, pushes wait; a get answers the pending
// value, else the text object's, else (no text object) the field's
// default. Border, Interior with its Image, Text, CubeFont and Font keep
// nothing for this owner (object id 7): they read and write through the
// label (QelTextValues; the font QelFontOwner). AttachCoord,
// AttachDataCoord and AttachDataIndex keep their values and tell the label
// of a change; the push reads them.
//
// Lifetime: the text object lives from Init (or the first push) until
// Remove, RemoveAll or a reload destroys it, or the graph goes with it. A
// label that leaves its collection is detached: it keeps its Name and
// IsBatched, and everything that needs the chart raises
// vkErrorNotConnected (it never makes a text object again).
//
// [SECTION] pending values   [SECTION] CChartLabel
#pragma once

#include "font.h"
#include "model/border.h"
#include "model/coord.h"
#include "model/cube_font.h"
#include "model/data_coord.h"
#include "model/interior.h"
#include "model/label.h"

#include <bitset>

QEL_DUAL_GLUE(XChartLabel_Dual, IChartLabel_Dual)
QEL_MEMBER_IDS(IChartLabel_Dual)

// {==== [SECTION] pending values
// The fields of a text object a chart label writes, in push order.
enum class QelLabelField : unsigned char {
    kShow, kLineShow, kAttachMethod, kAdjust, kPlane, kOffsetX, kOffsetY, kBorder, kBorderWidth,
    kBackground, kForeground, kText, kStrokeFont, kStrokeSize, kPixelX, kPixelY, kPointX, kPointY,
    kPointZ, kIndexFirst, kIndexSecond, kFont, kImage, kImageLayout, kMinimumSize, kTransparent,
    kCount
};
constexpr size_t kQelLabelFields = (size_t)QelLabelField::kCount;

// What waits for the push: a flag per field, the numbers (16-bit fields
// sign-extended), the font's handle and the two texts. The attachment
// fields have flags only: their values are the children's.
struct QelPendingLabel {
    std::bitset<kQelLabelFields> set;
    LONG    number[kQelLabelFields] = {};
    CString text;    // kText, as given (split into lines by the push)
    CString image;   // kImage: the picture's file name
    HFONT   font = nullptr;   // kFont: the Font child's GDI font, held by it
};
// }====

// {==== [SECTION] CChartLabel
class CChartLabel : public CQelCmdTarget, public QelTextValues, public QelAttachmentOwner, public QelFontOwner {
    QEL_AUTOMATION_CLASS(XChartLabel_Dual)

public:
    CChartLabel();
    // The label with index -1; its text object when it has none and a
    // graph is given (none yet when that fails: the next push tries
    // again); then the children with object id 7 and this as parent.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // Its own batching: while set, pushes wait. The control's is untouched.
    BOOL IsBatched() override { return m_bSuspended; }
    void SetBatched(BOOL flag) override;
    BOOL GetIsBatched() { return m_bSuspended; }
    void SetIsBatched(BOOL flag) { SetBatched(flag); }

    CString GetName() { return m_strName; }
    void    SetName(LPCTSTR name) { m_strName = name; }

    // Every flagged value to the text object, in field order, then the
    // flags cleared; under the control's hold unless it is batched. A flag
    // stays set when its write fails, and the hold is let go on every way
    // out. vkErrorCannotCreateObject when no text object can be made.
    void Push();
    // The text object freed (its chart repainted); none afterwards.
    void DestroyTextObject();
    // Forgets the text object (the graph frees it), then as the base.
    void Detach() override;

    // Loading: everything read waits, and one push writes it at the end;
    // Suspended is as it was on every way out.
    void DoPropExchange(CPropExchange* px) override;

    // {== services for the children (QelTextValues, QelAttachmentOwner)
    void       ReadTextValue(WORD resource, VARTYPE vt, VARIANT* out) override;
    void       WriteTextValue(WORD resource, const VARIANT& value) override;
    Qel3dText* GetTextObject() override { return m_pText; }
    bool       IsPending(WORD resource) override;
    QelTextValues* AsTextValues() override { return this; }
    void       OnAttachmentChanged(const QelClass& cls, int member) override;
    HFONT      GetLabelFont() override;
    void       SetLabelFont(HFONT font) override;
    // }==

    // Children, in construction order.
    CBorder     m_border;
    CInterior   m_interior;
    CLabel      m_text;
    CCubeFont   m_cubeFont;
    CCoord      m_attachCoord;
    CDataCoord  m_attachDataCoord;
    CDataIndex  m_attachDataIndex;
    CQelFont    m_font;

private:
    // Flags `field` and pushes.
    void Touch(QelLabelField field);
    void WriteField(QelLabelField field);

    Qel3dText*      m_pText = nullptr;      // owned by the graph; null: none (yet)
    BOOL            m_bSuspended = FALSE;   // IsBatched: pushes wait
    CString         m_strName;              // the collection's key
    QelPendingLabel m_pending;
};
// }====
