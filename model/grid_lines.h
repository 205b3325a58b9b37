// grid_lines.h - CGridLines, an axis's MajorGrid: on which planes of the
// plot cube grid lines cross the axis, and the line style they are drawn
// with.
//
// Both are engine resources of the axis (object id 9 X, 10 Y, 11 Z): a
// plane mask (bit 1 the XY plane, 2 the XZ plane, 4 the YZ plane) and a
// line-style record that the embedded Style edits field by field through
// this object (QelStyleOwner). Every plane is accepted on every axis, but
// only the two planes that contain the axis count for IsDefault and code;
// the mask is saved whole.
#pragma once

#include "model/line_style.h"

QEL_DUAL_GLUE(XGridLines_Dual, IGridLines_Dual)
QEL_MEMBER_IDS(IGridLines_Dual)

// The plane bits of a grid-line mask (PlaneConstants).
enum : int {
    kQelPlaneXY = 1,
    kQelPlaneXZ = 2,
    kQelPlaneYZ = 4,
};

class CGridLines : public CQelCmdTarget, public QelStyleOwner {
    QEL_AUTOMATION_CLASS(XGridLines_Dual)

public:
    CGridLines();
    // The grid lines with index -1, then the style with index 15.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int axis_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // One bit of the plane mask; a put writes the mask back even when the
    // bit was already so.
    template <int Bit> BOOL GetPlane() { return (GetShort(PlanesResource()) & Bit) != 0; }
    template <int Bit> void SetPlane(BOOL on)
    {
        WORD r = PlanesResource();
        short mask = GetShort(r);
        SetShort(r, (short)(on ? mask | Bit : mask & ~Bit));
    }
    // The planes that contain the axis.
    bool ContainsXY() const { return m_nObjectId != 11; }
    bool ContainsXZ() const { return m_nObjectId != 10; }
    bool ContainsYZ() const { return m_nObjectId != 9; }

    // {== QelStyleOwner: the axis's grid-line record
    bool           ReadStyle(QelStyleRecord* out) override;
    void           WriteStyle(const QelStyleRecord& record) override;
    QelStyleRecord DefaultStyle() override;
    // }==

    // The style (its default for descriptions older than 5.255.0, which
    // hold none), then "PlaneMask".
    void ExchangeStyle(CPropExchange* px);
    void ExchangePlanes(CPropExchange* px);

    CLineStyle m_style;   // Style

private:
    // The axis's resources; vkErrorNoSuchProperty for another object id.
    WORD PlanesResource();
    WORD StyleResource();
};
