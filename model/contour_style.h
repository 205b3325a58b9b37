// contour_style.h - CContourStyleCollection and CContourStyle, the Styles
// of a Contour and its items: the line of each contour level and the fill
// of each zone.
//
// The styles live in the engine as CONTOUR_STYLES; the engine starts from
// an internal table of 100 (the blue-to-red ramp) and returns to it
// whenever its list is set to none. The collection holds one object per
// entry, item k with styleIndex k standing for entry k, except after
// RemoveAll (or Remove of the last item): then it is empty while the
// engine draws its internal table. isInternalTable says whether the
// engine is known to draw that table: Reset sets it; Add, Remove, Load,
// loading a count above 0 and every put on a style's line or fill clear
// it; RemoveAll keeps it. Only a collection off the internal table saves
// its styles; a count of 0 loads the internal table.
#pragma once

#include "automation/collection.h"
#include "model/line_style.h"

QEL_DUAL_GLUE(XContourStyle_Dual, IContourStyle_Dual)
QEL_DUAL_GLUE(XContourStyleCollection_Dual, IContourStyleCollection_Dual)
QEL_MEMBER_IDS(IContourStyle_Dual)
QEL_MEMBER_IDS(IContourStyleCollection_Dual)

class CContourStyle : public CQelCmdTarget, public QelStyleOwner {
    QEL_AUTOMATION_CLASS(XContourStyle_Dual)

public:
    CContourStyle();
    // The base with index -1, then LineStyle and FillStyle with index 14.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    int  StyleIndex() const { return m_styleIndex; }
    void SetStyleIndex(int index) { m_styleIndex = index; }

    // {== QelStyleOwner: the contour style at styleIndex, unscaled
    bool ReadStyle(QelStyleRecord* out) override;
    void WriteStyle(const QelStyleRecord& record) override;
    QelStyleRecord DefaultStyle() override;
    // }==

    // Children, in construction order.
    CLineStyle m_line{ *this };
    CFillStyle m_fill{ *this };

private:
    int m_styleIndex = -1;   // 0-based place in the collection
};

class CContourStyleCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XContourStyleCollection_Dual)

public:
    // The base with index -1, then Reset.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCollection::Init;   // the base's five-value step: callers use the form above
public:

    // {== members
    // A solid black style with black fill before `before` (appended when
    // omitted or past the last); vkErrorNoSuchItem when it names no place.
    IDispatch* Add(const VARIANT& before);
    bool       Remove(const VARIANT& index);
    // The 1-based style the engine draws level LevelIndex with: 0 without
    // styles; the level index held to 1 .. the levels in use + 1.
    LONG       CalcIndex(const VARIANT& level_index);
    // The engine's internal table again, one object per style.
    void       Reset();
    bool       Load(LPCTSTR file_name);
    bool       Save(LPCTSTR file_name);
    IDispatch* Item(const VARIANT& index) { return ItemOf(index, kLookup); }
    void       RemoveAll();
    // }==

    bool IsInternalTable() const { return m_bInternalTable; }
    bool NoteContourStyleSet() override;

    // {== order-list steps
    void ExchangeItems(CPropExchange* px);
    bool ItemsAreDefault();
    void WriteItems(QelCodeSink& sink);
    // }==

    std::string MirrorFault() override;

    // Omitted: append; 0 and 1 the first; past the last appends; an object
    // names its item; anything else names nothing.
    static constexpr QelLookup kLookup = { .empty = QelLookup::kAppend, .zero_is_first = true,
                                           .past_end = QelLookup::kAppend, .unreadable_raises = false };

private:
    CContourStyle* StyleAt(size_t i) const { return static_cast<CContourStyle*>(m_items.at(i)); }
    // Items released, then one per entry of the engine's list now.
    void Rebuild();
    void Renumber();
    // The engine's list now, copied.
    std::vector<Qel3dContourStyle> EngineStyles();
    // CONTOUR_STYLES set to `styles` (none for an empty list); false when
    // the engine did not take them.
    bool SetEngineStyles(const std::vector<Qel3dContourStyle>& styles);

    bool m_bInternalTable = true;   // the engine draws its internal table of 100
};
