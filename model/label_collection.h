// label_collection.h - CLabelCollection, a LabelCollection: the legend's
// Labels (object id 4, index 17) and a chart group's RowLabels (6, 9) and
// ColumnLabels (6, 10), each label one entry of the owner's engine list.
//
// Invariant: the label at place i of the collection has Position i and
// stands for entry i of the list; Add and Remove edit the list and the
// collection together (the list first, so a refused edit changes
// neither). Labels are found by their text without regard to case, by
// object, or by a 1-based index where 0 also names the first label and
// an index past the end (or none) names the place after the last.
//
// Loading takes every label out (each time the list's first entry with
// it), then adds as many as the description holds, each setting its
// entry; a count the remaining data cannot hold is refused before
// anything is made for it.
#pragma once

#include "automation/collection.h"
#include "model/label.h"

QEL_DUAL_GLUE(XLabelCollection_Dual, ILabelCollection_Dual)
QEL_MEMBER_IDS(ILabelCollection_Dual)

class CLabelCollection : public CQelCollection {
    QEL_AUTOMATION_CLASS(XLabelCollection_Dual)

public:
    // A new label of `text` before the one `before` names, or at the end;
    // vkErrorNoSuchItem when `before` names no place.
    IDispatch* Add(LPCTSTR text, VARIANT before);
    void       Remove(VARIANT index);
    IDispatch* Item(VARIANT index);
    // Under one batch, so the chart repaints once.
    void       RemoveAll();

    CLabel* at(size_t i) const { return static_cast<CLabel*>(m_items.at(i)); }
    size_t  size() const { return m_items.size(); }

    // "LabelCount" and each label's "Text".
    void ExchangeLabels(CPropExchange* px);
    bool LabelsAreDefault() { return m_items.size() == 0; }
    void WriteLabels(QelCodeSink& sink);

private:
    void Renumber();
    // Every label out, the list's first entry with each.
    void Clear();
    CLabel* NewLabel();
};
