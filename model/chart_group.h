// chart_group.h - CChartGroup, the one chart group of the control: the
// chart type, the two data objects (the elevation data drawn as the
// surface, bars or points, and the contour data behind contours and
// zones) and the conversions between window pixels and data.
//
// The chart type is the graph's TYPE resource; the group keeps no value of
// its own. RowLabels and ColumnLabels are embedded label collections over
// the engine's X and Y data labels. Each data object is held by one reference and sits in its slot
// with (control, group, graph, 12 or 13, -1). Only a data object without a
// parent can be put in a slot (or the one already there, which is handed
// over again): one still held by another slot or chart would be shown by
// two. The one it replaces is detached (control kept, no parent or graph).
//
// Mapping: rows and columns are 1-based here and 0-based in the engine;
// an engine index of -1 (nothing picked) answers 0. No mapping method
// raises; off the data they answer the region -96, indices 0, the pixel
// (-1, -1), 1e308 or the hole value as the engine does.
#pragma once

#include "automation/qel_cmdtarget.h"
#include "model/chart_style.h"
#include "model/contour.h"
#include "model/data.h"
#include "model/elevation.h"
#include "model/label_collection.h"

QEL_DUAL_GLUE(XChartGroup_Dual, IChartGroup_Dual)
QEL_MEMBER_IDS(IChartGroup_Dual)

class CChartGroup : public CQelCmdTarget, public QelDataOwner {
    QEL_AUTOMATION_CLASS(XChartGroup_Dual)

public:
    CChartGroup();
    ~CChartGroup() override;
    // The base with index -1, then the data objects, the elevation, the
    // contour, the row and column labels (indices 9 and 10) and the
    // styles, last the styles brought in step with the engine.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    void Detach() override;

    // {== data
    IDispatch* GetElevationData() { return m_pElevationData->GetIDispatch(TRUE); }
    IDispatch* GetContourData() { return m_pContourData->GetIDispatch(TRUE); }
    // Nothing keeps the held object and resets its data; a data object of
    // ours takes the slot (vkErrorInvalidValue for anything else).
    void PutRefElevationData(IDispatch* data) { PutData(&m_pElevationData, kElevationId, data); }
    void PutRefContourData(IDispatch* data) { PutData(&m_pContourData, kContourId, data); }
    CData* ElevationData() const { return m_pElevationData; }
    CData* ContourData() const { return m_pContourData; }
    static CQelCmdTarget* ElevationChild(CCmdTarget* self);
    static CQelCmdTarget* ContourChild(CCmdTarget* self);
    // }==

    // {== what the data objects and pages call
    // Brings the styles up to the engine's data styles; `reset` resets
    // their change counter, else it counts one change.
    void SyncStylesWithEngine(bool reset);
    // Counts a change of the contour levels (their levels follow the data).
    void CountLevelsChange();
    void OnDataChanged() override;
    bool IsElevationData(const CData* data) const override { return data == m_pElevationData; }
    // }==

    // {== mapping
    short      CoordToDataCoord(LONG x_pixel, LONG y_pixel, double* x, double* y, double* z);
    void       DataCoordToCoord(double x, double y, double z, LONG* x_pixel, LONG* y_pixel);
    short      CoordToDataIndex(LONG x_pixel, LONG y_pixel, LONG* row, LONG* column, LONG* distance);
    void       DataIndexToCoord(LONG row, LONG column, LONG* x_pixel, LONG* y_pixel);
    double     DragZValue(LONG row, LONG column, LONG x_pixel, LONG y_pixel);
    double     SurfaceValue(double x, double y);
    IDispatch* CoordToDataCoordObject(LONG x_pixel, LONG y_pixel);
    IDispatch* DataCoordToCoordObject(double x, double y, double z);
    IDispatch* CoordToDataIndexObject(LONG x_pixel, LONG y_pixel);
    IDispatch* DataIndexToCoordObject(LONG row, LONG column);
    // }==

    static constexpr int kElevationId = 12;
    static constexpr int kContourId = 13;

    // The styles' exchange: when saving, and when loading descriptions of
    // 6.0.1 and later; older ones give one default style per series.
    void ExchangeStyles(CPropExchange* px);

private:
    void PutData(CData** slot, int object_id, IDispatch* disp);
    // A result object of class R made for the caller (its creation's reference).
    template <class R> R* NewResult();

    CData* m_pElevationData = nullptr;   // one reference; object id 12
    CData* m_pContourData = nullptr;     // one reference; object id 13

public:
    // Children, in construction order (destroyed in the reverse); the row
    // and column labels are the entries of XDATA_LABELS and YDATA_LABELS.
    CContour              m_contour;
    CElevation            m_elevation;
    CLabelCollection      m_rowLabels;
    CLabelCollection      m_columnLabels;
    CChartStyleCollection m_styles;
};
