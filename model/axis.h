// axis.h - CAxis and CAxisCollection: the chart area's Axes, exactly the
// three axes X, Y and Z.
//
// An axis (object id 9 X, 10 Y, 11 Z) keeps its showing flag, annotation
// method, annotation position and (Z only) the origin of bars as engine
// resources, and holds its Title (index 7), its bounds Min and Max (index
// 5 and 6), its ValueLabels and its MajorGrid, all initialised with the
// axis's id. The collection is fixed: no Add or Remove, names that never
// change, Item by 1 to 3 or by name.
//
// The engine has one annotation font and one title font for all three
// axes, so there is one pair of font objects, kept by the collection with
// the X axis as their parent: every axis's AnnotationFont and TitleFont
// answer them. Only X counts them for IsDefault and writes their code; the
// archive holds the pair once per axis (each load of it the same).
//
// The archive slice is "AxisCount" and then that many axes in the order
// X, Y, Z; a count outside 0 to 3 is a bad description.
#pragma once

#include "model/cube_font.h"
#include "model/derived_double.h"
#include "model/grid_lines.h"
#include "model/label.h"
#include "model/value_label.h"

QEL_DUAL_GLUE(XAxis_Dual, IAxis_Dual)
QEL_DUAL_GLUE(XAxisCollection_Dual, IAxisCollection_Dual)
QEL_MEMBER_IDS(IAxis_Dual)
QEL_MEMBER_IDS(IAxisCollection_Dual)

// The axes' object ids.
enum : int {
    kQelXAxisId = 9,
    kQelYAxisId = 10,
    kQelZAxisId = 11,
};

class CAxisCollection;

class CAxis : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XAxis_Dual)

public:
    CAxis();
    // The axis with index -1, then its children with its id.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int axis_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    bool IsX() const { return m_nObjectId == kQelXAxisId; }
    bool IsZ() const { return m_nObjectId == kQelZAxisId; }
    // Z only; vkErrorNoSuchProperty for X and Y, before anything else. A
    // put is made batched, so the chart is redrawn once after it (a
    // batched chart stays batched).
    double GetOrigin();
    void   SetOrigin(double origin);

    // AnnotationPosition is gated to 8.0.7, and loaded by the key its
    // first writers spelled "AnnotationPostion".
    void ExchangePosition(CPropExchange* px);

    // Children, in construction order.
    CLabel                m_title;
    CDerivedDouble        m_min;
    CDerivedDouble        m_max;
    CValueLabelCollection m_valueLabels;
    CGridLines            m_grid;
    CString               m_strName;             // "X", "Y" or "Z", set by the collection
    CAxisCollection*      m_pAxes = nullptr;     // the collection holding the shared fonts; set once
};

class CAxisCollection : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XAxisCollection_Dual)

public:
    CAxisCollection();
    // The collection with index -1, the axes with ids 9, 10 and 11 and
    // their names.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    // The axes (and with them the shared fonts), then the collection.
    void Detach() override;

    LONG       GetCount() { return 3; }
    // 1 to 3, or "X", "Y", "Z" in any case; another name answers Nothing,
    // another number raises vkErrorNoSuchItem.
    IDispatch* Item(VARIANT index);
    IUnknown*  NewEnum();

    void ExchangeAxes(CPropExchange* px);
    bool AxesAreDefault();
    // Each axis that is not default in an Item(n) block.
    void WriteAxes(QelCodeSink& sink);

    CCubeFont m_annotationFont;   // every axis's AnnotationFont (index 11)
    CCubeFont m_titleFont;        // every axis's TitleFont (index 12)
    CAxis     m_axes[3];          // X, Y, Z
};
