// data_coord.h - data coordinates and indices: CDataCoord (a point X, Y,
// Z in data units), CDataIndex (a grid position Row, Column) and
// CDataCoordCollection (one point series of a data object).
//
// What a change tells depends on the object id the object was made with,
// which it keeps for life: 7, its owner (a chart label, through
// QelAttachmentOwner) hears of the coordinate; 12, a series point, the
// data object holding its series rebuilds; 16, an index of a data colour,
// is read-only; any other id (a point of a free-standing data object, -1)
// tells nobody. A series collection rebuilds its data object after Add
// and Remove whatever its id.
//
// Lifetime: a collection holds its points by one reference each and
// detaches them when they leave it, when it is emptied and when it is
// detached itself.
//
// [SECTION] attachment owners   [SECTION] CDataCoord   [SECTION] CDataIndex
// [SECTION] CDataCoordCollection
#pragma once

#include "automation/object_list.h"
#include "automation/qel_cmdtarget.h"

class CData;

QEL_DUAL_GLUE(XDataCoord_Dual, IDataCoord_Dual)
QEL_DUAL_GLUE(XDataIndex_Dual, IDataIndex_Dual)
QEL_DUAL_GLUE(XDataCoordCollection_Dual, IDataCoordCollection_Dual)
QEL_MEMBER_IDS(IDataCoord_Dual)
QEL_MEMBER_IDS(IDataIndex_Dual)
QEL_MEMBER_IDS(IDataCoordCollection_Dual)

// {==== [SECTION] attachment owners
// The object a DataCoord or DataIndex of object id 7 belongs to (a chart
// label): told which member changed (a member of IDataCoord_Dual or
// IDataIndex_Dual), after the new value is stored.
class QelAttachmentOwner {
public:
    virtual void OnAttachmentChanged(const QelClass& cls, int member) = 0;

protected:
    ~QelAttachmentOwner() = default;
};
// }====

// {==== [SECTION] CDataCoord
class CDataCoord : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDataCoord_Dual)

public:
    double GetX() { return m_x; }
    double GetY() { return m_y; }
    double GetZ() { return m_z; }
    void   SetX(double v) { Store(m_x, v, IDataCoord_Dual_Members::X); }
    void   SetY(double v) { Store(m_y, v, IDataCoord_Dual_Members::Y); }
    void   SetZ(double v) { Store(m_z, v, IDataCoord_Dual_Members::Z); }
    // All three stored at once (Add): an owner (id 7) hears of each, a
    // series point tells nobody (its collection rebuilds once).
    void   SetAll(double x, double y, double z);

private:
    void Store(double& field, double v, int member);
    void Notify(int member);

    double m_x = 0;   // data units
    double m_y = 0;
    double m_z = 0;
};
// }====

// {==== [SECTION] CDataIndex
class CDataIndex : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDataIndex_Dual)

public:
    LONG GetRow() { return m_nRow; }
    LONG GetColumn() { return m_nColumn; }
    // No range is checked; id 16 refuses with vkErrorReadOnly.
    void SetRow(LONG row) { Store(m_nRow, row, IDataIndex_Dual_Members::Row); }
    void SetColumn(LONG column) { Store(m_nColumn, column, IDataIndex_Dual_Members::Column); }
    // The owner's own set of both (a data colour's cell, read-only to
    // hosts).
    void SetIndex(LONG row, LONG column)
    {
        m_nRow = row;
        m_nColumn = column;
    }
    // Loading a read-only index is no error.
    void DoPropExchange(CPropExchange* px) override;

private:
    void Store(LONG& field, LONG v, int member);

    LONG m_nRow = 1;      // 1-based row (the point, for point data)
    LONG m_nColumn = 1;   // 1-based column (the series, for point data)
    bool m_bLoading = false;   // DoPropExchange runs: a read-only index takes the value
};
// }====

// {==== [SECTION] CDataCoordCollection
class CDataCoordCollection : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDataCoordCollection_Dual)

public:
    void Detach() override;

    LONG       GetCount() { return m_points.ListCount(); }
    void       Remove(VARIANT index);
    IDispatch* Add(double x, double y, double z);
    IDispatch* Item(VARIANT index);
    void       RemoveAll() { m_points.RemoveAll(); }
    IUnknown*  NewEnum() { return m_points.ListEnum(); }

    // For the data object and its editors: the points in order, a point
    // appended and the points beyond `count` dropped, without a rebuild.
    size_t      size() const { return m_points.size(); }
    CDataCoord* at(size_t i) const { return static_cast<CDataCoord*>(m_points.at(i)); }
    CDataCoord* Append(double x, double y, double z);
    void        Truncate(size_t count);

    // "DataCoordCount" and each point's exchange.
    void ExchangePoints(CPropExchange* px);
    bool PointsAreDefault() { return m_points.size() == 0; }
    void WritePoints(QelCodeSink& sink);

    // The data object holding this series; null once detached.
    CData* GetData() const;
    // The series and its points follow their data object to another
    // control and graph (parents and object ids stay).
    void Rewire(CQel3dCtrl* control, Qel3dGraph* graph);

private:
    // The position Item and Remove take `index` for; vkErrorNoSuchItem
    // when there is none.
    size_t Find(const VARIANT& index);

    QelObjectList m_points;   // CDataCoord objects, in insertion order
};
// }====
