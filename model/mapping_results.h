// mapping_results.h - the result objects of the chart group's mapping
// methods: CCoordResult (a pixel), CDataCoordResult (a region and a data
// coordinate) and CDataIndexResult (a region and a data index).
//
// Each is made by one call, initialised with (control, chart group, graph,
// -1, -1) and handed to the caller with its creation's reference. Their
// values are plain fields: a put stores without a check and changes
// nothing in the chart, nothing is saved and no code is written.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XVirez3UCoordResult_Dual, IVirez3UCoordResult_Dual)
QEL_DUAL_GLUE(XVirez3UDataCoordResult_Dual, IVirez3UDataCoordResult_Dual)
QEL_DUAL_GLUE(XVirez3UDataIndexResult_Dual, IVirez3UDataIndexResult_Dual)

class CCoordResult : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XVirez3UCoordResult_Dual)

public:
    LONG GetX() { return m_x; }
    void SetX(LONG v) { m_x = v; }
    LONG GetY() { return m_y; }
    void SetY(LONG v) { m_y = v; }

    LONG m_x = 0;   // window pixels
    LONG m_y = 0;
};

class CDataCoordResult : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XVirez3UDataCoordResult_Dual)

public:
    short  GetRegion() { return m_nRegion; }
    void   SetRegion(short v) { m_nRegion = v; }
    double GetX() { return m_x; }
    void   SetX(double v) { m_x = v; }
    double GetY() { return m_y; }
    void   SetY(double v) { m_y = v; }
    double GetZ() { return m_z; }
    void   SetZ(double v) { m_z = v; }

    short  m_nRegion = vk3dRegionNone;   // RegionConstants
    double m_x = 0;                      // data units; 1e308: none under the pixel
    double m_y = 0;
    double m_z = 0;
};

class CDataIndexResult : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XVirez3UDataIndexResult_Dual)

public:
    short GetRegion() { return m_nRegion; }
    void  SetRegion(short v) { m_nRegion = v; }
    LONG  GetRow() { return m_nRow; }
    void  SetRow(LONG v) { m_nRow = v; }
    LONG  GetColumn() { return m_nColumn; }
    void  SetColumn(LONG v) { m_nColumn = v; }
    LONG  GetDistance() { return m_nDistance; }
    void  SetDistance(LONG v) { m_nDistance = v; }

    short m_nRegion = vk3dRegionNone;   // RegionConstants
    LONG  m_nRow = 0;                   // 1-based; 0: nothing picked
    LONG  m_nColumn = 0;
    LONG  m_nDistance = 0;              // [pixels]
};
