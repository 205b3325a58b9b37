// bar.h - CBar, the Bar of the chart area: how bars are formed along the
// rows and the columns, and the per-cell colours of the bars
// (CDataColorCollection of CDataColor).
//
// The formats and spacings are engine resources (the engine keeps a
// spacing within 0 to 100). The colours live in the engine's per-cell
// list XY_COLORS: entries (row, column, colour), -1 for every row or
// column; a lookup takes the last matching entry, so a later, more general
// entry hides an earlier, specific one, and a re-coloured entry moves to
// the end. The collection keeps the engine's order: a Color put moves its
// entry to the end of the collection too. An entry of colour -1 is kept by
// the collection with no engine entry (the engine removes its cell's).
//
// An entry's DataIndex (object id 16) is read-only to hosts; Row 0 and
// Column 0 stand for every row and every column (engine index -1).
#pragma once

#include "automation/collection.h"
#include "model/data_coord.h"

QEL_DUAL_GLUE(XBar_Dual, IBar_Dual)
QEL_DUAL_GLUE(XDataColorCollection_Dual, IDataColorCollection_Dual)
QEL_DUAL_GLUE(XDataColor_Dual, IDataColor_Dual)
QEL_MEMBER_IDS(IBar_Dual)
QEL_MEMBER_IDS(IDataColorCollection_Dual)
QEL_MEMBER_IDS(IDataColor_Dual)

class CDataColor : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XDataColor_Dual)

public:
    CDataColor() { Embed(m_index); }
    // The base with index -1, then the index with object id 16.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    // The engine's effective colour of the cell (another, later entry may
    // give it); -1 without a graph.
    LONG GetColor();
    // Translated, stored, the entry moved to the end, set in the engine.
    void SetColor(LONG color);
    LONG StoredColor() const { return m_color; }
    void SetCell(LONG row, LONG column) { m_index.SetIndex(row, column); }
    LONG Row() { return m_index.GetRow(); }
    LONG Column() { return m_index.GetColumn(); }
    bool Is(LONG row, LONG column) { return Row() == row && Column() == column; }

    CDataIndex m_index;          // the cell, read-only to hosts

private:
    LONG m_color = 0xFFFFFF;     // the translated colour last set (0x00BBGGRR, -1 none)
};

class CDataColorCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XDataColorCollection_Dual)

public:
    // {== members
    void       Remove(const VARIANT& row, const VARIANT& column);
    // Nothing for a row or column of -1, one of them omitted or negative;
    // both omitted: every cell. An entry of the same cell goes first.
    IDispatch* Add(const VARIANT& row, const VARIANT& column, LONG color);
    IDispatch* Item(const VARIANT& row, const VARIANT& column);
    void       RemoveAll();
    // }==

    // Moves `entry` to the end (a re-coloured entry is the latest).
    void MoveToEnd(CDataColor* entry);

    // {== order-list steps
    void ExchangeColors(CPropExchange* px);
    bool ColorsAreDefault() { return m_items.size() == 0; }
    void WriteColors(QelCodeSink& sink);
    // }==

    std::string MirrorFault() override;

private:
    CDataColor* At(size_t i) const { return static_cast<CDataColor*>(m_items.at(i)); }
    // The position of the entry of (row, column); -1 when none.
    int  Find(LONG row, LONG column);
    // The position of the entry the arguments name; vkErrorNoSuchItem
    // when they name none.
    size_t CellPosition(const VARIANT& row, const VARIANT& column);
    // The entry at `i` out of the engine and the list.
    void Drop(size_t i);
    // A new entry of (row, column) with `color` (both 0 or more).
    CDataColor* Append(LONG row, LONG column, LONG color);
};

class CBar : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XBar_Dual)

public:
    CBar() { Embed(m_colors); }
    // The base with index -1, then the colours with object id 16.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    CDataColorCollection m_colors;
};
