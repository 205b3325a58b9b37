// floor_ceiling.h - CFloor and CCeiling, the plot cube's bottom and top
// planes, each holding the Projection drawn on it.
//
// The two are one class with a parameter: a plane carries the plot cube's
// object id and gives its projection the plane's own (14 the floor's, 15
// the ceiling's), which selects the engine resource of its switches. Their
// interfaces have the same members, so one table serves both; they differ
// in interface and type name only. A plane is default, exchanged and
// written as code exactly as its projection is.
#pragma once

#include "model/projection.h"

QEL_DUAL_GLUE(XFloor_Dual, IFloor_Dual)
QEL_DUAL_GLUE(XCeiling_Dual, ICeiling_Dual)
QEL_MEMBER_IDS(IFloor_Dual)
QEL_MEMBER_IDS(ICeiling_Dual)

class CPlane : public CQelCmdTarget {
public:
    CPlane() { Embed(m_projection); }
    CProjection m_projection;

protected:
    // The plane with index -1, then its projection with `projection_id`.
    void InitPlane(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id, int projection_id);
};

class CFloor : public CPlane {
    QEL_AUTOMATION_CLASS(XFloor_Dual)

public:
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
    {
        InitPlane(control, parent, graph, object_id, 14);
    }
private:
    using CPlane::Init;   // the base's five-value step: callers use the form above
};

class CCeiling : public CPlane {
    QEL_AUTOMATION_CLASS(XCeiling_Dual)

public:
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id)
    {
        InitPlane(control, parent, graph, object_id, 15);
    }
private:
    using CPlane::Init;   // the base's five-value step: callers use the form above
};
