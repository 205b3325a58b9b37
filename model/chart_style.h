// chart_style.h - CChartStyleCollection and CChartStyle, the Styles of
// the chart group and its items: the line and symbol of each data series
// of scatter and series charts.
//
// The styles live in the engine as DATA_STYLES, one record per series,
// which the engine keeps at least as long as the series of the data
// (adding rows of its table of eight as data arrive). The collection
// mirrors that list: item k has styleIndex k and stands for entry k, in
// the same order. Add and Remove change the engine's list first and the
// items only when the engine took the change; RemoveAll and loading set
// the list to none and let the chart group bring the items up to the
// engine again (one default style per series). Reading a style past the
// engine's list gives its built-in row.
//
// A chart style's Line (index 18) and Symbol read and write its data style
// record; the record is copied at once from the engine's reused answer.
#pragma once

#include "automation/collection.h"
#include "model/line_style.h"

class CChartGroup;

QEL_DUAL_GLUE(XChartStyle_Dual, IChartStyle_Dual)
QEL_DUAL_GLUE(XChartStyleCollection_Dual, IChartStyleCollection_Dual)
QEL_MEMBER_IDS(IChartStyle_Dual)
QEL_MEMBER_IDS(IChartStyleCollection_Dual)

class CChartStyle : public CQelCmdTarget, public QelStyleOwner {
    QEL_AUTOMATION_CLASS(XChartStyle_Dual)

public:
    CChartStyle();
    // The base with index -1, then Line and Symbol with index 18.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    int  StyleIndex() const { return m_styleIndex; }
    void SetStyleIndex(int index) { m_styleIndex = index; }

    // {== QelStyleOwner: the data style at styleIndex (object id 6 only)
    bool ReadStyle(QelStyleRecord* out) override;
    void WriteStyle(const QelStyleRecord& record) override;
    QelStyleRecord DefaultStyle() override;
    // }==

    // Children, in construction order.
    CLineStyle   m_line{ *this };
    CSymbolStyle m_symbol{ *this };

private:
    int m_styleIndex = -1;   // 0-based place in the collection; -1 until numbered
};

class CChartStyleCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XChartStyleCollection_Dual)

public:
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCollection::Init;   // the base's five-value step: callers use the form above
public:

    // {== members
    // A new style before `before` (appended when omitted or past the
    // last), given the engine's built-in row of its place;
    // vkErrorCannotCreateObject (nothing changed) when the engine refuses.
    IDispatch* Add(const VARIANT& before);
    // False (nothing changed) when the engine refuses: the list would be
    // shorter than the series of the data.
    bool       Remove(const VARIANT& index);
    IDispatch* Item(const VARIANT& index) { return ItemOf(index, kLookup); }
    // Default styles, one per series of the data.
    void       RemoveAll();
    // }==

    // An object for one more engine entry, before `before`; the engine's
    // list is not touched. vkErrorNoSuchItem when `before` names no place.
    CChartStyle* InsertStyleObject(const VARIANT& before);
    // Objects appended until there is one per entry of DATA_STYLES.
    void         SyncWithEngine();

    // {== order-list steps
    void ExchangeItems(CPropExchange* px);
    bool ItemsAreDefault();
    void WriteItems(QelCodeSink& sink);
    // }==

    std::string MirrorFault() override;

    // Omitted: append; 1-based positions, past the last appends; an object
    // names its item; 0, texts and other numbers name nothing; other types
    // are invalid values.
    static constexpr QelLookup kLookup = { .empty = QelLookup::kAppend, .past_end = QelLookup::kAppend };

private:
    CChartGroup* Group() const;
    // Styles the data need: the series of the elevation data, at least 1.
    LONG SeriesWanted() const;
    void Renumber();
    CChartStyle* StyleAt(size_t i) const { return static_cast<CChartStyle*>(m_items.at(i)); }
    // Items released and DATA_STYLES set to none.
    void Clear();
    // m_items: the CChartStyle objects, in the engine's order
};
